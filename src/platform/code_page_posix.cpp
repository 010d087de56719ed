// The native stand-ins: the legacy code page is Latin-1, where each byte is the code point.
#include "platform/code_page.h"

namespace zelk {
namespace {

// Windows-1252 differs from Latin-1 in 0x80-0x9F; its five unassigned bytes read as the C1
// control of the same value, as the system reads them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Latin1ToUtf8(std::string_view bytes, bool windows1252) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        AppendUtf8(utf8, windows1252 && byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
    }
    return utf8;
}

}  // namespace

std::string LegacyToUtf8(std::string_view bytes) { return Latin1ToUtf8(bytes, false); }

std::optional<std::string> CodePageToUtf8(std::string_view bytes, unsigned codePage) {
    switch (codePage) {
    case kCodePageUtf8:
        if (!IsValidUtf8(bytes)) return std::nullopt;
        return std::string(bytes);
    case 20127:
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        return std::string(bytes);
    case 28591:
        return Latin1ToUtf8(bytes, false);
    case 1252:
        return Latin1ToUtf8(bytes, true);
    default:
        return std::nullopt;
    }
}

}  // namespace zelk
