/*
 * Keeps one entry for each key ever asked. Answer creates it, TakeDue hands it out for a look-up,
 * and Complete fills it or puts it off.
 */
#include "launch/remote_lookups.h"

#include <algorithm>

namespace zelk {

std::optional<std::string> RemoteLookups::Answer(const std::string& key) {
    // operator[] creates the entry on the first ask, so every key asked stays in the map.
    Entry& entry = entries_[key];
    if (entry.answer) return entry.answer;
    entry.wanted = true;
    return std::nullopt;
}

bool RemoteLookups::Entry::Due(Clock::time_point now) const {
    return !answer && !taken && wanted && now >= retryAt;
}

bool RemoteLookups::AnyDue(Clock::time_point now) const {
    return std::any_of(entries_.begin(), entries_.end(), [now](const auto& entry) { return entry.second.Due(now); });
}

std::optional<std::string> RemoteLookups::TakeDue(Clock::time_point now) {
    for (auto& [key, entry] : entries_) {
        if (!entry.Due(now)) continue;
        entry.taken = true;
        // Cleared so that, after a failure, the key is looked up again only when it is asked for
        // after its pause.
        entry.wanted = false;
        return key;
    }
    return std::nullopt;
}

void RemoteLookups::Complete(const std::string& key, std::optional<std::string> answer, Clock::time_point now) {
    Entry& entry = entries_[key];
    entry.taken = false;
    if (answer) {
        entry.answer = std::move(answer);
        entry.failures = 0;
        return;
    }
    // 5 s, 10 s, 20 s ... up to ten minutes.
    const int doublings = std::min(entry.failures, 16);
    // At 7 failures, 5000 ms times 128 is 640 s, over the cap, so the pause is 600 s; the limit of
    // 16 doublings keeps the shift small.
    const auto pause = std::min<std::chrono::milliseconds>(kFirstPause * (1LL << doublings), kLongestPause);
    ++entry.failures;
    entry.retryAt = now + pause;
}

}  // namespace zelk
