// What the launcher window and the dialogs reach of the process-wide objects. The process object
// (main_win.cpp) owns them all and hands this bundle of references down; nothing is global.
#pragma once

namespace zelk {

class AppList;
class Settings;
struct AppPaths;
class LanguageTable;
class Messenger;
class HookLibrary;
class HandOverQueue;
// The theme engine object; wired in once it exists, until then null.
class ThemeManager;

struct AppContext {
    AppList& apps;
    Settings& settings;
    AppPaths& paths;
    ThemeManager* themes;
    LanguageTable& texts;
    Messenger& messenger;
    HookLibrary& hook;
    // Later starts' command lines reach the launcher window through this.
    HandOverQueue& instance;
    // The registered message "Zelk_MouseMove" that the hook library posts to the launcher window.
    unsigned mouseMoveMessage;
};

}  // namespace zelk
