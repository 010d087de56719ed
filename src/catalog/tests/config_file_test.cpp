/*
 * Exercises Settings bound to an in-memory profile store, an AppList and a config file in a
 * temporary folder: Load reads the file's options and catalogue and the profile's values and calls
 * the theme loader, and Save writes the profile and the file. The fixture builds a fresh folder,
 * store, list and Settings for each test and binds them in its constructor; tests that need a
 * second reader bind another Settings and AppList to the same profile and file. Cases cover
 * defaults, profile over file, text read as numbers and flags, reset, keeping an unreadable file
 * as .bad, failed writes, and files written in UTF-8, with a byte-order mark, in the legacy code
 * page or with character references.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include "framework/utf8.h"
#include "platform/paths.h"
#include "platform/profile_store.h"
#include "platform/tests/temp_folder.h"
#include "catalog/app_list.h"

namespace zelk {
namespace {

using testing::TempFolder;

// The whole file a first Save writes: options stays empty because setting values go to the profile
// store, and the catalogue holds no app and the single default category.
constexpr const char* kFirstStartFile =
    "<?xml version=\"1.0\" standalone=\"no\"?>\n"
    "<!--This is the generated config file for Zelk. Don't change unless you know exactly what you are doing-->\n"
    "<config version=\"1\">\n"
    "    <options/>\n"
    "    <apps/>\n"
    "    <categories>\n"
    "        <category name=\"Misc\"/>\n"
    "    </categories>\n"
    "</config>\n";

// What the file holds once written: text with the platform's line ends.
std::string AsWritten(std::string text) {
#ifdef _WIN32
    // On Windows each line feed gains a carriage return before it, so a\nb becomes a\r\nb;
    // elsewhere the text is unchanged.
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
#else
    return text;
#endif
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // The theme loader records every name it is asked for and returns themeLoads, so a test
        // can see which theme Load chose and make Load fail.
        settings.Bind({&profile, &apps, ConfigFile(), [this](const std::string& name) {
                           loadedThemes.push_back(name);
                           return themeLoads;
                       }});
    }
    std::string ConfigFile() const { return folder / "Zelk_config.xml"; }
    void WriteConfig(const std::string& text) { folder.Write("Zelk_config.xml", text); }
    std::string ReadConfig() const { return folder.Read("Zelk_config.xml"); }
    // Values are stored under kProfileSection, the section every profile lookup in these tests
    // uses.
    void SetProfile(const std::string& key, const std::string& value) { profile.values[{kProfileSection, key}] = value; }

    TempFolder folder;
    MemoryProfileStore profile;
    AppList apps;
    Settings settings;
    std::vector<std::string> loadedThemes;
    bool themeLoads = true;
};

TEST_F(SettingsTest, FirstStartYieldsTheDefaultsAndWritesTheBareFile) {
    EXPECT_TRUE(settings.Load());
    std::map<std::string, std::string> defaults;
    // The expected map is built from kSettingDefaults itself, so the test checks that Load adds
    // nothing beyond the 18 table rows.
    for (const SettingDefault& row : kSettingDefaults) defaults[row.key] = row.value;
    EXPECT_EQ(settings.Values(), defaults);
    EXPECT_EQ(defaults.size(), 18u);
    EXPECT_EQ(apps.Categories(), std::vector<std::string>{"Misc"});
    EXPECT_EQ(apps.Count(), 0);
    // On first start the loader is asked for titan, once.
    EXPECT_EQ(loadedThemes, std::vector<std::string>{"titan"});

    settings.Save();
    EXPECT_EQ(ReadConfig(), AsWritten(kFirstStartFile));
    // Every table row reaches the profile store even though the file's options element stays
    // empty.
    for (const SettingDefault& row : kSettingDefaults)
        EXPECT_EQ(profile.GetString(kProfileSection, row.key), row.value) << row.key;
    EXPECT_FALSE(folder.Exists("Zelk_config.xml.bad"));
}

TEST_F(SettingsTest, TheProfileWinsOverTheFileAndEmptyMeansDefault) {
    WriteConfig(
        "<config version=\"1\"><options>"
        "<option key=\"size\" val=\"800\"/><option key=\"numx\" val=\"7\"/>"
        "<option key=\"legacy\" val=\"first\"/><option key=\"legacy\" val=\"kept\"/>"
        "<option key=\"nokey\"/><option val=\"noval\"/>"
        "</options></config>");
    // Profile values: numx 6 beats the file's 7, an empty aspect counts as absent and gives the
    // default 9, and hotkey keeps its text abc.
    SetProfile("numx", "6");
    SetProfile("aspect", "");
    SetProfile("hotkey", "abc");
    settings.Load();
    // The file's size of 800 is not taken; the value comes out as the default 540.
    EXPECT_EQ(settings.GetString("size"), "540");
    EXPECT_EQ(settings.GetString("numx"), "6");
    EXPECT_EQ(settings.GetString("aspect"), "9");
    EXPECT_EQ(settings.GetString("hotkey"), "abc");
    // Text with no leading digits reads as 0.
    EXPECT_EQ(settings.GetInt("hotkey"), 0);
    // Keys outside the defaults table stay in memory (a later duplicate wins) but are never written.
    EXPECT_EQ(settings.GetString("legacy"), "kept");
    // An option with a key but no val is not stored at all.
    EXPECT_EQ(settings.Values().count("nokey"), 0u);
    settings.Save();
    // Saving puts table values in the profile only, so the file comes out as the bare first-start
    // file and the legacy key is not written.
    EXPECT_EQ(ReadConfig(), AsWritten(kFirstStartFile));
}

TEST_F(SettingsTest, NumbersAndFlagsAsText) {
    struct Case { const char* text; int number; bool flag; };
    // GetInt reads leading digits with an optional minus, so 12px is 12 and x1 is 0; GetBool is
    // true only for a number above zero, so -1 is false.
    const Case cases[] = {{"2", 2, true}, {"-1", -1, false}, {"0", 0, false}, {"12px", 12, true}, {"", 0, false}, {"x1", 0, false}};
    for (const Case& c : cases) {
        settings.SetString("value", c.text);
        EXPECT_EQ(settings.GetInt("value"), c.number) << c.text;
        EXPECT_EQ(settings.GetBool("value"), c.flag) << c.text;
    }
    settings.SetInt("n", -42);
    settings.SetBool("on", true);
    settings.SetBool("off", false);
    EXPECT_EQ(settings.GetString("n"), "-42");
    // SetBool stores the text 1 or 0.
    EXPECT_EQ(settings.GetString("on"), "1");
    EXPECT_EQ(settings.GetString("off"), "0");
    // Reading an unknown key creates it empty.
    EXPECT_EQ(settings.GetString("unknown"), "");
    EXPECT_EQ(settings.Values().count("unknown"), 1u);
    // Keys are case-sensitive: Unknown is a separate key that is still absent.
    EXPECT_EQ(settings.Values().count("Unknown"), 0u);
}

TEST_F(SettingsTest, ResetRestoresOnlyResettableKeys) {
    for (const SettingDefault& row : kSettingDefaults) settings.SetString(row.key, "changed");
    settings.SetString("other", "changed");
    settings.ResetToDefaults();
    // Rows not marked resettable keep changed, and keys outside the table are never touched by a
    // reset.
    for (const SettingDefault& row : kSettingDefaults)
        EXPECT_EQ(settings.GetString(row.key), row.resettable ? row.value : "changed") << row.key;
    EXPECT_EQ(settings.GetString("language"), "changed");
    EXPECT_EQ(settings.GetString("firststart"), "changed");
    EXPECT_EQ(settings.GetString("other"), "changed");
}

TEST_F(SettingsTest, LoadReturnsWhatTheThemeLoaderSays) {
    SetProfile("theme", "glass");
    themeLoads = false;
    // The theme comes from the profile, and Load passes the loader's false straight back.
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(loadedThemes, std::vector<std::string>{"glass"});
}

TEST_F(SettingsTest, TheRootMayHaveAnyNameButNeedsOptions) {
    const std::string catalogue =
        "<apps><app name=\"Editor\" path=\"C:\\ed.exe\" iconpath=\"C:\\ed.exe\" category=\"Tools\" order=\"3\"/></apps>"
        "<categories><category name=\"Tools\"/><category name=\"Games\"/></categories>";
    WriteConfig("<?xml version=\"1.0\"?><launcher>" + std::string("<options/>") + catalogue + "</launcher>");
    // The root is named launcher yet the file is read, since what is required is an options child.
    EXPECT_TRUE(settings.ReadConfigFile(ConfigFile()));
    ASSERT_EQ(apps.Count(), 1);
    EXPECT_EQ(apps.At(0).name, "Editor");
    EXPECT_EQ(apps.Categories(), (std::vector<std::string>{"Tools", "Games"}));

    AppList otherApps;
    Settings other;
    other.Bind({&profile, &otherApps, ConfigFile(), nullptr});
    WriteConfig("<config>" + catalogue + "</config>");
    // Without options the file is refused and nothing from its catalogue is kept.
    EXPECT_FALSE(other.ReadConfigFile(ConfigFile()));
    // Load still returns true with no theme loader bound, leaving an empty list and the single
    // Misc category.
    EXPECT_TRUE(other.Load());
    EXPECT_EQ(otherApps.Count(), 0);
    EXPECT_EQ(otherApps.Categories(), std::vector<std::string>{"Misc"});
}

TEST_F(SettingsTest, TheCatalogueSurvivesSaveAndLoad) {
    settings.Load();
    AppEntry entry;
    entry.path = "C:\\Tools\\a&b.exe";
    entry.name = "Say \"hi\" <now>";
    // Line ends of every kind and a tab, which an XML reader would otherwise turn into plain line feeds.
    entry.cmdline = "-x 'quoted'\r\n-y\r-z\n\t-w";
    entry.workingfolder = "C:\\Tools";
    entry.iconpath = "C:\\Tools\\icons.dll";
    entry.iconindex = -2;
    entry.category = "Tools";
    entry.order = 4;
    apps.Append(entry);
    apps.Categories() = {"Tools", ""};
    // Save writes the catalogue to the file; a second Settings reading the same file and profile
    // must get every field back unchanged.
    settings.Save();

    AppList reloadedApps;
    Settings reloaded;
    reloaded.Bind({&profile, &reloadedApps, ConfigFile(), nullptr});
    reloaded.Load();
    ASSERT_EQ(reloadedApps.Count(), 1);
    const AppEntry& back = reloadedApps.At(0);
    EXPECT_EQ(back.path, entry.path);
    EXPECT_EQ(back.name, entry.name);
    EXPECT_EQ(back.cmdline, entry.cmdline);
    EXPECT_EQ(back.workingfolder, entry.workingfolder);
    EXPECT_EQ(back.iconpath, entry.iconpath);
    EXPECT_EQ(back.iconindex, -2);
    EXPECT_EQ(back.category, "Tools");
    EXPECT_EQ(back.order, 4);
    // The counter resumes one above the highest stored order, 4.
    EXPECT_EQ(reloadedApps.NextOrder(), 5);
    // The empty category name survives the round trip.
    EXPECT_EQ(reloadedApps.Categories(), (std::vector<std::string>{"Tools", ""}));
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsBadBeforeItIsReplaced) {
    struct Case { const char* what; std::string content; };
    const Case cases[] = {
        {"broken XML", "<config version=\"1\"><options></config>"},
        {"no root element", "<?xml version=\"1.0\"?><!-- only a comment -->"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        // A .bad left from an earlier run is replaced on the next Save.
        folder.Write("Zelk_config.xml.bad", "an older unreadable file");
        WriteConfig(c.content);
        // Load falls back to an empty catalogue with Misc and still returns true.
        EXPECT_TRUE(settings.Load()) << c.what;
        EXPECT_EQ(apps.Count(), 0) << c.what;
        EXPECT_EQ(apps.Categories(), std::vector<std::string>{"Misc"}) << c.what;
        EXPECT_EQ(ReadConfig(), c.content) << c.what;  // loading alone changes nothing

        settings.Save();
        // Save first copies the unreadable text to .bad and then writes the bare file.
        EXPECT_EQ(folder.Read("Zelk_config.xml.bad"), c.content) << c.what;
        EXPECT_EQ(ReadConfig(), AsWritten(kFirstStartFile)) << c.what;

        // Only the file that could not be read is kept, not what Zelk wrote after it.
        settings.Save();
        EXPECT_EQ(folder.Read("Zelk_config.xml.bad"), c.content) << c.what;
    }
}

TEST_F(SettingsTest, NoBadFileForAMissingOrReadableFile) {
    settings.Load();
    settings.Save();
    EXPECT_FALSE(folder.Exists("Zelk_config.xml.bad"));
    settings.Load();
    settings.Save();
    EXPECT_FALSE(folder.Exists("Zelk_config.xml.bad"));
}

TEST_F(SettingsTest, AnUnreadableFileThatCannotBeKeptIsNotOverwritten) {
    WriteConfig("<broken");
    // The directory at the .bad name makes the copy fail, and with no copy kept the write is
    // refused, so the unreadable text stays in place.
    folder.Write("Zelk_config.xml.bad\\blocker", "");  // a folder where the copy would go
    settings.Load();
    EXPECT_FALSE(settings.WriteConfigFile(ConfigFile()));
    EXPECT_EQ(ReadConfig(), "<broken");

    // Once the user has moved the file away there is nothing left to keep.
    RemoveFile(ConfigFile());
    // With no file present there is nothing to keep, so the write succeeds.
    EXPECT_TRUE(settings.WriteConfigFile(ConfigFile()));
    EXPECT_EQ(ReadConfig(), AsWritten(kFirstStartFile));
}

TEST_F(SettingsTest, AFailedSaveKeepsTheValues) {
    // The bound path lies in a folder that does not exist, so every write of the file fails.
    settings.Bind({&profile, &apps, folder / "missing\\Zelk_config.xml", nullptr});
    settings.Load();
    settings.SetString("size", "700");
    settings.Save();
    EXPECT_FALSE(settings.WriteConfigFile(folder / "missing\\Zelk_config.xml"));
    EXPECT_EQ(settings.GetString("size"), "700");
    // The failed write loses neither the value in memory nor the one already stored in the
    // profile, and creates no folder.
    EXPECT_EQ(profile.GetString(kProfileSection, "size"), "700");
    EXPECT_FALSE(folder.Exists("missing"));
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// "Café" and "Büro" in an older Zelk's legacy code page (Latin-1 natively, Windows-1252 under
// Wine: the same bytes for these letters) and in UTF-8, the form Zelk keeps its texts in.
constexpr const char* kCafeLegacy = "Caf\xE9";
constexpr const char* kCafeUtf8 = "Caf\xC3\xA9";
constexpr const char* kOfficeLegacy = "B\xFCro";
constexpr const char* kOfficeUtf8 = "B\xC3\xBCro";

// One app named name with an exe of the same name under C:\Tools, and one category used both by
// the app and in the categories list; both texts go in unescaped, so callers can pass exact bytes
// or character references.
std::string CatalogueFile(const std::string& name, const std::string& category) {
    return "<?xml version=\"1.0\"?>\n<config version=\"1\"><options/><apps>"
           "<app name=\"" + name + "\" path=\"C:\\Tools\\" + name + ".exe\" category=\"" + category + "\"/>"
           "</apps><categories><category name=\"" + category + "\"/></categories></config>\n";
}

TEST_F(SettingsTest, EntriesInAnyScriptAreWrittenAsTheyAreAndReadBackTheSame) {
    // Cyrillic, Greek, Japanese and an emoji (outside the Basic Multilingual Plane), in every
    // field that is stored.
    const std::string russian = "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\xD1\x83\xD0\xBB\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80";
    const std::string greek = "\xCE\x91\xCF\x81\xCE\xB9\xCE\xB8\xCE\xBC\xCE\xBF\xCE\xBC\xCE\xB7\xCF\x87\xCE\xB1\xCE\xBD\xCE\xAE";
    const std::string japanese = "\xE9\x9B\xBB\xE5\x8D\x93";
    const std::string emoji = "\xF0\x9F\x98\x80";
    settings.Load();
    AppEntry entry;
    entry.name = russian + " " + emoji;
    entry.path = "C:\\" + japanese + "\\" + greek + ".exe";
    entry.cmdline = "\"" + emoji + ".txt\" /" + russian;
    entry.workingfolder = "C:\\" + japanese;
    entry.iconpath = "C:\\" + greek + ".ico";
    entry.category = japanese;
    apps.Append(entry);
    apps.Categories() = {japanese, greek};
    settings.Save();

    // Each stored text must appear in the file as its own bytes, not as character references.
    const std::string written = ReadConfig();
    for (const std::string& text : {entry.name, entry.path, entry.workingfolder, entry.iconpath, japanese, greek})
        EXPECT_NE(written.find(text), std::string::npos) << text << "\n" << written;

    AppList reloadedApps;
    Settings reloaded;
    reloaded.Bind({&profile, &reloadedApps, ConfigFile(), nullptr});
    reloaded.Load();
    ASSERT_EQ(reloadedApps.Count(), 1);
    const AppEntry& read = reloadedApps.At(0);
    EXPECT_EQ(read.name, entry.name);
    EXPECT_EQ(read.path, entry.path);
    EXPECT_EQ(read.cmdline, entry.cmdline);
    EXPECT_EQ(read.workingfolder, entry.workingfolder);
    EXPECT_EQ(read.iconpath, entry.iconpath);
    EXPECT_EQ(read.category, japanese);
    EXPECT_EQ(reloadedApps.Categories(), (std::vector<std::string>{japanese, greek}));
    // A second save from the reloaded state must match the first byte for byte.
    reloaded.Save();
    EXPECT_EQ(ReadConfig(), written);
}

TEST_F(SettingsTest, AFileIsReadAsUtf8WhenItIsValidUtf8AndElseInTheLegacyCodePage) {
    struct Case {
        const char* what;
        std::string file;
    };
    // A file is taken as UTF-8 when all of it is valid UTF-8, a leading byte-order mark being
    // dropped, and otherwise converted from the legacy code page; all three cases must give the
    // same UTF-8 names.
    const Case cases[] = {
        {"written by a UTF-8 tool", CatalogueFile(kCafeUtf8, kOfficeUtf8)},
        {"with a byte-order mark", "\xEF\xBB\xBF" + CatalogueFile(kCafeUtf8, kOfficeUtf8)},
        {"written by an older Zelk", CatalogueFile(kCafeLegacy, kOfficeLegacy)},
    };
    for (const Case& c : cases) {
        WriteConfig(c.file);
        // Each case starts from a fresh list.
        apps = AppList();
        settings.Load();
        ASSERT_EQ(apps.Count(), 1) << c.what;
        EXPECT_EQ(apps.At(0).name, kCafeUtf8) << c.what;
        EXPECT_EQ(apps.At(0).path, std::string("C:\\Tools\\") + kCafeUtf8 + ".exe") << c.what;
        EXPECT_EQ(apps.Categories(), (std::vector<std::string>{kOfficeUtf8})) << c.what;
    }
}

TEST_F(SettingsTest, AUtf8FileWithAStrayLegacyByteKeepsEveryOtherName) {
    // Read whole in the legacy code page, the Cyrillic name would have been saved as mojibake.
    const std::string notepad = "\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE\xD1\x82";  // Блокнот
    WriteConfig(CatalogueFile(notepad, kOfficeLegacy));
    settings.Load();
    ASSERT_EQ(apps.Count(), 1);
    // The Cyrillic name stays as its UTF-8 bytes while the category's lone legacy byte is
    // converted, so the choice between UTF-8 and the code page is not made once for the whole
    // file.
    EXPECT_EQ(apps.At(0).name, notepad);
    EXPECT_EQ(apps.At(0).category, kOfficeUtf8);
    settings.Save();
    EXPECT_TRUE(IsValidUtf8(ReadConfig()));
    EXPECT_NE(ReadConfig().find(notepad), std::string::npos);
}

TEST_F(SettingsTest, AnOlderZelksFileIsSavedInUtf8WithTheSameCharacters) {
    WriteConfig(CatalogueFile(kCafeLegacy, kOfficeLegacy));
    settings.Load();
    settings.Save();
    const std::string written = ReadConfig();
    // Once loaded, the legacy bytes are written back as UTF-8.
    EXPECT_TRUE(IsValidUtf8(written));
    EXPECT_NE(written.find(std::string("name=\"") + kCafeUtf8 + "\""), std::string::npos) << written;
    EXPECT_NE(written.find(std::string("name=\"") + kOfficeUtf8 + "\""), std::string::npos) << written;
}

TEST_F(SettingsTest, CharacterReferencesBecomeTheirCharacters) {
    struct Case {
        const char* what;
        std::string file;
        std::string name;
    };
    const Case cases[] = {
        {"decimal, in a UTF-8 file", CatalogueFile("Caf&#233;", kOfficeUtf8), kCafeUtf8},
        {"hexadecimal, in a UTF-8 file", CatalogueFile("Caf&#xE9;", "B&#xfc;ro"), kCafeUtf8},
        {"decimal, in an older Zelk's file", CatalogueFile("Caf&#233;", kOfficeLegacy), kCafeUtf8},
        {"beside the legacy code page's own bytes", CatalogueFile("Caf\xE9 &#233;", "B&#252;ro"), "Caf\xC3\xA9 \xC3\xA9"},
        {"beyond every code page", CatalogueFile("&#x4E2D;&#x1F600;", kOfficeLegacy), "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"the same characters written out", CatalogueFile("\xE4\xB8\xAD\xF0\x9F\x98\x80", kOfficeUtf8),
         "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"markup references stay", CatalogueFile("R&amp;D &lt;1&gt;", kOfficeLegacy), "R&D <1>"},
    };
    for (const Case& c : cases) {
        WriteConfig(c.file);
        apps = AppList();
        settings.Load();
        ASSERT_EQ(apps.Count(), 1) << c.what;
        // Decimal and hexadecimal references become UTF-8 in both UTF-8 and legacy files; beside a
        // raw legacy byte both spellings end as the same two UTF-8 bytes, and markup references
        // become their characters too.
        EXPECT_EQ(apps.At(0).name, c.name) << c.what;
        EXPECT_EQ(apps.At(0).path, "C:\\Tools\\" + c.name + ".exe") << c.what;
        // Category references are decoded as well: B&#xfc;ro and B&#252;ro end the same as the
        // UTF-8 spelling.
        EXPECT_EQ(apps.Categories(), (std::vector<std::string>{kOfficeUtf8})) << c.what;
        EXPECT_EQ(apps.At(0).category, kOfficeUtf8) << c.what;
    }
}

TEST_F(SettingsTest, AReferenceToWhatUtf8CannotHoldBecomesAReplacementAndTheSavedFileReadsBackTheSame) {
    // A lone surrogate kept as its bytes made the saved file invalid UTF-8, so the next start read it
    // in the legacy code page and every other name turned to mojibake.
    // The surrogate's three bytes are no start of any character: each becomes a replacement.
    const std::string replacement = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    // D800 and DFFF are surrogate code points, which UTF-8 cannot hold.
    WriteConfig(CatalogueFile("Caf&#xE9;&#xD800;", "B&#252;ro&#xDFFF;"));
    settings.Load();
    ASSERT_EQ(apps.Count(), 1);
    EXPECT_EQ(apps.At(0).name, kCafeUtf8 + replacement);
    EXPECT_EQ(apps.Categories(), (std::vector<std::string>{kOfficeUtf8 + replacement}));
    settings.Save();
    // The saved file is valid UTF-8, so the reload below takes it as UTF-8 and reads back the same
    // names.
    EXPECT_TRUE(IsValidUtf8(ReadConfig()));
    apps = AppList();
    settings.Load();
    ASSERT_EQ(apps.Count(), 1);
    EXPECT_EQ(apps.At(0).name, kCafeUtf8 + replacement);
    EXPECT_EQ(apps.At(0).category, kOfficeUtf8 + replacement);
}

TEST_F(SettingsTest, AnAsciiFileIsWrittenBackByteForByte) {
    settings.Load();
    settings.Save();
    // A file of ASCII only reads the same either way, so a load and save must leave it unchanged.
    EXPECT_EQ(ReadConfig(), AsWritten(kFirstStartFile));
    const std::string before = ReadConfig();
    settings.Load();
    settings.Save();
    EXPECT_EQ(ReadConfig(), before);
}

}  // namespace
}  // namespace zelk
