#include "startup/exit_request_win.h"

namespace zelk {

std::string ExitEventName(const std::string& guid, const std::string& userSid) {
    return guid + "-" + userSid + "-Exit";
}
std::string RunningMutexName(const std::string& guid, const std::string& userSid) {
    return guid + "-" + userSid + "-Running";
}

ExitRequestTarget::ExitRequestTarget(const std::string& guid, UserIdentity& user) {
    // Without the user's own access list the objects would take the default one: rather no
    // request at all than one that other accounts could make.
    if (!user.IsValid()) return;
    event_.Reset(CreateEventA(user.OnlyThisUser(), FALSE, FALSE, ExitEventName(guid, user.SidText()).c_str()));
    if (event_ && GetLastError() == ERROR_ALREADY_EXISTS && !user.Owns(event_.Get())) event_.Reset();
    running_.Reset(CreateMutexA(user.OnlyThisUser(), TRUE, RunningMutexName(guid, user.SidText()).c_str()));
    if (!running_) return;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Someone else's mutex under this user's name would let them decide when Zelk counts as
        // ended: then no one may ask.
        if (!user.Owns(running_.Get())) {
            running_.Reset();
            event_.Reset();
            return;
        }
        // A mutex left by a Zelk that has just ended is opened, not made: take it over.
        const DWORD result = WaitForSingleObject(running_.Get(), 0);
        owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    } else {
        owned_ = true;
    }
}

ExitRequestTarget::~ExitRequestTarget() {
    if (owned_) ReleaseMutex(running_.Get());
}

ExitRequestOutcome RequestRunningZelkExit(const ExitRequestArgs& args) {
    const UserIdentity user = UserIdentity::OfThisProcess();
    if (!user.IsValid()) return ExitRequestOutcome::NotAsked;
    ScopedHandle running(
        OpenMutexA(SYNCHRONIZE | READ_CONTROL, FALSE, RunningMutexName(args.guid, user.SidText()).c_str()));
    ScopedHandle event(
        OpenEventA(EVENT_MODIFY_STATE | READ_CONTROL, FALSE, ExitEventName(args.guid, user.SidText()).c_str()));
    // Objects another account made under these names say nothing about this user's Zelk: neither
    // signal them nor take their state for its end.
    if ((running && !user.Owns(running.Get())) || (event && !user.Owns(event.Get())))
        return ExitRequestOutcome::NotAsked;
    if (!running && !event) return ExitRequestOutcome::NoneRunning;
    if (!running) return ExitRequestOutcome::NotAsked;
    // The mutex is free when no Zelk holds it: one ended since it was opened, or none runs.
    const DWORD before = WaitForSingleObject(running.Get(), 0);
    if (before == WAIT_OBJECT_0 || before == WAIT_ABANDONED) {
        ReleaseMutex(running.Get());
        return ExitRequestOutcome::NoneRunning;
    }
    if (!event || !SetEvent(event.Get())) return ExitRequestOutcome::NotAsked;
    const DWORD result = WaitForSingleObject(running.Get(), args.waitMs);
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
        ReleaseMutex(running.Get());
        return ExitRequestOutcome::Ended;
    }
    return ExitRequestOutcome::StillRunning;
}

}  // namespace zelk
