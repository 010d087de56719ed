/*
 * Builds and recognises the Run value's command text, and lets Autostart read, write or remove it
 * through a RunValueStore. Set(true) writes the quoted path from RunCommandFor. IsOn and
 * Set(false) test the stored text with RunCommandStarts, so a value naming another program is left
 * as it is.
 */
#include "platform/autostart.h"

namespace zelk {
namespace {

// Only A-Z are folded; every other byte, including UTF-8 sequences, must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> RunCommandFor(std::string_view exePath) {
    if (exePath.empty() || exePath.find('"') != std::string_view::npos) return std::nullopt;
    std::string command;
    command.reserve(exePath.size() + 2);
    command += '"';
    command.append(exePath);
    command += '"';
    return command;
}

bool RunCommandStarts(std::string_view command, std::string_view exePath) {
    if (exePath.empty()) return false;
    command = TrimBlanks(command);
    if (!command.empty() && command.front() == '"') {
        // A quote without a closing one matches nothing. For `"C:\Z\Zelk.exe" -x`, only
        // `C:\Z\Zelk.exe` is compared.
        const std::size_t closing = command.find('"', 1);
        if (closing == std::string_view::npos) return false;
        return EqualsIgnoringAsciiCase(command.substr(1, closing - 1), exePath);
    }
    // Unquoted, the system tries the whole text before its first word.
    if (EqualsIgnoringAsciiCase(command, exePath)) return true;
    const std::size_t blank = command.find_first_of(" \t");
    return blank != std::string_view::npos && EqualsIgnoringAsciiCase(command.substr(0, blank), exePath);
}

bool Autostart::IsOn() const {
    const std::optional<std::string> value = store_.Read();
    return value && RunCommandStarts(*value, exePath_);
}

bool Autostart::Set(bool on) {
    if (on) {
        const std::optional<std::string> command = RunCommandFor(exePath_);
        return command && store_.Write(*command);
    }
    // Checked first, so another program's value is never removed; an absent value counts as
    // success.
    if (!IsOn()) return true;
    return store_.Remove();
}

}  // namespace zelk
