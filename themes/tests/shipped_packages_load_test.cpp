// Every packed theme loads through the engine the way Zelk loads it: without a message, with all
// of its themes, each selectable by the setting `subtheme`, and with every picture its bitmap
// parts name extractable from the package.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/paths.h"
#include "art.h"
#include "theme/tests/theme_package_fixture.h"

namespace zelk {
namespace {

// The rect names queried from the manager; after Layout, GetRect must answer every one of them for
// every theme in the package.
const char* const kRectsAsked[] = {"content", "cells", "category", "labels", "labelsMO", "icon", "iconMO", "status"};

// Reads the titles from the source config.xml rather than the packed copy. Collecting them in a
// set also drops duplicates, so the list matches GetThemeNames only if the engine keeps each title
// once and sorted.
std::vector<std::string> TitlesInConfig(const std::string& package) {
    tinyxml2::XMLDocument doc;
    doc.LoadFile((std::string(ZELK_THEME_SOURCES) + "/" + package + "/config.xml").c_str());
    std::set<std::string> titles;  // the engine holds them in byte order
    for (const tinyxml2::XMLElement* t = doc.RootElement()->FirstChildElement("theme"); t;
         t = t->NextSiblingElement("theme"))
        titles.insert(t->Attribute("title"));
    return {titles.begin(), titles.end()};
}

class ShippedPackageLoad : public testing::ThemePackageTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Copies the built package into the fixture folder's themes subfolder. copy_file is given the
    // folder.Native form of the path, while the returned path, in the folder's own form, is the
    // one LoadPackage receives.
    std::string InstallShippedPackage() {
        const std::string name = GetParam() + ".zelktheme";
        std::filesystem::copy_file(std::string(ZELK_THEME_PACKAGES_DIR) + "/" + name, folder.Native("themes\\" + name));
        return folder / ("themes\\" + name);
    }
};

TEST_P(ShippedPackageLoad, LoadsEveryThemeWithoutAMessage) {
    const std::string path = InstallShippedPackage();
    const std::vector<std::string> titles = TitlesInConfig(GetParam());
    ASSERT_FALSE(titles.empty());
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        // Setting subtheme before each load chooses which theme becomes current, and the checks
        // after the load require the engine to leave that setting as it was.
        settings.SetString("subtheme", title);
        ASSERT_TRUE(manager.LoadPackage(path));
        EXPECT_EQ(manager.GetThemeNames(), titles);
        EXPECT_EQ(manager.currentTitle, title);
        EXPECT_EQ(settings.GetString("subtheme"), title);

        // A 540x400 layout area, which the status rect must lie within and not be empty.
        manager.layoutRect = Rect{0, 0, 540, 400};
        manager.Layout();
        for (const char* name : kRectsAsked) {
            Rect rect;
            EXPECT_TRUE(manager.GetRect(name, rect)) << name;
        }
        Rect status;
        ASSERT_TRUE(manager.GetRect("status", status));
        EXPECT_FALSE(status.IsEmpty());
        EXPECT_TRUE(status.left >= 0 && status.top >= 0 && status.right <= 540 && status.bottom <= 400);
        // The window's label styles are the theme's own, not the defaults for a missing name.
        for (const char* style : {"link", "category", "status"})
            EXPECT_NE(manager.GetLabelStyle(style).font.face, "Arial") << style;
    }
    // Checked once after every title has loaded: no load showed a message, and none left anything
    // in the temporary folder.
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_TRUE(TempFolderIsEmpty());
}

// Each img and mask named by any bitmap of any theme goes into one set, so a picture shared by
// several parts is extracted once. An empty result from ExtractPackageEntry counts as a failure,
// and each extracted copy is deleted again.
TEST_P(ShippedPackageLoad, EveryPictureABitmapPartNamesCanBeExtracted) {
    const std::string path = InstallShippedPackage();
    ASSERT_TRUE(manager.LoadPackage(path));
    std::set<std::string> entries;
    for (const auto& [title, theme] : manager.themes)
        for (const auto& [name, element] : theme.elements)
            for (const BitmapPrimitive& bitmap : element.bitmaps) {
                entries.insert(bitmap.img);
                if (!bitmap.mask.empty()) entries.insert(bitmap.mask);
            }
    ASSERT_FALSE(entries.empty());
    for (const std::string& entry : entries) {
        const std::string extracted = ExtractPackageEntry(path, entry, folder / "temp\\");
        EXPECT_FALSE(extracted.empty()) << entry;
        if (!extracted.empty()) RemoveFile(extracted);
    }
}

// One instance for each package that themegen::ArtPackages lists.
INSTANTIATE_TEST_SUITE_P(Packages, ShippedPackageLoad, ::testing::ValuesIn(themegen::ArtPackages()));

}  // namespace
}  // namespace zelk
