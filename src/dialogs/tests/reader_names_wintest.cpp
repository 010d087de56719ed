// What a screen reader hears for the dialogs' controls that show no label of their own or a wrong
// one, asked as a reader asks (AccessibleObjectFromWindow through oleacc), in every shipped
// language.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <set>
#include <string>

#include "catalog/app_list.h"
#include "dialogs/categories_dialog_win.h"
#include "dialogs/enter_value_dialog_win.h"
#include "dialogs/entry_properties_dialog_win.h"
#include "dialogs/link_chooser_dialog_win.h"
#include "dialogs/options_sheet_win.h"
#include "dialogs/reader_name.h"
#include "dialogs/select_value_dialog_win.h"
#include "dialogs/tests/options_fixture_win.h"
#include "framework/tests/recording_messenger.h"
#include "framework/wide_text_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

// What one control's accessible object reports about itself. When answered is false, no object
// could be obtained and every text is empty.
struct Heard {
    std::string name;
    std::string value;
    std::string shortcut;
    bool answered = false;
};

// Copies the text using SysStringLen as its length and frees the BSTR, so the caller must not use
// it afterwards. A null BSTR gives an empty string.
std::string Take(BSTR text) {
    if (!text) return {};
    std::string out = Narrow(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
}

// The control's client object as oleacc hands it to a reader, and what it says of itself.
Heard HeardOf(HWND control) {
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    // The function is looked up once, on the first call, because the pointer is static. If
    // oleacc.dll or the export is missing, the pointer is null and every call returns an
    // unanswered result.
    static const auto fromWindow = reinterpret_cast<FromWindow>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("oleacc.dll"), "AccessibleObjectFromWindow")));
    Heard heard;
    IAccessible* object = nullptr;
    // Any failure, including a call that succeeds but returns no object, leaves the result
    // unanswered.
    if (!control || !fromWindow ||
        FAILED(fromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&object))) ||
        !object)
        return heard;
    heard.answered = true;
    // CHILDID_SELF asks about the control itself rather than one of its child elements.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    // Only S_OK is taken, so S_FALSE or an error leaves the field empty. The text is reset to
    // nullptr before each call, so a call that writes nothing cannot hand on the string already
    // freed.
    if (object->get_accName(self, &text) == S_OK) heard.name = Take(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) heard.value = Take(text);
    text = nullptr;
    if (object->get_accKeyboardShortcut(self, &text) == S_OK) heard.shortcut = Take(text);
    // Releases the reference handed out by AccessibleObjectFromWindow.
    object->Release();
    return heard;
}

HWND VisiblePage(HWND sheet) {
    for (HWND child = FindWindowExW(sheet, nullptr, L"#32770", nullptr); child;
         child = FindWindowExW(sheet, child, L"#32770", nullptr))
        if (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) return child;  // the sheet itself stays hidden
    return nullptr;
}

// The parameter is the base name of a language file; each test loads that file into texts and
// derives its expected names from it.
class ReaderNames : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // oleacc is a COM interface, so the apartment is entered for each test and left again in
        // TearDown.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // The path is built as ZELK_LANGUAGES_DIR, then "/", then the parameter and ".zelklang",
        // for example ".../german.zelklang".
        ASSERT_TRUE(texts.LoadFile(std::string(ZELK_LANGUAGES_DIR) + "/" + GetParam() + ".zelklang"));
    }
    void TearDown() override { CoUninitialize(); }
    // The name a label's text gives.
    std::string NameOf(const char* textId) { return ReaderName(texts.Text(textId)); }

    LanguageTable texts;
};

// The fixture's own table is loaded too, because the sheet reads its texts from the fixture, not
// from this test's table.
TEST_P(ReaderNames, TheActivationPagesCornerButtonsAndHotkeyBoxAreNamedByTheirLabels) {
    testing::OptionsFixture fixture;
    ASSERT_TRUE(fixture.texts.LoadFile(std::string(ZELK_LANGUAGES_DIR) + "/" + GetParam() + ".zelklang"));
    // With no hotkey set, the box starts by showing the language's "none" text, which is checked
    // as its value below.
    fixture.settings.SetInt("hotkey", 0);
    CTabbedOptions options(fixture.Args());
    ASSERT_TRUE(options.CreateModeless(nullptr));
    HWND tabs = FindWindowExW(options.Hwnd(), nullptr, WC_TABCONTROLW, nullptr);
    // TCM_SETCURSEL does not send TCN_SELCHANGE, so the notification is sent to the sheet by hand
    // to make it switch to page 2.
    SendMessageW(tabs, TCM_SETCURSEL, 2, 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(options.Hwnd(), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    HWND page = VisiblePage(options.Hwnd());
    // Finding the hotkey box on the visible page confirms that the switch really reached the
    // activation page.
    ASSERT_TRUE(page && GetDlgItem(page, IDC_HOTKEY));

    struct Corner {
        int id;
        const char* textId;
    };
    std::set<std::string> names;
    for (const Corner& corner : {Corner{IDC_CORNER_TOP_LEFT, "ID_CORNER_TOP_LEFT"}, Corner{IDC_CORNER_TOP_RIGHT, "ID_CORNER_TOP_RIGHT"},
                                 Corner{IDC_CORNER_BOTTOM_RIGHT, "ID_CORNER_BOTTOM_RIGHT"},
                                 Corner{IDC_CORNER_BOTTOM_LEFT, "ID_CORNER_BOTTOM_LEFT"}}) {
        const Heard heard = HeardOf(GetDlgItem(page, corner.id));
        ASSERT_TRUE(heard.answered) << corner.textId;
        EXPECT_FALSE(heard.name.empty()) << corner.textId;
        EXPECT_EQ(heard.name, fixture.texts.Text(corner.textId));
        names.insert(heard.name);
    }
    // Four different names in the set mean no two corner buttons share a name.
    EXPECT_EQ(names.size(), 4u);

    // The box goes by its label; what it shows, "none" in the user's language, is its value.
    const Heard hotkey = HeardOf(GetDlgItem(page, IDC_HOTKEY));
    EXPECT_EQ(hotkey.name, NameOf("ID_ACTIVATION_HOTKEY"));
    EXPECT_EQ(hotkey.value, texts.Text("ID_HOTKEY_NONE"));
    // A key chosen is the new value, the name stays.
    SendMessageW(GetDlgItem(page, IDC_HOTKEY), WM_KEYDOWN, 'Q', 0);
    // An lParam of 0xC0000000 sets the previous-state and transition bits, as for a real key
    // release.
    SendMessageW(GetDlgItem(page, IDC_HOTKEY), WM_KEYUP, 'Q', 0xC0000000);
    const Heard chosen = HeardOf(GetDlgItem(page, IDC_HOTKEY));
    EXPECT_EQ(chosen.name, hotkey.name);
    EXPECT_EQ(chosen.value, "Q");
    options.DestroyModeless();
}

TEST_P(ReaderNames, ListsAndTheValueBoxAreNamed) {
    RecordingMessenger messenger;
    AppList apps;
    apps.Categories() = {"Office", "Tools"};

    // The categories list is expected to take its name from the categories label.
    CCategoriesDlg categories(CategoriesDialogArgs{nullptr, apps, texts, messenger, nullptr});
    ASSERT_TRUE(categories.CreateModeless(nullptr));
    EXPECT_EQ(HeardOf(GetDlgItem(categories.Hwnd(), IDC_CATEGORY_LIST)).name, NameOf("ID_OPTIONS_CATEGORIES"));
    categories.DestroyModeless();

    // The dialog's title is the instance text, and the list is expected to take its name from that
    // text.
    CSelectValue select(SelectValueArgs{nullptr, texts.Text("ID_SELECT_INSTANCE"), {"C:\\a\\tool.exe", "C:\\b\\tool.exe"}});
    ASSERT_TRUE(select.CreateModeless(nullptr));
    EXPECT_EQ(HeardOf(GetDlgItem(select.Hwnd(), IDC_SELECT_LIST)).name, NameOf("ID_SELECT_INSTANCE"));
    select.DestroyModeless();

    const std::string prompt = texts.Text("ID_ADD_CAT_MSG");
    CEnterValueDlg enter(EnterValueArgs{nullptr, texts.Text("ID_CAT_VALUE_WINDOW_TITLE"), prompt, "Games"});
    ASSERT_TRUE(enter.CreateModeless(nullptr));
    const Heard box = HeardOf(GetDlgItem(enter.Hwnd(), IDC_VALUE_EDIT));
    // The edit box has no label of its own, so its name must be derived from the prompt shown
    // above it.
    EXPECT_EQ(box.name, ReaderName(prompt));
    EXPECT_FALSE(box.name.empty());
    // What is typed stays the box's value.
    EXPECT_EQ(box.value, "Games");
    enter.DestroyModeless();

    const SpecialItems none;
    // The empty item list is enough here, because only the list's name is checked.
    CSpecialLink links(SpecialLinkArgs{nullptr, none, 400, 100, NameOf("ID_SELECT_SPECIAL_LINK")});
    ASSERT_TRUE(links.CreateModeless(nullptr));
    EXPECT_EQ(HeardOf(GetDlgItem(links.Hwnd(), IDC_SPECIAL_LINK_LIST)).name, NameOf("ID_SELECT_SPECIAL_LINK"));
    links.DestroyModeless();
}

TEST_P(ReaderNames, ThePropertiesDialogsTwoBrowseButtonsHaveTheirOwnNamesAndAccessKeys) {
    RecordingMessenger messenger;
    AppList apps;
    apps.Categories() = {"Office"};
    CAppProperties properties(EntryPropertiesArgs{nullptr, apps, texts, messenger, EntryValues{}, nullptr, nullptr});
    ASSERT_TRUE(properties.CreateModeless(nullptr));
    const Heard path = HeardOf(GetDlgItem(properties.Hwnd(), IDC_BROWSE_PATH));
    const Heard folder = HeardOf(GetDlgItem(properties.Hwnd(), IDC_BROWSE_WORKINGFOLDER));
    // Buttons go by their text as shown, without the access-key mark.
    const auto shown = [&](const char* textId) {
        std::string text = texts.Text(textId);
        // std::erase removes every '&'. The result matches the shown text only while the label
        // contains no doubled ampersand.
        std::erase(text, '&');
        return text;
    };
    EXPECT_EQ(path.name, shown("ID_BROWSE_PATH"));
    EXPECT_EQ(folder.name, shown("ID_BROWSE_FOLDER"));
    EXPECT_NE(path.name, folder.name);
    EXPECT_FALSE(path.shortcut.empty());
    EXPECT_FALSE(folder.shortcut.empty());
    // Different shortcut strings mean the two buttons do not share an access key.
    EXPECT_NE(path.shortcut, folder.shortcut);
    properties.DestroyModeless();
}

// Every test in the suite runs once for each listed language file.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ReaderNames, ::testing::Values("english", "german"));

}  // namespace
}  // namespace zelk
