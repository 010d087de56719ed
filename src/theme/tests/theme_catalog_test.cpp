/*
 * Checks how ThemeManager finds and loads theme packages in the fixture folder's themes subfolder:
 * listing them, LoadTheme by name, the silent fallback to the first installed package, the
 * messages on failure, and refusing a package with too many parts. The ThemePackageTest fixture
 * supplies the manager, settings, messenger and folder, and WritePackage writes a package there;
 * this fixture adds a counter of redraw callbacks. Each failure test also checks that currentName,
 * the theme setting and the shown theme stay as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "theme/tests/theme_package_fixture.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

using testing::ConfigXml;
using testing::MessageList;
using testing::MinimalTheme;
using testing::Entry;
using testing::ZipEntrySpec;

class ThemeCatalogTest : public testing::ThemePackageTest {
protected:
    void SetUp() override {
        ThemePackageTest::SetUp();
        // Set after the base SetUp; each redraw the manager asks for bumps redraws, so tests can
        // tell whether a load actually laid out and repainted.
        manager.SetRedrawWindow([this] { ++redraws; });
    }
    int redraws = 0;
};

// ListInstalledThemes promises no order, so results are compared sorted by byte value: {"titan",
// "DARK"} becomes {"DARK", "titan"} because capitals come first.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ThemeCatalogTest, ListsPackagesByFileNameWithoutTheExtension) {
    EXPECT_TRUE(manager.ListInstalledThemes().empty());
    // The extension matches in any letter case and is stripped from the name as written, so
    // DARK.ZELKTHEME lists as DARK; other file names, a .bak suffix and subfolders are skipped.
    WritePackage("titan.zelktheme", ConfigXml(MinimalTheme("full")));
    WritePackage("DARK.ZELKTHEME", ConfigXml(MinimalTheme("full")));
    folder.Write("themes\\readme.txt", "not a theme");
    folder.Write("themes\\old.zelktheme.bak", "not a theme");
    folder.Write("themes\\nested\\inner.zelktheme", "not listed: subfolders are not searched");
    EXPECT_EQ(Sorted(manager.ListInstalledThemes()), (std::vector<std::string>{"DARK", "titan"}));
}

TEST_F(ThemeCatalogTest, LoadsTheNamedPackage) {
    WritePackage("titan.zelktheme", ConfigXml(MinimalTheme("full", "", "<rects><rect name='content' x1='5' x2='-5'/></rects><elements/>")));
    WritePackage("other.zelktheme", ConfigXml(MinimalTheme("full")));
    // A different value beforehand shows that a successful LoadTheme writes the loaded name into
    // the theme setting.
    settings.SetString("theme", "something else");

    ASSERT_TRUE(manager.LoadTheme("titan", false));
    EXPECT_EQ(manager.currentName, "titan");
    EXPECT_EQ(settings.GetString("theme"), "titan");
    EXPECT_EQ(manager.currentTitle, "full");
    EXPECT_EQ(manager.packagePath, folder / "themes\\titan.zelktheme");
    EXPECT_TRUE(messenger.shown.empty());
    // Without redraw nothing is laid out or redrawn: the window lays out on its first paint.
    EXPECT_EQ(redraws, 0);
    // Layout has never run, so the content rect keeps its default resolved value.
    EXPECT_EQ(manager.GetCurrentTheme().rects.at("content").resolved, Rect{});
}

TEST_F(ThemeCatalogTest, RedrawLaysOutAndRedrawsTheWindow) {
    WritePackage("titan.zelktheme", ConfigXml(MinimalTheme("full", "", "<rects><rect name='content' x1='5' x2='-5'/></rects><elements/>")));
    // LoadTheme with redraw lays out against layoutRect, so it is set first; x2='-5' against a
    // right edge of 100 resolves to 96, which matches 100 - 5 + 1, and the unset y edges stay 0.
    manager.layoutRect = Rect{0, 0, 100, 50};
    ASSERT_TRUE(manager.LoadTheme("titan", true));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(manager.GetCurrentTheme().rects.at("content").resolved, (Rect{5, 0, 96, 0}));
}

TEST_F(ThemeCatalogTest, LoadingAgainReadsThePackageAfresh) {
    WritePackage("titan.zelktheme", ConfigXml(MinimalTheme("full", "<minsize width='1'/>")));
    ASSERT_TRUE(manager.LoadTheme("titan", false));
    // Same package name, another minsize and a second theme: the second LoadTheme must see both,
    // so nothing from the first read is reused.
    WritePackage("titan.zelktheme", ConfigXml(MinimalTheme("full", "<minsize width='2'/>") + MinimalTheme("more")));
    ASSERT_TRUE(manager.LoadTheme("titan", false));
    EXPECT_EQ(manager.GetCurrentTheme().minWidth, 2);
    EXPECT_EQ(manager.GetThemeNames(), (std::vector<std::string>{"full", "more"}));
}

TEST_F(ThemeCatalogTest, MissingPackageFallsBackToTheFirstInstalledAndRemembersIt) {
    WritePackage("aurora.zelktheme", ConfigXml(MinimalTheme("full", "<minsize width='7'/>")));
    ASSERT_TRUE(manager.LoadTheme("titan", false));
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(manager.GetCurrentTheme().minWidth, 7);
    EXPECT_EQ(manager.packagePath, folder / "themes\\aurora.zelktheme");
    // The loaded package is what the setting and currentName name, so the fallback is not
    // repeated at the next start and the options select the package in use.
    EXPECT_EQ(manager.currentName, "aurora");
    EXPECT_EQ(settings.GetString("theme"), "aurora");
}

TEST_F(ThemeCatalogTest, FailedLoadsSayWhichThemeCouldNotBeLoaded) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> package;  // empty: no package installed
        MessageList messages;
    };
    const Case cases[] = {
        {"nothing installed", {}, {{"Theme file not found", "Error"}, {"could not laod theme: titan", "ERROR"}}},
        {"no config.xml", {Entry("readme.txt", "x")}, {{"Theme config.xml file not found", "Error"}, {"could not laod theme: titan", "ERROR"}}},
        {"theme without elements",
         {Entry("config.xml", ConfigXml(MinimalTheme("a") + "<theme title='b'><config/></theme>"))},
         {{"could not laod theme: titan", "ERROR"}}},
        {"no theme at all", {Entry("config.xml", "<themes/>")}, {{"could not laod theme: titan", "ERROR"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messenger.shown.clear();
        // Sentinels: a failed load must leave currentName and the theme setting exactly as set
        // here.
        manager.currentName = "before";
        settings.SetString("theme", "titan");
        // Removed each round so the "nothing installed" case cannot find the previous round's
        // package.
        std::filesystem::remove(folder.Native("themes\\titan.zelktheme"));
        if (!c.package.empty()) WritePackage("titan.zelktheme", c.package);

        // Redraw is requested yet must not happen on failure; the last two cases show that one bad
        // theme after a good one, or no theme at all, fails the whole load with only the final
        // message.
        EXPECT_FALSE(manager.LoadTheme("titan", true));
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(manager.currentName, "before");
        EXPECT_EQ(settings.GetString("theme"), "titan");
        EXPECT_EQ(redraws, 0);
    }
}

// The only installed package lacks config.xml: the fallback fails, the final message still names
// the requested titan rather than the package tried, and no theme is kept.
TEST_F(ThemeCatalogTest, FailedFallbackReportsTheRequestedName) {
    WritePackage("broken.zelktheme", {Entry("other.xml", "x")});
    EXPECT_FALSE(manager.LoadTheme("titan", false));
    EXPECT_EQ(Messages(), (MessageList{{"Theme config.xml file not found", "Error"}, {"could not laod theme: titan", "ERROR"}}));
    EXPECT_TRUE(manager.themes.empty());
}

// A chain of elements, each starting as a copy of the one before and adding one part: n elements
// hold about n * n / 2 parts.
std::string BaseChain(int elements) {
    // Element i is e(i-1) plus one colorfill, so it holds i + 1 fills and the chain n(n + 1) / 2
    // in all: 3 elements give 6 parts, 446 give 99,681 and 500 give 125,250.
    std::string xml = "<elements><element name='e0'><colorfill x1='0' y1='0' x2='1' y2='1'/></element>";
    for (int i = 1; i < elements; ++i) {
        xml += "<element name='e" + std::to_string(i) + "' base='e" + std::to_string(i - 1) +
               "'><colorfill x1='0' y1='0' x2='1' y2='1'/></element>";
    }
    return xml + "</elements>";
}

TEST_F(ThemeCatalogTest, APackageWithTooManyPartsIsRefusedAndTheShownThemeStays) {
    WritePackage("small.zelktheme", ConfigXml(MinimalTheme("full", "", BaseChain(3))));
    // 500 elements hold 125,250 parts, past the package's bound.
    WritePackage("huge.zelktheme", ConfigXml(MinimalTheme("other", "", BaseChain(500))));
    ASSERT_TRUE(manager.LoadTheme("small", false));
    // Pinned so the checks after the refused load compare against a known name.
    manager.currentName = "small";

    EXPECT_FALSE(manager.LoadTheme("huge", true));
    EXPECT_EQ(Messages(), (MessageList{{"could not laod theme: huge", "ERROR"}}));
    EXPECT_EQ(manager.GetThemeNames(), std::vector<std::string>{"full"});
    EXPECT_EQ(manager.currentTitle, "full");
    EXPECT_EQ(manager.currentName, "small");
    EXPECT_EQ(manager.packagePath, folder / "themes\\small.zelktheme");
    EXPECT_EQ(settings.GetString("theme"), "small");
    EXPECT_EQ(settings.GetString("subtheme"), "full");
    // e2 still holding its 3 fills shows the small package's parsed elements remain, not a partial
    // read of the huge one.
    EXPECT_EQ(manager.GetCurrentTheme().elements["e2"].fills.size(), 3u);
    EXPECT_EQ(redraws, 0);

    // Just within the bound: 446 elements hold 99,681 parts.
    WritePackage("large.zelktheme", ConfigXml(MinimalTheme("full", "", BaseChain(446))));
    EXPECT_TRUE(manager.LoadTheme("large", false));
    // The last element holds all 446 fills copied down the base chain.
    EXPECT_EQ(manager.GetCurrentTheme().elements["e445"].fills.size(), 446u);
}

}  // namespace
}  // namespace zelk
