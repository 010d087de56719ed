#include "framework/background_thread_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace zelk {
namespace {

// What a blocked task shares with the test: it is let go only by the test.
struct Gate {
    ScopedHandle open{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> passed{false};
};

TEST(BackgroundThread, ItsOwnerWaitsOnlyAsLongAsItChooses) {
    auto gate = std::make_shared<Gate>();
    BackgroundThread thread([gate] {
        WaitForSingleObject(gate->open.Get(), 60000);
        gate->passed = true;
    });
    ASSERT_TRUE(thread.Started());
    EXPECT_FALSE(thread.Wait(200));
    SetEvent(gate->open.Get());
    EXPECT_TRUE(thread.Wait(30000));
    EXPECT_TRUE(gate->passed);
}

TEST(BackgroundThread, ATaskStillBlockedWhenItsOwnerGoesRunsOnItsShare) {
    auto gate = std::make_shared<Gate>();
    HANDLE open = gate->open.Get();
    std::weak_ptr<Gate> watch = gate;
    {
        BackgroundThread thread([gate] {
            WaitForSingleObject(gate->open.Get(), 60000);
            gate->passed = true;
        });
        ASSERT_TRUE(thread.Started());
        gate.reset();
    }  // the owner goes without waiting; the task holds the gate alive
    ASSERT_FALSE(watch.expired());
    SetEvent(open);
    // The task ends by itself and lets its share go.
    for (int i = 0; i < 1500 && !watch.expired(); ++i) Sleep(20);
    EXPECT_TRUE(watch.expired());
}

TEST(BackgroundThread, AnEmptyOneHasNothingToWaitFor) {
    const BackgroundThread none;
    EXPECT_FALSE(none.Started());
    EXPECT_TRUE(none.Wait(0));
}

}  // namespace
}  // namespace zelk
