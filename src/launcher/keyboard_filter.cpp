/*
 * Keeps the typed filter text with a code-point count capped at kMaxLength. For display, a binary
 * search over letter boundaries trims the text. Names are ranked by whether the text starts a word
 * in them or only appears inside them. EntryFilter caches folded names by catalogue index:
 * Remember fills the cache while nothing is typed, and Match refolds only those names whose raw
 * text changed.
 */
#include "launcher/keyboard_filter.h"

#include <algorithm>

#include "catalog/app_entry.h"
#include "framework/text_cut.h"
#include "framework/text_fold.h"
#include "framework/utf8.h"

namespace zelk {
namespace {

// C0 and C1 controls and DEL type nothing; neither do halves of surrogate pairs.
bool IsTypable(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    return code <= 0x10FFFF;
}

}  // namespace

bool FilterText::Append(char32_t code) {
    // length_ counts code points, not bytes, so the cap holds whatever the UTF-8 length of each
    // character.
    if (!IsTypable(code) || length_ >= kMaxLength) return false;
    AppendUtf8(text_, code);
    ++length_;
    return true;
}

bool FilterText::AppendText(std::string_view text) {
    bool taken = false;
    for (size_t at = 0; at < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, at);
        // Invalid sequences and refused characters are stepped over by their reported length; the
        // rest of the text is still taken.
        if (c.valid && Append(c.code)) taken = true;
        at += c.length;
    }
    return taken;
}

bool FilterText::RemoveLast() {
    if (text_.empty()) return false;
    // Cuts from the last letter's start to the end and subtracts that tail's code points, so
    // length_ stays in step with text_.
    const size_t start = PreviousLetterStart(text_, text_.size());
    length_ -= CountUtf8Chars(std::string_view(text_).substr(start));
    text_.erase(start);
    return true;
}

std::string TypedTextToShow(const std::string& text, int width, const std::function<int(const std::string&)>& widthOf) {
    if (text.empty() || widthOf(text) <= width) return text;
    static const std::string kEllipsis = "...";
    // Where the shown end may begin: after the first letter at the earliest, at the last at the latest.
    const std::vector<size_t> starts = LetterBoundaries(text);
    // The boundaries end at the text's end, so the second-to-last is where the last letter starts.
    // Since the text is non-empty, there are at least two.
    const size_t lastStart = starts[starts.size() - 2];
    // The shortest cut of the beginning that lets the rest fit; a shorter rest is never wider.
    size_t low = 1;
    size_t high = starts.size() - 1;
    while (low < high) {
        const size_t cut = low + (high - low) / 2;
        // Example: for "abcd", with boundaries 0, 1, 2, 3, 4, the search runs over 1 to 4. If
        // "...cd" fits but "...bcd" does not, it ends at 2.
        if (widthOf(kEllipsis + text.substr(starts[cut])) <= width) {
            high = cut;
        } else {
            low = cut + 1;
        }
    }
    if (low < starts.size() - 1) return kEllipsis + text.substr(starts[low]);
    // The search reached the end because no ellipsis form fit, so the last letter is shown alone,
    // even if it is wider than width.
    return text.substr(lastStart);
}

int MatchRank(std::string_view foldedName, std::string_view foldedText) {
    // Both are valid UTF-8, so a match starts where a character starts.
    size_t at = foldedName.find(foldedText);
    if (at == std::string_view::npos) return -1;
    // Searching again from at + 1 tries every occurrence, overlapping ones too. For example,
    // "foobar bar" with "bar" finds 3 inside a word, then 7 after a space, and ranks 0.
    for (; at != std::string_view::npos; at = foldedName.find(foldedText, at + 1)) {
        if (at == 0) return 0;
        const char32_t before = ReadUtf8Char(foldedName, PreviousUtf8Start(foldedName, at)).code;
        if (!ContinuesWord(before)) return 0;
        if (foldedText.empty()) break;
    }
    return 1;
}

const std::string& EntryFilter::FoldedName(size_t index, const std::string& name) {
    KnownName& known = names_[index];
    // The raw name is kept and compared so that an index now holding a different name, after a
    // removal or rename, is folded again.
    if (!known.known || known.name != name) {
        known.name = name;
        known.folded = FoldForSearch(name);
        known.known = true;
    }
    return known.folded;
}

void EntryFilter::Remember(const std::vector<AppEntry>& entries) {
    // Resizing also drops the cached names past the end of a shorter catalogue.
    names_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) FoldedName(i, entries[i].name);
}

std::vector<ShownEntry> EntryFilter::Match(const std::vector<AppEntry>& entries, const std::string& text) {
    std::vector<ShownEntry> shown;
    shown.reserve(entries.size());
    names_.resize(entries.size());
    const std::string foldedText = FoldForSearch(text);
    for (size_t i = 0; i < entries.size(); ++i) {
        // An empty text ranks everything 0 without folding any name.
        const int rank = text.empty() ? 0 : MatchRank(FoldedName(i, entries[i].name), foldedText);
        if (rank >= 0) shown.push_back(ShownEntry{static_cast<int>(i), rank});
    }
    return shown;
}

}  // namespace zelk
