// Paths in other scripts are measured in characters: a Japanese path of 200 characters is 600
// bytes in UTF-8 and still fits every call that takes MAX_PATH characters.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/wide_text_win.h"
#include "platform/paths.h"
#include "platform/system_paths_win.h"
#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

std::string Repeated(const std::string& text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

TEST(SystemPaths, APathInAnotherScriptFitsByItsCharactersNotItsBytes) {
    TempFolder folder;
    // 80 + 80 characters of three bytes each, beside an emoji of four bytes and two units.
    const std::string name = Repeated("\xE6\x97\xA5", 80);
    const std::string inner = folder / name;
    const std::string file = inner + "\\" + Repeated("\xD0\x96", 80) + "\xF0\x9F\x93\x84.txt";
    ASSERT_GT(file.size(), static_cast<size_t>(MAX_PATH) + 150);
    ASSERT_LT(Widen(file).size(), static_cast<size_t>(MAX_PATH) - 1);
    EXPECT_TRUE(FitsPathBuffer(file));

    ASSERT_EQ(PrepareFolder(inner), FolderState::Ready);
    ASSERT_TRUE(WriteFileAtomically(file, "\xCE\xA9"));
    EXPECT_TRUE(FileExists(file));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content, "\xCE\xA9");
    std::vector<FoundFile> found;
    FindFiles(inner, "*.txt", found, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fullPath, file);

    // Answers that name it come back whole, however many bytes they take.
    EXPECT_EQ(LongPath(Widen(file)), Widen(file));
    EXPECT_EQ(FullPath(Widen(file)), Widen(file));
    SetEnvironmentVariableW(L"ZELK_SCRIPT_FOLDER", Widen(inner).c_str());
    EXPECT_EQ(ExpandedPath(L"%ZELK_SCRIPT_FOLDER%\\x"), Widen(inner + "\\x"));
    SetEnvironmentVariableW(L"ZELK_SCRIPT_FOLDER", nullptr);
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(FileExists(file));
}

TEST(SystemPaths, APathLongerThanItsBufferIsRefusedNotCut) {
    const std::string tooLong = "C:\\" + Repeated("\xE6\x97\xA5", 257);
    EXPECT_FALSE(FitsPathBuffer(tooLong));
    EXPECT_TRUE(FitsPathBuffer("C:\\" + Repeated("\xE6\x97\xA5", 256)));
    std::string content = "kept";
    EXPECT_FALSE(ReadWholeFile(tooLong, content));
    EXPECT_FALSE(WriteFileAtomically(tooLong, "x"));
}

}  // namespace
}  // namespace zelk
