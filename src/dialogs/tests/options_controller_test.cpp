/*
 * Tests OptionsController, which edits a pending copy of the settings, previews changes through an
 * OptionsHost, and writes the settings and config file only on Save. Discard and Reset put the
 * saved state back. RecordingHost logs each host call as a string, so the tests compare exact call
 * sequences. OneRunValue holds the Run value as a plain optional string. The fixture writes two
 * minimal theme packages, binds the settings to a config file in the test folder, and loads
 * "titan". Save checks the hotkey first. A refused key shows one message and makes no host call. A
 * key held elsewhere is unregistered, then the previous one is registered again.
 */
#include "dialogs/options_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "platform/autostart.h"
#include "platform/language_table.h"
#include "theme/tests/theme_package_fixture.h"

namespace zelk {
namespace {

// Records what the options do to the launcher, one line per call.
class RecordingHost final : public OptionsHost {
public:
    // Logged as "place size aspect numx". With the defaults that is "place 540 9 4".
    void PlaceLauncher(int size, int aspect, int numx) override {
        calls.push_back("place " + std::to_string(size) + " " + std::to_string(aspect) + " " + std::to_string(numx));
    }
    void RepaintLauncher() override { calls.push_back("repaint"); }
    void ApplyLauncherTransparency() override { calls.push_back("transparency"); }
    int LauncherMinimumWidth() override { return minimumWidth; }
    void ConfigureTriggerWindow(const TriggerValues& t) override {
        // Logged as monitor, corner, size, enabled, alpha. The defaults read "trigger 0 0 32 1
        // 240".
        calls.push_back("trigger " + std::to_string(t.monitor) + " " + std::to_string(t.corner) + " " +
                        std::to_string(t.size) + " " + std::to_string(t.enabled) + " " + std::to_string(t.alpha));
    }
    bool RegisterActivationHotKey(int key, int modifiers) override {
        calls.push_back("register " + std::to_string(key) + " " + std::to_string(modifiers));
        // Registration fails only for heldElsewhere. Its initial {-1, -1} matches no choice the
        // tests make, so by default every registration succeeds.
        return !(key == heldElsewhere.key && modifiers == heldElsewhere.modifiers);
    }
    void UnregisterActivationHotKey() override { calls.push_back("unregister"); }
    void RenewTrayIcon(const std::string& tooltip) override { calls.push_back("tray " + tooltip); }
    std::vector<MonitorDescription> Monitors() override { return {}; }
    void CheckForUpdatesNow() override { calls.push_back("check"); }
    void ManageCategories(void*) override { calls.push_back("categories"); }

    int minimumWidth = 200;
    // The combination another program has registered.
    HotkeyChoice heldElsewhere{-1, -1};
    std::vector<std::string> calls;
};

class OptionsControllerTest : public testing::ThemePackageTest {
protected:
    void SetUp() override {
        ThemePackageTest::SetUp();
        // Two identical themes, so ThemePicked can switch to "aurora" and Discard can switch back.
        WritePackage("titan.zelktheme", testing::ConfigXml(testing::MinimalTheme("full")));
        WritePackage("aurora.zelktheme", testing::ConfigXml(testing::MinimalTheme("full")));
        settings.ResetToDefaults();
        settings.SetString("language", "english");
        SettingsBinding binding;
        // The config file lives in the test folder; tests check whether it exists to tell if
        // anything was saved.
        binding.configFile = folder / "Zelk_config.xml";
        settings.Bind(binding);
        ASSERT_TRUE(manager.LoadTheme("titan", false));
        texts.LoadText("ID_TRAY_TOOLTIP: tip\nID_NOVALIDHOTKEY: no key\nDIALOG_ERROR: error\n"
                       "ID_CONFIRM_RESET: reset?\nDIALOG_CONFIRMATION: confirm\n"
                       "ID_HOTKEY_NEEDS_MODIFIER: typing key\nID_HOTKEY_IN_USE: in use\n");
    }

    // host is passed a second time; the tests expect it as the owner of every message shown.
    OptionsController Make() { return OptionsController(OptionsBinding{&settings, &texts, &manager, &host, &messenger, &host}); }

    LanguageTable texts;
    RecordingHost host;
};

TEST_F(OptionsControllerTest, SavingAtOnceWritesTheSavedValuesAndRenewsOnlyTheTrayIcon) {
    const auto before = settings.Values();
    OptionsController options = Make();
    // No hotkey choice means the hotkey is left as it is: no unregister or register, only the tray
    // icon is renewed.
    ASSERT_TRUE(options.Save(std::nullopt));
    EXPECT_EQ(settings.Values(), before);
    EXPECT_EQ(host.calls, std::vector<std::string>{"tray tip"});
    // The config file is written even when no value changed.
    EXPECT_NE(folder.Read("Zelk_config.xml").find("<options"), std::string::npos);
}

// The Run value as one string that a test can look at.
class OneRunValue final : public RunValueStore {
public:
    std::optional<std::string> value;
    std::optional<std::string> Read() const override { return value; }
    bool Write(const std::string& command) override {
        value = command;
        return true;
    }
    bool Remove() override {
        value.reset();
        return true;
    }
};

TEST_F(OptionsControllerTest, TheSignInBoxChangesTheRunValueOnlyWhenSavedChanged) {
    OneRunValue run;
    run.value = R"("D:\Portable\Zelk\Zelk.exe")";  // another copy's start
    // The Run value points at another copy's path, so this copy reads as not started at sign-in.
    Autostart autostart(run, R"(C:\Zelk\Zelk.exe)");
    auto make = [&] {
        return OptionsController(
            OptionsBinding{&settings, &texts, &manager, &host, &messenger, &host, &autostart});
    };
    {
        OptionsController options = make();
        EXPECT_FALSE(options.Values().autostart);
        ASSERT_TRUE(options.Save(std::nullopt));
        // Saving an unchecked box that was never changed must leave the other copy's value alone.
        EXPECT_EQ(run.value, R"("D:\Portable\Zelk\Zelk.exe")") << "an untouched box turned off another copy";
    }
    // Neither discarding nor resetting may write the Run value, even after the box was ticked.
    for (bool reset : {false, true}) {
        OptionsController options = make();
        options.Values().autostart = true;
        if (reset) {
            ASSERT_TRUE(options.Reset());
        } else {
            options.Discard();
        }
        EXPECT_EQ(run.value, R"("D:\Portable\Zelk\Zelk.exe")") << (reset ? "reset" : "discard");
    }
    {
        OptionsController options = make();
        options.Values().autostart = true;
        ASSERT_TRUE(options.Save(std::nullopt));
        // The written command is this copy's path in quotes; the next block reads it back as
        // checked.
        EXPECT_EQ(run.value, R"("C:\Zelk\Zelk.exe")");
    }
    {
        OptionsController options = make();
        EXPECT_TRUE(options.Values().autostart);
        options.Values().autostart = false;
        ASSERT_TRUE(options.Save(std::nullopt));
        // Unticking and saving removes the value.
        EXPECT_EQ(run.value, std::nullopt);
    }
}

TEST_F(OptionsControllerTest, PagesChangeOnlyTheCopyUntilSaved) {
    OptionsController options = Make();
    // Each slider move places the launcher at once with all pending values, so the log reads
    // "place 540 -20 4" and then "place 540 -20 7". The saved settings keep 9 and 4 until Save.
    // fadeinout and the drag button log nothing; TriggerChanged logs one trigger call with corner
    // 2.
    options.AspectMoved(-20);
    options.ColumnsMoved(7);
    options.Values().fadeinout = false;
    options.Values().dragToLaunch = "right";
    options.Values().trigger.corner = 2;
    options.TriggerChanged();
    EXPECT_EQ(settings.GetInt("aspect"), 9);
    EXPECT_EQ(settings.GetInt("numx"), 4);
    EXPECT_EQ(options.Pending().GetInt("numx"), 7);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"place 540 -20 4", "place 540 -20 7", "repaint", "trigger 0 2 32 1 240"}));

    // A successful hotkey save ends with unregister, register of the new choice, then the tray
    // renewal.
    ASSERT_TRUE(options.Save(HotkeyChoice{119, 2}));
    EXPECT_EQ(settings.GetInt("aspect"), -20);
    EXPECT_EQ(settings.GetInt("numx"), 7);
    EXPECT_FALSE(settings.GetBool("fadeinout"));
    EXPECT_EQ(settings.GetString("dragtolaunchbutton"), "right");
    EXPECT_EQ(settings.GetInt("triggerwindowpos"), 2);
    EXPECT_EQ(settings.GetInt("hotkey"), 119);
    EXPECT_EQ(settings.GetInt("hotkeymodifyer"), 2);
    EXPECT_EQ(std::vector<std::string>(host.calls.end() - 3, host.calls.end()),
              (std::vector<std::string>{"unregister", "register 119 2", "tray tip"}));
}

TEST_F(OptionsControllerTest, AClearedHotkeyIsRefusedAndNothingIsSaved) {
    OptionsController options = Make();
    options.ColumnsMoved(9);
    // Key 0 is refused with an error message. The pending numx of 9 is not written and no config
    // file appears.
    EXPECT_FALSE(options.Save(HotkeyChoice{0, 1}));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "no key");
    EXPECT_EQ(messenger.shown[0].caption, "error");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messenger.shown[0].owner, &host);
    EXPECT_EQ(settings.GetInt("numx"), 4);
    EXPECT_FALSE(folder.Exists("Zelk_config.xml"));
}

TEST_F(OptionsControllerTest, ATypingKeyWithoutAModifierIsRefusedAndNothingIsSaved) {
    // Letters, digits of both kinds, Space, Enter, Escape, Tab, Backspace.
    for (int key : std::initializer_list<int>{'A', 'Z', '0', '7', 0x63, 0x20, 0x0D, 0x1B, 0x09, 0x08}) {
        OptionsController options = Make();
        options.ColumnsMoved(9);
        host.calls.clear();
        messenger.shown.clear();
        EXPECT_FALSE(options.Save(HotkeyChoice{key, 0})) << key;
        ASSERT_EQ(messenger.shown.size(), 1u) << key;
        EXPECT_EQ(messenger.shown[0].text, "typing key");
        EXPECT_EQ(messenger.shown[0].caption, "error");
        EXPECT_EQ(messenger.shown[0].owner, &host);
        // The hotkey in use is not even let go of.
        EXPECT_TRUE(host.calls.empty()) << key;
        EXPECT_EQ(settings.GetInt("numx"), 4);
        // 27 with modifier 1 is the default hotkey, the one Reset registers again.
        EXPECT_EQ(settings.GetInt("hotkey"), 27);
    }
    EXPECT_FALSE(folder.Exists("Zelk_config.xml"));
}

TEST_F(OptionsControllerTest, TypingKeysWithAModifierAndOtherKeysAloneAreTaken) {
    struct Case {
        int key;
        int modifiers;
    };
    // Alt+Escape (the default), Ctrl+A, Shift+Space, F8, Pause, Delete, number pad *.
    const Case cases[] = {{0x1B, 1}, {'A', 2}, {0x20, 4}, {0x77, 0}, {0x13, 0}, {0x2E, 0}, {0x6A, 0}};
    for (const Case& c : cases) {
        OptionsController options = Make();
        host.calls.clear();
        EXPECT_TRUE(options.Save(HotkeyChoice{c.key, c.modifiers})) << c.key;
        EXPECT_EQ(settings.GetInt("hotkey"), c.key);
        EXPECT_EQ(settings.GetInt("hotkeymodifyer"), c.modifiers);
        // Index 1 because index 0 is the unregister call.
        EXPECT_EQ(host.calls.at(1), "register " + std::to_string(c.key) + " " + std::to_string(c.modifiers));
    }
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(OptionsControllerTest, ACombinationWindowsUsesItselfIsRefusedWithAMessageNamingIt) {
    texts.LoadText("ID_HOTKEY_CLASH_WINDOWMENU: %s opens the window menu\nID_HOTKEY_CLASH_WINKEY: %s is Windows'\n"
                   "ID_HOTKEY_CLASH_STARTMENU: %s opens Start\n");
    struct Case {
        int key;
        int modifiers;
        const char* text;
    };
    const Case cases[] = {
        {0x20, kModAlt, "Alt + Space opens the window menu"},
        {'E', kModWin, "Win + E is Windows'"},
        {0x1B, kModCtrl, "Ctrl + Esc opens Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OptionsBinding binding{&settings, &texts, &manager, &host, &messenger, &host};
        // Replaces the system key names, so the clash messages are fixed. The names come out
        // recased, as in "Alt + Space", and fill the %s of each text.
        binding.keyNames = [](int key) -> std::string {
            switch (key) {
                case 0x11: return "CTRL";
                case 0x12: return "ALT";
                case 0x1B: return "ESC";
                case 0x20: return "SPACE";
                case 'E': return "E";
                default: return {};
            }
        };
        OptionsController options(binding);
        options.ColumnsMoved(9);
        host.calls.clear();
        messenger.shown.clear();
        EXPECT_FALSE(options.Save(HotkeyChoice{c.key, c.modifiers}));
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].text, c.text);
        EXPECT_EQ(messenger.shown[0].caption, "error");
        EXPECT_EQ(messenger.shown[0].owner, &host);
        // The hotkey in use stays registered and nothing is saved.
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(settings.GetInt("hotkey"), 27);
        EXPECT_EQ(settings.GetInt("numx"), 4);
    }
}

TEST_F(OptionsControllerTest, TheWindowsKeyIsAModifierStoredAsTheNextBit) {
    // Win+F8 and Win+Ctrl+F8: the values 0 to 7 keep what they meant before.
    for (int modifiers : {kModWin, kModWin | kModCtrl}) {
        OptionsController options = Make();
        host.calls.clear();
        EXPECT_TRUE(options.Save(HotkeyChoice{0x77, modifiers}));
        EXPECT_EQ(settings.GetInt("hotkeymodifyer"), modifiers);
        // The modifiers reach the host unchanged, with the Windows bit included.
        EXPECT_EQ(host.calls.at(1), "register 119 " + std::to_string(modifiers));
    }
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(OptionsControllerTest, AHotkeyHeldByAnotherProgramIsReportedAndThePreviousOneStays) {
    settings.SetInt("hotkey", 119);
    settings.SetInt("hotkeymodifyer", 2);
    // 'K' is 75, so its registration is logged as "register 75 3".
    host.heldElsewhere = HotkeyChoice{'K', 3};
    OptionsController options = Make();
    options.ColumnsMoved(9);
    host.calls.clear();
    EXPECT_FALSE(options.Save(HotkeyChoice{'K', 3}));
    // The previous hotkey is registered again at once.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unregister", "register 75 3", "register 119 2"}));
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "in use");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messenger.shown[0].owner, &host);
    EXPECT_EQ(settings.GetInt("hotkey"), 119);
    EXPECT_EQ(settings.GetInt("hotkeymodifyer"), 2);
    EXPECT_EQ(settings.GetInt("numx"), 4);
    EXPECT_FALSE(folder.Exists("Zelk_config.xml"));

    // The window stays open: another choice is saved with everything else.
    host.calls.clear();
    // The same controller saves afterwards with its pending values, so numx 9 is written along
    // with the new hotkey.
    EXPECT_TRUE(options.Save(HotkeyChoice{'K', 2}));
    EXPECT_EQ(settings.GetInt("hotkey"), 'K');
    EXPECT_EQ(settings.GetInt("hotkeymodifyer"), 2);
    EXPECT_EQ(settings.GetInt("numx"), 9);
    EXPECT_EQ(host.calls.at(1), "register 75 2");
}

TEST_F(OptionsControllerTest, ClosingWithoutSavingAfterALanguagePreviewLoadsTheSavedLanguageAgain) {
    folder.Write("languages\\english.zelklang", "ID_TRAY_TOOLTIP: Zelk launcher\nID_SAVESETTINGS: Save Settings\n"
                                                 "ID_CONFIRM_RESET: reset?\n");
    folder.Write("languages\\german.zelklang", "ID_TRAY_TOOLTIP: Zelk-Starter\nID_SAVESETTINGS: Speichern\n"
                                                "ID_CONFIRM_RESET: zuruecksetzen?\n");
    // Bound to the languages folder, so LanguagePicked can load the German file. Load reads
    // English, the saved language.
    texts.Bind(LanguageBinding{&settings, &messenger, folder.Path(), {}});
    texts.Load();
    for (const bool reset : {false, true}) {
        OptionsController options = Make();
        // Picking a language loads its texts at once as a preview, while the saved language stays
        // "english".
        options.LanguagePicked("german");
        EXPECT_EQ(texts.Text("ID_SAVESETTINGS"), "Speichern");
        host.calls.clear();
        if (reset) {
            // Reset asks first and goes ahead only on this queued Yes answer.
            messenger.answers.push_back(MessageAnswer::Yes);
            ASSERT_TRUE(options.Reset());
        } else {
            options.Discard();
        }
        EXPECT_EQ(texts.Text("ID_SAVESETTINGS"), "Save Settings") << reset;
        EXPECT_EQ(settings.GetString("language"), "english");
        // The tray icon is named in it again.
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "tray Zelk launcher"), 1) << reset;
    }
}

TEST_F(OptionsControllerTest, DiscardWithoutALanguagePreviewLeavesTheTextsAndTheTrayIcon) {
    OptionsController options = Make();
    // Loaded after the controller was made; since no language was previewed, Discard must not load
    // the texts again.
    texts.LoadText("ID_SAVESETTINGS: marker\n");
    options.Discard();
    EXPECT_EQ(texts.Text("ID_SAVESETTINGS"), "marker");
    const auto isTray = [](const std::string& call) { return call.rfind("tray", 0) == 0; };
    EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(), isTray), 0);
}

TEST_F(OptionsControllerTest, SizeBelowTheThemeMinimumStoresTheMinimum) {
    OptionsController options = Make();
    // The minimum is read at each move: 120 is stored as 300, while 301 is kept as it is. The
    // first placement already uses the raised size, 300.
    host.minimumWidth = 300;
    options.SizeMoved(120);
    EXPECT_EQ(options.Pending().GetInt("size"), 300);
    options.SizeMoved(300);
    EXPECT_EQ(options.Pending().GetInt("size"), 300);
    options.SizeMoved(301);
    EXPECT_EQ(options.Pending().GetInt("size"), 301);
    EXPECT_EQ(host.calls.front(), "place 300 9 4");
}

TEST_F(OptionsControllerTest, DiscardReloadsTheSavedThemeAndPutsThePreviewsBack) {
    OptionsController options = Make();
    // Discard loads "titan" again, and the saved size 540 was never changed by the preview. It
    // then restores transparency, placement and the trigger window from the saved values, in that
    // order.
    options.SizeMoved(800);
    options.ThemePicked("aurora");
    EXPECT_EQ(manager.currentName, "aurora");
    host.calls.clear();
    options.Discard();
    EXPECT_EQ(manager.currentName, "titan");
    EXPECT_EQ(settings.GetString("theme"), "titan");
    EXPECT_EQ(settings.GetInt("size"), 540);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"transparency", "place 540 9 4", "trigger 0 0 32 1 240"}));
}

TEST_F(OptionsControllerTest, DiscardWithoutAThemePickLeavesTheThemeAlone) {
    OptionsController options = Make();
    // Set directly; without a ThemePicked, Discard must not load any theme.
    manager.currentName = "marker";
    options.Discard();
    EXPECT_EQ(manager.currentName, "marker");
}

TEST_F(OptionsControllerTest, ResetAnsweredNoChangesNothing) {
    settings.SetInt("numx", 12);
    OptionsController options = Make();
    // A No answer makes Reset return false after a Yes/No question, changing no setting and
    // calling no host method.
    messenger.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(options.Reset());
    EXPECT_EQ(messenger.shown.at(0).icon, MessageIcon::Question);
    EXPECT_EQ(messenger.shown.at(0).buttons, MessageButtons::YesNo);
    EXPECT_EQ(settings.GetInt("numx"), 12);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(OptionsControllerTest, ResetRestoresTheDefaultsButKeepsTheLanguage) {
    // Every listed key is given a non-default value, the language included, before the reset.
    for (auto [key, value] : {std::pair{"hotkey", "119"}, {"hotkeymodifyer", "3"}, {"theme", "aurora"}, {"size", "900"},
                              {"aspect", "-5"}, {"numx", "12"}, {"triggerwindowpos", "2"}, {"triggerwindowsize", "64"},
                              {"dragtoimportbutton", "right"}, {"dragtolaunchbutton", "right"}, {"language", "german"}})
        settings.SetString(key, value);
    OptionsController options = Make();
    options.ColumnsMoved(20);
    host.calls.clear();
    ASSERT_TRUE(options.Reset());
    // Each resettable row must be back at its default, while the language stays "german".
    for (const SettingDefault& row : kSettingDefaults) {
        if (row.resettable) {
            EXPECT_EQ(settings.GetString(row.key), row.value) << row.key;
        }
    }
    EXPECT_EQ(settings.GetString("language"), "german");
    EXPECT_EQ(manager.currentName, "titan");
    // The default hotkey is registered again before the theme previews are put back, and the
    // config file is written.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unregister", "register 27 1", "transparency", "place 540 9 4",
                                                    "trigger 0 0 32 1 240"}));
    EXPECT_TRUE(folder.Exists("Zelk_config.xml"));
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

TEST(MonitorItemText, FillsNumberWidthAndHeightAndMarksThePrimary) {
    // The index counts from 0 but prints from 1. The main marker is added after a space only for
    // the primary monitor.
    EXPECT_EQ(MonitorItemText("Monitor %d (%d x %d)", 0, {1920, 1080, true}, "(main)"), "Monitor 1 (1920 x 1080) (main)");
    EXPECT_EQ(MonitorItemText("Monitor %d (%d x %d)", 1, {1280, 1024, false}, "(main)"), "Monitor 2 (1280 x 1024)");
    // A translated text with stray conversions cannot read beyond the three numbers.
    EXPECT_EQ(MonitorItemText("%d %s %d%% %d %d %n", 2, {10, 20, false}, ""), "3 %s 10% 20 %d %n");
}

}  // namespace
}  // namespace zelk
