// Cutting UTF-8 text only where a reader sees a new letter: never inside a character's bytes, and
// never between a letter and the marks that follow it (an accent, a vowel sign, a variation
// selector). A mark with no letter before it is a letter of its own.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zelk {

// True for marks of every kind (general category M).
bool IsMark(char32_t code);

// Where the letter that ends at `at` starts; 0 stays 0.
size_t PreviousLetterStart(std::string_view text, size_t at);
// Where the letter after the one that starts at `at` starts (the text's size at its end).
size_t NextLetterStart(std::string_view text, size_t at);
// The byte offsets where a letter starts, and the text's end: [0, ..., text.size()]. An empty
// text has just [0].
std::vector<size_t> LetterBoundaries(std::string_view text);

}  // namespace zelk
