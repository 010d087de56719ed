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

// What the user has typed so far, in UTF-8.
class FilterText {
public:
    // Characters (code points): longer than any name can be, and more typing could match nothing.
    static constexpr size_t kMaxLength = 259;

    // Appends a character; control characters, surrogates and what is not a code point are
    // refused, and so is anything past the longest text.
    bool Append(char32_t code);
    // Appends the characters of a text committed at once (an input method's); the refused ones
    // are left out. True when any was taken.
    bool AppendText(std::string_view text);
    // Removes the last letter with the marks that follow it (an accent typed apart, a vowel
    // sign): what the user sees as one character. False when there was none.
    bool RemoveLast();
    void Clear() {
        text_.clear();
        length_ = 0;
    }

    bool Empty() const { return text_.empty(); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    size_t length_ = 0;  // in code points
};

// What a status line `width` wide shows of the typed `text`: all of it when it fits, else its end
// after "...", so the letters typed last stay in sight; the last letter alone when not even that
// fits. Cuts only between letters, never inside a character nor between a letter and its marks.
// `widthOf` measures a text as it would be drawn.
std::string TypedTextToShow(const std::string& text, int width, const std::function<int(const std::string&)>& widthOf);

// Rank of a name for a filter text, both UTF-8 and already folded (FoldForSearch): 0 when the
// name or one of its words begins with the text, 1 when the text is found elsewhere in it, -1
// when it is not found.
int MatchRank(std::string_view foldedName, std::string_view foldedText);

// The entries whose name contains the filter text, ignoring letter case and accents in every
// script. Keeps the folded names between keystrokes, renewing one only where its name changed.
class EntryFilter {
public:
    // In catalogue order, each with its rank; every entry for an empty text.
    std::vector<ShownEntry> Match(const std::vector<AppEntry>& entries, const std::string& text);
    // Folds the names ahead of the first keystroke; later calls only look for changes.
    void Remember(const std::vector<AppEntry>& entries);

private:
    struct KnownName {
        std::string name;
        std::string folded;
        bool known = false;
    };
    const std::string& FoldedName(size_t index, const std::string& name);

    std::vector<KnownName> names_;
};

}  // namespace zelk
