/*
 * Tests the program picker's filter and check marks. ProgramChoice is given the programs once.
 * SetFilter narrows which indices Shown returns. Marks set through SetChecked or CheckShown stay
 * with their program whatever filter is active, and Checked returns the checked programs in list
 * order.
 */
#include "dialogs/program_choice.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// The target comes from the name, so "Notepad" gets "C:\Notepad.exe".
StartMenuProgram Program(const std::string& folder, const std::string& name) {
    StartMenuProgram program;
    program.folder = folder;
    program.name = name;
    program.target = "C:\\" + name + ".exe";
    return program;
}

std::vector<std::string> Names(const std::vector<StartMenuProgram>& programs) {
    std::vector<std::string> names;
    for (const StartMenuProgram& p : programs) names.push_back(p.name);
    return names;
}

// Indices 0 to 4 are Notepad, Paint, Mines, Zed Pad (no folder) and Writer; the expected index
// lists below refer to this order.
ProgramChoice Sample() {
    return ProgramChoice({Program("Accessories", "Notepad"), Program("Accessories", "Paint"), Program("Games", "Mines"),
                          Program("", "Zed Pad"), Program("B\xC3\x9CRO", "Writer")});
}

TEST(ProgramChoice, TheFilterFindsNamesAndFoldersInAnyLetterCase) {
    ProgramChoice choice = Sample();
    EXPECT_EQ(choice.Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    choice.SetFilter("PAD");
    // "PAD" matches the names Notepad and Zed Pad; no folder contains it.
    EXPECT_EQ(choice.Shown(), (std::vector<int>{0, 3}));
    choice.SetFilter("games");
    EXPECT_EQ(choice.Shown(), (std::vector<int>{2}));
    choice.SetFilter("b\xC3\xBCro");
    EXPECT_EQ(choice.Shown(), (std::vector<int>{4}));
    // Without accents, in every script.
    choice.SetFilter("BURO");
    EXPECT_EQ(choice.Shown(), (std::vector<int>{4}));
    ProgramChoice scripts({Program("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "\xCE\xA3\xCE\xBA\xCE\xAC\xCE\xBA\xCE\xB9"),  // Игры, Σκάκι
                           Program("Games", "Chess")});
    scripts.SetFilter("\xD0\xB8\xD0\x93\xD0\xA0");  // иГР
    EXPECT_EQ(scripts.Shown(), (std::vector<int>{0}));
    scripts.SetFilter("\xCE\xA3\xCE\x9A\xCE\x91\xCE\x9A");  // ΣΚΑΚ
    EXPECT_EQ(scripts.Shown(), (std::vector<int>{0}));
    // Name and folder are searched apart.
    choice.SetFilter("sMines");
    EXPECT_TRUE(choice.Shown().empty());
}

TEST(ProgramChoice, SelectAllAndNoneActOnWhatIsShownAndMarksOutliveTheFilter) {
    ProgramChoice choice = Sample();
    EXPECT_TRUE(choice.Checked().empty());
    choice.SetChecked(2, true);
    choice.SetFilter("accessories");
    choice.CheckShown(true);
    // Mines was checked first but is listed last, because Checked follows list order, not the
    // order of checking.
    EXPECT_EQ(Names(choice.Checked()), (std::vector<std::string>{"Notepad", "Paint", "Mines"}));
    choice.SetFilter("");
    choice.SetFilter("paint");
    // Only Paint is shown here, so only Paint loses its mark; Notepad keeps the mark it got
    // through the earlier filter.
    choice.CheckShown(false);
    choice.SetFilter("");
    EXPECT_EQ(Names(choice.Checked()), (std::vector<std::string>{"Notepad", "Mines"}));
    EXPECT_EQ(choice.CheckedCount(), 2);
    // Indices outside the list change nothing.
    choice.SetChecked(-1, true);
    // Index 5 is one past the last of the five programs.
    choice.SetChecked(5, true);
    EXPECT_FALSE(choice.IsChecked(5));
    EXPECT_EQ(choice.CheckedCount(), 2);
}

}  // namespace
}  // namespace zelk
