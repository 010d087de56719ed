// What the user is told when the shell could not start an entry: which entry, the system's own
// reason, and the offer to open the entry's properties to mend its path.
#pragma once

#include <string>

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

}  // namespace zelk
