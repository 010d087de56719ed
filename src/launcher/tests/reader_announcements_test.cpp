#include "launcher/reader_announcements.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zelk {
namespace {

// One thing that happens to the launcher, and whether a reader is told about it.
struct Step {
    enum What { Show, Hide, Leave, Back, Focus, Matches } what;
    int id = 0;      // Focus: the object
    int entry = -1;  // Focus: its entry
    bool filtering = false;
    std::vector<int> matching;  // Matches: the entries that match, in grid order
    bool due = false;           // Back, Focus, Matches: what the announcements answer
};

void Play(const std::vector<Step>& steps) {
    ReaderAnnouncements said;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        switch (s.what) {
            case Step::Show: said.Shown(); break;
            case Step::Hide: said.Hidden(); break;
            case Step::Leave: said.KeyboardLeft(); break;
            case Step::Back: EXPECT_EQ(said.KeyboardBack(), s.due) << "step " << k; break;
            case Step::Focus: EXPECT_EQ(said.FocusDue(s.id, s.entry), s.due) << "step " << k; break;
            case Step::Matches: EXPECT_EQ(said.MatchesDue(s.filtering, s.matching), s.due) << "step " << k; break;
        }
    }
}

Step Do(Step::What what) { return Step{what, 0, -1, false, {}, false}; }
Step Back(bool due) { return Step{Step::Back, 0, -1, false, {}, due}; }
Step Focus(int id, int entry, bool due) { return Step{Step::Focus, id, entry, false, {}, due}; }
Step Matches(std::vector<int> matching, bool due) { return Step{Step::Matches, 0, -1, true, std::move(matching), due}; }
Step NothingTyped() { return Step{Step::Matches, 0, -1, false, {}, false}; }

TEST(ReaderAnnouncements, TheFocusIsSaidOnlyWhenItReachesAnotherCellOrTheGridUnderItChanged) {
    Play({
        Do(Step::Show),
        Focus(0, -1, true),   // the window, no cell yet
        Focus(0, -1, false),  // a key that moved nothing
        Focus(2, 0, true),
        Focus(2, 0, false),
        Focus(3, 1, true),
        Focus(3, 5, true),  // another entry in the same place: the grid changed under it
        Focus(4, 5, true),  // the same entry elsewhere: a reader addresses it anew
        Focus(3, 1, true),
        // Hidden and shown again: said anew although nothing moved.
        Do(Step::Hide),
        Do(Step::Show),
        Focus(3, 1, true),
    });
}

TEST(ReaderAnnouncements, TheMatchesAreSaidWhenWhatMatchesChangesAndNeverTwiceForOneState) {
    Play({
        Do(Step::Show),
        NothingTyped(),
        Matches({1, 3, 4}, true),  // "n"
        Matches({1, 3, 4}, false),  // "no": the same three
        Matches({1, 3}, true),      // "not": two left
        Matches({3, 1}, true),      // the same count in another order: another grid
        Matches({3, 6}, true),      // the same count, other entries
        Matches({}, true),          // "No matches"
        Matches({}, false),         // another letter: still none
        Matches({3}, true),         // Backspace back to one
        NothingTyped(),             // cleared: nothing is said...
        Matches({3}, true),         // ...and typing again says it anew
        Do(Step::Hide),
        Do(Step::Show),
        Matches({3}, true),
    });
}

TEST(ReaderAnnouncements, TheFocusIsSaidAgainWhenTheKeyboardComesBackToTheShownLauncher) {
    Play({
        Do(Step::Show),
        Focus(2, 0, true),
        // A dialog took the keyboard and gave it back: where the focus is is said again, once.
        Do(Step::Leave),
        Back(true),
        Focus(2, 0, true),
        Focus(2, 0, false),
        // Back again without having left: nothing.
        Back(false),
        Focus(2, 0, false),
        // Left and hidden: the next showing says it, not the return of the keyboard.
        Do(Step::Leave),
        Do(Step::Hide),
        Back(false),
        Do(Step::Show),
        Back(false),
        Focus(2, 0, true),
        // The keyboard away while hidden does not count once shown.
        Do(Step::Hide),
        Do(Step::Leave),
        Do(Step::Show),
        Focus(2, 0, true),
        Back(false),
        Focus(2, 0, false),
    });
}

}  // namespace
}  // namespace zelk
