// Portable text helpers for Zelk's UTF-8 strings.
#pragma once

#include <string>
#include <initializer_list>
#include <string_view>

namespace zelk {

// Reads a leading signed decimal number like the C library's atoi: leading white space, an
// optional sign, digits up to the first other character; 0 when there are none. Saturates
// instead of overflowing.
int ParseLeadingInt(std::string_view text);

// Reads hexadecimal digits like strtol(text, nullptr, 16): white space, optional sign, optional
// 0x, digits up to the first non-hex character; 0 when there are none. Saturates.
long ParseLeadingHex(std::string_view text);

// Lower-cases ASCII letters only; bytes above 127 are left as they are.
std::string ToLowerAscii(std::string_view text);

std::string TrimWhite(std::string_view text);
std::string TrimWhiteRight(std::string_view text);
std::string TrimWhiteLeft(std::string_view text);

// Replaces every occurrence of `from` (non-empty) by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// printf-style "%s" substitution of one string argument into a text taken from a language file.
// Only %s and %% are expanded: a stray conversion in a translated text cannot read the stack.
std::string FormatText(std::string_view format, std::string_view argument);
// The same with several arguments, each "%s" taking the next; a "%s" beyond them stays as written.
std::string FormatTextWith(std::string_view format, std::initializer_list<std::string_view> arguments);

}  // namespace zelk
