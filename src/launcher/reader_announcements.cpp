#include "launcher/reader_announcements.h"

namespace zelk {

void ReaderAnnouncements::Shown() {
    focus_.reset();
    matches_.reset();
    shown_ = true;
    keyboardAway_ = false;
}

void ReaderAnnouncements::Hidden() {
    focus_.reset();
    matches_.reset();
    shown_ = false;
    keyboardAway_ = false;
}

void ReaderAnnouncements::KeyboardLeft() {
    if (shown_) keyboardAway_ = true;
}

bool ReaderAnnouncements::KeyboardBack() {
    if (!shown_ || !keyboardAway_) return false;
    keyboardAway_ = false;
    // The reader spoke of the other window meanwhile: where the launcher's focus is must be said
    // again, even though it did not move.
    focus_.reset();
    return true;
}

bool ReaderAnnouncements::FocusDue(int id, int entry) {
    const SaidFocus now{id, entry};
    if (focus_ == now) return false;
    focus_ = now;
    return true;
}

bool ReaderAnnouncements::MatchesDue(bool filtering, const std::vector<int>& matchingEntries) {
    if (!filtering) {
        matches_.reset();
        return false;
    }
    if (matches_ == matchingEntries) return false;
    matches_ = matchingEntries;
    return true;
}

}  // namespace zelk
