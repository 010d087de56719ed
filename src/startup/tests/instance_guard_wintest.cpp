#include "startup/instance_guard_win.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zelk {
namespace {

// Not Zelk's own identity, so a running Zelk never takes part.
const char* const kTestGuid = "0D6C2B7E-1F3A-4E59-9C8B-7A5D4E3F2A10";

class RecordingGuard final : public InstanceGuard {
public:
    std::vector<std::string> received;
    std::vector<DWORD> threads;

protected:
    void OnSecondInstance(const std::string& commandLine) override {
        received.push_back(commandLine);
        threads.push_back(GetCurrentThreadId());
        InstanceGuard::OnSecondInstance(commandLine);
    }
};

std::string HelperPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1) + "zelk_handover_helper.exe";
}

// The helper's command line padded with x to exactly `length` characters.
std::string CommandLineOfLength(size_t length) {
    std::string commandLine = "\"" + HelperPath() + "\" " + kTestGuid + " ";
    EXPECT_LT(commandLine.size(), length) << "the build folder's path is too long for this test";
    if (commandLine.size() < length) commandLine.append(length - commandLine.size(), 'x');
    return commandLine;
}

// Runs the helper with exactly this command line; its exit code, -1 when it could not run.
int RunHelper(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(HelperPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // A helper still waiting by then is stuck: it is ended, and its code is not a result.
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 3);
    WaitForSingleObject(process.hProcess, 5000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// The same with a command line as the system holds it, in UTF-16.
int RunHelperWide(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const std::string helper = HelperPath();
    const std::wstring wideHelper(helper.begin(), helper.end());
    if (!CreateProcessW(wideHelper.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, 20000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// Pumps this thread's queue, delivering hand-overs as the launcher window does, until `count`
// have arrived or `milliseconds` have passed.
void PumpHandOvers(RecordingGuard& guard, size_t count, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (guard.received.size() < count && GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == InstanceGuard::HandOverMessage())
                guard.DeliverPending();
            else
                DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

class HiddenWindow {
public:
    HiddenWindow() : hwnd_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 10, 50, 50, nullptr, nullptr, nullptr, nullptr)) {}
    ~HiddenWindow() { DestroyWindow(hwnd_); }
    HWND Hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

TEST(InstanceGuard, LaterStartHandsOverCommandLinesOfEveryLengthWindowsAllows) {
    RecordingGuard first;
    ASSERT_EQ(first.Start(kTestGuid), 1);
    HiddenWindow window;
    first.AttachWindow(window.Hwnd());

    for (size_t length : {120, 255, 256, 30000}) {
        SCOPED_TRACE(length);
        const std::string commandLine = CommandLineOfLength(length);
        first.received.clear();
        ASSERT_EQ(RunHelper(commandLine), 0);
        PumpHandOvers(first, 1, 5000);
        ASSERT_EQ(first.received.size(), 1u);
        EXPECT_EQ(first.received[0], commandLine);
        EXPECT_EQ(first.threads[0], GetCurrentThreadId());
    }
    // The default reaction brought the window forward.
    EXPECT_TRUE(IsWindowVisible(window.Hwnd()));
}

TEST(InstanceGuard, ACommandLineIsHandedOverAsItsVeryCharacters) {
    RecordingGuard first;
    ASSERT_EQ(first.Start(kTestGuid), 1);
    HiddenWindow window;
    first.AttachWindow(window.Hwnd());
    const std::string helper = HelperPath();
    const std::wstring start = L"\"" + std::wstring(helper.begin(), helper.end()) + L"\" " +
                               std::wstring(kTestGuid, kTestGuid + strlen(kTestGuid)) + L" ";
    struct Case {
        std::wstring argument;
        std::string handedOver;  // after the helper's own part
        bool refused;
    };
    // Look-alikes stay what they are (never "C:\x\..\..\evil.zelktheme", or a quote that ends
    // the name early); a lone surrogate, no character at all, is not handed over mended.
    const Case cases[] = {
        {L"C:\\x\uFF3C..\uFF3C..\uFF3Cevil.zelktheme", "C:\\x\xEF\xBC\xBC..\xEF\xBC\xBC..\xEF\xBC\xBC" "evil.zelktheme", false},
        {L"\"C:\\a\uFF02 b.zelklang\"", "\"C:\\a\xEF\xBC\x82 b.zelklang\"", false},
        {L"C:\\Th\u00E8me \u0398\u03AD\u03BC\u03B1 \u65E5 \U0001F3A8.zelktheme",
         "C:\\Th\xC3\xA8me \xCE\x98\xCE\xAD\xCE\xBC\xCE\xB1 \xE6\x97\xA5 \xF0\x9F\x8E\xA8.zelktheme", false},
        {L"C:\\broken\xD800.zelktheme", "", true},
        // A language file in a folder of 200 Cyrillic letters: 400 bytes in UTF-8.
        {L"C:\\" + std::wstring(200, L'\u0416') + L"\\x.zelklang",
         "C:\\" + [] { std::string s; for (int i = 0; i < 200; ++i) s += "\xD0\x96"; return s; }() + "\\x.zelklang", false}};
    for (const Case& c : cases) {
        first.received.clear();
        ASSERT_EQ(RunHelperWide(start + c.argument), 0);
        PumpHandOvers(first, 1, 5000);
        ASSERT_EQ(first.received.size(), 1u);
        if (c.refused) {
            EXPECT_EQ(first.received[0], "");
        } else {
            EXPECT_EQ(first.received[0], "\"" + helper + "\" " + kTestGuid + " " + c.handedOver);
        }
    }
}

TEST(InstanceGuard, HandOverWaitsUntilAWindowIsAttached) {
    RecordingGuard first;
    ASSERT_EQ(first.Start(kTestGuid), 1);
    const std::string commandLine = CommandLineOfLength(150);
    ASSERT_EQ(RunHelper(commandLine), 0);
    PumpHandOvers(first, 1, 500);
    EXPECT_TRUE(first.received.empty());

    HiddenWindow window;
    first.AttachWindow(window.Hwnd());
    PumpHandOvers(first, 1, 5000);
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_EQ(first.received[0], commandLine);
}

// While it handles a hand-over, shows what stands for a message box: a message loop during which
// the next later start arrives.
class BusyGuard final : public InstanceGuard {
public:
    std::vector<std::string> received;
    int depth = 0;
    int deepest = 0;
    std::string nextCommandLine;

protected:
    void OnSecondInstance(const std::string& commandLine) override {
        ++depth;
        deepest = std::max(deepest, depth);
        received.push_back(commandLine);
        if (received.size() == 1) {
            EXPECT_EQ(RunHelper(nextCommandLine), 0);
            const DWORD start = GetTickCount();
            while (GetTickCount() - start < 1500) {
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (msg.message == InstanceGuard::HandOverMessage()) DeliverPending();
                }
                Sleep(10);
            }
        }
        --depth;
    }
};

TEST(InstanceGuard, HandOverArrivingDuringAnotherWaitsForItsTurn) {
    BusyGuard first;
    ASSERT_EQ(first.Start(kTestGuid), 1);
    HiddenWindow window;
    first.AttachWindow(window.Hwnd());
    const std::string firstLine = CommandLineOfLength(150);
    first.nextCommandLine = CommandLineOfLength(160);
    ASSERT_EQ(RunHelper(firstLine), 0);

    const DWORD start = GetTickCount();
    while (first.received.size() < 2 && GetTickCount() - start < 10000) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == InstanceGuard::HandOverMessage()) first.DeliverPending();
        Sleep(10);
    }
    EXPECT_EQ(first.received, (std::vector<std::string>{firstLine, first.nextCommandLine}));
    EXPECT_EQ(first.deepest, 1);
}

TEST(InstanceGuard, EndingTheFirstCopyLetsTheNextStartBeFirst) {
    {
        RecordingGuard first;
        ASSERT_EQ(first.Start(kTestGuid), 1);
        EXPECT_EQ(RunHelper(CommandLineOfLength(150)), 0);
        // Ends with a hand-over still queued and no window: the listener stops all the same.
    }
    EXPECT_EQ(RunHelper(CommandLineOfLength(150)), 1);
    RecordingGuard again;
    EXPECT_EQ(again.Start(kTestGuid), 1);
}

// The guard's block mutex, made as a copy of this user's would make it and held by this thread, as a
// copy that hangs (or any other program of the user) might hold it.
class HeldMutex {
public:
    HeldMutex() {
        UserIdentity user = UserIdentity::OfThisProcess();
        const std::string name = InstanceObjectNamesFor(kTestGuid, user.SidText()).mutex;
        mutex_.Reset(CreateMutexA(user.OnlyThisUser(), FALSE, name.c_str()));
        held_ = mutex_ && WaitForSingleObject(mutex_.Get(), 0) == WAIT_OBJECT_0;
    }
    ~HeldMutex() { Release(); }
    bool Held() const { return held_; }
    void Release() {
        if (held_) ReleaseMutex(mutex_.Get());
        held_ = false;
    }

private:
    ScopedHandle mutex_;
    bool held_ = false;
};

TEST(InstanceGuard, AHeldMutexDelaysAStartOnlyAMoment) {
    {
        // A first start still starts.
        HeldMutex held;
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(RunHelper(CommandLineOfLength(150)), 1);
    }

    RecordingGuard first;
    ASSERT_EQ(first.Start(kTestGuid), 1);
    HiddenWindow window;
    first.AttachWindow(window.Hwnd());
    HeldMutex held;
    ASSERT_TRUE(held.Held());
    // A later start cannot hand its command line over but still wakes the first copy, which comes
    // forward without a text once its own wait for the block is over.
    EXPECT_EQ(RunHelper(CommandLineOfLength(150)), 0);
    PumpHandOvers(first, 1, 15000);
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_EQ(first.received[0], "");

    // Once the mutex is free again, hand-overs arrive whole.
    held.Release();
    const std::string next = CommandLineOfLength(160);
    EXPECT_EQ(RunHelper(next), 0);
    PumpHandOvers(first, 2, 15000);
    ASSERT_EQ(first.received.size(), 2u);
    EXPECT_EQ(first.received[1], next);
}

// Named objects made under the guard's names by someone else: held for the test's duration.
class PlantedObjects {
public:
    // Each object gets the security descriptor `descriptor` (SDDL); `which` names the objects made.
    PlantedObjects(const std::string& descriptor, const std::vector<std::string>& which) {
        PSECURITY_DESCRIPTOR made = nullptr;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor.c_str(), SDDL_REVISION_1, &made,
                                                                           nullptr));
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), made, FALSE};
        const InstanceObjectNames names = InstanceObjectNamesFor(kTestGuid, UserIdentity::OfThisProcess().SidText());
        for (const std::string& object : which) {
            if (object == "mutex") mutex.Reset(CreateMutexA(&attributes, FALSE, names.mutex.c_str()));
            if (object == "mapping")
                mapping.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0,
                                                 SharedText::kSize, names.mapping.c_str()));
            if (object == "event") event.Reset(CreateEventA(&attributes, FALSE, FALSE, names.event.c_str()));
        }
        LocalFree(made);
    }
    ScopedHandle mutex;
    ScopedHandle mapping;
    ScopedHandle event;
};

TEST(InstanceGuard, ObjectsSomeoneElseMadeAreNotUsed) {
    const std::string user = UserIdentity::OfThisProcess().SidText();
    ASSERT_FALSE(user.empty());
    struct Case {
        const char* what;
        std::string descriptor;
        std::vector<std::string> objects;
    };
    // Owned by the system account, open to everyone; or denying this user.
    for (const Case& c : {Case{"all three, another owner", "O:SYD:(A;;GA;;;WD)", {"mutex", "mapping", "event"}},
                          Case{"the event, another owner", "O:SYD:(A;;GA;;;WD)", {"event"}},
                          Case{"the mapping, another owner", "O:SYD:(A;;GA;;;WD)", {"mapping"}},
                          Case{"the event, closed to this user", "D:(D;;GA;;;" + user + ")", {"event"}}}) {
        SCOPED_TRACE(c.what);
        PlantedObjects planted(c.descriptor, c.objects);
        // The start runs on its own instead of handing over to whoever made them.
        EXPECT_EQ(RunHelper(CommandLineOfLength(150)), 1);
        if (planted.event && c.descriptor.find("WD") != std::string::npos) {
            EXPECT_EQ(WaitForSingleObject(planted.event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
        }
        if (planted.mapping) {
            ScopedMapView view(MapViewOfFile(planted.mapping.Get(), FILE_MAP_READ, 0, 0, SharedText::kSize));
            ASSERT_TRUE(view);
            EXPECT_EQ(static_cast<const char*>(view.Get())[0], '\0') << "the command line was disclosed";
        }
    }
}

}  // namespace
}  // namespace zelk
