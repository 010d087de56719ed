#include "platform/file_swap_win.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Stand-ins with ReplaceFile's documented failures.
BOOL WINAPI LosesOldFile(LPCSTR replaced, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID) {
    // 1176: the old file is deleted, the new one was not renamed.
    DeleteFileA(replaced);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
}

BOOL WINAPI MovesOldFileAside(LPCSTR replaced, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID) {
    // 1177: the old file lives on under another name, the new one was not moved.
    MoveFileA(replaced, (std::string(replaced) + ".aside").c_str());
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
}

BOOL WINAPI TargetInUse(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
}

std::string Content(const std::string& path) {
    std::string content;
    return ReadWholeFile(path, content) ? content : "<missing>";
}

struct SwapCase {
    const char* name;
    ReplaceFileCall call;
    bool swapped;
    const char* finalContent;
    bool temporaryLeft;
};

TEST(FileSwapWin, NoFailureOfReplaceFileLosesBothVersions) {
    const SwapCase cases[] = {
        {"system call", ReplaceFileA, true, "new", false},
        {"old file deleted, new not renamed (1176)", LosesOldFile, true, "new", false},
        {"old file moved aside, new not moved (1177)", MovesOldFileAside, true, "new", false},
        {"target in use", TargetInUse, false, "old", false},
    };
    for (const SwapCase& c : cases) {
        TempFolder folder;
        const std::string path = folder / "Zelk_config.xml";
        const std::string temporary = folder / "zlk1.tmp";
        ASSERT_TRUE(WriteFileAtomically(path, "old"));
        ASSERT_TRUE(WriteFileAtomically(temporary, "new"));
        EXPECT_EQ(SwapInFile(temporary, path, c.call), c.swapped) << c.name;
        EXPECT_EQ(Content(path), c.finalContent) << c.name;
        EXPECT_EQ(FileExists(temporary), c.temporaryLeft) << c.name;
    }
}

BOOL WINAPI LosesOldFileAndBlocksTheName(LPCSTR replaced, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID) {
    DeleteFileA(replaced);
    CreateDirectoryA(replaced, nullptr);  // nothing can be moved to that name now
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
}

TEST(FileSwapWin, WhenTheMoveCannotBeFinishedTheNewFileIsKept) {
    TempFolder folder;
    const std::string path = folder / "Zelk_config.xml";
    const std::string temporary = folder / "zlk1.tmp";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_TRUE(WriteFileAtomically(temporary, "new"));
    EXPECT_FALSE(SwapInFile(temporary, path, LosesOldFileAndBlocksTheName));
    EXPECT_EQ(Content(temporary), "new");
    RemoveDirectoryA(path.c_str());
}

}  // namespace
}  // namespace zelk
