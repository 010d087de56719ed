// Natively there is no image decoder: bitmap parts stay without images and draw nothing.
#include "theme/theme_manager.h"

namespace zelk {

bool ThemeManager::LoadImages() { return true; }
bool ThemeManager::LoadImages(PackageArchive& /*package*/) { return true; }
void ThemeManager::KeepPictureScale(DisplayScale /*scale*/) {}

}  // namespace zelk
