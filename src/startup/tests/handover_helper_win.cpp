// A later start for the instance guard's tests:
//   zelk_handover_helper <guid> [padding...]   exits with the result of InstanceGuard::Start, so 0
//                                             means the command line was handed over;
//   zelk_handover_helper -exit <guid> <ms>     asks the copy of that guid to end, as Zelk.exe
//                                             -exit does, and exits with the same code.
#include <cstdlib>
#include <cstring>

#include "startup/exit_request_win.h"
#include "startup/instance_guard_win.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (std::strcmp(argv[1], "-exit") == 0) {
        if (argc < 4) return 3;
        const zelk::ExitRequestArgs args{argv[2], static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10))};
        return zelk::ExitCodeOf(zelk::RequestRunningZelkExit(args));
    }
    zelk::InstanceGuard guard;
    return guard.Start(argv[1]);
}
