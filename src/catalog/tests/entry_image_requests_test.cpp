#include "catalog/entry_image_requests.h"

#include <gtest/gtest.h>

#include "catalog/app_list.h"

namespace zelk {
namespace {

// Stands for a made image: the requests never look inside one, only whether an entry has one.
std::shared_ptr<EntryImage> MadeImage(int& token) {
    return std::shared_ptr<EntryImage>(std::shared_ptr<void>(), reinterpret_cast<EntryImage*>(&token));
}

AppEntry Entry(const std::string& iconpath, int iconindex, const std::string& extension = "exe") {
    AppEntry entry;
    entry.path = iconpath;
    entry.iconpath = iconpath;
    entry.iconindex = iconindex;
    entry.extension = extension;
    return entry;
}

TEST(EntryImageRequests, EachSourceOfAnEntryWithoutAnImageIsAskedForOnceInCatalogueOrder) {
    int token = 0;
    AppList apps;
    apps.Append(Entry("C:\\b.exe", 0));
    apps.Append(Entry("C:\\a.exe", 0));
    apps.Append(Entry("C:\\b.exe", 0));
    apps.Append(Entry("C:\\b.exe", 1));
    AppEntry done = Entry("C:\\done.exe", 0);
    done.image = MadeImage(token);
    apps.Append(done);
    apps.Append(Entry("C:\\b.exe", 0, "lnk"));

    const std::vector<IconSourceKey> expected = {
        {"C:\\b.exe", 0, "exe"}, {"C:\\a.exe", 0, "exe"}, {"C:\\b.exe", 1, "exe"}, {"C:\\b.exe", 0, "lnk"}};
    EXPECT_EQ(PendingIconSources(apps), expected);
}

TEST(EntryImageRequests, AResultReachesEveryEntryThatStillNamesItsSource) {
    int token = 0;
    int otherToken = 0;
    AppList apps;
    apps.Append(Entry("C:\\doc.txt", 0, "txt"));
    apps.Append(Entry("C:\\other.exe", 0));
    apps.Append(Entry("C:\\doc.txt", 0, "txt"));
    AppEntry shown = Entry("C:\\doc.txt", 0, "txt");
    shown.image = MadeImage(otherToken);  // has its image already: kept
    apps.Append(shown);

    IconSourceResult result;
    result.requested = IconSourceKey{"C:\\doc.txt", 0, "txt"};
    result.iconpath = "C:\\windows\\notepad.exe";
    result.iconindex = 2;
    result.iconWidth = 32;
    result.iconHeight = 32;
    result.image = MadeImage(token);
    EXPECT_EQ(DeliverIconResult(apps, result), (std::vector<int>{0, 2}));
    for (int i : {0, 2}) {
        EXPECT_EQ(apps.At(i).image, result.image) << i;
        EXPECT_EQ(apps.At(i).iconpath, "C:\\windows\\notepad.exe") << i;
        EXPECT_EQ(apps.At(i).iconindex, 2) << i;
        EXPECT_EQ(apps.At(i).iconWidth, 32) << i;
    }
    EXPECT_EQ(apps.At(1).image, nullptr);
    EXPECT_EQ(apps.At(3).image.get(), reinterpret_cast<EntryImage*>(&otherToken));
    EXPECT_EQ(apps.At(3).iconpath, "C:\\doc.txt");
    // Delivered entries now name the new source: the same result finds no one again.
    EXPECT_TRUE(DeliverIconResult(apps, result).empty());
}

TEST(EntryImageRequests, ASourceWithoutIconKeepsTheEntryWithoutImageButAPictureAlwaysReplacesIt) {
    int token = 0;
    AppEntry entry = Entry("C:\\gone.exe", 3);
    entry.iconWidth = 7;

    IconSourceResult noIcon;
    noIcon.requested = IconSourceOf(entry);
    noIcon.iconpath = "C:\\type.dll";
    noIcon.iconindex = 1;
    ApplyIconResult(entry, noIcon);
    EXPECT_EQ(entry.image, nullptr);
    EXPECT_EQ(entry.iconpath, "C:\\type.dll");
    EXPECT_EQ(entry.iconindex, 1);
    EXPECT_EQ(entry.iconWidth, 7);

    entry.image = MadeImage(token);
    IconSourceResult failedPicture;
    failedPicture.picture = true;
    ApplyIconResult(entry, failedPicture);
    EXPECT_EQ(entry.image, nullptr);
}

TEST(EntryImageRequests, OnlyPicturesFarLargerThanAnyCellAreKeptReduced) {
    struct Case {
        int width;
        int height;
        PictureSize kept;
    };
    const Case cases[] = {
        {48, 48, {48, 48}},        {512, 300, {512, 300}}, {300, 512, {300, 512}},  {513, 513, {512, 512}},
        {3024, 1608, {512, 272}}, {1608, 3024, {272, 512}}, {10000, 1, {512, 1}},   {1, 10000, {1, 512}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryPictureSize(c.width, c.height), c.kept) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace zelk
