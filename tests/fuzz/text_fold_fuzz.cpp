// Names and typed text from outside (a catalogue, an input method) folded, matched, typed and cut:
// no fault, folding is stable and gives UTF-8, Backspace and the cuts land between letters.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/app_entry.h"
#include "framework/text_cut.h"
#include "framework/text_fold.h"
#include "framework/utf8.h"
#include "launcher/keyboard_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int limit = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string cased = zelk::FoldCase(text);
    const std::string searched = zelk::FoldForSearch(text);
    if (!zelk::IsValidUtf8(cased) || !zelk::IsValidUtf8(searched)) std::abort();
    if (zelk::FoldCase(cased) != cased || zelk::FoldForSearch(searched) != searched) std::abort();
    if (zelk::FoldForSearch(cased) != searched) std::abort();
    const size_t half = text.size() / 2;
    const int rank = zelk::MatchRank(searched, zelk::FoldForSearch(text.substr(half)));
    if (rank < -1 || rank > 1) std::abort();

    // Typed in, then taken back letter by letter: each Backspace ends where a letter starts.
    zelk::FilterText typed;
    typed.AppendText(text);
    if (!zelk::IsValidUtf8(typed.Text()) || zelk::CountUtf8Chars(typed.Text()) > zelk::FilterText::kMaxLength)
        std::abort();
    while (!typed.Empty()) {
        const std::vector<size_t> starts = zelk::LetterBoundaries(typed.Text());
        const size_t expected = starts[starts.size() - 2];
        if (!typed.RemoveLast() || typed.Text().size() != expected) std::abort();
    }

    // Cut names stay UTF-8 when they were.
    const std::string name(text);
    const auto widthOf = [](const std::string& shown) { return static_cast<int>(zelk::CountUtf8Chars(shown)) * 7; };
    const std::string shortened = zelk::ShortenName(name, limit);
    const std::string shown = zelk::TypedTextToShow(name, limit, widthOf);
    if (zelk::IsValidUtf8(text) && (!zelk::IsValidUtf8(shortened) || !zelk::IsValidUtf8(shown))) std::abort();
    return 0;
}
