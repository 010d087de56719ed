/*
 * Tests ThemeManager::LoadPackage, which extracts config.xml from a ZIP package, parses each theme
 * into the themes map keyed by title and makes one current, and the lookups that then read those
 * themes. The loading tests cover encodings, duplicate and missing titles, which entries count as
 * config.xml, broken or cut-off XML, and that a failure shows the right messages and leaves the
 * temp folder empty. The lookup tests cover the current and active theme, label styles with
 * defaults, rectangle layout through Layout and GetRect, and UnloadAll. PaintingMessenger stands
 * in for a message box during which the window repaints.
 */
#include "theme/theme_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "theme/tests/theme_package_fixture.h"

namespace zelk {
namespace {

using testing::ConfigXml;
using testing::MessageList;
using testing::MinimalTheme;
using testing::Entry;
using testing::ZipEntrySpec;

class LoadPackageTest : public testing::ThemePackageTest {};

// Answers every message like a message box does: the window behind it repaints meanwhile.
class PaintingMessenger final : public Messenger {
public:
    explicit PaintingMessenger(ThemeManager& manager) : manager_(manager) {}
    // Asks for the current theme as a paint would and counts it; every message is answered Ok.
    MessageAnswer Show(const MessageRequest&) override {
        manager_.GetCurrentTheme();
        ++paints;
        return MessageAnswer::Ok;
    }
    int paints = 0;

private:
    // Held by reference, so the manager must outlive this messenger.
    ThemeManager& manager_;
};

TEST_F(LoadPackageTest, ReadsEveryThemeAndMakesTheSubthemeCurrent) {
    // The subtheme setting selects compact although full is written first.
    settings.SetString("subtheme", "compact");
    const std::string path = WritePackage(
        "titan.zelktheme",
        {Entry("config.xml", ConfigXml(MinimalTheme("full", "<minsize width='300'/>") +
                                              MinimalTheme("compact", "<minsize width='200'/>"))),
         Entry("images/bg.png", "not read here")});

    ASSERT_TRUE(manager.LoadPackage(path));
    // Names come back in byte order, not file order.
    EXPECT_EQ(manager.GetThemeNames(), (std::vector<std::string>{"compact", "full"}));
    EXPECT_EQ(manager.currentTitle, "compact");
    EXPECT_EQ(manager.GetCurrentTheme().minWidth, 200);
    EXPECT_EQ(manager.packagePath, path);
    EXPECT_EQ(settings.GetString("subtheme"), "compact");
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_TRUE(TempFolderIsEmpty());  // the extracted config.xml is deleted
}

TEST_F(LoadPackageTest, ThemeTitlesInAnyScriptAndInTheDeclaredEncoding) {
    // Titles are raw UTF-8 bytes and must come back byte for byte.
    const std::string greek = "\xCE\x9D\xCF\x8D\xCF\x87\xCF\x84\xCE\xB1";
    const std::string japanese = "\xE5\xA4\x9C \xF0\x9F\x8C\x99";
    ASSERT_TRUE(manager.LoadPackage(
        WritePackage("utf8.zelktheme", "<?xml version='1.0' encoding='UTF-8'?>" +
                                           ConfigXml(MinimalTheme(greek) + MinimalTheme(japanese)))));
    EXPECT_EQ(manager.GetThemeNames(), (std::vector<std::string>{greek, japanese}));
    // Declared windows-1252, the title's single accented byte must come back as its two-byte UTF-8
    // form, both in the names and in currentTitle.
    ASSERT_TRUE(manager.LoadPackage(WritePackage(
        "latin.zelktheme", "<?xml version='1.0' encoding='windows-1252'?>" + ConfigXml(MinimalTheme("Caf\xE9")))));
    EXPECT_EQ(manager.GetThemeNames(), std::vector<std::string>{"Caf\xC3\xA9"});
    EXPECT_EQ(manager.currentTitle, "Caf\xC3\xA9");
}

TEST_F(LoadPackageTest, UnknownSubthemeFallsBackToTheFirstTitleInByteOrder) {
    settings.SetString("subtheme", "full");
    const std::string path =
        WritePackage("p.zelktheme", ConfigXml(MinimalTheme("alpha") + MinimalTheme("Zulu") + MinimalTheme("beta")));
    // No theme is called full, so the first title in byte order is chosen and written back to the
    // setting: "Zulu" starts with 0x5A, before the 0x61 of "alpha".
    ASSERT_TRUE(manager.LoadPackage(path));
    // Capitals sort before small letters.
    EXPECT_EQ(manager.currentTitle, "Zulu");
    EXPECT_EQ(settings.GetString("subtheme"), "Zulu");
}

TEST_F(LoadPackageTest, LaterThemeOfTheSameTitleReplacesTheEarlierOne) {
    const std::string path = WritePackage(
        "p.zelktheme", ConfigXml(MinimalTheme("full", "<minsize width='1'/>") + MinimalTheme("full", "<minsize width='2'/>")));
    // Both themes share the title full; the later one overwrites the earlier, so one entry with
    // minWidth 2 remains.
    ASSERT_TRUE(manager.LoadPackage(path));
    ASSERT_EQ(manager.themes.size(), 1u);
    EXPECT_EQ(manager.themes.at("full").minWidth, 2);
}

TEST_F(LoadPackageTest, ThemeWithoutTitleIsReadUnderTheEmptyTitleAfterAMessage) {
    const std::string path = WritePackage(
        "p.zelktheme", ConfigXml("<theme><config/><elements/></theme><theme title=''><config><minsize width='4'/></config><elements/></theme>"));
    // The first theme has no title attribute and is stored under the empty title with one message;
    // the second has title='' and replaces it silently, giving minWidth 4.
    ASSERT_TRUE(manager.LoadPackage(path));
    EXPECT_EQ(Messages(), (MessageList{{"Theme has no title!", "ERROR"}}));  // an empty title is no missing one
    EXPECT_EQ(manager.GetThemeNames(), std::vector<std::string>{""});
    EXPECT_EQ(manager.themes.at("").minWidth, 4);
    EXPECT_EQ(manager.currentTitle, "");
}

TEST_F(LoadPackageTest, OnlyATopLevelConfigXmlIsRead) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;  // none: no file is written
        bool writeFile;
        const char* notZip;  // written as the file's whole content instead of a ZIP
        MessageList messages;
    };
    const std::string xml = ConfigXml(MinimalTheme("full"));
    // Anything that is no ZIP, or a ZIP without a top-level entry named exactly config.xml, ends
    // in this one message; a missing file has its own.
    const MessageList noConfig{{"Theme config.xml file not found", "Error"}};
    const Case cases[] = {
        {"missing file", {}, false, nullptr, {{"Theme file not found", "Error"}}},
        {"not a ZIP", {}, true, "<themes/> is not an archive", noConfig},
        {"empty file", {}, true, "", noConfig},
        {"config.xml in a folder", {Entry("theme/config.xml", xml)}, true, nullptr, noConfig},
        {"config.xml in other letter case", {Entry("Config.xml", xml)}, true, nullptr, noConfig},
        {"config.xml stored uncompressed", {Entry("config.xml", xml, false)}, true, nullptr, {}},
    };
    // Each round starts from no themes, no messages and no file, so an earlier round's package
    // cannot leak in; a load succeeds exactly when no message is shown, and only then are themes
    // kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.themes.clear();
        messenger.shown.clear();
        const std::string path = folder / "themes\\case.zelktheme";
        std::filesystem::remove(folder.Native("themes\\case.zelktheme"));
        if (c.writeFile) {
            if (c.notZip)
                folder.Write("themes\\case.zelktheme", c.notZip);
            else
                WritePackage("case.zelktheme", c.entries);
        }
        const bool loaded = manager.LoadPackage(path);
        EXPECT_EQ(loaded, c.messages.empty());
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(manager.themes.empty(), !loaded);
        EXPECT_TRUE(TempFolderIsEmpty());
    }
}

TEST_F(LoadPackageTest, ThemeWithoutConfigOrElementsFailsAndKeepsTheThemesBeforeIt) {
    struct Case {
        const char* what;
        std::string broken;
    };
    const Case cases[] = {
        {"no config", "<theme title='b'><elements/></theme>"},
        {"no elements", "<theme title='b'><config/><rects/></theme>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messenger.shown.clear();
        manager.currentTitle = "before";
        // The broken theme sits between two good ones: a is kept, and c after it is never read.
        const std::string path =
            WritePackage("p.zelktheme", ConfigXml(MinimalTheme("a") + c.broken + MinimalTheme("c")));
        EXPECT_FALSE(manager.LoadPackage(path));
        EXPECT_TRUE(messenger.shown.empty());  // LoadTheme reports the failed load
        EXPECT_EQ(manager.GetThemeNames(), std::vector<std::string>{"a"});
        EXPECT_EQ(manager.currentTitle, "");  // no theme was chosen, and the old title is gone
        EXPECT_TRUE(TempFolderIsEmpty());
    }
}

TEST_F(LoadPackageTest, ConfigurationWithoutAnyThemeFailsTheLoad) {
    // None of these has a readable theme before its error: empty text, an empty root, plain text,
    // a tag named Theme instead of theme, a cut-off start tag, and a stray end tag ahead of the
    // only theme; each fails with no message and no themes.
    const std::string cases[] = {
        "",
        "<themes/>",
        "just text",
        "<themes><Theme title='x'><config/><elements/></Theme></themes>",
        // Not well-formed before the first theme: nothing is kept.
        "<themes><theme title='b'",
        "<themes></theme>" + MinimalTheme("full"),
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml.substr(0, 80));
        messenger.shown.clear();
        EXPECT_FALSE(manager.LoadPackage(WritePackage("p.zelktheme", xml)));
        EXPECT_TRUE(manager.themes.empty());
        EXPECT_TRUE(messenger.shown.empty());
    }
}

TEST_F(LoadPackageTest, ANotWellFormedConfigurationKeepsWhatWasReadBeforeTheError) {
    // Cut off in the middle of an attribute: the elements before the cut are there, the one cut
    // off has what it had.
    const std::string cut = "<themes>" + MinimalTheme("full") +
                            "<theme title='x'><config/><elements>"
                            "<element name='a'><colorfill x1='0' y1='0' x2='-1' y2='-1' color='FF0000'/></element>"
                            "<element name='b'><colorfill x1='0' y1='0' x2='-1' y2='-1' color='00FF00'/>"
                            "<gradient x1='0' y1='0' x2='-1' y2='";
    // The load succeeds with everything parsed up to the cut: element b keeps its colorfill while
    // the unfinished gradient is dropped.
    ASSERT_TRUE(manager.LoadPackage(WritePackage("p.zelktheme", cut)));
    EXPECT_EQ(manager.GetThemeNames(), (std::vector<std::string>{"full", "x"}));
    const Theme& x = manager.themes.at("x");
    ASSERT_EQ(x.elements.count("a"), 1u);
    EXPECT_EQ(x.elements.at("a").fills.size(), 1u);
    ASSERT_EQ(x.elements.count("b"), 1u);
    EXPECT_EQ(x.elements.at("b").fills.size(), 1u);
    EXPECT_TRUE(x.elements.at("b").gradients.empty());
    EXPECT_TRUE(messenger.shown.empty());

    // Nested far deeper than any theme: the parser's depth limit ends the document there, not the
    // stack; what came before is read.
    manager.UnloadAll();
    std::string deep = "<themes>" + MinimalTheme("full") + "<theme title='deep'><config/><elements>";
    for (int i = 0; i < 10000; ++i) deep += "<element>";
    for (int i = 0; i < 10000; ++i) deep += "</element>";
    deep += "</elements></theme></themes>";
    ASSERT_TRUE(manager.LoadPackage(WritePackage("p.zelktheme", deep)));
    // The deep theme is still listed, and full before it is read as well.
    EXPECT_EQ(manager.GetThemeNames(), (std::vector<std::string>{"deep", "full"}));

    // A stray end tag: the themes before it are read, nothing after it.
    manager.UnloadAll();
    const std::string stray = "<themes>" + MinimalTheme("full") + "</elements>" + MinimalTheme("later") + "</themes>";
    ASSERT_TRUE(manager.LoadPackage(WritePackage("p.zelktheme", stray)));
    EXPECT_EQ(manager.GetThemeNames(), std::vector<std::string>{"full"});
}

TEST_F(LoadPackageTest, AFileThatCannotBeReadIsNotFound) {
    const std::string path = WritePackage("p.zelktheme", ConfigXml(MinimalTheme("full")));
    // A folder by the package's name exists but is no file to read.
    EXPECT_FALSE(manager.LoadPackage(folder / "themes"));
    EXPECT_EQ(Messages(), (MessageList{{"Theme file not found", "Error"}}));
    EXPECT_TRUE(manager.LoadPackage(path));
}

TEST_F(LoadPackageTest, APaintDuringAMessageCannotInventATheme) {
    // The first load makes "full" current; the second package fails with a message, during which
    // the window paints and asks for the current theme.
    ASSERT_TRUE(manager.LoadPackage(WritePackage("a.zelktheme", ConfigXml(MinimalTheme("full")))));
    ASSERT_EQ(manager.currentTitle, "full");
    PaintingMessenger painting(manager);
    // Rebinding swaps in the painting messenger while keeping the same settings, folder and temp
    // folder.
    manager.Bind(ThemeManagerBinding{&settings, &painting, folder.Path(), folder / "temp\\"});
    EXPECT_FALSE(manager.LoadPackage(folder / "themes\\missing.zelktheme"));
    EXPECT_EQ(painting.paints, 1);
    // GetCurrentTheme inserts an empty theme under an unknown current title, as
    // CurrentAndActiveTheme shows; the paint during the failure message must not bring full back
    // that way.
    EXPECT_EQ(manager.themes.count("full"), 0u);
}

TEST_F(LoadPackageTest, ThemeStartsFromTheDocumentedDefaults) {
    ASSERT_TRUE(manager.LoadPackage(WritePackage("p.zelktheme", ConfigXml(MinimalTheme("full")))));
    const Theme& theme = manager.themes.at("full");
    // No config values are given, so every field checked here is the theme's starting value.
    EXPECT_EQ(theme.spacingLeft, 2);
    EXPECT_EQ(theme.spacingRight, 2);
    EXPECT_EQ(theme.spacingTop, 2);
    EXPECT_EQ(theme.spacingBottom, 2);
    EXPECT_FALSE(theme.transparent);
    EXPECT_EQ(theme.alpha, 255);
    EXPECT_EQ(theme.chromaKey, 0u);
    EXPECT_EQ(theme.rects.size(), 1u);
    EXPECT_EQ(theme.rects.count("ROOT"), 1u);
}

class ThemeLookupTest : public testing::ThemePackageTest {
protected:
    void Load(const std::string& themes) {
        // A fatal assertion inside this helper returns only from the helper, so the calling test
        // runs on and its later checks fail as well.
        ASSERT_TRUE(manager.LoadPackage(WritePackage("p.zelktheme", ConfigXml(themes))));
    }
};

TEST_F(ThemeLookupTest, CurrentAndActiveTheme) {
    EXPECT_EQ(manager.GetActiveTheme(), nullptr);
    Load(MinimalTheme("b", "<minsize width='2'/>") + MinimalTheme("a", "<minsize width='1'/>"));
    // a becomes current although b is written first.
    EXPECT_EQ(manager.currentTitle, "a");
    EXPECT_TRUE(manager.HasTheme("b"));
    // HasTheme compares titles case-sensitively.
    EXPECT_FALSE(manager.HasTheme("B"));

    manager.currentTitle = "b";
    EXPECT_EQ(manager.GetActiveTheme()->minWidth, 2);

    // An unknown current title: the active theme is the first one; asking for the current theme
    // inserts an empty one under that title.
    manager.currentTitle = "gone";
    EXPECT_EQ(manager.GetActiveTheme()->minWidth, 1);
    // The theme inserted under gone holds default values, so minWidth reads 0.
    EXPECT_EQ(manager.GetCurrentTheme().minWidth, 0);
    EXPECT_EQ(manager.GetThemeNames(), (std::vector<std::string>{"a", "b", "gone"}));
}

TEST_F(ThemeLookupTest, LabelStylesOfTheCurrentThemeWithDefaultsForUnknownNames) {
    Load(MinimalTheme("full", "<label name='link' limit='20'><font face='Tahoma' size='8'/></label>"));
    EXPECT_EQ(manager.GetLabelStyle("link").limit, 20);
    EXPECT_EQ(manager.GetLabelStyle("link").font.face, "Tahoma");

    // status is not defined, so GetLabelStyle hands back a default style rather than failing.
    const LabelStyle& missing = manager.GetLabelStyle("status");
    EXPECT_TRUE(missing.font.SameDescription(FontSpec("Arial", 10, false, false)));
    EXPECT_EQ(missing.limit, 13);
    EXPECT_EQ(missing.align, kAlignLeft);
}

TEST_F(ThemeLookupTest, LayoutStoresRectsAndGetRectResolvesAgainstAParent) {
    Load(MinimalTheme("full", "",
                      "<rects><rect name='content' x1='10' y1='10' x2='-10' y2='50%'/>"
                      "<rect name='icon' x1='0' y1='0' x2='20' y2='10' flags='centerx centery'/></rects><elements/>"));
    manager.layoutRect = Rect{0, 0, 400, 300};
    // Layout resolves every rect of the current theme against layoutRect and stores the result.
    manager.Layout();

    Rect out{1, 2, 3, 4};
    // out keeps its previous value on failure, so callers must check the result.
    EXPECT_FALSE(manager.GetRect("status", out));
    EXPECT_EQ(out, (Rect{1, 2, 3, 4}));

    ASSERT_TRUE(manager.GetRect("ROOT", out));
    EXPECT_EQ(out, manager.layoutRect);
    ASSERT_TRUE(manager.GetRect("content", out));
    // Against 0..400 by 0..300, x2='-10' gives 391, matching 400 - 10 + 1, and y2='50%' gives 149,
    // half of 300 less one.
    EXPECT_EQ(out, (Rect{10, 10, 391, 149}));
    ASSERT_TRUE(manager.GetRect("iconMO", out));
    // icon is 20 x 10 centred on the middle of 400 x 300, (200, 150), hence 190..210 by 145..155;
    // iconMO returns the same stored rectangle.
    EXPECT_EQ(out, (Rect{190, 145, 210, 155}));

    // With a parent: resolved against it, centring included; the stored rectangle stays.
    ASSERT_TRUE(manager.GetRect("icon", out, Rect{100, 100, 200, 140}));
    // The parent {100, 100, 200, 140} has its middle at (150, 120), so the 20 x 10 icon lands at
    // 140..160 by 115..125.
    EXPECT_EQ(out, (Rect{140, 115, 160, 125}));
    ASSERT_TRUE(manager.GetRect("icon", out));
    EXPECT_EQ(out, (Rect{190, 145, 210, 155}));
    // Only y2 was given as a percentage, so only the fourth flag is set.
    EXPECT_EQ(manager.GetCurrentTheme().rects.at("content").resolvedPercent, (PercentFlags{false, false, false, true}));

    // A new layout rectangle takes effect with the next Layout.
    manager.layoutRect = Rect{0, 0, 100, 100};
    manager.Layout();
    ASSERT_TRUE(manager.GetRect("content", out));
    // Now 100 - 10 + 1 = 91 and half of 100 less one, 49.
    EXPECT_EQ(out, (Rect{10, 10, 91, 49}));
}

TEST_F(ThemeLookupTest, AbsurdCoordinatesLayOutWithoutOverflow) {
    Load(MinimalTheme("full", "",
                      "<rects><rect name='wide' x1='-99999999999' y1='99999999999%' x2='99999999999' "
                      "y2='-99999999999%' flags='centerx centery'/></rects><elements/>"));
    // The layout rectangle spans the whole int range, so its width and height do not fit in an int
    // themselves.
    manager.layoutRect = Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    manager.Layout();
    Rect out;
    ASSERT_TRUE(manager.GetRect("wide", out));
    // x resolves to (0, -1) and y to (INT_MAX, INT_MAX); centred, each half extent truncates to 0,
    // so every edge falls on the parent's middle.
    EXPECT_EQ(out, (Rect{-1, -1, -1, -1}));
}

TEST_F(ThemeLookupTest, UnloadAllDropsEveryTheme) {
    Load(MinimalTheme("full") + MinimalTheme("other"));
    // After UnloadAll there is no theme left for GetActiveTheme to fall back on.
    manager.UnloadAll();
    EXPECT_TRUE(manager.themes.empty());
    EXPECT_EQ(manager.GetActiveTheme(), nullptr);
}

}  // namespace
}  // namespace zelk
