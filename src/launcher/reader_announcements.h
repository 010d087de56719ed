// What a screen reader was last told about the launcher, so that each change is said once: the
// focus when it reaches another cell (or the grid under it changed), the number of matches when
// typing changed which entries match. A reader that hears "2 matches" after every letter that
// changed nothing stops listening. Pure logic; the window sends the events it says are due.
#pragma once

#include <optional>
#include <vector>

namespace zelk {

class ReaderAnnouncements {
public:
    // The launcher was shown: what was said before counts no more, and the window's show and
    // focus are said at once.
    void Shown();
    // The launcher was hidden: it is said anew at its next showing.
    void Hidden();
    // Another window of the launcher's (a dialog, a message) or another program took the keyboard.
    void KeyboardLeft();
    // The launcher has the keyboard again: true when the focus is to be said again because it
    // was away while the launcher was shown (a dialog closed); then the next focus is due.
    bool KeyboardBack();

    // Whether the focus on the object `id` showing `entry` (-1: the window itself) is to be
    // said; it counts as said when so.
    bool FocusDue(int id, int entry);
    // Whether the number of matches is to be said for the grid now: only while something is
    // typed, and only when the entries that match (in grid order) are not the ones last said.
    // It counts as said when so; nothing typed forgets it.
    bool MatchesDue(bool filtering, const std::vector<int>& matchingEntries);

private:
    struct SaidFocus {
        int id;
        int entry;
        friend bool operator==(const SaidFocus&, const SaidFocus&) = default;
    };
    std::optional<SaidFocus> focus_;
    std::optional<std::vector<int>> matches_;
    bool shown_ = false;
    bool keyboardAway_ = false;
};

}  // namespace zelk
