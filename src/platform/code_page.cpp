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
    // A file mostly in UTF-8 with a few bytes that are not (a name pasted in by an older tool) is
    // UTF-8 all the same: read whole in the legacy code page, every other name would turn to
    // mojibake and be saved so. A file in a legacy code page holds few or no well-formed UTF-8
    // sequences of more than a byte (a double-byte code page's pairs are mostly ill-formed).
    size_t wide = 0;
    size_t stray = 0;
    for (size_t at = 0; at < bytes.size();) {
        const Utf8Char c = ReadUtf8Char(bytes, at);
        if (!c.valid)
            ++stray;
        else if (c.length > 1)
            ++wide;
        at += c.length;
    }
    if (wide <= stray) return LegacyToUtf8(bytes);
    // Each run of stray bytes is read in the legacy code page, so a double-byte pair stays whole.
    std::string text;
    text.reserve(bytes.size() + stray * 2);
    size_t runStart = std::string_view::npos;
    for (size_t at = 0; at < bytes.size();) {
        const Utf8Char c = ReadUtf8Char(bytes, at);
        if (!c.valid) {
            if (runStart == std::string_view::npos) runStart = at;
        } else {
            if (runStart != std::string_view::npos) text += LegacyToUtf8(bytes.substr(runStart, at - runStart));
            runStart = std::string_view::npos;
            text.append(bytes.substr(at, c.length));
        }
        at += c.length;
    }
    if (runStart != std::string_view::npos) text += LegacyToUtf8(bytes.substr(runStart));
    return text;
}

}  // namespace zelk
