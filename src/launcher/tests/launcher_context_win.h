// Everything a launcher window needs of the program, made without starting the program: for the
// launcher's Windows tests and its benchmark. Messages are recorded, not shown.
#pragma once

#include <windows.h>

#include <string>

#include "launcher/app_context.h"
#include "platform/hook_library_win.h"
#include "launcher/hand_over_queue_win.h"
#include "platform/language_table.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "framework/tests/recording_messenger.h"
#include "imaging/gdiplus_session_win.h"
#include "theme/theme_manager.h"

namespace zelk {

// No later start ever hands anything over in these tests.
class NoHandOvers : public HandOverQueue {
public:
    void AttachWindow(HWND) override {}
    void DetachWindow() override {}
    void DeliverPending() override {}
    // Asked for every message the window has no handler of its own for, so registered once, as the
    // program's own queue does: a registration is a trip to the system.
    UINT AnnounceMessage() const override {
        static const UINT message = RegisterWindowMessageA("Zelk_TestHandOver");
        return message;
    }
};

struct LauncherTestContext {
    // Default settings; the configuration file goes to the temporary folder.
    LauncherTestContext() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        paths.tempFolder = temp;
        settings.ResetToDefaults();
        // Tests never ask a site outside this machine.
        settings.SetBool("checkfornewversiononstartup", false);
        SettingsBinding binding;
        binding.catalog = &apps;
        binding.configFile = paths.tempFolder + "zelk_launcher_test_config.xml";
        settings.Bind(binding);
        themes.Bind(ThemeManagerBinding{&settings, &messenger, "", paths.tempFolder});
    }
    LauncherTestContext(const LauncherTestContext&) = delete;
    LauncherTestContext& operator=(const LauncherTestContext&) = delete;

    GdiplusSession gdiplus;
    AppList apps;
    Settings settings;
    AppPaths paths;
    ThemeManager themes;
    LanguageTable texts;
    RecordingMessenger messenger;
    HookLibrary hook;
    NoHandOvers instance;
    AppContext context{apps, settings, paths, &themes, texts, messenger, hook, instance,
                       RegisterWindowMessageA("Zelk_MouseMove")};
};

}  // namespace zelk
