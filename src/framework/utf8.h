// Zelk's texts are UTF-8 inside; these read and write it a character at a time and convert to
// and from UTF-16, the form the system's wide calls take.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read from UTF-8: its code point and the bytes it took. A byte that does not
// start a well-formed sequence (stray continuation, overlong form, surrogate, beyond U+10FFFF,
// cut short) reads as U+FFFD taking that one byte, so reading always moves on.
struct Utf8Char {
    char32_t code = 0;
    size_t length = 0;
    bool valid = false;
};
Utf8Char ReadUtf8Char(std::string_view text, size_t at);

// True when the bytes are well-formed UTF-8 (plain ASCII is).
bool IsValidUtf8(std::string_view text);
// The text with every ill-formed byte replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

// Appends a code point; a surrogate or a value beyond Unicode becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

// Where the character that ends at `at` starts (at a character boundary of valid UTF-8; an
// ill-formed byte counts as a character of its own). 0 stays 0.
size_t PreviousUtf8Start(std::string_view text, size_t at);
// How many characters (code points) the text holds.
size_t CountUtf8Chars(std::string_view text);

std::u16string Utf8ToUtf16(std::string_view text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Nothing when the text holds a lone surrogate or a zero: a name the system hands over passes on
// only as the very characters it was.
std::optional<std::string> Utf16ToUtf8Exactly(std::u16string_view text);

}  // namespace zelk
