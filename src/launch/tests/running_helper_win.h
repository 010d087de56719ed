// The idle helper program, started for tests that need a known program running.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <string>

#include "framework/handles_win.h"

namespace zelk {

inline std::string HelperPath() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + "zelk_idle_helper.exe";
}

// A started copy of the idle helper, ended when the owner goes.
class RunningHelper {
public:
    RunningHelper() {
        std::string commandLine = "\"" + HelperPath() + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                           &startup, &info)) {
            process_.Reset(info.hProcess);
            CloseHandle(info.hThread);
            id_ = info.dwProcessId;
            // Its modules are readable once its loader has finished: wait until the process list
            // can read its main module's path, however loaded the machine is.
            WaitForInputIdle(process_.Get(), 2000);
            const DWORD start = GetTickCount();
            while (!MainModuleReadable() && GetTickCount() - start < 20000) Sleep(10);
        }
    }
    ~RunningHelper() {
        if (process_) {
            TerminateProcess(process_.Get(), 0);
            WaitForSingleObject(process_.Get(), 5000);
        }
    }
    RunningHelper(const RunningHelper&) = delete;
    RunningHelper& operator=(const RunningHelper&) = delete;
    bool Started() const { return process_.IsValid(); }
    DWORD Id() const { return id_; }

private:
    bool MainModuleReadable() const {
        HMODULE module = nullptr;
        DWORD needed = 0;
        char path[MAX_PATH] = {};
        return EnumProcessModules(process_.Get(), &module, sizeof(module), &needed) && needed > 0 &&
               GetModuleFileNameExA(process_.Get(), module, path, MAX_PATH) > 0;
    }

    ScopedHandle process_;
    DWORD id_ = 0;
};

}  // namespace zelk
