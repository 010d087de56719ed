#include "dialogs/program_choice.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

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

ProgramChoice Sample() {
    return ProgramChoice({Program("Accessories", "Notepad"), Program("Accessories", "Paint"), Program("Games", "Mines"),
                          Program("", "Zed Pad"), Program("B\xDCRO", "Writer")});
}

TEST(ProgramChoice, TheFilterFindsNamesAndFoldersInAnyLetterCase) {
    ProgramChoice choice = Sample();
    EXPECT_EQ(choice.Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    choice.SetFilter("PAD");
    EXPECT_EQ(choice.Shown(), (std::vector<int>{0, 3}));
    choice.SetFilter("games");
    EXPECT_EQ(choice.Shown(), (std::vector<int>{2}));
    choice.SetFilter("b\xFCro");
    EXPECT_EQ(choice.Shown(), (std::vector<int>{4}));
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
    EXPECT_EQ(Names(choice.Checked()), (std::vector<std::string>{"Notepad", "Paint", "Mines"}));
    choice.SetFilter("");
    choice.SetFilter("paint");
    choice.CheckShown(false);
    choice.SetFilter("");
    EXPECT_EQ(Names(choice.Checked()), (std::vector<std::string>{"Notepad", "Mines"}));
    EXPECT_EQ(choice.CheckedCount(), 2);
    // Indices outside the list change nothing.
    choice.SetChecked(-1, true);
    choice.SetChecked(5, true);
    EXPECT_FALSE(choice.IsChecked(5));
    EXPECT_EQ(choice.CheckedCount(), 2);
}

}  // namespace
}  // namespace zelk
