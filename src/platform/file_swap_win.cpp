#include "platform/file_swap_win.h"

namespace zelk {

bool SwapInFile(const std::string& replacement, const std::string& path, MoveFileCall moveFile) {
    if (moveFile(replacement.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileA(replacement.c_str());
    return false;
}

}  // namespace zelk
