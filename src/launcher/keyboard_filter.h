// Finding entries by typing: the filter text, which entries it shows and how they rank.
// Pure logic over the catalogue's names; the catalogue itself is never changed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/layout.h"

namespace zelk {

struct AppEntry;

// What the user has typed so far.
class FilterText {
public:
    // Longer than any name can be: more typing could match nothing anyway.
    static constexpr size_t kMaxLength = 259;

    // Appends a printable character (code-page byte); control characters are refused.
    bool Append(char c);
    // Removes the last character; false when there was none.
    bool RemoveLast();
    void Clear() { text_.clear(); }

    bool Empty() const { return text_.empty(); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// What a status line `width` wide shows of the typed `text`: all of it when it fits, else its end
// after "...", so the letters typed last stay in sight; the last letter alone when not even that
// fits. `widthOf` measures a text as it would be drawn.
std::string TypedTextToShow(const std::string& text, int width, const std::function<int(const std::string&)>& widthOf);

// Rank of a name for a filter text, both already in lower case: 0 when the name or one of its
// words begins with the text, 1 when the text is found elsewhere in it, -1 when it is not found.
int MatchRank(std::string_view lowerName, std::string_view lowerText);

// The entries whose name contains the filter text, ignoring case in the system's code page.
// Keeps the lower-case names between keystrokes, renewing one only where its name changed.
class EntryFilter {
public:
    EntryFilter();

    // In catalogue order, each with its rank; every entry for an empty text.
    std::vector<ShownEntry> Match(const std::vector<AppEntry>& entries, const std::string& text);
    // Lower-cases the names ahead of the first keystroke; later calls only look for changes.
    void Remember(const std::vector<AppEntry>& entries);

private:
    struct KnownName {
        std::string name;
        std::string lower;
    };
    const std::string& LowerName(size_t index, const std::string& name);
    std::string Lower(const std::string& text) const;

    // Each byte of the single-byte code page in lower case, asked of the system once.
    std::string lowerOf_;
    std::vector<KnownName> names_;
};

}  // namespace zelk
