// Look-ups that reach another machine (the long form of a path on a share) are made away from the
// window's thread, since an offline share holds a call for the network's time-out. This schedule
// remembers their answers, and their failures: a failed look-up is tried again only after a pause
// that doubles with every failure, so an offline share is not asked every few seconds.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace zelk {

class RemoteLookups {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFirstPause{5000};
    static constexpr std::chrono::milliseconds kLongestPause{10 * 60 * 1000};

    // The answer found for `key`; nothing while none is known (then the key waits for a
    // look-up, unless a failure's pause has not passed yet).
    std::optional<std::string> Answer(const std::string& key);
    // Whether a look-up is due, without taking it.
    bool AnyDue(Clock::time_point now) const;
    // A key whose look-up is due, taken for the caller to look up; nothing when none is.
    std::optional<std::string> TakeDue(Clock::time_point now);
    // What the look-up of a taken key gave; nothing for a failure.
    void Complete(const std::string& key, std::optional<std::string> answer, Clock::time_point now);

private:
    struct Entry {
        std::optional<std::string> answer;
        bool wanted = false;   // asked for since the last look-up
        bool taken = false;    // a look-up is under way
        int failures = 0;
        Clock::time_point retryAt{};
        bool Due(Clock::time_point now) const;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace zelk
