// "Start Zelk when I sign in": the value `Zelk` under the user's Run key, whose text is the
// quoted path of the Zelk.exe to start. The installer and the options window write the same value;
// each Zelk treats it as its own only when it names that Zelk's own program file, so a second copy
// (the portable zip beside an installed Zelk) never turns off the other's start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValueName = "Zelk";

// The Run value's text for `exePath`: the path in double quotes, so the system does not split a
// path with blanks into a program and arguments. Nothing for an empty path or one holding a quote,
// which no Windows path can.
std::optional<std::string> RunCommandFor(std::string_view exePath);

// Whether a Run value's text starts the program at `exePath`: its quoted first word, or unquoted
// the whole text or its part before the first blank, equals the path ignoring ASCII letter case.
bool RunCommandStarts(std::string_view command, std::string_view exePath);

// Where the value is kept; the registry on Windows, a map in tests.
class RunValueStore {
public:
    virtual ~RunValueStore() = default;
    virtual std::optional<std::string> Read() const = 0;
    virtual bool Write(const std::string& command) = 0;
    // True when the value is gone afterwards, also when it was not there.
    virtual bool Remove() = 0;
};

class Autostart {
public:
    Autostart(RunValueStore& store, std::string exePath) : store_(store), exePath_(std::move(exePath)) {}

    // The value is there and starts this Zelk.
    bool IsOn() const;
    // On: the value names this Zelk afterwards, whatever it named before. Off: this Zelk's value
    // is removed; another program's is left as it is. False when the store refused.
    bool Set(bool on);

private:
    RunValueStore& store_;
    std::string exePath_;
};

}  // namespace zelk
