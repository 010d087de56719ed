// Natively there is no image decoder: bitmap parts stay without images and draw nothing.
#include "theme/theme_manager.h"

namespace zelk {

void ThemeManager::LoadImages() {}

}  // namespace zelk
