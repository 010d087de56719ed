// The version codes Zelk gives the Windows versions it knows (portable, so the table is tested
// natively).
#pragma once

#include <string>

namespace zelk {

inline constexpr int kPlatformWin32s = 0;
inline constexpr int kPlatformWindows9x = 1;
inline constexpr int kPlatformWindowsNT = 2;

struct WindowsVersionRecord {
    int platformId = -1;
    unsigned major = 0;
    unsigned minor = 0;
    std::string servicePack;
};

// 0 unknown platform; 1 95, 2 95 OSR2, 3 98 and other 9x, 4 98 SE, 5 Me; 100 NT other than
// 5.x, 101 2000, 102 XP, 103 Server 2003; 104 Win32s.
int ClassifyWindowsVersion(const WindowsVersionRecord& record);

}  // namespace zelk
