// A later start for the instance guard's tests: zelk_handover_helper <guid> [padding...]
// Exits with the result of InstanceGuard::Start, so 0 means the command line was handed over.
#include "startup/instance_guard_win.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    zelk::InstanceGuard guard;
    return guard.Start(argv[1]);
}
