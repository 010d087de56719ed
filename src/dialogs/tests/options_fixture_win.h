// What the options window needs around it in a test: settings bound to a scratch file, themes,
// texts and a launcher that does nothing when the window asks it for something.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "dialogs/options_sheet_win.h"
#include "framework/tests/recording_messenger.h"
#include "platform/language_table.h"
#include "platform/settings.h"
#include "theme/theme_manager.h"

namespace zelk::testing {

// Stands in for the launcher: every override ignores its arguments, so the sheet can run with no
// launcher window. Only three give answers: a minimum width of 200, a hotkey registration that
// always reports success, and an empty monitor list.
class QuietHost final : public OptionsHost {
public:
    void PlaceLauncher(int, int, int) override {}
    void RepaintLauncher() override {}
    void ApplyLauncherTransparency() override {}
    int LauncherMinimumWidth() override { return 200; }
    void ConfigureTriggerWindow(const TriggerValues&) override {}
    bool RegisterActivationHotKey(int, int) override { return true; }
    void UnregisterActivationHotKey() override {}
    void RenewTrayIcon(const std::string&) override {}
    std::vector<MonitorDescription> Monitors() override { return {}; }
    void CheckForUpdatesNow() override {}
    void ManageCategories(void*) override {}
};

struct OptionsFixture {
    OptionsFixture() {
        // Loading Msftedit.dll registers its rich edit window class, so any rich edit control in
        // the pages' templates can be created.
        LoadLibraryA("Msftedit.dll");
        char temp[MAX_PATH] = {};
        // GetTempPathA ends the path with a backslash, so the file name can be appended directly.
        GetTempPathA(MAX_PATH, temp);
        // Defaults are reset before binding so values left by another test do not carry over, and
        // the startup version check is turned off.
        settings.ResetToDefaults();
        settings.SetBool("checkfornewversiononstartup", false);
        SettingsBinding binding;
        binding.catalog = &apps;
        binding.configFile = std::string(temp) + "zelk_options_test_config.xml";
        settings.Bind(binding);
        themes.Bind(ThemeManagerBinding{&settings, &messenger, "", temp});
    }
    // Every pointer refers to a member of this fixture, so the fixture must outlive any sheet
    // built from these arguments. The owner defaults to none, as in a modeless sheet.
    OptionsSheetArgs Args(HWND owner = nullptr) {
        OptionsSheetArgs args;
        args.owner = owner;
        args.settings = &settings;
        args.texts = &texts;
        args.themes = &themes;
        args.host = &host;
        args.messenger = &messenger;
        return args;
    }

    // Declared before settings, so the binding's pointer to it refers to a member that is built
    // first and destroyed last.
    AppList apps;
    Settings settings;
    RecordingMessenger messenger;
    ThemeManager themes;
    LanguageTable texts;
    QuietHost host;
};

}  // namespace zelk::testing
