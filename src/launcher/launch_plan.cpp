/*
 * Decides from the request's fields alone what a launch comes to. The checks run in a fixed order:
 * an index out of range gives None, a path starting with '#' gives a special link, a running copy
 * with switching on gives a switch or a choice, and anything else gives a new start.
 */
#include "launcher/launch_plan.h"

namespace zelk {

LaunchPlan PlanLaunch(const LaunchRequest& request) {
    LaunchPlan plan;
    if (request.index < 0 || request.index >= request.entryCount) return plan;
    if (!request.path.empty() && request.path[0] == '#') {
        plan.action = LaunchAction::SpecialLink;
        plan.specialKey = request.path.substr(1);
        return plan;
    }
    // A runningCount of -1 (nothing found) or 0 falls through to a new start, as does any count
    // while switching is off.
    if (request.switchToExisting && request.runningCount > 0) {
        plan.action = request.runningCount == 1 ? LaunchAction::SwitchToRunning : LaunchAction::ChooseRunning;
        return plan;
    }
    plan.action = LaunchAction::StartNew;
    plan.parameters = request.cmdline;
    // One blank between them even when the command line is empty.
    if (request.extraParameters) plan.parameters += " " + *request.extraParameters;
    return plan;
}

std::string FileToOpen(const std::string& path, const std::optional<std::string>& longPath) {
    return longPath ? *longPath : path;
}

int DropButtonMessage(const std::string& setting) { return setting == "right" ? kRightButtonUp : kLeftButtonUp; }

}  // namespace zelk
