#include "platform/text_case.h"

namespace zelk {

// The native stand-in's code page is Latin-1 (code_page_posix.cpp): its capitals À to Þ, apart
// from the multiplication sign, are 0x20 below their small letters, as in ASCII.
std::string LowerCaseSystem(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
            c = static_cast<char>(byte + 0x20);
    }
    return lower;
}

}  // namespace zelk
