#include <windows.h>

#include "platform/code_page.h"

namespace zelk {
namespace {

std::wstring Wide(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) return {};
    // UTF-8 takes no default character; the code page puts '?' where it has no character.
    const char* unmapped = codePage == CP_UTF8 ? nullptr : "?";
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           unmapped, nullptr);
    std::string narrow(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), length, unmapped,
                            nullptr);
    return narrow;
}

}  // namespace

std::optional<std::string> WideToSystemExactly(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    if (wide.find(L'\0') != std::wstring_view::npos) return std::nullopt;
    const int count = static_cast<int>(wide.size());
    // The system asks for no default-character report when its code page is UTF-8, which holds
    // every character anyway; the round trip below still checks it.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* reportDefault = utf8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), count, nullptr, 0, nullptr, reportDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string narrow(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_ACP, flags, wide.data(), count, narrow.data(), length, nullptr, reportDefault) != length ||
        usedDefault)
        return std::nullopt;
    // A name is passed on only when it reads back as the very characters the system gave.
    if (Wide(narrow, CP_ACP) != wide) return std::nullopt;
    return narrow;
}

std::string WideToSystemForDisplay(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int count = static_cast<int>(wide.size());
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* unmapped = utf8 ? nullptr : "?";
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), count, nullptr, 0, unmapped, nullptr);
    std::string narrow(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(CP_ACP, flags, wide.data(), count, narrow.data(), length, unmapped, nullptr);
    return narrow;
}

std::string SystemToUtf8(std::string_view text) { return Narrow(Wide(text, CP_ACP), CP_UTF8); }
std::string Utf8ToSystem(std::string_view text) { return Narrow(Wide(text, CP_UTF8), CP_ACP); }

}  // namespace zelk
