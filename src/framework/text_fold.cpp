/*
 * Folds UTF-8 text for matching by looking each non-ASCII code point up in sorted tables of runs
 * and ranges, while ASCII is lowered inline. Fold walks the text and hands each decoded code point
 * to a per-mode appender. FoldCase maps one code point to one through the case runs. FoldForSearch
 * tries the search runs, then the dropped ranges, then the multi-code expansions, and only then
 * plain case folding. ContinuesWord uses the same range lookup on a table of its own.
 */
#include "framework/text_fold.h"

#include <algorithm>

#include "framework/text_fold_table.h"
#include "framework/utf8.h"

namespace zelk {
namespace {

using text_fold::CodeRange;
using text_fold::FoldRun;

// The run that holds `code`, or null.
const FoldRun* FindRun(const FoldRun* runs, size_t count, char32_t code) {
    const FoldRun* end = runs + count;
    // upper_bound finds the first run starting after `code`; the run before it is the last one
    // starting at or below it, so the tables must be sorted by `first`.
    const FoldRun* run = std::upper_bound(runs, end, code, [](char32_t c, const FoldRun& r) { return c < r.first; });
    if (run == runs) return nullptr;
    --run;
    if (code > run->last) return nullptr;
    // With a stride above 1, only every stride-th code from `first` belongs: for a run starting at
    // 0x100 with stride 2, 0x102 is in it and 0x101 is not.
    if (run->stride > 1 && (code - run->first) % static_cast<char32_t>(run->stride) != 0) return nullptr;
    return run;
}

char32_t Apply(const FoldRun& run, char32_t code) {
    // Stride 0 maps every code in the run to the single value held in `delta`; otherwise delta is
    // an offset added to the code.
    return run.stride == 0 ? static_cast<char32_t>(run.delta) : static_cast<char32_t>(static_cast<int32_t>(code) + run.delta);
}

bool InRanges(const CodeRange* ranges, size_t count, char32_t code) {
    const CodeRange* end = ranges + count;
    const CodeRange* range =
        std::upper_bound(ranges, end, code, [](char32_t c, const CodeRange& r) { return c < r.first; });
    return range != ranges && code <= (range - 1)->last;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

void AppendSearchFolded(std::string& out, char32_t code) {
    if (const FoldRun* run = FindRun(text_fold::kSearchRuns, text_fold::kSearchRunsCount, code)) {
        AppendUtf8(out, Apply(*run, code));
        return;
    }
    // A code in a dropped range appends nothing, so its character vanishes from the search form.
    if (InRanges(text_fold::kSearchDropped, text_fold::kSearchDroppedCount, code)) return;
    const auto* severalEnd = text_fold::kSearchSeveral + text_fold::kSearchSeveralCount;
    const auto* several = std::lower_bound(text_fold::kSearchSeveral, severalEnd, code,
                                           [](const text_fold::SearchSeveral& s, char32_t c) { return s.code < c; });
    if (several != severalEnd && several->code == code) {
        for (char32_t to : several->to) {
            // Zero entries pad the fixed-size expansion and are skipped.
            if (to != 0) AppendUtf8(out, to);
        }
        return;
    }
    AppendUtf8(out, FoldCaseOf(code));
}

// Walks the text a character at a time, ASCII without decoding (names are mostly ASCII).
template <typename FoldOther>
std::string Fold(std::string_view text, FoldOther foldOther) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back(AsciiLower(c));
            ++at;
            continue;
        }
        const Utf8Char read = ReadUtf8Char(text, at);
        foldOther(out, read.code);
        at += read.length;
    }
    return out;
}

}  // namespace

char32_t FoldCaseOf(char32_t code) {
    if (code < 0x80) return static_cast<char32_t>(AsciiLower(static_cast<char>(code)));
    const FoldRun* run = FindRun(text_fold::kCaseRuns, text_fold::kCaseRunsCount, code);
    return run ? Apply(*run, code) : code;
}

std::string FoldCase(std::string_view text) {
    return Fold(text, [](std::string& out, char32_t code) { AppendUtf8(out, FoldCaseOf(code)); });
}

std::string FoldForSearch(std::string_view text) { return Fold(text, &AppendSearchFolded); }

bool ContinuesWord(char32_t code) {
    if (code < 0x80) return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    return !InRanges(text_fold::kWordEnds, text_fold::kWordEndsCount, code);
}

}  // namespace zelk
