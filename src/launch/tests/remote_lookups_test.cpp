#include "launch/remote_lookups.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using namespace std::chrono_literals;
using Clock = RemoteLookups::Clock;

TEST(RemoteLookups, AnAnswerIsLookedUpOnceAndThenKept) {
    RemoteLookups lookups;
    const Clock::time_point t0{};
    EXPECT_EQ(lookups.TakeDue(t0), std::nullopt);
    EXPECT_EQ(lookups.Answer("\\\\host\\share\\a.exe"), std::nullopt);
    EXPECT_EQ(lookups.Answer("\\\\host\\share\\a.exe"), std::nullopt);
    EXPECT_EQ(lookups.TakeDue(t0), "\\\\host\\share\\a.exe");
    // Asked again while its look-up is under way: not handed out twice.
    EXPECT_EQ(lookups.Answer("\\\\host\\share\\a.exe"), std::nullopt);
    EXPECT_EQ(lookups.TakeDue(t0), std::nullopt);
    lookups.Complete("\\\\host\\share\\a.exe", "\\\\host\\share\\Long Name.exe", t0);
    EXPECT_EQ(lookups.Answer("\\\\host\\share\\a.exe"), "\\\\host\\share\\Long Name.exe");
    EXPECT_EQ(lookups.TakeDue(t0 + 1h), std::nullopt);
}

TEST(RemoteLookups, AFailureIsTriedAgainAfterAPauseThatDoubles) {
    RemoteLookups lookups;
    const std::string key = "\\\\offline\\share\\a.exe";
    Clock::time_point now{};
    lookups.Answer(key);
    ASSERT_EQ(lookups.TakeDue(now), key);
    std::chrono::milliseconds pause = RemoteLookups::kFirstPause;
    for (int failure = 0; failure < 12; ++failure) {
        lookups.Complete(key, std::nullopt, now);
        // The window asks at every refresh; the share is not asked before the pause is over.
        for (auto asked = now; asked < now + pause; asked += 2s) {
            EXPECT_EQ(lookups.Answer(key), std::nullopt);
            EXPECT_FALSE(lookups.AnyDue(asked));
            EXPECT_EQ(lookups.TakeDue(asked), std::nullopt) << failure;
        }
        now += pause;
        EXPECT_TRUE(lookups.AnyDue(now));
        ASSERT_EQ(lookups.TakeDue(now), key) << failure;
        pause = std::min(pause * 2, std::chrono::milliseconds(RemoteLookups::kLongestPause));
    }
    EXPECT_EQ(pause, RemoteLookups::kLongestPause);
    // Back online: found, and kept.
    lookups.Complete(key, "\\\\offline\\share\\A.exe", now);
    EXPECT_EQ(lookups.Answer(key), "\\\\offline\\share\\A.exe");
}

TEST(RemoteLookups, OnlyWhatIsStillAskedForIsTriedAgain) {
    RemoteLookups lookups;
    lookups.Answer("\\\\h\\gone.exe");
    ASSERT_EQ(lookups.TakeDue(Clock::time_point{}), "\\\\h\\gone.exe");
    lookups.Complete("\\\\h\\gone.exe", std::nullopt, Clock::time_point{});
    // The entry was deleted meanwhile: nobody asks, nothing is looked up.
    EXPECT_EQ(lookups.TakeDue(Clock::time_point{} + 1h), std::nullopt);
}

}  // namespace
}  // namespace zelk
