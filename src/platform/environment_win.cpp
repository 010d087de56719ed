/*
 * Expands %-variables in narrow text by way of the wide path expansion.
 */
#include "platform/environment_win.h"

#include <windows.h>

#include "platform/paths.h"
#include "platform/system_paths_win.h"
#include "framework/wide_text_win.h"

namespace zelk {

std::string ExpandEnvironmentVariables(const std::string& text) {
    if (text.find('%') == std::string::npos) return text;
    const std::optional<std::wstring> expanded = ExpandedPath(Widen(text));
    if (!expanded) return text;
    const std::string path = Narrow(*expanded);
    // An expansion too long for a path buffer is dropped, and the original text is kept.
    return FitsPathBuffer(path) ? path : text;
}

}  // namespace zelk
