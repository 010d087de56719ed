/*
 * Splits UTF-8 text into letters, each a character followed by its combining marks, and recognises
 * marks by a binary search over sorted code ranges. PreviousLetterStart and NextLetterStart each
 * step across one letter, and LetterBoundaries collects every forward step from 0 to the end.
 */
#include "framework/text_cut.h"

#include <algorithm>

#include "framework/text_fold_table.h"
#include "framework/utf8.h"

namespace zelk {

bool IsMark(char32_t code) {
    // No code point below U+0300 is a mark, so those return without a search.
    if (code < 0x300) return false;
    const auto* end = text_fold::kMarks + text_fold::kMarksCount;
    // upper_bound finds the first range starting after `code`; the range before it is the only one
    // that can contain `code`.
    const auto* range = std::upper_bound(text_fold::kMarks, end, code,
                                         [](char32_t c, const text_fold::CodeRange& r) { return c < r.first; });
    return range != text_fold::kMarks && code <= (range - 1)->last;
}

size_t PreviousLetterStart(std::string_view text, size_t at) {
    at = std::min(at, text.size());
    while (at > 0) {
        at = PreviousUtf8Start(text, at);
        // A mark at offset 0 has no letter to join, so it counts as a letter of its own.
        if (at == 0 || !IsMark(ReadUtf8Char(text, at).code)) break;
    }
    return at;
}

size_t NextLetterStart(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    at += ReadUtf8Char(text, at).length;
    // The marks that follow go with the letter before them.
    while (at < text.size()) {
        const Utf8Char next = ReadUtf8Char(text, at);
        // An ill-formed byte ends the letter, so it is never swallowed as a mark.
        if (!next.valid || !IsMark(next.code)) break;
        at += next.length;
    }
    return at;
}

std::vector<size_t> LetterBoundaries(std::string_view text) {
    std::vector<size_t> boundaries{0};
    for (size_t at = 0; at < text.size();) {
        at = NextLetterStart(text, at);
        boundaries.push_back(at);
    }
    return boundaries;
}

}  // namespace zelk
