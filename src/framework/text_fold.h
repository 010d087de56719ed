// Comparing texts as a reader would: the same letters in another case, or with their accents left
// off, count as the same. Works on UTF-8 with the Unicode data of every script it covers (see
// tools/textfold for how its tables are made).
#pragma once

#include <string>
#include <string_view>

namespace zelk {

// Unicode simple case folding, one code point for one: "ΣΊΣΥΦΟΣ" and "σίσυφος" fold alike (the
// final sigma too), "ＡＢＣ" to "ａｂｃ". For names that must match whatever their letter case,
// where an accent still makes another name. Ill-formed bytes become U+FFFD.
std::string FoldCase(std::string_view text);
char32_t FoldCaseOf(char32_t code);

// Case folding without accents, for finding by typing: "Café" and "CAFE" both give "cafe",
// "Zürich" gives "zurich", "ΆΈ" gives "αε". The canonical decomposition of each character loses
// its accents (marks with a combining class); vowel signs that spell a word stay, and so do the
// kana voicing marks and Hangul syllables. Ill-formed bytes become U+FFFD.
std::string FoldForSearch(std::string_view text);

// Letters, digits and marks continue a word; punctuation, symbols, spaces and controls end it.
bool ContinuesWord(char32_t code);

}  // namespace zelk
