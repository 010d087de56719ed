/*
 * Tests the platform-independent helpers behind double-clicking a package. They check the two file
 * type records built from a program path, how the -language and -theme switches are cut out of a
 * command line, and how a source path is reduced to the bare name it is installed under.
 */
#include "startup/desktop_integration.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

TEST(DesktopIntegration, FileTypesOpenWithTheRunningProgram) {
    struct Expected {
        const char* extension;
        const char* programId;
        const char* description;
        const char* packageSwitch;
    };
    const Expected expected[] = {{".zelklang", "Zelk.LanguageFile", "Zelk Language File", "-language"},
                                 {".zelktheme", "Zelk.ThemeFile", "Zelk Theme File", "-theme"}};
    auto types = ZelkFileTypes("C:\\Apps\\Zelk\\Zelk.exe");
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(expected[i].extension);
        EXPECT_EQ(types[i].extension, expected[i].extension);
        EXPECT_EQ(types[i].programId, expected[i].programId);
        EXPECT_EQ(types[i].description, expected[i].description);
        // The icon is the program's first icon, given as the program path followed by ",0".
        EXPECT_EQ(types[i].defaultIcon, "C:\\Apps\\Zelk\\Zelk.exe,0");
        EXPECT_EQ(types[i].openVerbName, "Open with Zelk");
        // The program is quoted, and so is the "%1" placeholder, so paths with blanks arrive
        // whole. For .zelktheme this gives "\"C:\\Apps\\Zelk\\Zelk.exe\" -theme \"%1\"".
        EXPECT_EQ(types[i].openCommand,
                  std::string("\"C:\\Apps\\Zelk\\Zelk.exe\" ") + expected[i].packageSwitch + " \"%1\"");
    }
}

TEST(DesktopIntegration, ScanTakesEverythingAfterTheBlankFollowingEachSwitch) {
    struct Case {
        const char* commandLine;
        std::optional<std::string> language;
        std::optional<std::string> theme;
    };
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
    // A switch's value is everything after the first blank that follows where the switch text was
    // found, quotes included. Only a blank counts, so a tab gives nothing. In "Zelk.exe -language
    // a.zelklang -theme b.zelktheme", the language value runs on through the theme switch.
    // "-theme" also matches inside "my-themes", and the value then starts after the next blank.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        PackageSwitches switches = ScanPackageSwitches(c.commandLine);
        EXPECT_EQ(switches.language, c.language);
        EXPECT_EQ(switches.theme, c.theme);
    }
}

TEST(DesktopIntegration, InstalledNameNeverLeavesTheDestinationFolder) {
    EXPECT_EQ(PackageFileName("C:\\in\\german.zelklang"), "german.zelklang");
    EXPECT_EQ(PackageFileName("german.zelklang"), "german.zelklang");
    EXPECT_EQ(PackageFileName("x/../../HookDLL.dll"), "HookDLL.dll");
    EXPECT_EQ(PackageFileName("C:\\in/sub\\..\\neon.zelktheme"), "neon.zelktheme");
    // A path ending in a separator leaves an empty name.
    EXPECT_EQ(PackageFileName("C:\\in\\"), "");
}

}  // namespace
}  // namespace zelk
