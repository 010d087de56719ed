// What the user is told when the shell could not start an entry: which entry, the system's own
// reason, and the offer to open the entry's properties to mend its path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/messenger.h"

namespace zelk {

class LanguageTable;

struct LaunchFailure {
    std::string entryName;
    // The system's text for the error; empty when it has none, and then the error's number is said.
    std::string reason;
    unsigned long error = 0;
};

// An error question (Yes opens the entry's properties) in the language's texts.
MessageRequest LaunchFailureMessage(const LaunchFailure& failure, LanguageTable& texts, void* owner);

// The shell takes the file it opens in a buffer of 260 characters with its terminating zero, and
// a command line of 32767 characters at most; characters are UTF-16 units, however many bytes
// their UTF-8 form takes. A launch that exceeds either is refused, never cut: a cut path could
// start another program.
inline constexpr size_t kMaxShellFile = 259;
inline constexpr size_t kMaxShellCommandLine = 32767;
bool FitsShellLaunch(std::string_view file, std::string_view parameters);

// The failure of an entry whose path or command line the shell does not take, to show with
// LaunchFailureMessage.
LaunchFailure TooLongLaunchFailure(const std::string& entryName, LanguageTable& texts);

}  // namespace zelk
