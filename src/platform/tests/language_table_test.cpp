/*
 * Tests LanguageTable in three layers: parsing text into ID-to-text pairs with LoadText, loading a
 * named file from the program's languages folder through Bind and Load, and checking the shipped
 * english and german files. The parsing cases fix how a line splits, how it is trimmed and how
 * comments are cut, how later entries and later loads override earlier ones, and how the encoding
 * is chosen. LanguageLoadTest binds a table to a temporary program folder, settings, a recording
 * messenger and an exit callback that only counts. Each load test can then observe what Load
 * stored, what it showed and whether it asked the program to end. The shipped-file tests require
 * every looked-up ID to have a text with the right printf conversions, and every window's access
 * keys to be present and distinct.
 */
#include "platform/language_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "platform/settings.h"
#include "platform/tests/temp_folder.h"
#include "framework/tests/recording_messenger.h"
#include "framework/text_fold.h"
#include "framework/utf8.h"

namespace zelk {
namespace {

using testing::TempFolder;

TEST(LanguageTableText, LinesGiveIdsAndTexts) {
    LanguageTable table;
    // Traced against the cases below: "X :  Save  // ..." gives "Save", so spaces around the ID
    // and text are trimmed and "//" starts a comment. That is also why the URL line keeps only
    // "see http:". "A:b:c" splits at the first colon only, the two characters backslash-n become a
    // line feed, and the second "Dup" line wins.
    table.LoadText(
        "[Buttons]\n"
        "X :  Save  // the button that saves\r\n"
        "A:b:c\n"
        "TWO: first\\nsecond\n"
        "URL: see http://example.org\n"
        "   EMPTY:   \n"
        "idok: fine\n"
        "Dup: one\n"
        "Dup: two\n"
        "LAST:no line feed");
    struct Case { const char* id; const char* text; };
    // IDs are case-sensitive: "idok" has a text, while "IDOK" is never defined and reads as "",
    // the same as EMPTY, whose text is blank.
    const Case cases[] = {
        {"X", "Save"}, {"A", "b:c"}, {"TWO", "first\nsecond"}, {"URL", "see http:"}, {"EMPTY", ""},
        {"IDOK", ""}, {"idok", "fine"}, {"Dup", "two"}, {"LAST", "no line feed"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.Text(c.id), c.text) << c.id;
}

TEST(LanguageTableText, LoadingOverlaysTheEarlierLanguage) {
    LanguageTable table;
    table.LoadText("IDOK: OK\nIDCANCEL: Cancel\nYES: Yes");
    // A second load overlays the first: IDs it names take the new text, and IDCANCEL, which it
    // leaves out, keeps the earlier one.
    table.LoadText("IDOK: Gut\nYES:");
    EXPECT_EQ(table.Text("IDOK"), "Gut");
    EXPECT_EQ(table.Text("IDCANCEL"), "Cancel");
    EXPECT_EQ(table.Text("YES"), "");  // an empty text is a text
}

TEST(LanguageTableText, ReadsUtf8WithOrWithoutMarkAndLegacyBytes) {
    struct Case {
        const char* name;
        std::string file;
        const char* ok;
        const char* no;
    };
    // Each case gives the raw file bytes and the IDOK and NO texts expected after loading. In the
    // legacy case each high byte turns into its two-byte UTF-8 form.
    const Case cases[] = {
        // The mark is no part of the first line's ID.
        {"UTF-8 with mark", "\xEF\xBB\xBFIDOK: \xD0\xA5\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88\xD0\xBE\r\nNO: \xCE\x8C\xCF\x87\xCE\xB9\r\n",
         "\xD0\xA5\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88\xD0\xBE", "\xCE\x8C\xCF\x87\xCE\xB9"},
        {"UTF-8 without mark", "IDOK: \xE3\x81\xAF\xE3\x81\x84 \xF0\x9F\x91\x8D\nNO: \xE3\x81\x84\xE3\x81\x84\xE3\x81\x88",
         "\xE3\x81\xAF\xE3\x81\x84 \xF0\x9F\x91\x8D", "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88"},
        // Not UTF-8: the legacy code page (natively its Latin-1 stand-in).
        {"legacy", "IDOK: Schlie\xDF" "en\r\nNO: Nein \xE4\r\n", "Schlie\xC3\x9F" "en", "Nein \xC3\xA4"},
        // A mark promises UTF-8: one damaged byte stays one character, the rest is not re-read.
        {"mark, then a damaged byte", "\xEF\xBB\xBFIDOK: \xD0\xA5\xFF\nNO: \xC3\xA9", "\xD0\xA5\xEF\xBF\xBD",
         "\xC3\xA9"},
        {"only a mark", "\xEF\xBB\xBF", "", ""},
    };
    for (const Case& c : cases) {
        LanguageTable table;
        table.LoadText(c.file);
        EXPECT_EQ(table.Text("IDOK"), c.ok) << c.name;
        EXPECT_EQ(table.Text("NO"), c.no) << c.name;
        // Looking up the ID with the mark glued to its front must find nothing, so the mark is
        // stripped before lines are split.
        EXPECT_EQ(table.Text("\xEF\xBB\xBFIDOK"), "") << c.name;
    }
}

class LanguageLoadTest : public ::testing::Test {
protected:
    LanguageLoadTest() {
        // Bind runs in the constructor body, after every member including exits is initialized, so
        // the captured this is complete. The callback only counts, so a test can see that Load
        // asked the program to end without ending the test run.
        table.Bind({&settings, &messenger, program.Path(), [this] { ++exits; }});
        // Every test starts with english configured; tests that install no english file exercise
        // the fallback.
        settings.SetString("language", "english");
    }
    // Language files are looked up in the languages subfolder of the program folder, so Install
    // writes there.
    void Install(const std::string& fileName, const std::string& content) {
        program.Write("languages\\" + fileName, content);
    }

    TempFolder program;
    Settings settings;
    RecordingMessenger messenger;
    LanguageTable table;
    int exits = 0;
};

TEST_F(LanguageLoadTest, LoadsTheConfiguredOrTheNamedLanguage) {
    Install("english.zelklang", "IDOK: OK");
    Install("german.zelklang", "IDOK: Gut");
    // Without an argument Load reads the language named in settings; with a name it reads that
    // file instead, german.zelklang for "german".
    table.Load();
    EXPECT_EQ(table.Text("IDOK"), "OK");
    table.Load("german");
    EXPECT_EQ(table.Text("IDOK"), "Gut");
    EXPECT_EQ(settings.GetString("language"), "english");  // the caller stores a chosen name
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(LanguageLoadTest, FallsBackToAnInstalledLanguageAndRemembersIt) {
    Install("german.zelklang", "IDOK: Gut");
    Install("notes.txt", "IDOK: not a language");
    // english.zelklang is missing, so Load falls back to an installed .zelklang file and stores
    // its name, without the extension, as the setting. notes.txt is passed over despite defining
    // IDOK.
    table.Load();
    EXPECT_EQ(table.Text("IDOK"), "Gut");
    EXPECT_EQ(settings.GetString("language"), "german");
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(LanguageLoadTest, WithoutAnyLanguageFileTheProgramEnds) {
    Install("notes.txt", "IDOK: not a language");
    // With no .zelklang file at all, Load shows one error with only an OK button and no owner,
    // calls the exit callback once and leaves the table empty.
    table.Load();
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "Unable to open language file. Program will exit");
    EXPECT_EQ(messenger.shown[0].caption, "Quillbox: ERROR");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messenger.shown[0].owner, nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(table.Text("IDOK"), "");
}

TEST_F(LanguageLoadTest, ListsOnlyLanguageFiles) {
    Install("english.zelklang", "");
    Install("german.zelklang", "");
    Install("readme.txt", "");
    // A language file beside the program rather than in languages must not be listed.
    program.Write("english.zelklang", "");  // beside the program, not in languages
    std::vector<std::string> names;
    for (const FoundFile& file : table.ListLanguageFiles()) names.push_back(file.name);
    // Sorting makes the comparison independent of the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"english.zelklang", "german.zelklang"}));
}

// Every text the program looks up, with the ones that take a path or a file title.
const char* const kTextIds[] = {
    "CLOSE", "CREATEDIRFAILED", "CREATEDIRPERMISSIONS", "DIALOG_CONFIRMATION", "DIALOG_ERROR",
    "ERROR_ERRORWRITINGLANGUAGEFILE", "ERROR_ERRORWRITINGTHEMEFILE", "ERROR_LANGUAGEFILEEXISTS",
    "ERROR_THEMEFILEEXISTS", "HIBERNATE", "IDCANCEL", "IDOK", "ID_ABOUT", "ID_ACTIVATION_HOTKEY",
    "ID_ACTIVATION_TRIGGER", "ID_ADD", "ID_ADD_CAT_MSG", "ID_ASPECT", "ID_AUTOSTART", "ID_BROWSE", "ID_BROWSE_BITMAP",
    "ID_BROWSE_ICON", "ID_CATEGORIES_TITLE", "ID_CATEGORY", "ID_CAT_VALUE_WINDOW_TITLE", "ID_CHECKFORNEWVERSION",
    "ID_CHECKONSTARTUP",
    "ID_COLUMNS", "ID_COMMANDLINE", "ID_CONFIRM_DELETE", "ID_CONFIRM_DELETE_MSG", "ID_CONFIRM_RESET", "ID_DELETE",
    "ID_DISCARDCHANGES", "ID_DOWN", "ID_DRAGDROP", "ID_DROP_REFUSED", "ID_DRAGTOIMPORT", "ID_DRAGTOLAUNCH", "ID_EDIT",
    "ID_EDIT_CAL_MSG", "ID_ENABLE_TRIGGER", "ID_EXIT", "ID_FADEINOUT", "ID_HELP", "ID_ICON", "ID_LANGUAGE",
    "ID_LAUNCH", "ID_LEFTBUTTON", "ID_LOCATION", "ID_MANAGE_CATEGORIES", "ID_MONITOR", "ID_MONITORINFO",
    "ID_MORE_LANGUAGES", "ID_MORE_THEMES", "ID_NAME", "ID_NEWSHORTCUT", "ID_NOVALIDHOTKEY", "ID_OPTIONS",
    "ID_OPTIONS_ACTIVATION", "ID_OPTIONS_CATEGORIES", "ID_OPTIONS_UPDATES", "ID_OPTIONS_USABILITY",
    "ID_OPTIONS_WINDOW", "ID_PATH", "ID_PRIMARY_MONITOR", "ID_PROPERTIES", "ID_RESET_TO_DEFAULTS",
    "ID_RIGHTBUTTON", "ID_ROWS", "ID_SAVECHANGES", "ID_SAVESETTINGS", "ID_SELECT_INSTANCE",
    "ID_SELECT_SPECIAL_LINK", "ID_SIZE", "ID_STATIC_DIMENSIONS", "ID_SWITCHTOEXISTINGINSTANCE", "ID_THEME",
    "ID_TRAYSTARTMESSAGE", "ID_TRAYSTARTTITLE", "ID_TRAY_TOOLTIP", "ID_TRIGGER_ALPHA", "ID_TRIGGER_SIZE",
    "ID_UP", "ID_UPDATES", "ID_WORKINGFOLDER", "INFO", "LANGUAGE_USE", "LOG_OFF", "NEWVERSION", "NO",
    "NONEWVERSION", "RESTART", "SHUTDOWN", "STAND_BY", "THEME_USE", "TRANSLATION", "YES",
    "ID_NO_MATCHES", "ID_TIP_STARTS", "ID_COPY_STARTED", "ID_COPY_MONITOR",
    "ID_CONFIRM_SHUTDOWN", "ID_CONFIRM_RESTART", "ID_CONFIRM_LOGOFF", "ID_LAUNCH_FAILED", "ID_LAUNCH_FAILED_CODE",
    "ID_LAUNCH_FAILED_PROPERTIES", "ID_LAUNCH_TOO_LONG", "ID_HOTKEY_CLASH_WINDOWMENU", "ID_HOTKEY_CLASH_SWITCH", "ID_HOTKEY_CLASH_CLOSE",
    "ID_HOTKEY_CLASH_STARTMENU", "ID_HOTKEY_CLASH_TASKMANAGER", "ID_HOTKEY_CLASH_WINKEY", "ID_PROPERTIES_TITLE",
    "ID_OPTIONS_TITLE", "ID_ABOUT_TITLE", "ID_DELETE_CATEGORY_MSG", "ID_DELETE_CATEGORY_MOVES_ONE",
    "ID_DELETE_CATEGORY_MOVES", "ID_MATCH_ONE", "ID_MATCHES", "ID_OPENS_FOLDER", "ID_POSITION_OF", "ID_BROWSE_PATH",
    "ID_BROWSE_FOLDER", "ID_CORNER_TOP_LEFT", "ID_CORNER_TOP_RIGHT", "ID_CORNER_BOTTOM_RIGHT", "ID_CORNER_BOTTOM_LEFT",
    "ID_HOTKEY_NONE",
};
// The IDs whose text must contain exactly one "%s" and no other conversion.
const std::string kFormatIds[] = {"CREATEDIRFAILED", "CREATEDIRPERMISSIONS", "LANGUAGE_USE", "THEME_USE",
                                  "ID_TRAYSTARTMESSAGE", "ID_CONFIRM_DELETE_MSG", "ID_LAUNCH_FAILED",
                                  "ID_LAUNCH_FAILED_CODE", "ID_HOTKEY_CLASH_WINDOWMENU", "ID_HOTKEY_CLASH_SWITCH",
                                  "ID_HOTKEY_CLASH_CLOSE", "ID_HOTKEY_CLASH_STARTMENU", "ID_HOTKEY_CLASH_TASKMANAGER",
                                  "ID_HOTKEY_CLASH_WINKEY", "ID_DELETE_CATEGORY_MSG", "ID_DELETE_CATEGORY_MOVES_ONE",
                                  "ID_DROP_REFUSED", "ID_TIP_STARTS", "ID_COPY_STARTED", "ID_COPY_MONITOR",
                                  "ID_MATCHES", "ID_OPENS_FOLDER"};

TEST(ShippedLanguages, DefineEveryTextWithItsArgument) {
    for (const char* language : {"english", "german"}) {
        LanguageTable table;
        // ZELK_LANGUAGES_DIR points at the shipped files, so these checks run on the texts users
        // actually get.
        ASSERT_TRUE(table.LoadFile(std::string(ZELK_LANGUAGES_DIR) + "/" + language + ".zelklang")) << language;
        // The German file is UTF-8, so its letters read the same under every system locale.
        if (std::string_view(language) == "german") {
            EXPECT_EQ(table.Text("ID_DELETE"), "&L\xC3\xB6schen");
        }
        for (const char* id : kTextIds) {
            const std::string text = table.Text(id);
            // Each ID in kTextIds must have a non-empty text in every shipped language.
            EXPECT_FALSE(text.empty()) << language << " " << id;
            const bool isFormat = std::find(std::begin(kFormatIds), std::end(kFormatIds), id) != std::end(kFormatIds);
            // A format takes exactly one "%s"; any other text would show it literally. The monitor
            // description takes three numbers: the monitor's number, width and height.
            // The entries a deleted category moves: their number and the category they go to.
            const std::string_view expected = isFormat                                      ? "%s"
                                              : std::string_view(id) == "ID_MONITORINFO"     ? "%d%d%d"
                                              : std::string_view(id) == "ID_DELETE_CATEGORY_MOVES" ? "%s%s"
                                              : std::string_view(id) == "ID_POSITION_OF"     ? "%s%s"
                                                                                              : "";
            std::string conversions;
            // Collects each '%' with the character after it, then searches again two places on so
            // the pair is not re-read. "Delete %s?" gives "%s", and "Monitor %d: %d x %d" gives
            // "%d%d%d". A "%%" would be collected as "%%" and fail any expectation.
            for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2))
                conversions += text.substr(at, 2);
            EXPECT_EQ(conversions, expected) << language << " " << id << ": " << text;
        }
    }
}

// The texts that share one window (a dialog, an options page with the sheet's buttons, a menu), each
// with the letter that reaches it with Alt: every one has a letter, and no two in a window share one.
TEST(ShippedLanguages, EveryWindowsAccessKeysAreUnique) {
    // Keys only need to be unique within one inner list, so ID_OPTIONS may use the same letter in
    // several menus. An ID shared by several windows must fit each of them.
    const std::vector<std::vector<const char*>> windows = {
        // The entry properties dialog.
        {"ID_NAME", "ID_PATH", "ID_COMMANDLINE", "ID_WORKINGFOLDER", "ID_ICON", "ID_CATEGORY", "ID_BROWSE_PATH",
         "ID_BROWSE_FOLDER", "ID_BROWSE_ICON", "ID_BROWSE_BITMAP", "ID_SELECT_SPECIAL_LINK", "ID_MANAGE_CATEGORIES", "ID_SAVECHANGES", "ID_DISCARDCHANGES"},
        {"ID_ADDPROGRAMS_FILTER", "ID_SELECT_ALL", "ID_SELECT_NONE", "ID_ADDPROGRAMS_PERFOLDER",
         "ID_ADDPROGRAMS_ONECATEGORY", "ID_ADDPROGRAMS_ADD"},
        {"ID_UP", "ID_DOWN", "ID_ADD", "ID_EDIT", "ID_DELETE"},
        // The options pages, each with the sheet's buttons.
        {"ID_SIZE", "ID_ASPECT", "ID_COLUMNS", "ID_RESET_TO_DEFAULTS", "ID_SAVESETTINGS", "ID_DISCARDCHANGES"},
        {"ID_THEME", "ID_LANGUAGE", "ID_DRAGTOIMPORT", "ID_DRAGTOLAUNCH", "ID_AUTOSTART", "ID_RESET_TO_DEFAULTS",
         "ID_SAVESETTINGS", "ID_DISCARDCHANGES"},
        {"ID_ACTIVATION_HOTKEY", "ID_ENABLE_TRIGGER", "ID_MONITOR", "ID_LOCATION", "ID_TRIGGER_ALPHA", "ID_TRIGGER_SIZE",
         "ID_FADEINOUT", "ID_RESET_TO_DEFAULTS", "ID_SAVESETTINGS", "ID_DISCARDCHANGES"},
        {"ID_CHECKFORNEWVERSION", "ID_CHECKONSTARTUP", "ID_RESET_TO_DEFAULTS", "ID_SAVESETTINGS", "ID_DISCARDCHANGES"},
        {"ID_MANAGE_CATEGORIES", "ID_RESET_TO_DEFAULTS", "ID_SAVESETTINGS", "ID_DISCARDCHANGES"},
        // The cell's menu, the grid's menu and the tray menu.
        {"ID_DELETE", "ID_PROPERTIES", "ID_LAUNCH", "ID_SWITCHTOEXISTINGINSTANCE", "ID_OPTIONS", "ID_EXIT"},
        {"ID_NEWSHORTCUT", "ID_ADDPROGRAMS", "ID_MANAGE_CATEGORIES", "ID_HELP", "ID_OPTIONS", "ID_EXIT"},
        {"ID_HELP", "ID_OPTIONS", "ID_ABOUT", "ID_EXIT"},
    };
    // The key of a text: the letter after its single "&" ("&&" is a plain "&"), lower case.
    const auto keyOf = [](const std::string& text) -> std::string {
        // keyOf turns "&Save" into "s", "Save && &Close" into "c", and both "&A&B" and "No key"
        // into "".
        std::string key;
        int marks = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '&') continue;
            // "&&" stands for a literal ampersand: both characters are skipped and neither counts
            // as a mark.
            if (at + 1 < text.size() && text[at + 1] == '&') {
                ++at;
                continue;
            }
            ++marks;
            // A "&" at the very end has no letter to mark, so the text gets no key.
            if (at + 1 >= text.size()) return {};
            // The key is one whole UTF-8 character, so a German umlaut yields its two bytes;
            // FoldCase makes upper and lower case give the same key.
            const Utf8Char c = ReadUtf8Char(text, at + 1);
            key = FoldCase(text.substr(at + 1, c.length));
        }
        // Zero marks, or more than one, gives "", which the test reports as a missing key.
        return marks == 1 ? key : std::string();
    };
    for (const char* language : {"english", "german"}) {
        LanguageTable table;
        ASSERT_TRUE(table.LoadFile(std::string(ZELK_LANGUAGES_DIR) + "/" + language + ".zelklang")) << language;
        for (const std::vector<const char*>& window : windows) {
            std::set<std::string> keys;
            for (const char* id : window) {
                const std::string key = keyOf(table.Text(id));
                EXPECT_FALSE(key.empty()) << language << " " << id << ": " << table.Text(id);
                // insert reports false when another text in the same window already uses this key.
                EXPECT_TRUE(keys.insert(key).second) << language << " " << id << " repeats " << key;
            }
        }
    }
}

}  // namespace
}  // namespace zelk
