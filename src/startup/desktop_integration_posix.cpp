// Native stand-in for the file copy of package installation, for the portable tests.
#include "startup/desktop_integration.h"
#include "platform/paths.h"

namespace zelk {

bool CopyFileKeepingExisting(const std::string& from, const std::string& to) {
    return !FileExists(to) && !IsDirectory(to) && CopyFileReplacing(from, to);
}

}  // namespace zelk
