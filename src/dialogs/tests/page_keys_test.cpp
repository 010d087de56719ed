#include "dialogs/page_keys.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

constexpr int kTab = 0x09;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kLeft = 0x25;

TEST(PageKeys, CtrlWithTabOrThePageKeysTurnsThePagesAroundAtEitherEnd) {
    struct Case {
        PageKey key;
        int current;
        int next;
    };
    const Case cases[] = {
        {{kTab, true, false, false}, 0, 1},
        {{kTab, true, false, false}, 4, 0},       // past the last: the first
        {{kTab, true, true, false}, 0, 4},        // before the first: the last
        {{kTab, true, true, false}, 3, 2},
        {{kPageDown, true, false, false}, 2, 3},
        {{kPageDown, true, false, false}, 4, 0},
        {{kPageUp, true, false, false}, 0, 4},
        {{kPageUp, true, false, false}, 1, 0},
        {{kPageDown, true, true, false}, 1, 2},   // Shift does not turn the page keys around
        {{kTab, true, false, false}, -1, 1},      // no page shown yet counts as the first
    };
    for (const Case& c : cases) {
        const std::optional<int> next = PageAfterKey(c.key, c.current, 5);
        ASSERT_TRUE(next) << c.key.virtualKey << " from " << c.current;
        EXPECT_EQ(*next, c.next) << c.key.virtualKey << " shift " << c.key.shift << " from " << c.current;
    }
}

TEST(PageKeys, KeysWithoutCtrlOrWithAltAreLeftToTheDialog) {
    const PageKey keys[] = {
        {kTab, false, false, false},       // Tab moves between controls
        {kTab, false, true, false},
        {kPageDown, false, false, false},  // a list's page key
        {kTab, true, false, true},         // Ctrl+Alt belongs to the system
        {kLeft, true, false, false},
        {0x41, true, false, false},
    };
    for (const PageKey& key : keys) EXPECT_FALSE(PageAfterKey(key, 1, 5)) << key.virtualKey;
    EXPECT_FALSE(PageAfterKey(PageKey{kTab, true, false, false}, 0, 0));
    EXPECT_EQ(PageAfterKey(PageKey{kTab, true, false, false}, 0, 1), 0);
}

}  // namespace
}  // namespace zelk
