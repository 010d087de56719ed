/*
 * Runs SwapInFile over three cases, each in a fresh temporary folder: replacing an existing
 * target, a first save with no target, and a move call that fails as if the target were in use.
 * The target ends with the new content only when the swap reports success, and the old content
 * otherwise. The temporary file is gone in every case.
 */
#include "platform/file_swap_win.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Stands in for MoveFileExW and fails every call with ERROR_SHARING_VIOLATION, so the swap takes
// its failure path.
BOOL WINAPI TargetInUse(LPCWSTR, LPCWSTR, DWORD) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
}

std::string Content(const std::string& path) {
    std::string content;
    // "<missing>" makes an absent file compare unequal to any expected content.
    return ReadWholeFile(path, content) ? content : "<missing>";
}

TEST(FileSwapWin, TheNewFileTakesTheOldOnesPlaceOrNothingChanges) {
    struct Case {
        const char* name;
        MoveFileCall call;
        bool oldFile;
        bool swapped;
        const char* finalContent;
    };
    const Case cases[] = {
        {"over an old file", MoveFileExW, true, true, "new"},
        {"first save", MoveFileExW, false, true, "new"},
        {"target in use", TargetInUse, true, false, "old"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "Zelk_config.xml";
        const std::string temporary = folder / "zlk1.tmp";
        if (c.oldFile) {
            ASSERT_TRUE(WriteFileAtomically(path, "old"));
        }
        ASSERT_TRUE(WriteFileAtomically(temporary, "new"));
        EXPECT_EQ(SwapInFile(temporary, path, c.call), c.swapped) << c.name;
        EXPECT_EQ(Content(path), c.finalContent) << c.name;
        EXPECT_FALSE(FileExists(temporary)) << c.name;
    }
}

}  // namespace
}  // namespace zelk
