#include "platform/code_page.h"

namespace zelk {

std::string TextFileToUtf8(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
        // A mark says UTF-8; a damaged byte after it is one character, not a reason to read the
        // whole file in another code page.
        return ToValidUtf8(bytes);
    }
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return LegacyToUtf8(bytes);
}

}  // namespace zelk
