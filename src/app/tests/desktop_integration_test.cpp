/*
 * Checks three parts of the shell integration against fixed inputs: the two file-type
 * registrations built from a program path, the scan of a later start's command line for -language
 * and -theme, and the name a handed-over package is installed under. Each test calls one free
 * function and compares its results.
 */
#include "app/desktop_integration.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

// The language type comes first and the theme type second. Both take icon 0 of the program and
// quote the program path and the "%1" placeholder, so paths with blanks stay whole.
TEST(DesktopIntegration, FileTypesOpenWithTheRunningProgram) {
    auto types = ZelkFileTypes("C:\\Apps\\Zelk\\Zelk.exe");
    const FileTypeRegistration& language = types[0];
    EXPECT_EQ(language.extension, ".zelklang");
    EXPECT_EQ(language.programId, "Zelk.LanguageFile");
    EXPECT_EQ(language.description, "Zelk Language File");
    EXPECT_EQ(language.defaultIcon, "C:\\Apps\\Zelk\\Zelk.exe,0");
    EXPECT_EQ(language.openVerbName, "Open with Zelk");
    EXPECT_EQ(language.openCommand, "\"C:\\Apps\\Zelk\\Zelk.exe\" -language \"%1\"");

    const FileTypeRegistration& theme = types[1];
    EXPECT_EQ(theme.extension, ".zelktheme");
    EXPECT_EQ(theme.programId, "Zelk.ThemeFile");
    EXPECT_EQ(theme.description, "Zelk Theme File");
    EXPECT_EQ(theme.defaultIcon, "C:\\Apps\\Zelk\\Zelk.exe,0");
    EXPECT_EQ(theme.openVerbName, "Open with Zelk");
    EXPECT_EQ(theme.openCommand, "\"C:\\Apps\\Zelk\\Zelk.exe\" -theme \"%1\"");
}

TEST(DesktopIntegration, ScanTakesEverythingAfterTheBlankFollowingEachSwitch) {
    struct Case {
        const char* commandLine;
        std::optional<std::string> language;
        std::optional<std::string> theme;
    };
    // In the tab case, the tab after "-language" does not count as the blank, so nothing is taken.
    // In the "my-themes" case, "-theme" is found inside the folder name, and the first blank after
    // it yields "other".
    const Case cases[] = {
        {"\"C:\\Zelk\\Zelk.exe\" -language \"C:\\in\\german.zelklang\"", "\"C:\\in\\german.zelklang\"", std::nullopt},
        {"\"C:\\Zelk\\Zelk.exe\" -theme \"C:\\my files\\neon.zelktheme\"", std::nullopt,
         "\"C:\\my files\\neon.zelktheme\""},
        // Both switches: each takes the whole rest of the line from its blank on.
        {"Zelk.exe -language a.zelklang -theme b.zelktheme", "a.zelklang -theme b.zelktheme", "b.zelktheme"},
        // No blank after the switch: nothing for it.
        {"Zelk.exe -theme", std::nullopt, std::nullopt},
        {"Zelk.exe -language\t\"x\"", std::nullopt, std::nullopt},
        // Case matters.
        {"Zelk.exe -Theme x.zelktheme -LANGUAGE y", std::nullopt, std::nullopt},
        // The words are found inside the program's own path as well.
        {"C:\\my-themes\\Zelk.exe other", std::nullopt, "other"},
        {"\"C:\\Zelk\\Zelk.exe\"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the failing command line in the test output.
        SCOPED_TRACE(c.commandLine);
        PackageSwitches switches = ScanPackageSwitches(c.commandLine);
        EXPECT_EQ(switches.language, c.language);
        EXPECT_EQ(switches.theme, c.theme);
    }
}

// Either separator counts, and the last one of either kind wins. A source that ends in a separator
// gives an empty name.
TEST(DesktopIntegration, InstalledNameNeverLeavesTheDestinationFolder) {
    EXPECT_EQ(PackageFileName("C:\\in\\german.zelklang"), "german.zelklang");
    EXPECT_EQ(PackageFileName("german.zelklang"), "german.zelklang");
    EXPECT_EQ(PackageFileName("x/../../HookDLL.dll"), "HookDLL.dll");
    EXPECT_EQ(PackageFileName("C:\\in/sub\\..\\neon.zelktheme"), "neon.zelktheme");
    EXPECT_EQ(PackageFileName("C:\\in\\"), "");
}

}  // namespace
}  // namespace zelk
