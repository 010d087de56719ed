/*
 * Checks that ScopedHandle cannot be copied and moves without throwing. It closes its handle once,
 * when its last owner goes out of scope, and after Release it no longer owns the handle, so the
 * caller closes it.
 */
#include "framework/handles_win.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace zelk {
namespace {

static_assert(!std::is_copy_constructible_v<ScopedHandle>);
static_assert(std::is_nothrow_move_constructible_v<ScopedHandle>);

// GetHandleInformation fails on a handle that is not open, so its result tells whether the handle
// is still open.
bool HandleIsOpen(HANDLE h) {
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != 0;
}

TEST(UniqueHandle, ClosesOnceAndMovesOwnership) {
    HANDLE raw = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(raw, nullptr);
    {
        ScopedHandle first(raw);
        ScopedHandle second(std::move(first));
        EXPECT_FALSE(first.IsValid());
        EXPECT_EQ(second.Get(), raw);
        EXPECT_TRUE(HandleIsOpen(raw));
    }
    EXPECT_FALSE(HandleIsOpen(raw));
}

TEST(UniqueHandle, ReleaseGivesUpOwnership) {
    ScopedHandle owner(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE raw = owner.Release();
    EXPECT_FALSE(owner.IsValid());
    EXPECT_TRUE(HandleIsOpen(raw));
    CloseHandle(raw);
}

}  // namespace
}  // namespace zelk
