#include "startup/exit_request.h"

#include <cctype>

namespace zelk {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

bool IsExitRequest(std::string_view commandLine) {
    std::size_t at = 0;
    // The program's path ends at its closing quote, or unquoted at the first blank, as the system
    // splits it.
    if (!commandLine.empty() && commandLine[0] == '"') {
        const std::size_t closing = commandLine.find('"', 1);
        if (closing == std::string_view::npos) return false;
        at = closing + 1;
    } else {
        while (at < commandLine.size() && !IsBlank(commandLine[at])) ++at;
    }
    // The argument must stand apart from the program: '"Zelk.exe"-exit' is one word to the system.
    if (at < commandLine.size() && !IsBlank(commandLine[at])) return false;
    std::string_view rest = commandLine.substr(at);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    return EqualsIgnoringCase(rest, "-exit") || EqualsIgnoringCase(rest, "/exit");
}

int ExitCodeOf(ExitRequestOutcome outcome) {
    switch (outcome) {
        case ExitRequestOutcome::NoneRunning:
        case ExitRequestOutcome::Ended: return 0;
        case ExitRequestOutcome::StillRunning: return 1;
        case ExitRequestOutcome::NotAsked: return 2;
    }
    return 2;
}

}  // namespace zelk
