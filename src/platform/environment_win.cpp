#include "platform/environment_win.h"

#include <windows.h>

#include "platform/paths.h"

namespace zelk {

std::string ExpandEnvironmentVariables(const std::string& text) {
    if (text.find('%') == std::string::npos) return text;
    char expanded[kMaxPath] = {};
    const DWORD length = ExpandEnvironmentStringsA(text.c_str(), expanded, kMaxPath);
    return length > 0 && length <= kMaxPath ? std::string(expanded) : text;
}

}  // namespace zelk
