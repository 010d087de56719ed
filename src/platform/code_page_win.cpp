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

std::string SystemToUtf8(std::string_view text) { return Narrow(Wide(text, CP_ACP), CP_UTF8); }
std::string Utf8ToSystem(std::string_view text) { return Narrow(Wide(text, CP_UTF8), CP_ACP); }

}  // namespace zelk
