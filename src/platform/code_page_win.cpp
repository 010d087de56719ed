#include <windows.h>

#include "platform/code_page.h"
#include "framework/wide_text_win.h"

namespace zelk {
namespace {

// CP_ACP is UTF-8 for Zelk (its manifest says so); the locale still names the code page that
// programs wrote their files in before.
UINT LegacyCodePage() {
    DWORD codePage = 0;
    const int read = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                    reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(wchar_t));
    // A locale without an ANSI code page (a Unicode-only one) answers 0, "CP_ACP".
    return read > 0 && codePage != 0 && codePage != CP_UTF8 ? codePage : 1252;
}

std::optional<std::wstring> Wide(std::string_view bytes, UINT codePage, DWORD flags) {
    if (bytes.empty()) return std::wstring();
    const int count = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), count, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, flags, bytes.data(), count, wide.data(), length) != length) return std::nullopt;
    return wide;
}

}  // namespace

std::string LegacyToUtf8(std::string_view bytes) {
    return Narrow(Wide(bytes, LegacyCodePage(), 0).value_or(std::wstring()));
}

std::optional<std::string> CodePageToUtf8(std::string_view bytes, unsigned codePage) {
    if (codePage == kCodePageUtf8) {
        if (!IsValidUtf8(bytes)) return std::nullopt;
        return std::string(bytes);
    }
    if (!IsValidCodePage(codePage)) return std::nullopt;
    std::optional<std::wstring> wide = Wide(bytes, codePage, MB_ERR_INVALID_CHARS);
    // Some code pages (the ISO-2022 and other stateful ones) take no flags at all.
    if (!wide && GetLastError() == ERROR_INVALID_FLAGS) wide = Wide(bytes, codePage, 0);
    if (!wide) return std::nullopt;
    return Narrow(*wide);
}

}  // namespace zelk
