#include "startup/launcher_app_win.h"

#include <cstdlib>

#include "startup/desktop_integration.h"
#include "startup/package_installer.h"
#include "startup/desktop_integration_win.h"
#include "platform/language_table.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "launcher/main_dialog_win.h"
#include "theme/theme_manager.h"
#include "resources/resource_ids.h"

namespace zelk {

LauncherApp::LauncherApp(const LauncherAppParts& parts)
    : parts_(parts), profile_(kRegistryCompany, RegistryProfileStore::ProfileNameOfThisProcess()) {}

int LauncherApp::Run() {
    InitInstance();
    return ExitInstance();
}

bool LauncherApp::InitInstance() {
    gdiplus_.emplace();
    if (!Start(kZelkInstanceGuid)) return false;  // a later start: handed over, end silently

    // Without the program folder the hook library, the languages and the themes would be looked
    // for at the drive's root, and the file types would open an empty program path.
    if (!parts_.paths.HasProgramFolder()) {
        messenger_.Show(MessageRequest{kProgramPathTooLong, "Error", MessageIcon::Error, MessageButtons::Ok, nullptr});
        return false;
    }

    RegisterFileTypes(parts_.paths.exePath);

    if (!hook_.Load(parts_.paths.programFolder)) {
        messenger_.Show(MessageRequest{"Could not load dlls", "Error", MessageIcon::Error, MessageButtons::Ok, nullptr});
        return false;
    }

    // The common controls and the rich-edit library are loaded by the dialogs that hold such
    // controls, when they open: the launcher window uses neither. COM is started by the launcher
    // window once its start is over.

    BindStores();
    if (!parts_.settings.Load()) return false;  // the theme loader has said why
    parts_.texts.Load();
    // Creating the paths could not say why the configuration folder is unusable: no language
    // was loaded yet.
    parts_.paths.EnsureConfigFolder(messenger_, parts_.texts);
    EnableShutdownPrivilege();

    AppContext context = Context();
    CMainDlg launcher(context);
    launcher_ = &launcher;
    launcher.RunModal(nullptr);
    launcher_ = nullptr;
    return false;
}

int LauncherApp::ExitInstance() {
    hook_.Release();
    parts_.apps.ReleaseImages();
    if (parts_.themes) parts_.themes->UnloadAll();
    gdiplus_.reset();
    return 0;
}

void LauncherApp::OnSecondInstance(const std::string& commandLine) {
    // Delivered on the launcher window's thread while it runs.
    if (launcher_) launcher_->CallUp();
    PackageInstaller installer(
        PackageInstallerBinding{&parts_.settings, &parts_.texts, &messenger_, parts_.paths.programFolder});
    installer.HandleCommandLine(commandLine, AttachedWindow());
}

void LauncherApp::OnExitRequest() {
    // Exactly the Exit command: the launcher window saves the catalogue and the options as it
    // closes. Delivered on its thread, so the command runs at once.
    if (HWND window = AttachedWindow()) SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
}

void LauncherApp::BindStores() {
    SettingsBinding settings;
    settings.profile = &profile_;
    settings.catalog = &parts_.apps;
    settings.configFile = parts_.paths.ConfigFile();
    ThemeManager* themes = parts_.themes;
    if (themes) {
        themes->Bind(ThemeManagerBinding{&parts_.settings, &messenger_, parts_.paths.programFolder,
                                         parts_.paths.tempFolder});
        settings.loadTheme = [themes](const std::string& themeName) { return themes->LoadTheme(themeName, false); };
    } else {
        settings.loadTheme = [](const std::string& /*themeName*/) { return true; };
    }
    parts_.settings.Bind(std::move(settings));

    LanguageBinding language;
    language.settings = &parts_.settings;
    language.messenger = &messenger_;
    language.programFolder = parts_.paths.programFolder;
    // The normal exit steps first (entry images and themes before GDI+ goes), then the
    // process-wide objects are destroyed on the way out.
    language.exitProcess = [this] {
        ExitInstance();
        std::exit(0);
    };
    parts_.texts.Bind(std::move(language));
}

AppContext LauncherApp::Context() {
    return AppContext{parts_.apps,  parts_.settings, parts_.paths, parts_.themes,          parts_.texts,
                      messenger_,   hook_,           *this,        parts_.mouseMoveMessage};
}

void EnableShutdownPrivilege() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return;
    ScopedHandle token(raw);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
    AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace zelk
