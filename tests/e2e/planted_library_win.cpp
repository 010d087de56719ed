// A library planted beside Zelk.exe under the name of a system library (msimg32.dll, wininet.dll,
// ...), as someone with write access to the program's folder could plant one. Loaded, it notes its
// own path as one line in the file named by the environment variable ZELK_PLANTED_LIBRARY_RECORD.
// It forwards the drawing function Zelk takes from msimg32 to the system's, so a program that loads
// it runs on and the record, not a crash, tells what happened.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char record[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("ZELK_PLANTED_LIBRARY_RECORD", record, MAX_PATH) == 0) return TRUE;
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH - 2);
    path[length] = '\r';
    path[length + 1] = '\n';
    HANDLE out = CreateFileA(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return TRUE;
    DWORD written = 0;
    WriteFile(out, path, length + 2, &written, nullptr);
    CloseHandle(out);
    return TRUE;
}
