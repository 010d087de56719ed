/*
 * Tests for the launcher's activation helpers: the five-step alpha fade, the rule for hiding on a
 * mouse event outside the launcher, and unpacking a point from a hook message. It also tests
 * picking a monitor for a rectangle. RunFade drives a FadeSequence through Start and then Step
 * until a step asks for something other than an alpha. The other tests call each helper directly
 * with a table of cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "launcher/fade.h"
#include "launcher/monitor_choice.h"
#include "launcher/outside_mouse.h"

namespace zelk {
namespace {

using Action = FadeStepResult::Action;

// Runs a fade to its end and returns the alphas it asked for, then the finishing action.
std::vector<int> RunFade(FadeSequence& fade, FadeKind kind, Action& finish) {
    fade.Start(kind);
    std::vector<int> alphas;
    // The 20-step guard keeps a fade that never ends from hanging the test; that case is reported
    // as a failure.
    for (int guard = 0; guard < 20; ++guard) {
        const FadeStepResult step = fade.Step();
        if (step.action != Action::ApplyAlpha) {
            finish = step.action;
            // A finishing step carries no alpha: it reports -1.
            EXPECT_EQ(step.alpha, -1);
            return alphas;
        }
        alphas.push_back(step.alpha);
    }
    ADD_FAILURE() << "the fade never ends";
    return alphas;
}

TEST(FadeSequence, RaisesAndLowersTheAlphaInFiveStepsThenFinishes) {
    FadeSequence fade;
    Action finish = Action::None;
    // Fade-in alphas climb about 51 per step from 50. Fade-out alphas fall by the same amount from
    // 205 to 1.
    EXPECT_EQ(RunFade(fade, kFadeIn, finish), (std::vector<int>{50, 101, 152, 203, 254}));
    EXPECT_EQ(finish, Action::FinishIn);
    EXPECT_EQ(fade.State(), kFadeIdle);

    EXPECT_EQ(RunFade(fade, kFadeOut, finish), (std::vector<int>{205, 154, 103, 52, 1}));
    EXPECT_EQ(finish, Action::FinishOut);
    EXPECT_FALSE(fade.Running());
    // A stray tick after the end changes nothing.
    EXPECT_EQ(fade.Step().action, Action::None);
    // The stray step leaves Percent at 120, where the finished run left it; it is not reset.
    EXPECT_EQ(fade.Percent(), 120);
}

TEST(FadeSequence, ANewFadeRestartsFromZero) {
    FadeSequence fade;
    fade.Start(kFadeIn);
    fade.Step();
    fade.Step();
    fade.Start(kFadeOut);  // the hotkey pressed again while fading in
    // Start resets the progress even in the middle of a fade. The first fade-out step therefore
    // gives 205, as a fresh fade-out does.
    EXPECT_EQ(fade.Percent(), 0);
    const FadeStepResult first = fade.Step();
    EXPECT_EQ(first.action, Action::ApplyAlpha);
    EXPECT_EQ(first.alpha, 205);
    fade.Stop();
    EXPECT_EQ(fade.Step().action, Action::None);
}

TEST(OutsideMouseHides, OnlyAVisibleIdleLauncherReactsToForeignWindows) {
    struct Case {
        OutsideMouseState state;
        bool foreign;
        bool hides;
        bool asksForOwner;
    };
    const Case cases[] = {
        {{true, false, false, false}, true, true, true},
        {{true, false, false, false}, false, false, true},  // the launcher's own windows
        {{false, false, false, false}, true, false, false},
        {{true, true, false, false}, true, false, false},   // dragging
        {{true, false, true, false}, true, false, false},   // fading
    };
    for (const Case& c : cases) {
        OutsideMouseState state = c.state;
        bool asked = false;
        // The owner callback is consulted only when the launcher is visible, not dragging and not
        // fading. Otherwise the function returns false without asking.
        EXPECT_EQ(OutsideMouseHides(state, [&] { asked = true; return c.foreign; }), c.hides);
        EXPECT_EQ(asked, c.asksForOwner);
    }
}

TEST(OutsideMouseHides, IgnoresExactlyOneEventAfterATrayShow) {
    OutsideMouseState state{true, false, false, true};
    const auto foreign = [] { return true; };
    // While visible, the flag swallows one event and clears itself. The next foreign event then
    // hides the launcher.
    EXPECT_FALSE(OutsideMouseHides(state, foreign));
    EXPECT_FALSE(state.ignoreNextOutsideEvent);
    EXPECT_TRUE(OutsideMouseHides(state, foreign));

    // While hidden the flag waits for the event it is meant for.
    OutsideMouseState hidden{false, false, false, true};
    EXPECT_FALSE(OutsideMouseHides(hidden, foreign));
    EXPECT_TRUE(hidden.ignoreNextOutsideEvent);
}

TEST(HookMessagePoint, UnpacksSignedCoordinates) {
    struct Case { std::int64_t lParam; Point point; };
    const Case cases[] = {
        {(100 << 16) | 200, {100, 200}},
        {static_cast<std::int64_t>(0xFFFB0000u | 0xFFF6u), {-5, -10}},  // both negative
        {static_cast<std::int64_t>(0xF8800000u | 0x0438u), {-1920, 1080}},
        {-1, {-1, -1}},  // sign-extended to 64 bits
    };
    for (const Case& c : cases) EXPECT_EQ(HookMessagePoint(c.lParam), c.point) << c.lParam;
}

TEST(NearestMonitorIndex, PrefersTheLargestOverlapThenTheSmallestGap) {
    const std::vector<Rect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}, {-1280, -1024, 0, 0}};
    struct Case { Rect r; int index; };
    const Case cases[] = {
        {{100, 100, 600, 400}, 0},
        {{1800, 100, 2300, 400}, 1},     // mostly on the second
        {{1720, 100, 2120, 400}, 0},     // a tie goes to the first
        {{-600, -300, -100, -50}, 2},
        {{4000, 100, 4100, 200}, 1},     // off every monitor, nearest on the right
        {{-3000, -2000, -2900, -1900}, 2},
        {{100, 2000, 200, 2100}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestMonitorIndex(monitors, c.r), c.index) << c.r.left << "," << c.r.top;
    // With no monitors the result is -1.
    EXPECT_EQ(NearestMonitorIndex({}, Rect{0, 0, 10, 10}), -1);
}

TEST(NearestMonitorRect, IsTheNearestMonitorsRectangleOrNothing) {
    const std::vector<Rect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    EXPECT_EQ(NearestMonitorRect(monitors, Rect{1800, 100, 2300, 400}), monitors[1]);
    // A rectangle 400 pixels left of monitor 0 overlaps nothing, so the smallest gap picks monitor
    // 0.
    EXPECT_EQ(NearestMonitorRect(monitors, Rect{-500, 100, -400, 200}), monitors[0]);
    EXPECT_TRUE(NearestMonitorRect({}, Rect{0, 0, 10, 10}).IsEmpty());
}

TEST(MonitorIndexOrFirst, UnknownPositionsSelectTheFirstMonitor) {
    EXPECT_EQ(MonitorIndexOrFirst(1, 2), 1);
    // Any index outside [0, count), including any index when there are no monitors, falls back to
    // 0.
    EXPECT_EQ(MonitorIndexOrFirst(2, 2), 0);
    EXPECT_EQ(MonitorIndexOrFirst(3, 2), 0);
    EXPECT_EQ(MonitorIndexOrFirst(-1, 2), 0);
    EXPECT_EQ(MonitorIndexOrFirst(0, 0), 0);
}

}  // namespace
}  // namespace zelk
