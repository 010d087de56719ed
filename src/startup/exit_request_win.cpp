#include "startup/exit_request_win.h"

namespace zelk {

std::string ExitEventName(const std::string& guid) { return guid + "-Exit"; }
std::string RunningMutexName(const std::string& guid) { return guid + "-Running"; }

UserOnlySecurity::UserOnlySecurity() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return;
    ScopedHandle token(raw);
    DWORD size = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return;
    user_.resize(size);
    if (!GetTokenInformation(token.Get(), TokenUser, user_.data(), size, &size)) return;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
    if (!IsValidSid(sid)) return;
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
    acl_.resize(aclSize);
    auto* acl = reinterpret_cast<ACL*>(acl_.data());
    if (!InitializeAcl(acl, aclSize, ACL_REVISION)) return;
    if (!AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, sid)) return;
    if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION)) return;
    if (!SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE)) return;
    attributes_.nLength = sizeof(attributes_);
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
    valid_ = true;
}

ExitRequestTarget::ExitRequestTarget(const std::string& guid) {
    UserOnlySecurity security;
    // Without the user's own access list the objects would take the default one: rather no
    // request at all than one that other accounts could make.
    if (!security.IsValid()) return;
    event_.Reset(CreateEventA(security.Attributes(), FALSE, FALSE, ExitEventName(guid).c_str()));
    running_.Reset(CreateMutexA(security.Attributes(), TRUE, RunningMutexName(guid).c_str()));
    // A mutex left by a Zelk that has just ended is opened, not made: take it over.
    if (running_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        const DWORD result = WaitForSingleObject(running_.Get(), 0);
        owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    } else {
        owned_ = running_.IsValid();
    }
}

ExitRequestTarget::~ExitRequestTarget() {
    if (owned_) ReleaseMutex(running_.Get());
}

ExitRequestOutcome RequestRunningZelkExit(const ExitRequestArgs& args) {
    ScopedHandle running(OpenMutexA(SYNCHRONIZE, FALSE, RunningMutexName(args.guid).c_str()));
    ScopedHandle event(OpenEventA(EVENT_MODIFY_STATE, FALSE, ExitEventName(args.guid).c_str()));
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
