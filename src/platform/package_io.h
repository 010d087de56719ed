// The file functions the ZIP reader opens packages (and writes extracted entries) with.
#pragma once

#include <minizip/ioapi.h>

namespace zelk {

// Win32 files through the ANSI API on Windows; C streams natively, where backslashes in Zelk's
// paths separate folders.
void FillPackageFileFunctions(zlib_filefunc64_def& functions);

}  // namespace zelk
