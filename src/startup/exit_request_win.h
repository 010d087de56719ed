// The two named objects through which a "-exit" start asks the running Zelk to end, both open to
// the user's own account only, so no other account's program can end this user's Zelk:
// - an event the running Zelk listens on (the instance guard's listener waits for it);
// - a mutex the running Zelk holds from its start until its end, so the asker can wait for the
//   end without polling (an ended process leaves it abandoned, which a wait sees as well).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "startup/exit_request.h"

namespace zelk {

std::string ExitEventName(const std::string& guid);
std::string RunningMutexName(const std::string& guid);

// A security descriptor whose access list allows everything to the process's own user and
// nothing to anyone else. Invalid when the process token cannot be read.
class UserOnlySecurity {
public:
    UserOnlySecurity();
    UserOnlySecurity(const UserOnlySecurity&) = delete;
    UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;
    bool IsValid() const { return valid_; }
    SECURITY_ATTRIBUTES* Attributes() { return valid_ ? &attributes_ : nullptr; }

private:
    std::vector<BYTE> user_;  // TOKEN_USER with its SID
    std::vector<BYTE> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool valid_ = false;
};

// The running Zelk's side: made by the first copy's instance guard on the user-interface thread,
// which holds the running mutex until the object goes.
class ExitRequestTarget {
public:
    explicit ExitRequestTarget(const std::string& guid);
    ~ExitRequestTarget();
    ExitRequestTarget(const ExitRequestTarget&) = delete;
    ExitRequestTarget& operator=(const ExitRequestTarget&) = delete;

    // Signalled (auto-reset) once for every request; null when it could not be made.
    HANDLE Event() const { return event_.Get(); }

private:
    ScopedHandle event_;
    ScopedHandle running_;
    bool owned_ = false;
};

struct ExitRequestArgs {
    std::string guid;
    DWORD waitMs = 20000;  // how long the running Zelk is given to save and end
};

// The asking side: signals the event and waits for the running mutex.
ExitRequestOutcome RequestRunningZelkExit(const ExitRequestArgs& args);

}  // namespace zelk
