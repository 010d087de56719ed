#include "platform/file_swap_win.h"

#include "platform/paths.h"

namespace zelk {
namespace {

bool MoveInto(const std::string& replacement, const std::string& path) {
    return MoveFileExA(replacement.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

bool SwapInFile(const std::string& replacement, const std::string& path, ReplaceFileCall replaceFile) {
    if (FileExists(path)) {
        if (replaceFile(path.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        switch (GetLastError()) {
            case ERROR_FILE_NOT_FOUND: break;  // gone meanwhile: moved into place below
            case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
            case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
                // The old file has already left `path` (deleted, or renamed to a name the call does
                // not report); the new one is still under its temporary name. Finish the move, and
                // keep the temporary file if even that fails: it is the only copy now.
                return MoveInto(replacement, path);
            default:
                // Nothing was changed: the old file is in place.
                DeleteFileA(replacement.c_str());
                return false;
        }
    }
    if (MoveInto(replacement, path)) return true;
    DeleteFileA(replacement.c_str());
    return false;
}

}  // namespace zelk
