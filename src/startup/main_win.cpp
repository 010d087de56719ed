// Zelk's entry point: the process-wide objects in their fixed order, then the application.
#include <windows.h>

#include "startup/exit_request_win.h"
#include "startup/instance_guard_win.h"
#include "startup/launcher_app_win.h"
#include "platform/language_table.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

// Members are created top to bottom and destroyed bottom to top.
struct ZelkProcess {
    AppList apps;
    Settings settings;
    AppPaths paths = AppPaths::ForThisProcess();  // also creates the configuration folder
    ThemeManager themes;
    LauncherApp app{LauncherAppParts{apps, settings, paths, &themes, texts, mouseMoveMessage}};
    LanguageTable texts;
    unsigned mouseMoveMessage = RegisterWindowMessageA("Zelk_MouseMove");
};

}  // namespace
}  // namespace zelk

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Libraries loaded by name, by Zelk or by the system's libraries on its behalf, come from the
    // system folder only: never from the program's folder (which may be writable by others), the
    // current folder or PATH. Zelk's own HookDLL is loaded by its full path.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The installer's "-exit": ask the running Zelk to end and wait for it; nothing of Zelk
    // starts here, not even its configuration folder.
    if (zelk::IsExitRequest(GetCommandLineA()))
        return zelk::ExitCodeOf(zelk::RequestRunningZelkExit(zelk::ExitRequestArgs{zelk::kZelkInstanceGuid}));
    // Static, so that a process ended from inside (no usable language file) still destroys the
    // objects in reverse order on its way out.
    static zelk::ZelkProcess process;
    return process.app.Run();
}
