// The native stand-in for the system code page: Latin-1, where each byte is the code point.
#include "platform/code_page.h"

namespace zelk {

std::string SystemToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string Utf8ToSystem(std::string_view text) {
    std::string system;
    system.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        if (length > text.size() - i) length = text.size() - i;
        if (length == 1) {
            system += lead < 0x80 ? static_cast<char>(lead) : '?';
        } else if (length == 2 && lead <= 0xC3) {
            system += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
        } else {
            system += '?';
        }
        i += length;
    }
    return system;
}

}  // namespace zelk

namespace zelk {

std::optional<std::string> WideToSystemExactly(std::wstring_view wide) {
    std::string system;
    for (wchar_t c : wide) {
        if (c == L'\0' || static_cast<unsigned long>(c) > 0xFF) return std::nullopt;
        system += static_cast<char>(static_cast<unsigned char>(c));
    }
    return system;
}

std::string WideToSystemForDisplay(std::wstring_view wide) {
    std::string system;
    for (wchar_t c : wide) system += static_cast<unsigned long>(c) > 0xFF ? '?' : static_cast<char>(static_cast<unsigned char>(c));
    return system;
}

}  // namespace zelk
