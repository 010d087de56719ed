// Off Windows there are no shell shortcuts to resolve.
#include "catalog/app_entry.h"

namespace zelk {

ShortcutInfo ResolveShortcut(void*, const std::string&) { return {}; }

}  // namespace zelk
