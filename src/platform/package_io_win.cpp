#include "platform/package_io.h"

// After ioapi.h, which it builds on without including it.
#include <minizip/iowin32.h>

namespace zelk {

void FillPackageFileFunctions(zlib_filefunc64_def& functions) { fill_win32_filefunc64A(&functions); }

}  // namespace zelk
