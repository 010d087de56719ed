// The two named objects through which a "-exit" start asks the running Zelk to end, named per user
// and open to the user's own account only, so no other account's program can end this user's Zelk;
// an object found under such a name that another account made is never used:
// - an event the running Zelk listens on (the instance guard's listener waits for it);
// - a mutex the running Zelk holds from its start until its end, so the asker can wait for the
//   end without polling (an ended process leaves it abandoned, which a wait sees as well).
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles_win.h"
#include "startup/exit_request.h"
#include "startup/user_identity_win.h"

namespace zelk {

std::string ExitEventName(const std::string& guid, const std::string& userSid);
std::string RunningMutexName(const std::string& guid, const std::string& userSid);

// The running Zelk's side: made by the first copy's instance guard on the user-interface thread,
// which holds the running mutex until the object goes.
class ExitRequestTarget {
public:
    ExitRequestTarget(const std::string& guid, UserIdentity& user);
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
