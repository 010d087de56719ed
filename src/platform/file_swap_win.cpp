/*
 * Swaps a new file into place with one replacing, write-through rename. When the rename fails, the
 * new file is deleted.
 */
#include "platform/file_swap_win.h"

#include "framework/wide_text_win.h"

namespace zelk {

bool SwapInFile(const std::string& replacement, const std::string& path, MoveFileCall moveFile) {
    const std::wstring wideReplacement = Widen(replacement);
    if (moveFile(wideReplacement.c_str(), Widen(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(wideReplacement.c_str());
    return false;
}

}  // namespace zelk
