/*
 * Maps a platform id, version numbers and service-pack text to the version codes, without calling
 * the system, so the table runs in the portable tests.
 */
#include "platform/windows_version.h"

namespace zelk {

int ClassifyWindowsVersion(const WindowsVersionRecord& record) {
    // The service-pack text's second character, so " C" gives 'C'; shorter text gives '\0'.
    const char servicePackLetter = record.servicePack.size() >= 2 ? record.servicePack[1] : '\0';
    switch (record.platformId) {
        case kPlatformWin32s:
            return 104;
        case kPlatformWindows9x:
            if (record.major != 4) return 3;
            if (record.minor == 0) return servicePackLetter == 'C' || servicePackLetter == 'B' ? 2 : 1;
            if (record.minor == 10) return servicePackLetter == 'A' ? 4 : 3;
            if (record.minor == 90) return 5;
            return 3;
        case kPlatformWindowsNT:
            // Only NT 5.0, 5.1 and 5.2 get their own codes, 101 to 103; 5.1 gives 102, and any
            // other NT version gives 100.
            if (record.major != 5 || record.minor > 2) return 100;
            return 101 + static_cast<int>(record.minor);
        default:
            return 0;
    }
}

}  // namespace zelk
