/*
 * Tests PackageInstaller against a temporary program folder that holds an english language file
 * and a titan theme, with settings bound to an in-memory profile and a language table read from
 * that folder. Each test writes packages into a downloads folder and scripts the messenger's
 * answers in the order they will be asked. It then calls InstallTheme, InstallLanguage or
 * HandleCommandLine and checks the copied files, the recorded message boxes, the settings and the
 * texts. Settings must be loaded before the language table is bound to them, since the table is
 * bound to the settings object.
 */
#include "startup/package_installer.h"

#include <gtest/gtest.h>

#include "platform/language_table.h"
#include "platform/profile_store.h"
#include "platform/settings.h"
#include "platform/tests/temp_folder.h"
#include "catalog/app_list.h"
#include "framework/tests/recording_messenger.h"

namespace zelk {
namespace {

// A program folder with its languages and themes, a downloads folder the packages come from, and
// the stores a language switch touches.
class PackageInstallerTest : public ::testing::Test {
protected:
    PackageInstallerTest() {
        // Every message the tests compare with comes from this file; for example THEME_USE with
        // "neon" put in for %s gives "Theme neon installed".
        program.Write("languages\\english.zelklang",
                      "ERROR_THEMEFILEEXISTS: Replace the theme?\n"
                      "ERROR_ERRORWRITINGTHEMEFILE: Cannot write the theme\n"
                      "ERROR_LANGUAGEFILEEXISTS: Replace the language?\n"
                      "ERROR_ERRORWRITINGLANGUAGEFILE: Cannot write the language\n"
                      "THEME_USE: Theme %s installed\n"
                      "LANGUAGE_USE: Use %s now?\n");
        program.Write("themes\\titan.zelktheme", "titan");
        // The last argument is a callback that returns true for any string it is given.
        settings.Bind({&profile, &apps, program / "Zelk_config.xml", [](const std::string&) { return true; }});
        settings.Load();
        // The last argument makes the test fail outright if the language table tries to end the
        // program.
        texts.Bind({&settings, &messenger, program.Path(), [] { FAIL() << "the language table ended the program"; }});
        texts.Load();
    }

    // The message boxes shown so far, as "caption|text", and forgets them.
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> seen;
        // An empty caption shows as a leading '|', as in "|Theme neon installed".
        for (const MessageRequest& request : messenger.shown) seen.push_back(request.caption + "|" + request.text);
        // Clearing means each check sees only the boxes shown since the previous call.
        messenger.shown.clear();
        return seen;
    }

    testing::TempFolder program;
    testing::TempFolder downloads;
    MemoryProfileStore profile;
    AppList apps;
    Settings settings;
    RecordingMessenger messenger;
    LanguageTable texts;
    // Built during member initialisation, before the constructor body binds and loads settings and
    // texts; it is given only their addresses.
    PackageInstaller installer{{&settings, &texts, &messenger, program.Path()}};
    // Its address is compared with the owner recorded on each message box.
    int owner = 0;  // stands for the launcher window
};

TEST_F(PackageInstallerTest, ThemeIsCopiedAndAnExistingOneReplacedOnlyAfterYes) {
    downloads.Write("neon.zelktheme", "first");
    // The path is passed in double quotes, as a command line would carry it.
    const std::string quoted = "\"" + (downloads / "neon.zelktheme") + "\"";

    EXPECT_TRUE(installer.InstallTheme(quoted, &owner));
    EXPECT_EQ(program.Read("themes\\neon.zelktheme"), "first");
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(messenger.shown[0].owner, &owner);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"|Theme neon installed"});

    downloads.Write("neon.zelktheme", "second");
    // The one scripted answer goes to the replace question.
    messenger.answers = {MessageAnswer::No};
    EXPECT_TRUE(installer.InstallTheme(quoted, &owner));
    // After No the file keeps its first content, yet InstallTheme still returns true and still
    // reports the theme as installed.
    EXPECT_EQ(program.Read("themes\\neon.zelktheme"), "first");
    ASSERT_EQ(messenger.shown.size(), 2u);
    // The replace question comes first, with a Question icon, Yes/No buttons and the caption
    // "Error".
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error|Replace the theme?", "|Theme neon installed"}));

    messenger.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(installer.InstallTheme(quoted, &owner));
    EXPECT_EQ(program.Read("themes\\neon.zelktheme"), "second");
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error|Replace the theme?", "|Theme neon installed"}));
    // The current theme is not changed by installing one.
    EXPECT_EQ(settings.GetString("theme"), "titan");
}

// With no answers scripted, each install first asks the replace question, then reports the write
// error and returns false.
TEST_F(PackageInstallerTest, UnwritableDestinationAsksThenReportsTheWriteError) {
    testing::TempFolder bare;  // a program folder without languages\ or themes\ folders
    PackageInstaller elsewhere({&settings, &texts, &messenger, bare.Path()});
    downloads.Write("neon.zelktheme", "theme");
    downloads.Write("pirate.zelklang", "X: y\n");

    // A null owner is accepted.
    EXPECT_FALSE(elsewhere.InstallTheme(downloads / "neon.zelktheme", nullptr));
    EXPECT_FALSE(elsewhere.InstallLanguage(downloads / "pirate.zelklang", nullptr));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error|Replace the theme?", "Error|Cannot write the theme",
                                                         "Error|Replace the language?",
                                                         "Error|Cannot write the language"}));
    // A failed language install leaves the language setting unchanged.
    EXPECT_EQ(settings.GetString("language"), "english");
}

TEST_F(PackageInstallerTest, LanguageIsUsedAndStoredOnlyAfterYes) {
    downloads.Write("pirate.zelklang", "THEME_USE: Arr, %s be stowed\n");
    messenger.answers = {MessageAnswer::No};
    // No to "Use pirate now?" still copies the file and returns true, but leaves the setting and
    // the texts as they were.
    EXPECT_TRUE(installer.InstallLanguage(downloads / "pirate.zelklang", &owner));
    EXPECT_EQ(program.Read("languages\\pirate.zelklang"), "THEME_USE: Arr, %s be stowed\n");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"|Use pirate now?"});
    EXPECT_EQ(settings.GetString("language"), "english");
    EXPECT_EQ(texts.Text("THEME_USE"), "Theme %s installed");

    // Offered again (the file is there: replace it), and taken this time.
    messenger.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // The first Yes answers the replace question and the second takes the language.
    EXPECT_TRUE(installer.InstallLanguage(downloads / "pirate.zelklang", &owner));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Error|Replace the language?", "|Use pirate now?"}));
    EXPECT_EQ(settings.GetString("language"), "pirate");
    // Taking the language also writes it to the profile store under kProfileSection.
    EXPECT_EQ((profile.values[{kProfileSection, "language"}]), "pirate");
    EXPECT_EQ(texts.Text("THEME_USE"), "Arr, %s be stowed");
    // Texts the new language lacks keep the previous language's wording.
    EXPECT_EQ(texts.Text("LANGUAGE_USE"), "Use %s now?");
}

// The first token is the program's own quoted path. The one No answer is used by the language
// question, and the theme gets no question because no theme of that name exists yet.
TEST_F(PackageInstallerTest, CommandLineInstallsTheLanguageThenTheTheme) {
    downloads.Write("pirate.zelklang", "X: y\n");
    downloads.Write("neon.zelktheme", "theme");
    messenger.answers = {MessageAnswer::No};
    installer.HandleCommandLine("\"C:\\Zelk\\Zelk.exe\" -language \"" + (downloads / "pirate.zelklang") +
                                    "\" -theme \"" + (downloads / "neon.zelktheme") + "\"",
                                &owner);
    EXPECT_TRUE(program.Exists("languages\\pirate.zelklang"));
    EXPECT_TRUE(program.Exists("themes\\neon.zelktheme"));
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"|Use pirate now?", "|Theme neon installed"}));
}

}  // namespace
}  // namespace zelk
