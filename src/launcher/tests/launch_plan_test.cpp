/*
 * Checks how PlanLaunch turns a launch request into one action. An index outside the entries does
 * nothing, and a path starting with '#' is a special link. A running copy is switched to or chosen
 * only when switching was asked for; otherwise a new copy starts with the command line and any
 * extra parameters. Also checks which file name goes to the shell and which mouse-button message a
 * drop word selects.
 */
#include "launcher/launch_plan.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// A single entry at index 0 with command line "-x", so each test changes only the field it is
// about.
LaunchRequest Request(const std::string& path, bool switchToExisting, int running) {
    LaunchRequest request;
    request.index = 0;
    request.entryCount = 1;
    request.path = path;
    request.cmdline = "-x";
    request.switchToExisting = switchToExisting;
    request.runningCount = running;
    return request;
}

TEST(LaunchPlan, AnIndexOutsideTheEntriesDoesNothing) {
    // Valid indexes run from 0 to entryCount - 1, so with one entry both -1 and 1 fall outside.
    for (int index : {-1, 1, 5}) {
        LaunchRequest request = Request("c:\\a.exe", false, 0);
        request.index = index;
        EXPECT_EQ(PlanLaunch(request).action, LaunchAction::None) << index;
    }
}

TEST(LaunchPlan, SpecialLinksIgnoreTheSwitchAndTheParameters) {
    LaunchRequest request = Request("#SHUTDOWN", true, 3);
    request.extraParameters = "file";
    const LaunchPlan plan = PlanLaunch(request);
    EXPECT_EQ(plan.action, LaunchAction::SpecialLink);
    EXPECT_EQ(plan.specialKey, "SHUTDOWN");
    // The key is what follows the '#', so "#" alone still makes a special link, with an empty key.
    EXPECT_EQ(PlanLaunch(Request("#", false, 0)).specialKey, "");
    EXPECT_EQ(PlanLaunch(Request("#", false, 0)).action, LaunchAction::SpecialLink);
}

TEST(LaunchPlan, RunningCopiesAreUsedOnlyWhenAskedFor) {
    // A running count of zero or below leaves no copy to switch to, so a new copy starts even when
    // switching was asked for.
    struct Case {
        bool switchToExisting;
        int running;
        LaunchAction action;
    } cases[] = {
        {true, 1, LaunchAction::SwitchToRunning}, {true, 2, LaunchAction::ChooseRunning},
        {true, 0, LaunchAction::StartNew},        {true, -1, LaunchAction::StartNew},
        {false, 1, LaunchAction::StartNew},       {false, 2, LaunchAction::StartNew},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanLaunch(Request("c:\\a.exe", c.switchToExisting, c.running)).action, c.action)
            << c.switchToExisting << " " << c.running;
    }
}

TEST(LaunchPlan, ExtraParametersFollowTheCommandLineAfterOneBlank) {
    LaunchRequest request = Request("", false, -1);  // an empty path still goes to the shell
    EXPECT_EQ(PlanLaunch(request).action, LaunchAction::StartNew);
    EXPECT_EQ(PlanLaunch(request).parameters, "-x");
    request.extraParameters = "c:\\f.txt";
    EXPECT_EQ(PlanLaunch(request).parameters, "-x c:\\f.txt");
    request.cmdline = "";
    // The blank is added even when the command line is empty, which leaves a leading space.
    EXPECT_EQ(PlanLaunch(request).parameters, " c:\\f.txt");
}

TEST(LaunchPlan, TheShellGetsTheLongFormOrElseThePathAsStored) {
    EXPECT_EQ(FileToOpen("C:\\PROGRA~1\\a.exe", std::string("C:\\Program Files\\a.exe")), "C:\\Program Files\\a.exe");
    EXPECT_EQ(FileToOpen("notepad.exe", std::nullopt), "notepad.exe");
    EXPECT_EQ(FileToOpen("", std::nullopt), "");
}

TEST(LaunchPlan, OnlyTheExactWordRightChoosesTheRightButton) {
    EXPECT_EQ(DropButtonMessage("right"), kRightButtonUp);
    EXPECT_EQ(DropButtonMessage("left"), kLeftButtonUp);
    EXPECT_EQ(DropButtonMessage("Right"), kLeftButtonUp);
    EXPECT_EQ(DropButtonMessage(""), kLeftButtonUp);
}

}  // namespace
}  // namespace zelk
