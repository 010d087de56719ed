// Clicks as the mouse gives them: a double click or a click followed at once by Enter starts the
// program once, and a drag that loses the mouse to a menu leaves the next click a click. The launch
// recorder counts the starts.
#include <windows.h>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

INPUT Button(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// All at once, as the hardware would queue them.
void SendAll(std::vector<INPUT> inputs) { SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)); }

// The saved entries' places by name.
std::map<std::string, int> SavedOrders() {
    std::map<std::string, int> orders;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(ConfigFile().c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return orders;
    const tinyxml2::XMLElement* apps = document.RootElement()->FirstChildElement("apps");
    for (const tinyxml2::XMLElement* app = apps ? apps->FirstChildElement("app") : nullptr; app;
         app = app->NextSiblingElement("app")) {
        orders[app->Attribute("name") ? app->Attribute("name") : ""] = app->IntAttribute("order");
    }
    return orders;
}

// A popup menu of Zelk's thread on the screen.
HWND OpenMenuOf(HWND launcher) {
    const DWORD thread = GetWindowThreadProcessId(launcher, nullptr);
    HWND menu = nullptr;
    while ((menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr) {
        if (IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == thread) return menu;
    }
    return nullptr;
}

class LaunchIntentE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // No first-start balloon: Wine's stand-in tray window would take the foreground for it.
        SetSetting("firststart", "0");
    }
    std::vector<std::string> CommandLines() const {
        std::vector<std::string> lines;
        for (const LaunchRecorder::Start& start : recorder_.Starts()) lines.push_back(start.commandLine);
        return lines;
    }

    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
};

TEST_F(LaunchIntentE2E, ADoubleClickStartsTheProgramOnce) {
    WriteCatalogue({CatalogueEntry{"recorder", recorder_.Path(), "--once"}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);

    PointerTo(CenterOf(cells[0]));
    SendAll({Button(MOUSEEVENTF_LEFTDOWN), Button(MOUSEEVENTF_LEFTUP), Button(MOUSEEVENTF_LEFTDOWN),
             Button(MOUSEEVENTF_LEFTUP)});
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    EXPECT_TRUE(WaitVisible(launcher, false));
    Settle(1500);  // for a second start that must not come
    EXPECT_EQ(recorder_.Starts().size(), 1u);

    // Called up again, a click starts it again.
    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    ClickOn(CenterOf(CellRects(launcher).at(0)));
    EXPECT_TRUE(recorder_.WaitForStarts(2));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(LaunchIntentE2E, EnterRightAfterALaunchingClickStartsNothingMore) {
    WriteCatalogue({CatalogueEntry{"first", recorder_.Path(), "--first"}, CatalogueEntry{"second", recorder_.Path(), "--second"}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    // Called up with the hotkey, the launcher takes the keyboard.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == launcher && FocusOf(launcher) == launcher; }, kShowTimeoutMs));
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 2u);

    // The focus on "first"; the click on "second", and Enter while the launcher fades out.
    SendKeyChord({VK_HOME});
    PointerTo(CenterOf(cells[1]));
    SendAll({Button(MOUSEEVENTF_LEFTDOWN), Button(MOUSEEVENTF_LEFTUP), Key(VK_RETURN, false), Key(VK_RETURN, true)});
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    EXPECT_TRUE(WaitVisible(launcher, false));
    Settle(1500);  // for a start that must not come
    const std::vector<std::string> starts = CommandLines();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].find("--second"), std::string::npos) << starts[0];
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// The right button opens the entry menu in the middle of a drag, and the left button is released
// while the menu is open, so the launcher never sees that release.
TEST_F(LaunchIntentE2E, AMenuOpenedMidDragEndsTheDragAndTheNextClickLaunches) {
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path(), "--a"}, CatalogueEntry{"b", recorder_.Path(), "--b"}});
    const Rect monitor = PrimaryMonitor();
    OtherProgramWindow other(Rect{monitor.left + 10, monitor.top + 100, monitor.left + 110, monitor.top + 200});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 2u);
    const POINT a = CenterOf(cells[0]);
    const POINT b = CenterOf(cells[1]);

    PointerTo(a);
    SendAll({Button(MOUSEEVENTF_LEFTDOWN)});
    ASSERT_TRUE(WaitUntil([&] { return CaptureOf(launcher) == launcher; }, kShowTimeoutMs));
    for (int step = 1; step <= 4; ++step) PointerTo(POINT{a.x + (b.x - a.x) * step / 4, a.y});
    SendAll({Button(MOUSEEVENTF_RIGHTDOWN), Button(MOUSEEVENTF_RIGHTUP)});
    ASSERT_TRUE(WaitUntil([&] { return OpenMenuOf(launcher) != nullptr; }, kShowTimeoutMs));
    SendAll({Button(MOUSEEVENTF_LEFTUP)});
    Settle(300);
    if (OpenMenuOf(launcher)) SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return OpenMenuOf(launcher) == nullptr; }, kShowTimeoutMs));
    Settle();  // for a drop or a start that must not come
    EXPECT_TRUE(recorder_.Starts().empty());
    ASSERT_TRUE(IsWindowVisible(launcher));

    // A click on another program hides the launcher again.
    ClickOn(POINT{monitor.left + 60, monitor.top + 150});
    ASSERT_TRUE(WaitVisible(launcher, false));
    // And the next plain click launches.
    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    const std::vector<Rect> again = CellRects(launcher);
    ASSERT_EQ(again.size(), 2u);
    ClickOn(CenterOf(again[1]));
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    EXPECT_NE(CommandLines()[0].find("--b"), std::string::npos) << CommandLines()[0];
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    // Nothing was dropped anywhere: "a" is still first.
    EXPECT_EQ(SavedOrders(), (std::map<std::string, int>{{"a", 0}, {"b", 1}}));
}

}  // namespace
}  // namespace zelk::e2e
