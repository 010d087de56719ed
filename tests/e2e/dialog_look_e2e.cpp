// Every dialog and options page in each shipped language: opened as the user opens it, every
// control inside its parent and every text within its control, and a picture of each when
// ZELK_SCREENSHOTS names a folder.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialog_look_win.h"
#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

// A visible dialog of Zelk's with a caption, other than `except`, holding the control `id`.
HWND WaitForDialogWith(const ZelkRun& zelk, int id, HWND except = nullptr) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : zelk.Windows())
                if (window != except && WindowClass(window) == "#32770" && IsWindowVisible(window) &&
                    GetDlgItem(window, id))
                    found = window;
            return found != nullptr;
        },
        kStartTimeoutMs);
    return found;
}

HWND TabsOf(HWND options) {
    for (HWND child : Descendants(options))
        if (WindowClass(child) == "SysTabControl32") return child;
    return nullptr;
}

bool ShowsControl(HWND window, int id) {
    for (HWND child : Descendants(window))
        if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) return true;
    return false;
}

// Closes a dialog as its Cancel (or Close) button does and waits until it is gone.
void Dismiss(HWND dialog, int button = IDCANCEL) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    EXPECT_TRUE(WaitForWindowGone(dialog));
}

class DialogLookE2E : public ::testing::TestWithParam<const char*> {
protected:
    // Checks the dialog as it stands and takes its picture as "<language>-<name>".
    void Look(HWND dialog, const std::string& name) {
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_FALSE(WindowText(dialog).empty()) << name << ": a caption";
        for (const std::string& misfit : MisfitControls(dialog)) ADD_FAILURE() << name << ": " << misfit;
        SaveScreenshot(dialog, std::string(GetParam()) + "-" + name);
    }

    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
};

TEST_P(DialogLookE2E, EveryDialogAndOptionsPageFits) {
    SetSetting("language", GetParam());
    WriteCatalogue({CatalogueEntry{"recorder", recorder_.Path(), "-x", "", "Tools"}}, {"Tools", "Games"});
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    // Called up left of the middle, so the screen has room for the options beside it.
    ASSERT_TRUE(session_.CallUp(POINT{PrimaryMonitor().left + 320, MiddleOfScreen().y}));
    ZelkRun& zelk = session_.Zelk();

    // The options window, page by page; it opens beside the launcher it previews on.
    zelk.PostCommand(IDM_OPTIONS);
    HWND options = WaitForDialogWith(zelk, IDC_SAVE_SETTINGS);
    ASSERT_NE(options, nullptr);
    const Rect launcherPlace = RectOf(launcher);
    const Rect optionsPlace = RectOf(options);
    EXPECT_TRUE(optionsPlace.left >= launcherPlace.right || optionsPlace.right <= launcherPlace.left)
        << launcherPlace.left << ".." << launcherPlace.right << " / " << optionsPlace.left << ".." << optionsPlace.right;
    const struct {
        int tab;
        int control;
        const char* name;
    } pages[] = {{0, IDC_SIZE_SLIDER, "options-window"},
                 {1, IDC_THEME_LIST, "options-usability"},
                 {2, IDC_MODIFIER_LIST, "options-activation"},
                 {3, IDC_CHECK_FOR_UPDATES, "options-updates"},
                 {4, IDC_MANAGE_CATEGORIES, "options-categories"}};
    for (const auto& page : pages) {
        SendMessageA(TabsOf(options), TCM_SETCURFOCUS, static_cast<WPARAM>(page.tab), 0);
        ASSERT_TRUE(WaitUntil([&] { return ShowsControl(options, page.control); }, kShowTimeoutMs)) << page.name;
        Look(options, page.name);
    }
    // The sliders' labels say their values.
    for (auto [label, slider] : {std::pair{IDC_COLUMNS_LABEL, IDC_COLUMNS_SLIDER}, std::pair{IDC_TRIGGER_SIZE_LABEL, IDC_TRIGGER_SIZE_SLIDER}}) {
        HWND labelWindow = nullptr;
        HWND sliderWindow = nullptr;
        for (HWND child : Descendants(options)) {
            if (GetDlgCtrlID(child) == label) labelWindow = child;
            if (GetDlgCtrlID(child) == slider) sliderWindow = child;
        }
        ASSERT_NE(sliderWindow, nullptr);
        const std::string value = std::to_string(SendMessageA(sliderWindow, TBM_GETPOS, 0, 0));
        const std::string text = WindowText(labelWindow);
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), value.size() + 2)), ": " + value) << text;
    }
    Dismiss(options, IDC_DISCARD_CHANGES);

    zelk.PostCommand(IDM_ABOUT);
    HWND about = WaitForDialogWith(zelk, IDC_ABOUT_TEXT);
    Look(about, "about");
    Dismiss(about, IDOK);

    // The hotkey hides a launcher still shown.
    if (!IsWindowVisible(launcher)) {
        ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    }
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);
    ClickOn(CenterOf(cells[0]), true);
    WaitUntil([] { HWND menu = FindWindowA("#32768", nullptr); return menu && IsWindowVisible(menu); }, kShowTimeoutMs);
    SendKeyChord({VK_ESCAPE});
    zelk.PostCommand(IDM_PROPERTIES);
    HWND properties = WaitForDialogWith(zelk, IDC_ENTRY_ICON);
    Look(properties, "properties");

    // The categories dialog the properties open, and its value dialog.
    PostMessageA(properties, WM_COMMAND, MAKEWPARAM(IDC_MANAGE_CATEGORIES, BN_CLICKED), 0);
    HWND categories = WaitForDialogWith(zelk, IDC_CATEGORY_LIST, properties);
    Look(categories, "categories");
    PostMessageA(categories, WM_COMMAND, MAKEWPARAM(IDC_CATEGORY_ADD, BN_CLICKED), 0);
    HWND value = WaitForDialogWith(zelk, IDC_VALUE_MESSAGE, categories);
    Look(value, "category-name");
    // Its buttons speak the language too.
    EXPECT_EQ(WindowText(GetDlgItem(value, IDCANCEL)), WindowText(GetDlgItem(categories, IDCANCEL)));
    EXPECT_EQ(WindowText(GetDlgItem(value, IDOK)), WindowText(GetDlgItem(categories, IDOK)));
    Dismiss(value);
    Dismiss(categories);
    Dismiss(properties);

    zelk.PostCommand(IDM_ADD_PROGRAMS);
    HWND addPrograms = WaitForDialogWith(zelk, IDC_PROGRAMS_LIST);
    Look(addPrograms, "add-programs");
    Dismiss(addPrograms);
    EXPECT_EQ(zelk.Exit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLookE2E, ::testing::Values("english", "german"));

}  // namespace
}  // namespace zelk::e2e
