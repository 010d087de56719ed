// A "-exit" start asks the running copy to end and waits for it: the request reaches the copy on
// its window's thread, and the asker returns only once that copy is gone.
#include "startup/exit_request_win.h"

#include <aclapi.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "startup/instance_guard_win.h"

namespace zelk {
namespace {

// Not Zelk's own identity, so a running Zelk never takes part.
const char* const kTestGuid = "6E1B9A44-2C7D-4F08-B3A5-91D0C8E27F3B";

class ExitRecordingGuard final : public InstanceGuard {
public:
    std::vector<DWORD> exitThreads;

protected:
    void OnExitRequest() override { exitThreads.push_back(GetCurrentThreadId()); }
};

std::string HelperPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1) + "zelk_handover_helper.exe";
}

// An asker running beside the test: zelk_handover_helper -exit <guid> <waitMs>.
class Asker {
public:
    explicit Asker(DWORD waitMs) {
        std::string commandLine = "\"" + HelperPath() + "\" -exit " + kTestGuid + " " + std::to_string(waitMs);
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (CreateProcessA(HelperPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process)) {
            CloseHandle(process.hThread);
            process_.Reset(process.hProcess);
        }
    }
    bool Started() const { return process_.IsValid(); }
    // Its exit code, or nothing while it still runs after `timeoutMs`.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) {
        if (WaitForSingleObject(process_.Get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.Get(), &code);
        return code;
    }
    ~Asker() {
        if (WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.Get(), 9);
    }

private:
    ScopedHandle process_;
};

class HiddenWindow {
public:
    HiddenWindow() : hwnd_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 10, 50, 50, nullptr, nullptr, nullptr, nullptr)) {}
    ~HiddenWindow() { DestroyWindow(hwnd_); }
    HWND Hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

// Delivers hand-overs as the launcher window does until the guard was asked to end or
// `milliseconds` passed.
void PumpUntilAsked(ExitRecordingGuard& guard, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (guard.exitThreads.empty() && GetTickCount() - start < milliseconds) {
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

TEST(ExitRequest, TheRunningCopyIsAskedOnItsWindowsThreadAndTheAskerWaitsForItsEnd) {
    auto first = std::make_unique<ExitRecordingGuard>();
    ASSERT_EQ(first->Start(kTestGuid), 1);
    Asker asker(60000);
    ASSERT_TRUE(asker.Started());
    // Before the window exists the request waits, as a hand-over does.
    PumpUntilAsked(*first, 1000);
    EXPECT_TRUE(first->exitThreads.empty());
    HiddenWindow window;
    first->AttachWindow(window.Hwnd());
    PumpUntilAsked(*first, 20000);
    ASSERT_EQ(first->exitThreads, std::vector<DWORD>{GetCurrentThreadId()});
    // Asked, but not ended yet: the asker still waits.
    EXPECT_EQ(asker.WaitForExit(500), std::nullopt);
    first.reset();
    EXPECT_EQ(asker.WaitForExit(20000), std::optional<DWORD>(0));
}

TEST(ExitRequest, TheAskerSaysWhenTheCopyDoesNotEndAndWhenNoneRuns) {
    {
        ExitRecordingGuard first;
        ASSERT_EQ(first.Start(kTestGuid), 1);
        Asker asker(300);
        EXPECT_EQ(asker.WaitForExit(20000), std::optional<DWORD>(1));
    }
    Asker nobody(20000);
    const DWORD start = GetTickCount();
    EXPECT_EQ(nobody.WaitForExit(20000), std::optional<DWORD>(0));
    EXPECT_LT(GetTickCount() - start, 10000u) << "with no copy running there is nothing to wait for";
}

TEST(ExitRequest, OnlyTheUsersOwnAccountMayAskOrWait) {
    ExitRecordingGuard first;
    ASSERT_EQ(first.Start(kTestGuid), 1);
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    ScopedHandle tokenOwner(token);
    std::vector<BYTE> user(256);
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size));
    PSID me = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;

    const std::string sid = UserIdentity::OfThisProcess().SidText();
    const std::string eventName = ExitEventName(kTestGuid, sid);
    EXPECT_NE(eventName.find(sid), std::string::npos) << "each user's Zelk has objects of its own";
    for (const std::string& name : {eventName, RunningMutexName(kTestGuid, sid)}) {
        SCOPED_TRACE(name);
        ScopedHandle object(name == eventName ? OpenEventA(READ_CONTROL, FALSE, name.c_str())
                                              : OpenMutexA(READ_CONTROL, FALSE, name.c_str()));
        ASSERT_TRUE(object);
        PACL dacl = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_EQ(GetSecurityInfo(object.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                  nullptr, &descriptor),
                  static_cast<DWORD>(ERROR_SUCCESS));
        ASSERT_NE(dacl, nullptr) << "a missing access list lets everyone in";
        ASSERT_EQ(dacl->AceCount, 1);
        void* ace = nullptr;
        ASSERT_TRUE(GetAce(dacl, 0, &ace));
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_TRUE(EqualSid(const_cast<DWORD*>(&allowed->SidStart), me));
        LocalFree(descriptor);
    }
}

TEST(ExitRequest, ObjectsAnotherAccountMadeUnderTheNamesAreNeitherSignalledNorWaitedFor) {
    const std::string sid = UserIdentity::OfThisProcess().SidText();
    ASSERT_FALSE(sid.empty());
    // Owned by the system account and open to everyone, as a planted object would be.
    PSECURITY_DESCRIPTOR made = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("O:SYD:(A;;GA;;;WD)", SDDL_REVISION_1, &made,
                                                                       nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), made, FALSE};
    struct Case {
        const char* what;
        bool event;
        bool mutex;
    };
    for (const Case& c : {Case{"both", true, true}, Case{"the event", true, false}, Case{"the mutex", false, true}}) {
        SCOPED_TRACE(c.what);
        ScopedHandle event(c.event ? CreateEventA(&attributes, FALSE, FALSE, ExitEventName(kTestGuid, sid).c_str())
                                   : nullptr);
        // Held, as a running Zelk holds its own.
        ScopedHandle mutex(c.mutex ? CreateMutexA(&attributes, TRUE, RunningMutexName(kTestGuid, sid).c_str())
                                   : nullptr);
        ASSERT_EQ(event.IsValid(), c.event);
        ASSERT_EQ(mutex.IsValid(), c.mutex);
        Asker asker(300);
        // Not asked (2): neither "none runs" (0), which would let an installer replace a running
        // Zelk's files, nor a wait on someone else's mutex.
        EXPECT_EQ(asker.WaitForExit(20000), std::optional<DWORD>(2));
        if (event) {
            EXPECT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "it was signalled";
        }
        if (mutex) ReleaseMutex(mutex.Get());
    }
    LocalFree(made);
}

}  // namespace
}  // namespace zelk
