// Native stand-in for the file copy of package installation, for the portable tests.
#include "app/desktop_integration.h"
#include "app/paths.h"

namespace zelk {

bool CopyFileKeepingExisting(const std::string& from, const std::string& to) {
    return !FileExists(to) && !IsDirectory(to) && CopyFileReplacing(from, to);
}

}  // namespace zelk
