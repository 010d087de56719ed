/*
 * Checks ClassifyWindowsVersion, which maps a platform id, a major and minor version and the
 * service-pack text to a numeric code, giving 0 for platforms it does not know.
 */
#include "platform/windows_version.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(WindowsVersion, CodesOfTheKnownSystems) {
    struct Case { int platform; unsigned major; unsigned minor; const char* servicePack; int code; };
    // On the 9x platform a letter counts only as the second character, and B or C there raises the
    // 4.0 code from 1 to 2; unlisted 9x versions give 3. NT versions outside the listed ones give
    // 100, the same as NT 4.0.
    const Case cases[] = {
        {kPlatformWin32s, 3, 10, "", 104},
        {kPlatformWindows9x, 4, 0, "", 1},
        {kPlatformWindows9x, 4, 0, " B", 2},
        {kPlatformWindows9x, 4, 0, " C", 2},
        {kPlatformWindows9x, 4, 0, "B", 1},   // the letter must be the second character
        {kPlatformWindows9x, 4, 10, "", 3},
        {kPlatformWindows9x, 4, 10, " A", 4},
        {kPlatformWindows9x, 4, 90, "", 5},
        {kPlatformWindows9x, 4, 3, "", 3},
        {kPlatformWindows9x, 5, 0, " B", 3},
        {kPlatformWindowsNT, 4, 0, "Service Pack 6", 100},
        {kPlatformWindowsNT, 5, 0, "", 101},
        {kPlatformWindowsNT, 5, 1, "Service Pack 3", 102},
        {kPlatformWindowsNT, 5, 2, "", 103},
        {kPlatformWindowsNT, 5, 3, "", 100},
        {kPlatformWindowsNT, 6, 1, "", 100},
        {kPlatformWindowsNT, 10, 0, "", 100},
        {3, 10, 0, "", 0},
        {-1, 0, 0, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyWindowsVersion({c.platform, c.major, c.minor, c.servicePack}), c.code)
            << c.platform << " " << c.major << "." << c.minor << " '" << c.servicePack << "'";
}

}  // namespace
}  // namespace zelk
