/*
 * Converts between UTF-8 and the system's wide strings by treating wchar_t units as UTF-16 units,
 * which the compile-time size check requires.
 */
#include "framework/wide_text_win.h"

#include "framework/utf8.h"

namespace zelk {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide characters are UTF-16 units");

std::wstring Widen(std::string_view utf8) {
    const std::u16string wide = Utf8ToUtf16(utf8);
    return std::wstring(wide.begin(), wide.end());
}

namespace {
std::u16string_view AsUtf16(std::wstring_view wide) {
    // Views the same buffer as char16_t without copying it.
    return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}
}  // namespace

std::string Narrow(std::wstring_view wide) { return Utf16ToUtf8(AsUtf16(wide)); }
std::optional<std::string> NarrowExactly(std::wstring_view wide) { return Utf16ToUtf8Exactly(AsUtf16(wide)); }

}  // namespace zelk
