// What a launch of an entry comes down to, decided before anything is started: a special link, a
// switch to a running copy (or a choice among several), or a new copy with its parameter text.
// Also which mouse button drops files to launch or to import them.
#pragma once

#include <optional>
#include <string>

namespace zelk {

enum class LaunchAction {
    None,             // no such entry
    SpecialLink,      // the path names a special link: `specialKey`
    SwitchToRunning,  // exactly one copy runs
    ChooseRunning,    // several copies run: the user picks one
    StartNew,         // the shell opens the path with `parameters`
};

struct LaunchPlan {
    LaunchAction action = LaunchAction::None;
    std::string specialKey;
    std::string parameters;
};

struct LaunchRequest {
    int index = -1;
    int entryCount = 0;
    std::string path;
    std::string cmdline;
    bool switchToExisting = false;
    // Running copies of the path; -1 when the path names nothing that exists.
    int runningCount = -1;
    std::optional<std::string> extraParameters;
};

LaunchPlan PlanLaunch(const LaunchRequest& request);

// One launch per call-up: a double click, or a click or Enter while the launcher fades out after
// a launch, is the same intent again, and the running programs do not show the first start yet.
// Once a launch has sent the launcher away, further launches wait until it is shown again.
class LaunchGate {
public:
    bool Open() const { return !launched_; }
    void Launched() { launched_ = true; }
    void Shown() { launched_ = false; }

private:
    bool launched_ = false;
};

// What the shell is asked to open: the long form of the path, or the path as stored when it has
// none (a program found through the search path, an address), which the shell may still know.
std::string FileToOpen(const std::string& path, const std::optional<std::string>& longPath);

inline constexpr int kLeftButtonUp = 514;
inline constexpr int kRightButtonUp = 517;

// The button-up message of a drop-button setting: "right" (exactly) is the right button, anything
// else the left.
int DropButtonMessage(const std::string& setting);

}  // namespace zelk
