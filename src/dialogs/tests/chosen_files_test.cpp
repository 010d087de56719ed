#include "dialogs/chosen_files.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using Files = std::vector<std::string>;

std::string_view Block(const char* text, size_t size) { return std::string_view(text, size); }

TEST(ChosenFiles, OneFileOrAFolderWithNames) {
    const char one[] = "C:\\Tools\\a.exe\0\0garbage";
    EXPECT_EQ(SplitChosenFiles(Block(one, sizeof(one))), (Files{"C:\\Tools\\a.exe"}));
    const char several[] = "C:\\Tools\0a.exe\0b b.lnk\0c.bat\0\0";
    EXPECT_EQ(SplitChosenFiles(Block(several, sizeof(several))),
              (Files{"C:\\Tools\\a.exe", "C:\\Tools\\b b.lnk", "C:\\Tools\\c.bat"}));
    // A drive's root already ends with its separator.
    const char root[] = "C:\\\0a.exe\0b.exe\0\0";
    EXPECT_EQ(SplitChosenFiles(Block(root, sizeof(root))), (Files{"C:\\a.exe", "C:\\b.exe"}));
}

TEST(ChosenFiles, NothingOrACutBufferGivesOnlyWholeNames) {
    EXPECT_TRUE(SplitChosenFiles(std::string_view()).empty());
    const char empty[] = "\0\0";
    EXPECT_TRUE(SplitChosenFiles(Block(empty, sizeof(empty))).empty());
    // No zero after "b.e": the buffer was too small for the last name.
    const char cut[] = {'C', ':', '\\', 'T', '\0', 'a', '.', 'e', 'x', 'e', '\0', 'b', '.', 'e'};
    EXPECT_EQ(SplitChosenFiles(Block(cut, sizeof(cut))), (Files{"C:\\T\\a.exe"}));
}

}  // namespace
}  // namespace zelk
