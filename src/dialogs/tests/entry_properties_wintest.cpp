/*
 * Drives the entry properties dialog through RunEntryProperties. A DialogDriver queues steps, and
 * scripted pickers answer in place of the file, folder, icon, picture and link choosers. Steps are
 * queued before Run because RunEntryProperties blocks in the dialog's modal loop, and the driver's
 * timer runs the steps from inside it. Each step is keyed on a control that only the expected
 * dialog holds, which is how nested dialogs (categories, value entry, link chooser) are reached.
 * After Run returns, each test checks what the steps read, what the pickers were asked, and the
 * returned values. The last test passes no pickers, so its step finds a real link chooser dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/app_list.h"
#include "dialogs/entry_properties_dialog_win.h"
#include "dialogs/tests/dialog_driver_win.h"
#include "framework/tests/recording_messenger.h"
#include "launch/system_links_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using testing::Click;
using testing::DialogDriver;
using Names = std::vector<std::string>;

// The icon path the dialog shows and saves for a special link, with the environment variable left
// in it.
constexpr const char* kShell32 = "%SystemRoot%\\system32\\shell32.dll";
// The properties dialog is the one holding the special-link button.
constexpr int kProperties = IDC_SELECT_SPECIAL_LINK;

// Each line pairs a text id with its English text. The tests compare against some of them, such as
// the Save button's label.
constexpr const char* kTexts =
    "ID_NAME: Name:\nID_PATH: Path:\nID_SAVECHANGES: Save Changes\nID_DISCARDCHANGES: Discard Changes\n"
    "ID_SELECT_SPECIAL_LINK: Special Link...\nID_BROWSE_ICON: Choose Icon...\nID_MANAGE_CATEGORIES: Manage...\n"
    "SHUTDOWN: Shut Down\nRESTART: Restart\nLOG_OFF: Log Off\nSTAND_BY: Stand By\nHIBERNATE: Hibernate\n"
    "ID_CAT_VALUE_WINDOW_TITLE: Category\nID_EDIT_CAL_MSG: New name of the category:\n";

// Pickers that answer from a script and record what they were asked.
class ScriptedPickers final : public EntryPickers {
public:
    // A non-empty `files` wins over `file`; with neither set, the empty vector acts as a cancelled
    // choice. The start folder and the several-files flag are recorded for checks.
    std::vector<std::string> ChooseFiles(HWND, const std::string& start, bool several) override {
        fileStart = start;
        severalAllowed = several;
        if (!files.empty()) return files;
        return file ? std::vector<std::string>{*file} : std::vector<std::string>{};
    }
    // Always reports success. When `folder` is unset, `chosen` is left as the dialog passed it.
    bool ChooseFolder(HWND, std::string& chosen) override {
        if (folder) chosen = *folder;
        return true;
    }
    // Records where the picker was asked to start. An unset `icon` returns nullopt.
    std::optional<Icon> ChooseIcon(HWND, const std::string& start, int index) override {
        iconStart = start;
        iconStartIndex = index;
        return icon;
    }
    std::optional<std::string> ChoosePicture(HWND) override { return picture; }
    // Records the button's screen rectangle so a test can check where the chooser would drop down.
    std::optional<std::string> ChooseSpecialLink(HWND, const RECT& button) override {
        linkButton = button;
        return link;
    }

    // Tests set the fields down to `link` before Run to script answers. The fields after them are
    // filled by the calls and read afterwards.
    std::optional<std::string> file;
    std::vector<std::string> files;
    std::string fileStart;
    bool severalAllowed = false;
    std::optional<std::string> folder;
    std::optional<Icon> icon;
    std::optional<std::string> picture;
    std::optional<std::string> link;
    std::string iconStart;
    int iconStartIndex = -1;
    RECT linkButton{};
};

struct Fixture {
    Fixture() {
        // The dialog and the pickers run in a single-threaded COM apartment; the destructor
        // balances this one call.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        texts.LoadText(kTexts);
        apps.Categories() = {"Web", "Games", "Tools"};
        values.name = "Editor";
        values.path = "C:\\Tools\\edit.exe";
        values.cmdline = "-n";
        values.workingfolder = "C:\\Work";
        // "to" matches "Tools" only as a prefix without regard to case. The first test expects
        // index 1 in the sorted list Games, Tools, Web.
        values.category = "to";
        values.iconpath = "C:\\Tools\\edit.ico";
        values.iconindex = 4;
    }
    ~Fixture() { CoUninitialize(); }
    // Not copyable: Run hands the dialog a lambda that captures `this`, and the destructor
    // balances one CoInitializeEx.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Blocks until the dialog ends. The dialog opens under the driver's hidden window, whose timer
    // runs the queued steps. Each categories-changed callback adds one to categoriesChanged.
    std::optional<EntryValues> Run(bool severalFiles = false) {
        EntryPropertiesArgs args{driver.Owner(), apps, texts, messenger, values, [this] { ++categoriesChanged; }, &pickers};
        args.severalFiles = severalFiles;
        return RunEntryProperties(args);
    }

    DialogDriver driver;
    AppList apps;
    LanguageTable texts;
    RecordingMessenger messenger;
    ScriptedPickers pickers;
    EntryValues values;
    int categoriesChanged = 0;
};

struct Boxes {
    std::string name, path, cmdline, workingfolder, icon;
};

// Reads the five edit boxes in the order of Boxes' fields.
Boxes ReadBoxes(HWND dialog) {
    return Boxes{testing::ItemText(dialog, IDC_ENTRY_NAME), testing::ItemText(dialog, IDC_ENTRY_PATH),
                 testing::ItemText(dialog, IDC_ENTRY_CMDLINE), testing::ItemText(dialog, IDC_ENTRY_WORKINGFOLDER),
                 testing::ItemText(dialog, IDC_ENTRY_ICON)};
}

// A step that reads the boxes into `boxes` and presses "Save Changes".
void ThenReadAndSave(DialogDriver& driver, Boxes& boxes) {
    // Captures `boxes` by reference, so it must outlive the Run that executes the step.
    driver.Then(kProperties, [&boxes](HWND dialog) {
        boxes = ReadBoxes(dialog);
        Click(dialog, IDOK);
    });
}

HWND Categories(HWND dialog) { return GetDlgItem(dialog, IDC_ENTRY_CATEGORY); }

TEST(EntryPropertiesDialog, ShowsTheEntrysValuesAndSavesTheEditedBoxes) {
    Fixture f;
    Boxes shown;
    Names categories;
    int selected = -1;
    std::string saveLabel;
    f.driver.Then(kProperties, [&](HWND dialog) {
        shown = ReadBoxes(dialog);
        categories = testing::ComboTexts(Categories(dialog));
        selected = testing::ComboSelection(Categories(dialog));
        saveLabel = testing::ItemText(dialog, IDOK);
        // Only the name, command line and icon text are edited; the path is left as shown, to
        // check that it comes back unchanged.
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME, "Notes");
        SetDlgItemTextA(dialog, IDC_ENTRY_CMDLINE, "-m");
        SetDlgItemTextA(dialog, IDC_ENTRY_ICON, "typed, 9");
        Click(dialog, IDOK);
    });
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(shown.name, "Editor");
    EXPECT_EQ(shown.path, "C:\\Tools\\edit.exe");
    EXPECT_EQ(shown.cmdline, "-n");
    EXPECT_EQ(shown.workingfolder, "C:\\Work");
    EXPECT_EQ(shown.icon, "C:\\Tools\\edit.ico, 4");
    EXPECT_EQ(categories, (Names{"Games", "Tools", "Web"}));
    // The first category beginning with the entry's, in any letter case.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(saveLabel, "Save Changes");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Notes");
    EXPECT_EQ(saved->cmdline, "-m");
    EXPECT_EQ(saved->path, "C:\\Tools\\edit.exe");
    // iconText holds the icon box as typed.
    EXPECT_EQ(saved->iconText, "typed, 9");
    // What is typed as the icon is only shown, and the category keeps its text until one is picked.
    EXPECT_EQ(saved->iconpath, "C:\\Tools\\edit.ico");
    EXPECT_EQ(saved->iconindex, 4);
    EXPECT_EQ(saved->category, "to");
}

TEST(EntryPropertiesDialog, DiscardingGivesNothing) {
    Fixture f;
    // Even after an edit, Cancel makes Run return nullopt.
    f.driver.Then(kProperties, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME, "Notes");
        Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(f.Run());
    EXPECT_TRUE(f.driver.Finished());
}

TEST(EntryPropertiesDialog, AnUnknownCategoryLeavesTheListWithoutSelection) {
    Fixture f;
    f.values.category = "Office";
    int selected = 0;
    f.driver.Then(kProperties, [&](HWND dialog) {
        selected = testing::ComboSelection(Categories(dialog));
        Click(dialog, IDOK);
    });
    std::optional<EntryValues> saved = f.Run();
    // CB_ERR (-1): no listed category begins with "Office", yet the entry keeps its own text.
    EXPECT_EQ(selected, CB_ERR);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->category, "Office");
}

TEST(EntryPropertiesDialog, TheEntrysCategoryIsFoundInAnyLetterCaseOfTheCodePage) {
    Fixture f;
    // "Büro" and "BÜRO-2"; the entry is filed under "Büro" as "BÜRO". Texts are UTF-8.
    f.apps.Categories() = {"B\xC3\x9CRO-2", "B\xC3\xBCro"};
    // Both listed names begin with the entry's text apart from case. The test expects the
    // selection on the one equal to it, and the saved value keeps the entry's spelling.
    f.values.category = "B\xC3\x9CRO";
    Names listed;
    int selected = -1;
    f.driver.Then(kProperties, [&](HWND dialog) {
        listed = testing::ComboTexts(Categories(dialog));
        selected = testing::ComboSelection(Categories(dialog));
        Click(dialog, IDOK);
    });
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    ASSERT_GE(selected, 0);
    ASSERT_LT(static_cast<size_t>(selected), listed.size());
    EXPECT_EQ(listed[static_cast<size_t>(selected)], "B\xC3\xBCro");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->category, "B\xC3\x9CRO");
}

TEST(EntryPropertiesDialog, PickingACategoryTakesItsName) {
    Fixture f;
    f.driver.Then(kProperties, [](HWND dialog) {
        // CB_SETCURSEL sends no notification, so the step posts CBN_SELCHANGE itself. Index 2 in
        // the sorted list Games, Tools, Web is "Web".
        SendMessageA(Categories(dialog), CB_SETCURSEL, 2, 0);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENTRY_CATEGORY, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Categories(dialog)));
    });
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDOK); });
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->category, "Web");
}

TEST(EntryPropertiesDialog, ASpecialLinkReplacesPathNameAndIconAndTheTypedName) {
    Fixture f;
    // The picker answers with the link's key. The dialog looks the key up in TheSpecialItems for
    // its name and icon.
    f.pickers.link = "SHUTDOWN";
    Boxes after;
    RECT button{};
    f.driver.Then(kProperties, [&](HWND dialog) {
        GetWindowRect(GetDlgItem(dialog, IDC_SELECT_SPECIAL_LINK), &button);
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME, "Typed");
        Click(dialog, IDC_SELECT_SPECIAL_LINK);
    });
    ThenReadAndSave(f.driver, after);
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    // The expected name comes from the same table the dialog uses, so the test holds whatever
    // names that table was built with.
    const std::string name = TheSpecialItems(f.texts).at("SHUTDOWN").displayName;
    EXPECT_EQ(after.name, name);
    // The path field shows the link by its name (the program's one table takes its action names
    // from the texts it was first built with, which may have none); the entry keeps the link.
    EXPECT_EQ(after.path, name.empty() ? std::string("#SHUTDOWN") : name);
    EXPECT_EQ(after.cmdline, "");
    EXPECT_EQ(after.workingfolder, "");
    // A special link clears the command line and working folder and takes its icon from shell32.
    EXPECT_EQ(after.icon, std::string(kShell32) + ", 27");
    // The chooser drops down from the button.
    EXPECT_EQ(f.pickers.linkButton.right, button.right);
    EXPECT_EQ(f.pickers.linkButton.bottom, button.bottom);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->iconpath, kShell32);
    EXPECT_EQ(saved->iconindex, 27);
    EXPECT_EQ(saved->path, "#SHUTDOWN");
}

TEST(EntryPropertiesDialog, ACancelledOrUnknownLinkChangesNothing) {
    // Three answers that must leave the entry alone: a cancelled chooser, an empty key, and
    // "shutdown", which does not match the key "SHUTDOWN" in its letter case.
    for (std::optional<std::string> link : {std::optional<std::string>(), std::optional<std::string>(""),
                                            std::optional<std::string>("shutdown")}) {
        SCOPED_TRACE(link ? "'" + *link + "'" : "cancelled");
        Fixture f;
        f.pickers.link = link;
        Boxes after;
        f.driver.Then(kProperties, [](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_ENTRY_NAME, "Typed");
            Click(dialog, IDC_SELECT_SPECIAL_LINK);
        });
        f.driver.Then(kProperties, [&](HWND dialog) {
            after = ReadBoxes(dialog);
            Click(dialog, IDOK);
        });
        std::optional<EntryValues> saved = f.Run();
        ASSERT_TRUE(saved);
        EXPECT_EQ(after.name, "Typed");
        EXPECT_EQ(saved->path, "C:\\Tools\\edit.exe");
        EXPECT_EQ(saved->iconpath, "C:\\Tools\\edit.ico");
    }
}

TEST(EntryPropertiesDialog, TheIconPickerStartsOnThePathForAPictureIcon) {
    Fixture f;
    // With a picture as the icon, even one with an upper-case extension, the icon picker starts on
    // the program's path with the stored index 4 instead.
    f.values.iconpath = "C:\\Pictures\\logo.PNG";
    f.pickers.icon = EntryPickers::Icon{"C:\\Tools\\more.dll", 7};
    Boxes after;
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_BROWSE_ICON); });
    ThenReadAndSave(f.driver, after);
    std::optional<EntryValues> saved = f.Run();
    // The icon start is the path, not the picture.
    EXPECT_EQ(f.pickers.iconStart, "C:\\Tools\\edit.exe");
    EXPECT_EQ(f.pickers.iconStartIndex, 4);
    EXPECT_EQ(after.icon, "C:\\Tools\\more.dll, 7");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->iconpath, "C:\\Tools\\more.dll");
    EXPECT_EQ(saved->iconindex, 7);
}

TEST(EntryPropertiesDialog, APictureKeepsTheIconNumberAndTheFolderChooserRewritesTheBoxes) {
    Fixture f;
    f.pickers.picture = "C:\\Pictures\\logo.png";
    f.pickers.folder = "D:\\Projects";
    Boxes afterPicture;
    Boxes afterFolder;
    // Choosing a picture writes its path into the icon box. The next step's folder choice then
    // refills the boxes from the stored values.
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_BROWSE_IMAGE); });
    f.driver.Then(kProperties, [&](HWND dialog) {
        afterPicture = ReadBoxes(dialog);
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME, "Typed");
        Click(dialog, IDC_BROWSE_WORKINGFOLDER);
    });
    ThenReadAndSave(f.driver, afterFolder);
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(afterPicture.icon, "C:\\Pictures\\logo.png");
    EXPECT_EQ(afterFolder.workingfolder, "D:\\Projects");
    // The typed name gave way to the stored one.
    EXPECT_EQ(afterFolder.name, "Editor");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->iconpath, "C:\\Pictures\\logo.png");
    // The picture leaves the stored icon index unchanged.
    EXPECT_EQ(saved->iconindex, 4);
    EXPECT_EQ(saved->workingfolder, "D:\\Projects");
}

TEST(EntryPropertiesDialog, AChosenFileBringsItsNameAndIcon) {
    Fixture f;
    f.pickers.file = "C:\\Docs\\report.final.doc";
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_BROWSE_PATH); });
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDOK); });
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->path, "C:\\Docs\\report.final.doc");
    // The name is the file name without its last extension, so "report.final.doc" gives
    // "report.final". The command line is cleared, and the icon is taken from the file itself at
    // index 0.
    EXPECT_EQ(saved->name, "report.final");
    EXPECT_EQ(saved->cmdline, "");
    EXPECT_EQ(saved->iconpath, "C:\\Docs\\report.final.doc");
    EXPECT_EQ(saved->iconindex, 0);
}

TEST(EntryPropertiesDialog, SeveralChosenFilesEndTheDialogWithThemAndOneIsShownAsEver) {
    Fixture f;
    f.values = EntryValues{};
    f.values.category = "Tools";
    f.pickers.files = {"C:\\Tools\\a.exe", "C:\\Tools\\b.lnk", "C:\\Tools\\c.bat"};
    // The only step: choosing several files ends the dialog with them, with no OK pressed.
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_BROWSE_PATH); });
    std::optional<EntryValues> saved = f.Run(true);
    ASSERT_TRUE(f.driver.Finished());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(f.pickers.severalAllowed);
    // A new entry has no folder yet: the picker starts in the Programs folder.
    EXPECT_EQ(f.pickers.fileStart, "");
    EXPECT_EQ(saved->files, f.pickers.files);
    EXPECT_EQ(saved->category, "Tools");

    // Editing an entry asks for one file, starting in the entry's folder.
    Fixture edit;
    char windows[MAX_PATH] = {};
    // A path in the Windows folder, so the picker's start can be checked as that folder with a
    // trailing separator.
    GetWindowsDirectoryA(windows, MAX_PATH);
    edit.values.path = std::string(windows) + "\\notepad.exe";
    edit.pickers.file = "C:\\Tools\\x.exe";
    edit.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_BROWSE_PATH); });
    edit.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDOK); });
    saved = edit.Run();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(edit.pickers.severalAllowed);
    // When editing, the picker starts in the folder of the entry's path and allows only one file;
    // files stays empty.
    EXPECT_EQ(edit.pickers.fileStart, std::string(windows) + "\\");
    EXPECT_TRUE(saved->files.empty());
    EXPECT_EQ(saved->path, "C:\\Tools\\x.exe");
}

TEST(EntryPropertiesDialog, ManagingCategoriesRefillsTheListAndTheEntryFollowsItsRenamedCategory) {
    Fixture f;
    f.values.category = "Tools";
    Names afterManage;
    int selectedAfter = -1;
    // Steps keyed on IDC_CATEGORY_LIST act in the categories dialog, and the one keyed on
    // IDC_VALUE_MESSAGE acts in the value dialog it opens.
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_MANAGE_CATEGORIES); });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_CATEGORY_LIST);
        // Item 2 is "Tools" in the stored order Web, Games, Tools, which is the name renamed here.
        testing::MarkListViewItem(list, 2);
        Click(dialog, IDC_CATEGORY_EDIT);
    });
    f.driver.Then(IDC_VALUE_MESSAGE, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Utilities");
        Click(dialog, IDOK);
    });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDOK); });
    f.driver.Then(kProperties, [&](HWND dialog) {
        afterManage = testing::ComboTexts(Categories(dialog));
        selectedAfter = testing::ComboSelection(Categories(dialog));
        Click(dialog, IDOK);
    });
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    // GaveUp is false only if every nested dialog was found within the idle limit.
    EXPECT_FALSE(f.driver.GaveUp());
    EXPECT_EQ(f.apps.Categories(), (Names{"Web", "Games", "Utilities"}));
    EXPECT_EQ(f.categoriesChanged, 1);
    EXPECT_EQ(afterManage, (Names{"Games", "Utilities", "Web"}));
    // Index 1 of the re-sorted list Games, Utilities, Web: the selection follows the renamed
    // category.
    EXPECT_EQ(selectedAfter, 1);
    ASSERT_TRUE(saved);
    // Writing back "Tools" would drop the entry into the first category.
    EXPECT_EQ(saved->category, "Utilities");
}

TEST(EntryPropertiesDialog, ACancelledCategoriesDialogLeavesTheEntrysCategory) {
    Fixture f;
    f.values.category = "Tools";
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDC_MANAGE_CATEGORIES); });
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) {
        testing::MarkListViewItem(GetDlgItem(dialog, IDC_CATEGORY_LIST), 2);
        Click(dialog, IDC_CATEGORY_EDIT);
    });
    f.driver.Then(IDC_VALUE_MESSAGE, [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "Utilities");
        Click(dialog, IDOK);
    });
    // Cancelling the categories dialog drops the rename made in the value dialog, so the stored
    // list and the entry's category are unchanged.
    f.driver.Then(IDC_CATEGORY_LIST, [](HWND dialog) { Click(dialog, IDCANCEL); });
    f.driver.Then(kProperties, [](HWND dialog) { Click(dialog, IDOK); });
    std::optional<EntryValues> saved = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(f.apps.Categories(), (Names{"Web", "Games", "Tools"}));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->category, "Tools");
}

TEST(EntryPropertiesDialog, TheLinkChooserDropsDownUnderItsButtonAndAClickFillsTheLink) {
    Fixture f;
    // Registers the common control classes the real chooser's list view needs.
    InitCommonControls();
    RECT button{};
    RECT chooser{};
    bool listed = false;
    Boxes after;
    f.driver.Then(kProperties, [&](HWND dialog) {
        GetWindowRect(GetDlgItem(dialog, IDC_SELECT_SPECIAL_LINK), &button);
        Click(dialog, IDC_SELECT_SPECIAL_LINK);
    });
    f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
        GetWindowRect(dialog, &chooser);
        HWND list = GetDlgItem(dialog, IDC_SPECIAL_LINK_LIST);
        const Names names = testing::ListViewTexts(list);
        // If "WINDOWS" is not listed, index 0 is clicked so the test still ends, and `listed`
        // reports the miss.
        const auto found = std::find(names.begin(), names.end(), TheSpecialItems(f.texts).at("WINDOWS").displayName);
        listed = found != names.end();
        const int index = listed ? static_cast<int>(found - names.begin()) : 0;
        testing::MarkListViewItem(list, index);
        // Marks the item and sends NM_CLICK, as a mouse click on the list does.
        testing::NotifyListView(dialog, IDC_SPECIAL_LINK_LIST, NM_CLICK, index);
    });
    ThenReadAndSave(f.driver, after);
    // nullptr for the categories-changed callback and for the pickers, so the real link chooser
    // opens under its button.
    EntryPropertiesArgs args{f.driver.Owner(), f.apps, f.texts, f.messenger, f.values, nullptr, nullptr};
    std::optional<EntryValues> saved = RunEntryProperties(args);
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_FALSE(f.driver.GaveUp());
    EXPECT_TRUE(listed);
    EXPECT_EQ(chooser.right, button.right);
    // The chooser's right edge lines up with the button's, and its top is the button's bottom.
    EXPECT_EQ(chooser.top, button.bottom);
    EXPECT_EQ(after.path, TheSpecialItems(f.texts).at("WINDOWS").displayName);
    EXPECT_EQ(after.name, TheSpecialItems(f.texts).at("WINDOWS").displayName);
    EXPECT_EQ(after.icon, std::string(kShell32) + ", 3");
    ASSERT_TRUE(saved);
    // The boxes show the link's name, but the entry saves the link as '#' followed by its key.
    EXPECT_EQ(saved->path, "#WINDOWS");
}

}  // namespace
}  // namespace zelk
