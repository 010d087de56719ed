// What the benchmark's Win32 programs share: the clock, a message pump that runs for a while,
// the process's private memory, and running a child program to collect the figures it prints.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_stats.h"

namespace zelk::bench {

inline void Pump(int ms) {
    const double until = NowMs() + ms;
    MSG msg;
    while (NowMs() < until) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
}

// Pumps until `done` holds or `timeoutMs` passed; true when it held.
template <typename Condition>
bool PumpUntil(Condition done, int timeoutMs) {
    const double until = NowMs() + timeoutMs;
    MSG msg;
    while (!done()) {
        if (NowMs() > until) return false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
    return true;
}

inline double PrivateMegabytes() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    // Wine leaves PrivateUsage empty; the page-file usage is the same committed private memory.
    const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    return static_cast<double>(privateBytes) / (1024.0 * 1024.0);
}

// Figures a child printed, one "<name> <value>" per line, by name in the order printed.
using Figures = std::map<std::string, std::vector<double>>;

// Runs `commandLine` and collects its figures; empty when it could not run or failed.
inline Figures RunChild(const std::string& commandLine) {
    Figures figures;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return figures;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const BOOL started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read > 0) output.append(buffer, read);
        WaitForSingleObject(process.hProcess, 120000);
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        if (code != 0) output.clear();
    }
    CloseHandle(readEnd);
    std::istringstream lines(output);
    std::string name;
    double value = 0;
    while (lines >> name >> value) figures[name].push_back(value);
    return figures;
}

}  // namespace zelk::bench
