// LauncherApp, the application object: brings Zelk up in its fixed order, runs the launcher window
// modally for the life of the process, and takes the program down again. It is also the first
// copy's end of the instance guard: later starts' command lines arrive in OnSecondInstance.
#pragma once

#include <windows.h>

#include <optional>

#include "launcher/app_context.h"
#include "platform/hook_library_win.h"
#include "startup/instance_guard_win.h"
#include "platform/registry_profile_store_win.h"
#include "framework/handles_win.h"
#include "framework/message_box_win.h"
#include "imaging/gdiplus_session_win.h"

namespace zelk {

class CMainDlg;

// The process-wide objects the application works with; they outlive it or, like the language
// table and the hook message, are created right after it and before it starts.
struct LauncherAppParts {
    AppList& apps;
    Settings& settings;
    AppPaths& paths;
    ThemeManager* themes;  // the program's theme engine; null only where a test leaves it out
    LanguageTable& texts;
    const unsigned& mouseMoveMessage;
};

class LauncherApp final : public InstanceGuard {
public:
    explicit LauncherApp(const LauncherAppParts& parts);

    // InitInstance, then ExitInstance; returns the process exit code.
    int Run();

    // Always false: the program ends once the launcher window has closed or start-up failed.
    bool InitInstance();
    int ExitInstance();

protected:
    void OnSecondInstance(const std::string& commandLine) override;
    void OnExitRequest() override;

private:
    void BindStores();
    AppContext Context();

    LauncherAppParts parts_;
    MessageBoxMessenger messenger_;
    RegistryProfileStore profile_;
    std::optional<GdiplusSession> gdiplus_;
    CMainDlg* launcher_ = nullptr;  // while it runs
    HookLibrary hook_;
};

// Said before anything else when the program's own path does not fit Zelk's path buffers: no
// language file can be found then, so the text is fixed.
inline constexpr const char* kProgramPathTooLong =
    "Zelk cannot start from a folder with such a long path. Move the program folder to a shorter path "
    "and start it again.";

// "SeShutdownPrivilege" for this process, so the launcher can shut down, restart and log off.
void EnableShutdownPrivilege();

}  // namespace zelk
