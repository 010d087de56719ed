// Zelk among the other programs of the machine: libraries planted beside it under system libraries'
// names, and the single instance's hand-over mutex held by another process.
#include <windows.h>
#include <psapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "startup/instance_guard_win.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

std::string Lower(std::string text) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The full path of the library `fileName` as loaded in the process; empty while it is not loaded.
std::string LoadedLibrary(DWORD processId, const std::string& fileName) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return {};
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    std::string found;
    if (EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
        modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
        for (HMODULE module : modules) {
            char path[MAX_PATH] = {};
            if (!GetModuleFileNameExA(process, module, path, MAX_PATH)) continue;
            const std::string lower = Lower(path);
            const std::string suffix = "\\" + fileName;
            if (lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
                found = path;
        }
    }
    CloseHandle(process);
    return found;
}

std::string PlantedLibrary() { return testing::WinePathOf(ZELK_PLANTED_LIBRARY_HOST); }

TEST(SystemE2E, SystemLibrariesComeFromTheSystemNotFromBesideTheProgram) {
    UserStateScope state;
    testing::ScratchFolder scratch("zelk-planted");
    const std::string record = scratch / "loads.txt";
    SetEnvironmentVariableA("ZELK_PLANTED_LIBRARY_RECORD", record.c_str());
    LauncherSession session;
    // Every library Zelk binds at its first call, and the drawing library it needs at once.
    for (const char* name : {"msimg32", "wininet", "comctl32", "comdlg32", "msi", "powrprof", "oleacc"})
        ASSERT_TRUE(CopyFileA(PlantedLibrary().c_str(), (session.Program() / (std::string(name) + ".dll")).c_str(), FALSE))
            << name;

    // The call-up paints (msimg32) and the start asks for a new version (wininet); the options
    // window holds common controls.
    HWND launcher = session.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session.Zelk().PostCommand(IDM_OPTIONS));
    HWND options = nullptr;
    WaitUntil([&] {
        for (HWND window : session.Zelk().Windows())
            if (IsWindowVisible(window) && GetDlgItem(window, IDC_SAVE_SETTINGS)) options = window;
        return options != nullptr;
    }, kStartTimeoutMs);
    ASSERT_NE(options, nullptr);

    // Where a library was loaded from is the sure sign: for a file found beside the program, Wine
    // may run its own built-in library yet name the module by that file's path. The record catches a
    // planted file that ran.
    const std::string programFolder = Lower(session.Program().Path()) + "\\";
    for (const char* name : {"msimg32.dll", "wininet.dll", "comctl32.dll"}) {
        std::string path;
        WaitUntil([&] { return !(path = LoadedLibrary(session.Zelk().ProcessId(), name)).empty(); }, kStartTimeoutMs);
        ASSERT_FALSE(path.empty()) << name << " was never loaded";
        EXPECT_NE(Lower(path).rfind(programFolder, 0), 0u) << path;
        std::cout << "  " << name << ": " << path << "\n";
    }
    EXPECT_EQ(ReadTextFile(record), "") << "libraries loaded from beside the program";

    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    EXPECT_TRUE(WaitForWindowGone(options));
    EXPECT_EQ(session.Zelk().Exit(), std::optional<DWORD>(0));
    SetEnvironmentVariableA("ZELK_PLANTED_LIBRARY_RECORD", nullptr);
}

std::string UserSidText() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    std::vector<BYTE> user(256);
    DWORD size = 0;
    std::string text;
    if (GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size)) {
        char* sid = nullptr;
        if (ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
            text = sid;
            LocalFree(sid);
        }
    }
    CloseHandle(token);
    return text;
}

// Zelk's hand-over mutex, made for this user as a copy of Zelk makes it, taken and kept, as a copy
// that hangs (or any other program of the user) could keep it.
class HeldHandOverMutex {
public:
    HeldHandOverMutex() {
        const std::string sid = UserSidText();
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorA(("D:P(A;;GA;;;" + sid + ")").c_str(), SDDL_REVISION_1,
                                                             &descriptor, nullptr);
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
        mutex_ = CreateMutexA(&attributes, TRUE, InstanceObjectNamesFor(kZelkInstanceGuid, sid).mutex.c_str());
        held_ = mutex_ && GetLastError() != ERROR_ALREADY_EXISTS;
        LocalFree(descriptor);
    }
    ~HeldHandOverMutex() {
        if (held_) ReleaseMutex(mutex_);
        if (mutex_) CloseHandle(mutex_);
    }
    HeldHandOverMutex(const HeldHandOverMutex&) = delete;
    HeldHandOverMutex& operator=(const HeldHandOverMutex&) = delete;
    bool Held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

TEST(SystemE2E, AProcessHoldingTheHandOverMutexDoesNotKeepZelkWindowless) {
    UserStateScope state;
    HeldHandOverMutex held;
    ASSERT_TRUE(held.Held());
    LauncherSession session;
    HWND launcher = session.Start();
    ASSERT_NE(launcher, nullptr) << "Zelk did not come up while the mutex was held";
    EXPECT_FALSE(IsWindowVisible(launcher));

    // A later start cannot hand its command line over, but still ends and calls the running copy up.
    ZelkRun later(session.Program());
    EXPECT_EQ(later.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(WaitVisible(launcher, true));
    EXPECT_EQ(session.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
