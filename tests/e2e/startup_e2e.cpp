// Start-up, shut-down, the single instance and the packages a later start hands over.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

constexpr int kYes = IDYES;
constexpr int kNo = IDNO;

// Waits for the next message box of `zelk`, records its caption and text, and answers it.
struct AnsweredBox {
    std::string caption;
    std::string text;
};
std::optional<AnsweredBox> AnswerMessageBox(const ZelkRun& zelk, int button) {
    HWND box = zelk.WaitForMessageBox();
    if (!box) return std::nullopt;
    AnsweredBox seen{WindowText(box), MessageBoxText(box)};
    EXPECT_TRUE(PressButton(box, button)) << seen.text;
    EXPECT_TRUE(WaitForWindowGone(box));
    return seen;
}

TEST(StartupE2E, FirstStartWritesTheDefaultsAndExitEndsTheProgram) {
    UserStateScope state;
    ProgramFolder program;
    // A first copy does not look at its own command line: the package stays where it is.
    testing::ScratchFolder downloads("downloads");
    WriteTextFile(downloads / "neon.zelktheme", "theme");
    PointerTo(StartPointer());
    ZelkRun zelk(program, "-theme \"" + (downloads / "neon.zelktheme") + "\"");
    ASSERT_TRUE(zelk.Started());
    HWND launcher = zelk.WaitForLauncherWindow();
    ASSERT_NE(launcher, nullptr);
    // The launcher stays hidden until it is called up.
    ASSERT_TRUE(WaitForStartOver(launcher));
    EXPECT_FALSE(IsWindowVisible(launcher));

    // Both file types open with this copy of the program, registered for the current user.
    const std::string exe = "\"" + program.ExePath() + "\"";
    EXPECT_EQ(RegistryString("Software\\Classes\\.zelklang"), "Zelk.LanguageFile");
    EXPECT_EQ(RegistryString("Software\\Classes\\Zelk.LanguageFile\\shell\\open\\command"), exe + " -language \"%1\"");
    EXPECT_EQ(RegistryString("Software\\Classes\\.zelktheme"), "Zelk.ThemeFile");
    EXPECT_EQ(RegistryString("Software\\Classes\\Zelk.ThemeFile\\shell\\open\\command"), exe + " -theme \"%1\"");
    EXPECT_EQ(RegistryString("Software\\Classes\\Zelk.ThemeFile\\DefaultIcon"), program.ExePath() + ",0");

    EXPECT_EQ(zelk.Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(GetFileAttributesA((program / "themes\\neon.zelktheme").c_str()), INVALID_FILE_ATTRIBUTES);

    tinyxml2::XMLDocument config;
    ASSERT_EQ(config.Parse(ReadTextFile(ConfigFile()).c_str()), tinyxml2::XML_SUCCESS) << ConfigFile();
    const tinyxml2::XMLElement* root = config.FirstChildElement("config");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Attribute("version"), "1");
    ASSERT_NE(root->FirstChildElement("options"), nullptr);
    EXPECT_EQ(root->FirstChildElement("options")->FirstChild(), nullptr);
    ASSERT_NE(root->FirstChildElement("apps"), nullptr);
    EXPECT_EQ(root->FirstChildElement("apps")->FirstChild(), nullptr);
    const tinyxml2::XMLElement* categories = root->FirstChildElement("categories");
    ASSERT_NE(categories, nullptr);
    const tinyxml2::XMLElement* category = categories->FirstChildElement("category");
    ASSERT_NE(category, nullptr);
    EXPECT_STREQ(category->Attribute("name"), "Misc");
    EXPECT_EQ(category->NextSiblingElement(), nullptr);

    struct Setting {
        const char* key;
        const char* value;
    };
    for (Setting setting : {Setting{"theme", "titan"}, Setting{"subtheme", "full"}, Setting{"size", "540"},
                            Setting{"numx", "4"}, Setting{"language", "english"}, Setting{"hotkey", "27"},
                            Setting{"hotkeymodifyer", "1"}, Setting{"dragtolaunchbutton", "left"}}) {
        EXPECT_EQ(RegistryString(kSettingsKey, setting.key), setting.value) << setting.key;
    }
}

TEST(StartupE2E, WithoutTheHookLibraryItSaysSoAndEnds) {
    UserStateScope state;
    ProgramFolder program(ProgramFolderOptions{.withHookLibrary = false});
    // A planted copy in the working folder must not stand in for the missing one.
    testing::ScratchFolder working("working");
    ASSERT_TRUE(CopyFileA((testing::DistFolder() + "\\HookDLL.dll").c_str(), (working / "HookDLL.dll").c_str(), FALSE));
    ZelkRun zelk(program, "", working.Path());
    ASSERT_TRUE(zelk.Started());

    HWND box = zelk.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Error");
    EXPECT_EQ(MessageBoxText(box), "Could not load dlls");
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    // The configuration folder is made before start-up runs.
    EXPECT_NE(GetFileAttributesA(ConfigFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(zelk.WaitForLauncherWindow(0) == nullptr);

    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_TRUE(zelk.WaitForExit().has_value());
    EXPECT_FALSE(RegistryString(kSettingsKey, "size").has_value());
}

TEST(StartupE2E, WithoutALanguageFileItSaysSoAndEndsCleanly) {
    UserStateScope state;
    ProgramFolder program(ProgramFolderOptions{.withLanguages = false});
    ZelkRun zelk(program);
    ASSERT_TRUE(zelk.Started());
    HWND box = zelk.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Unable to open language file. Program will exit");
    ASSERT_TRUE(PressButton(box, IDOK));
    // The normal exit steps run before the process ends: exit code 0, not a fault on the way out.
    EXPECT_EQ(zelk.WaitForExit(), std::optional<DWORD>(0));
}

// A running first copy in a clean state, and a downloads folder to hand packages over from.
class HandOverE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(zelk.WaitForLauncherWindow(), nullptr);
        // An installed Zelk has both package folders, even if this build shipped no theme.
        CreateDirectoryA((program / "themes").c_str(), nullptr);
    }

    // A later start with `packageSwitch` and the quoted path of `file` in the downloads folder;
    // it must hand over and end at once.
    void HandOver(const std::string& packageSwitch, const std::string& file) {
        ZelkRun later(program, packageSwitch + " \"" + (downloads / file) + "\"");
        EXPECT_EQ(later.WaitForExit(10000), std::optional<DWORD>(0));
    }

    UserStateScope state;
    ProgramFolder program;
    testing::ScratchFolder downloads{"downloads"};
    ZelkRun zelk{program};
};

TEST_F(HandOverE2E, ThemePackageIsInstalledAndReplacedOnlyAfterYes) {
    WriteTextFile(downloads / "neon.zelktheme", "first");
    HandOver("-theme", "neon.zelktheme");
    std::optional<AnsweredBox> installed = AnswerMessageBox(zelk, IDOK);
    ASSERT_TRUE(installed.has_value());
    EXPECT_EQ(installed->caption, "");
    EXPECT_NE(installed->text.find("neon"), std::string::npos) << installed->text;
    EXPECT_EQ(ReadTextFile(program / "themes\\neon.zelktheme"), "first");

    // Again, with a changed package: asked first; No keeps the installed file and still reports.
    WriteTextFile(downloads / "neon.zelktheme", "second");
    HandOver("-theme", "neon.zelktheme");
    std::optional<AnsweredBox> question = AnswerMessageBox(zelk, kNo);
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(question->caption, "Error");
    std::optional<AnsweredBox> report = AnswerMessageBox(zelk, IDOK);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->text, installed->text);
    EXPECT_EQ(ReadTextFile(program / "themes\\neon.zelktheme"), "first");

    // Yes replaces it.
    HandOver("-theme", "neon.zelktheme");
    ASSERT_TRUE(AnswerMessageBox(zelk, kYes).has_value());
    ASSERT_TRUE(AnswerMessageBox(zelk, IDOK).has_value());
    EXPECT_EQ(ReadTextFile(program / "themes\\neon.zelktheme"), "second");

    EXPECT_EQ(zelk.Exit(), std::optional<DWORD>(0));
}

TEST_F(HandOverE2E, LanguageIsInstalledAndUsedAfterYes) {
    // Only the texts this test looks at; the rest stay in the language loaded before.
    WriteTextFile(downloads / "pirate.zelklang",
                  "// Pirate\nTHEME_USE: Arr, %s be stowed in the hold\n");
    WriteTextFile(downloads / "neon.zelktheme", "theme");

    HandOver("-language", "pirate.zelklang");
    std::optional<AnsweredBox> offer = AnswerMessageBox(zelk, kYes);
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->caption, "");
    // Asked in the language still in use.
    EXPECT_NE(offer->text.find("pirate"), std::string::npos) << offer->text;
    EXPECT_EQ(ReadTextFile(program / "languages\\pirate.zelklang"), ReadTextFile(downloads / "pirate.zelklang"));
    // Stored at once, not only at exit.
    EXPECT_TRUE(WaitUntil([] { return RegistryString(kSettingsKey, "language") == "pirate"; }, 5000));

    // The next message already speaks the new language.
    HandOver("-theme", "neon.zelktheme");
    std::optional<AnsweredBox> report = AnswerMessageBox(zelk, IDOK);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->text, "Arr, neon be stowed in the hold");

    EXPECT_EQ(zelk.Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(RegistryString(kSettingsKey, "language"), "pirate");
}

}  // namespace
}  // namespace zelk::e2e
