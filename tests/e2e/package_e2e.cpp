// The release's installer and uninstaller under Wine, in a fresh prefix of their own
// (scripts/test.sh): ZELK_SETUP names Zelk-<version>-setup.exe. Each case starts on a machine
// without Zelk and leaves it so.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wintrust.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/autostart.h"
#include "resources/resource_ids.h"
#include "update/update_check.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

constexpr DWORD kInstallTimeoutMs = 120000;
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zelk";
constexpr const char* kCompanyKey = "Software\\Tovira Software";

std::string KnownFolder(int csidl) {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}
std::string ProgramsFolder() { return KnownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs"; }
std::string InstallFolder() { return ProgramsFolder() + "\\Zelk"; }
std::string InstalledExe() { return InstallFolder() + "\\Zelk.exe"; }
std::string StartMenuShortcut() { return KnownFolder(CSIDL_PROGRAMS) + "\\Zelk.lnk"; }
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool KeyExists(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}
std::optional<DWORD> RegistryDword(const std::string& key, const std::string& name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}
bool SameText(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

std::string SetupPath() {
    const char* setup = std::getenv("ZELK_SETUP");
    return setup ? setup : "";
}

// Starts a program and waits for its end; its exit code, or nothing when it did not start or end.
std::optional<DWORD> RunToEnd(const std::string& program, const std::string& arguments,
                              DWORD timeoutMs = kInstallTimeoutMs) {
    std::string commandLine = Quoted(program) + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return std::nullopt;
    CloseHandle(process.hThread);
    std::optional<DWORD> code;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        code = exitCode;
    } else {
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hProcess);
    return code;
}

// The installed Zelk, started as the Start-menu shortcut starts it.
class InstalledZelk {
public:
    InstalledZelk() {
        std::string commandLine = Quoted(InstalledExe());
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (CreateProcessA(InstalledExe().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           InstallFolder().c_str(), &startup, &process)) {
            CloseHandle(process.hThread);
            process_ = process.hProcess;
            processId_ = process.dwProcessId;
        }
    }
    ~InstalledZelk() {
        if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
        if (process_) CloseHandle(process_);
    }
    InstalledZelk(const InstalledZelk&) = delete;
    InstalledZelk& operator=(const InstalledZelk&) = delete;

    HWND WaitForLauncherWindow() const {
        HWND launcher = nullptr;
        WaitUntil([&] {
            EnumWindows(&InstalledZelk::NoteLauncher, reinterpret_cast<LPARAM>(this));
            launcher = launcher_;
            return launcher != nullptr || !IsRunning();
        }, kStartTimeoutMs);
        return launcher;
    }
    bool IsRunning() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) const {
        if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        return code;
    }

private:
    static BOOL CALLBACK NoteLauncher(HWND window, LPARAM self) {
        auto* zelk = reinterpret_cast<InstalledZelk*>(self);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        const LONG_PTR wanted = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES;
        if (owner == zelk->processId_ && WindowClass(window) == "#32770" &&
            (GetWindowLongPtrA(window, GWL_EXSTYLE) & wanted) == wanted)
            zelk->launcher_ = window;
        return TRUE;
    }

    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
    mutable HWND launcher_ = nullptr;
};

// What the installer could write outside the user's profile and HKEY_CURRENT_USER: every file of
// drive C: but the profile's (a Wine prefix holds about a thousand), and the machine-wide keys where
// a program registers itself (uninstall entries, sign-in starts, file types, its company's key),
// each with its size and time or its data. Walking all of HKEY_LOCAL_MACHINE instead takes Wine
// minutes, one trip to its server per key and value.
using Snapshot = std::map<std::string, std::string>;

// Folders only this deep are walked, and links are not followed: a link can lead back up the tree.
constexpr int kMaxFolderDepth = 12;

void AddFiles(const std::string& folder, const std::string& skipped, int depth, Snapshot& snapshot) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        if (SameText(path, skipped)) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            snapshot[path] = "folder";
            if (depth < kMaxFolderDepth && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                AddFiles(path, skipped, depth + 1, snapshot);
        } else {
            snapshot[path] = std::to_string(found.nFileSizeLow) + " " + std::to_string(found.ftLastWriteTime.dwLowDateTime);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void AddRegistry(HKEY root, const std::string& path, Snapshot& snapshot) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    snapshot["HKLM\\" + path] = "key";
    std::vector<char> name(16384);
    std::vector<BYTE> data(65536);
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG result = RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS) continue;
        snapshot["HKLM\\" + path + "\\:" + std::string(name.data(), nameSize)] =
            std::to_string(type) + ":" + std::string(reinterpret_cast<const char*>(data.data()), dataSize);
    }
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        if (RegEnumKeyExA(key, i, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.emplace_back(name.data(), nameSize);
    }
    RegCloseKey(key);
    for (const std::string& subkey : subkeys) AddRegistry(root, path + "\\" + subkey, snapshot);
}

// The machine-wide keys, in the native and the 32-bit view: a key that appears where there was
// none shows as added.
const std::vector<std::string>& MachineKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const char* software : {"Software", "Software\\Wow6432Node"}) {
            for (const char* key : {"Microsoft\\Windows\\CurrentVersion\\Uninstall", "Microsoft\\Windows\\CurrentVersion\\Run",
                                    "Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                    "Microsoft\\Windows\\CurrentVersion\\App Paths", "Tovira Software", "Zelk",
                                    "Classes\\.zelktheme", "Classes\\.zelklang", "Classes\\Zelk.ThemeFile",
                                    "Classes\\Zelk.LanguageFile", "Classes\\Applications\\Zelk.exe"})
                all.push_back(std::string(software) + "\\" + key);
        }
        return all;
    }();
    return keys;
}

Snapshot OutsideTheUser() {
    Snapshot snapshot;
    AddFiles("C:", KnownFolder(CSIDL_PROFILE), 0, snapshot);
    for (const std::string& key : MachineKeys()) AddRegistry(HKEY_LOCAL_MACHINE, key, snapshot);
    return snapshot;
}

std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> changed;
    for (const auto& [path, value] : after) {
        auto old = before.find(path);
        if (old == before.end()) changed.push_back("added " + path);
        else if (old->second != value) changed.push_back("changed " + path);
    }
    for (const auto& [path, value] : before)
        if (!after.count(path)) changed.push_back("removed " + path);
    return changed;
}

std::string ShortcutTarget(const std::string& link) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string target;
    IShellLinkA* shortcut = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkA),
                                   reinterpret_cast<void**>(&shortcut)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shortcut->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
            std::wstring wide(link.begin(), link.end());
            char path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) &&
                SUCCEEDED(shortcut->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        shortcut->Release();
    }
    CoUninitialize();
    return target;
}

std::optional<std::string> RunValue() { return RegistryString(kRunKey, kRunValueName); }

// Whether a program file carries an Authenticode signature: its security directory names a
// signature block at the very end of the file. A program whose header was copied from a signed one
// has the directory too, pointing at whatever lies there in this file.
bool CarriesSignature(const std::string& path) {
    const std::string image = ReadTextFile(path);
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) return false;
    IMAGE_DOS_HEADER dos{};
    std::memcpy(&dos, image.data(), sizeof(dos));
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return false;
    const auto ntOffset = static_cast<std::size_t>(dos.e_lfanew);
    const std::size_t optionalOffset = ntOffset + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
    WORD magic = 0;
    if (image.size() < optionalOffset + sizeof(magic)) return false;
    std::memcpy(&magic, image.data() + optionalOffset, sizeof(magic));
    const std::size_t directoriesOffset =
        optionalOffset + (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC ? offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory)
                                                                 : offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory));
    IMAGE_DATA_DIRECTORY security{};
    const std::size_t securityOffset = directoriesOffset + IMAGE_DIRECTORY_ENTRY_SECURITY * sizeof(security);
    if (image.size() < securityOffset + sizeof(security)) return false;
    std::memcpy(&security, image.data() + securityOffset, sizeof(security));
    // For this directory the address is an offset in the file.
    const std::size_t blockOffset = security.VirtualAddress;
    if (security.Size < 8 || blockOffset == 0 || blockOffset + security.Size != image.size()) return false;
    DWORD length = 0;
    WORD revision = 0;
    WORD type = 0;
    std::memcpy(&length, image.data() + blockOffset, sizeof(length));
    std::memcpy(&revision, image.data() + blockOffset + 4, sizeof(revision));
    std::memcpy(&type, image.data() + blockOffset + 6, sizeof(type));
    return length > 8 && length <= security.Size && revision == WIN_CERT_REVISION_2_0 &&
           type == WIN_CERT_TYPE_PKCS_SIGNED_DATA;
}

// The test command packs a signed release and says so through ZELK_RELEASE_SIGNED.
bool ReleaseIsSigned() {
    const char* signedRelease = std::getenv("ZELK_RELEASE_SIGNED");
    return signedRelease && std::string(signedRelease) == "1";
}

// The folders ~nsu*.tmp in the temporary folder: each holds an uninstaller's copy of itself.
std::vector<std::string> UninstallerCopies() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::vector<std::string> copies;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((std::string(temp) + "~nsu*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return copies;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) copies.push_back(std::string(temp) + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return copies;
}

// Removes whatever a case left: the installation through its own uninstaller, then the user's
// state, so the next case meets a machine without Zelk.
void RemoveZelk() {
    if (Exists(InstallFolder() + "\\Uninstall.exe")) {
        RunToEnd(InstallFolder() + "\\Uninstall.exe", "/S _?=" + InstallFolder());
    }
    testing::RemoveFolderTree(InstallFolder());
    // The user's programs folder, unless another program is in it, as on a machine where Zelk is
    // the first program installed for the user.
    RemoveDirectoryA(ProgramsFolder().c_str());
    DeleteFileA(StartMenuShortcut().c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, kUninstallKey);
    HKEY run = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        RegDeleteValueA(run, kRunValueName);
        RegCloseKey(run);
    }
    RemoveUserState();
    // Left by uninstallers of earlier runs, so that a case sees only what its own one leaves.
    for (const std::string& copy : UninstallerCopies()) testing::RemoveFolderTree(copy);
}

// The installer's or the uninstaller's window while it shows its own page: a visible top-level
// dialog of any process holding a check box with `boxText`. The uninstaller's window belongs to
// its copy in the temporary folder, not to the process the test started.
struct Wizard {
    HWND window = nullptr;
    HWND box = nullptr;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

Wizard WaitForWizardWith(const std::string& boxText) {
    Wizard found;
    WaitUntil([&] {
        std::vector<HWND> topLevel;
        EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&topLevel));
        for (HWND window : topLevel) {
            if (!IsWindowVisible(window) || WindowClass(window) != "#32770") continue;
            std::vector<HWND> children;
            EnumChildWindows(window, &CollectWindow, reinterpret_cast<LPARAM>(&children));
            for (HWND child : children)
                if (WindowClass(child) == "Button" && WindowText(child) == boxText && IsWindowVisible(child)) {
                    found = Wizard{window, child};
                    return true;
                }
        }
        return false;
    }, kInstallTimeoutMs);
    return found;
}

// Goes on from the wizard's own page (its button 1: Install or Uninstall), waits until the work
// is done and its button 1 offers to close, and closes it. Empty when all went so, else the step
// that did not happen.
std::string FinishWizard(HWND wizard) {
    auto nextButton = [&] { return GetDlgItem(wizard, IDOK); };
    const std::string pageButton = WindowText(nextButton());
    // Under Wine on a loaded machine a click is now and then lost: once more while the page stays.
    if (!PressButton(wizard, IDOK)) return "no button 1";
    if (!WaitUntil([&] { return WindowText(nextButton()) != pageButton; }, 10000) && !PressButton(wizard, IDOK))
        return "no button 1";
    const bool done = WaitUntil([&] {
        HWND next = nextButton();
        return next && IsWindowEnabled(next) && WindowText(next) == "&Close";
    }, kInstallTimeoutMs);
    if (!done) return "button 1 reads \"" + WindowText(nextButton()) + "\" instead of \"&Close\" (page: \"" + pageButton + "\")";
    if (!PressButton(wizard, IDOK)) return "no Close button";
    if (!WaitForWindowGone(wizard, kInstallTimeoutMs)) return "the window stayed after Close";
    return "";
}

bool IsChecked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The launcher window of a running Zelk started from `exePath`, by whichever process started it.
HWND LauncherOf(const std::string& exePath) {
    std::vector<HWND> topLevel;
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&topLevel));
    const LONG_PTR wanted = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_ACCEPTFILES;
    for (HWND window : topLevel) {
        if (WindowClass(window) != "#32770" || (GetWindowLongPtrA(window, GWL_EXSTYLE) & wanted) != wanted) continue;
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner);
        if (!process) continue;
        char path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        const bool named = QueryFullProcessImageNameA(process, 0, path, &size) != FALSE;
        CloseHandle(process);
        if (named && SameText(path, exePath)) return window;
    }
    return nullptr;
}

class PackageE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(SetupPath().empty()) << "ZELK_SETUP names the installer to test";
        ASSERT_TRUE(Exists(SetupPath())) << SetupPath();
        RemoveZelk();
        KeepUpdateCheckLocal();
    }
    void TearDown() override { RemoveZelk(); }

    static std::optional<DWORD> Install(const std::string& switches = "/S") { return RunToEnd(SetupPath(), switches); }

    // Starts a program without waiting for it; false when it did not start.
    static bool StartProgram(const std::string& program) {
        std::string commandLine = Quoted(program);
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    // Runs the silent uninstaller as the uninstall entry names it and waits until it is done:
    // it runs from a copy of itself in the temporary folder, so its first process ends at once.
    static bool UninstallSilently() {
        const std::optional<std::string> quiet = RegistryString(kUninstallKey, "QuietUninstallString");
        if (!quiet) return false;
        const std::string uninstaller = InstallFolder() + "\\Uninstall.exe";
        if (*quiet != Quoted(uninstaller) + " /S") return false;
        if (!RunToEnd(uninstaller, "/S")) return false;
        return WaitUntil([] { return !KeyExists(kUninstallKey) && !Exists(InstallFolder()); }, kInstallTimeoutMs);
    }
};

TEST_F(PackageE2E, ASilentInstallStaysInTheUsersProfileAndTheInstalledZelkComesUpOnItsHotkey) {
    const Snapshot before = OutsideTheUser();
    // The snapshot sees the places it is meant to watch.
    ASSERT_TRUE(before.count("C:\\windows\\win.ini"));
    ASSERT_TRUE(before.count("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
    ASSERT_EQ(Install(), std::optional<DWORD>(0));

    for (const char* file : {"Zelk.exe", "HookDLL.dll", "Uninstall.exe", "languages\\english.zelklang",
                             "languages\\german.zelklang", "themes\\titan.zelktheme", "themes\\aurora.zelktheme"})
        EXPECT_TRUE(Exists(InstallFolder() + "\\" + file)) << file;
    ASSERT_TRUE(Exists(StartMenuShortcut()));
    EXPECT_TRUE(SameText(ShortcutTarget(StartMenuShortcut()), InstalledExe())) << ShortcutTarget(StartMenuShortcut());

    EXPECT_EQ(RegistryString(kUninstallKey, "DisplayName"), "Zelk");
    EXPECT_EQ(RegistryString(kUninstallKey, "DisplayVersion"), std::string(kZelkVersion));
    EXPECT_EQ(RegistryString(kUninstallKey, "Publisher"), "Tovira Software");
    EXPECT_EQ(RegistryString(kUninstallKey, "DisplayIcon"), Quoted(InstalledExe()) + ",0");
    EXPECT_EQ(RegistryString(kUninstallKey, "UninstallString"), Quoted(InstallFolder() + "\\Uninstall.exe"));
    EXPECT_EQ(RegistryString(kUninstallKey, "QuietUninstallString"), Quoted(InstallFolder() + "\\Uninstall.exe") + " /S");
    EXPECT_EQ(RegistryString(kUninstallKey, "InstallLocation"), InstallFolder());
    EXPECT_GT(RegistryDword(kUninstallKey, "EstimatedSize").value_or(0), 100u) << "in kilobytes";
    EXPECT_EQ(RegistryDword(kUninstallKey, "NoModify"), std::optional<DWORD>(1));
    EXPECT_EQ(RegistryDword(kUninstallKey, "NoRepair"), std::optional<DWORD>(1));
    EXPECT_EQ(RunValue(), std::nullopt) << "a silent install starts Zelk at sign-in only when asked";
    // A signed release's programs are all signed, the uninstaller the installer wrote among them.
    for (const char* program : {"Zelk.exe", "HookDLL.dll", "Uninstall.exe"})
        EXPECT_EQ(CarriesSignature(InstallFolder() + "\\" + program), ReleaseIsSigned()) << program;

    const std::vector<std::string> outside = Differences(before, OutsideTheUser());
    EXPECT_TRUE(outside.empty()) << outside.size() << " changes outside the profile, first: " << outside.front();

    const POINT pointer{413, 377};
    MoveMouseTo(pointer);
    InstalledZelk zelk;
    HWND launcher = zelk.WaitForLauncherWindow();
    ASSERT_NE(launcher, nullptr);
    // The hotkey is handled once the whole start is over, the last step laying the hidden
    // launcher out around the pointer.
    ASSERT_TRUE(WaitUntil([&] {
        RECT r{};
        return GetWindowRect(launcher, &r) && r.right > r.left && std::abs((r.left + r.right) / 2 - pointer.x) <= 1 &&
               std::abs((r.top + r.bottom) / 2 - pointer.y) <= 1;
    }, kStartTimeoutMs));
    EXPECT_FALSE(IsWindowVisible(launcher));
    auto shown = [&] { return IsWindowVisible(launcher) != FALSE; };
    SendKeyChord({VK_MENU, VK_ESCAPE});
    // Under Wine on a loaded machine a key is now and then not delivered at all: once more.
    if (!WaitUntil(shown, 5000)) SendKeyChord({VK_MENU, VK_ESCAPE});
    EXPECT_TRUE(WaitUntil(shown, kStartTimeoutMs));
    PostMessageA(launcher, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
    EXPECT_EQ(zelk.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
}

TEST_F(PackageE2E, AutostartSwitchOfASilentInstallWritesTheRunValue) {
    ASSERT_EQ(Install("/S /AUTOSTART"), std::optional<DWORD>(0));
    EXPECT_EQ(RunValue(), Quoted(InstalledExe()));
}

// A catalogue as another tool might write it: Zelk writes it back in its own layout when it saves,
// so the file shows whether the running Zelk saved on its way out.
constexpr const char* kForeignCatalogue =
    "<?xml version=\"1.0\"?>\n<config version=\"1\">\n<options/>\n<apps>\n"
    "<app name=\"Kept Tool\" path=\"C:\\Tools\\kept.exe\" cmdline=\"\" workingfolder=\"\" iconpath=\"C:\\Tools\\kept.exe\" "
    "iconindex=\"0\" category=\"Work\" order=\"0\"/>\n</apps>\n<categories><category name=\"Work\"/></categories>\n</config>\n";

TEST_F(PackageE2E, InstallingOverARunningZelkLetsItSaveAndEndThenKeepsCatalogueAndOptions) {
    ASSERT_EQ(Install(), std::optional<DWORD>(0));
    CreateDirectoryA(ConfigFolder().c_str(), nullptr);
    WriteTextFile(ConfigFile(), kForeignCatalogue);
    ASSERT_TRUE(SetSetting("numx", "7"));
    const std::string shippedGerman = ReadTextFile(InstallFolder() + "\\languages\\german.zelklang");
    ASSERT_FALSE(shippedGerman.empty());

    InstalledZelk running;
    ASSERT_NE(running.WaitForLauncherWindow(), nullptr);
    // A file the installer must put back.
    WriteTextFile(InstallFolder() + "\\languages\\german.zelklang", "ID_TRAY_TOOLTIP: stale\r\n");

    ASSERT_EQ(Install(), std::optional<DWORD>(0));
    EXPECT_EQ(running.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0)) << "Zelk was not asked to end as its Exit command does";
    EXPECT_EQ(ReadTextFile(InstallFolder() + "\\languages\\german.zelklang"), shippedGerman);
    const std::string catalogue = ReadTextFile(ConfigFile());
    EXPECT_NE(catalogue, kForeignCatalogue) << "the running Zelk did not save on its way out";
    EXPECT_NE(catalogue.find("Kept Tool"), std::string::npos) << catalogue;
    EXPECT_EQ(RegistryString(kSettingsKey, "numx"), "7");

    // The new files run.
    InstalledZelk again;
    EXPECT_NE(again.WaitForLauncherWindow(), nullptr);
    EXPECT_NE(ReadTextFile(ConfigFile()).find("Kept Tool"), std::string::npos);
    EXPECT_EQ(RunToEnd(InstalledExe(), "-exit"), std::optional<DWORD>(0));
    EXPECT_EQ(again.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
}

TEST_F(PackageE2E, ASilentUninstallEndsZelkAndLeavesNothingButTheCatalogue) {
    const bool programsFolderBefore = Exists(ProgramsFolder());
    ASSERT_EQ(Install("/S /AUTOSTART"), std::optional<DWORD>(0));
    InstalledZelk running;
    ASSERT_NE(running.WaitForLauncherWindow(), nullptr);
    // What the running Zelk wrote at its start: the options, the catalogue and the file types.
    ASSERT_TRUE(WaitUntil([] { return KeyExists("Software\\Classes\\Zelk.ThemeFile"); }, kStartTimeoutMs));
    ASSERT_TRUE(KeyExists(kSettingsKey));
    ASSERT_TRUE(RunValue());
    // Another Zelk took over the language files since: that registration stays.
    const std::string otherCommand = "\"D:\\Other\\Zelk.exe\" -language \"%1\"";
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Classes\\Zelk.LanguageFile\\shell\\open\\command", nullptr,
                              REG_SZ, otherCommand.c_str(), static_cast<DWORD>(otherCommand.size() + 1)),
              ERROR_SUCCESS);

    ASSERT_TRUE(UninstallSilently());
    EXPECT_EQ(running.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
    EXPECT_FALSE(Exists(InstallFolder()));
    EXPECT_EQ(Exists(ProgramsFolder()), programsFolderBefore) << "the folder the installer made for it";
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(KeyExists(kUninstallKey));
    EXPECT_EQ(RunValue(), std::nullopt);
    EXPECT_FALSE(KeyExists(kProfileKey));
    EXPECT_FALSE(KeyExists(kCompanyKey));
    EXPECT_FALSE(KeyExists("Software\\Classes\\.zelktheme"));
    EXPECT_FALSE(KeyExists("Software\\Classes\\Zelk.ThemeFile"));
    EXPECT_TRUE(KeyExists("Software\\Classes\\.zelklang"));
    EXPECT_EQ(RegistryString("Software\\Classes\\Zelk.LanguageFile\\shell\\open\\command"), otherCommand);
    // The user's shortcuts and categories stay for a later Zelk.
    EXPECT_TRUE(Exists(ConfigFile()));
    // Nor is the uninstaller's own copy left in the temporary folder once it has ended.
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopies().empty(); }, kInstallTimeoutMs))
        << UninstallerCopies().size() << " copies left";
}

TEST_F(PackageE2E, AnInteractiveInstallOffersTheSignInStartTickedAndStartsZelkAtItsEnd) {
    ASSERT_TRUE(StartProgram(SetupPath()));
    const Wizard page = WaitForWizardWith("Start Zelk when I sign in");
    ASSERT_NE(page.window, nullptr) << "the installer's page with the sign-in box";
    EXPECT_TRUE(IsChecked(page.box));
    ASSERT_EQ(FinishWizard(page.window), "");

    EXPECT_EQ(RunValue(), Quoted(InstalledExe()));
    EXPECT_TRUE(KeyExists(kUninstallKey));
    EXPECT_TRUE(WaitUntil([] { return LauncherOf(InstalledExe()) != nullptr; }, kStartTimeoutMs))
        << "the installed Zelk was not started";
    EXPECT_EQ(RunToEnd(InstalledExe(), "-exit"), std::optional<DWORD>(0));
}

// The uninstaller's own page, with its box ticked or not: the user's shortcuts and categories go
// only when it was ticked; everything else goes either way.
TEST_F(PackageE2E, AnInteractiveUninstallRemovesTheCatalogueOnlyWhenAskedTo) {
    for (const bool removeCatalogue : {false, true}) {
        SCOPED_TRACE(removeCatalogue ? "box ticked" : "box left unticked");
        ASSERT_EQ(Install("/S /AUTOSTART"), std::optional<DWORD>(0));
        CreateDirectoryA(ConfigFolder().c_str(), nullptr);
        WriteTextFile(ConfigFile(), kForeignCatalogue);
        ASSERT_TRUE(SetSetting("numx", "7"));

        ASSERT_TRUE(StartProgram(InstallFolder() + "\\Uninstall.exe"));
        const Wizard page = WaitForWizardWith("Also remove my shortcuts and categories");
        ASSERT_NE(page.window, nullptr) << "the uninstaller's page with the catalogue box";
        EXPECT_FALSE(IsChecked(page.box));
        if (removeCatalogue) {
            SendMessageA(page.box, BM_CLICK, 0, 0);
            ASSERT_TRUE(IsChecked(page.box));
        }
        ASSERT_EQ(FinishWizard(page.window), "");

        EXPECT_FALSE(Exists(InstallFolder()));
        EXPECT_FALSE(Exists(StartMenuShortcut()));
        EXPECT_FALSE(KeyExists(kUninstallKey));
        EXPECT_EQ(RunValue(), std::nullopt);
        EXPECT_FALSE(KeyExists(kCompanyKey));
        EXPECT_EQ(Exists(ConfigFile()), !removeCatalogue);
        EXPECT_EQ(Exists(ConfigFolder()), !removeCatalogue);
        EXPECT_TRUE(WaitUntil([] { return UninstallerCopies().empty(); }, kInstallTimeoutMs))
            << UninstallerCopies().size() << " copies left";
        RemoveZelk();
    }
}

}  // namespace
}  // namespace zelk::e2e
