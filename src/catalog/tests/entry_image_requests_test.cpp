/*
 * Tests the bookkeeping between the catalogue and the image loader, with no threads and no real
 * images. PendingIconSources lists the distinct sources of entries that need an image, in order of
 * first appearance, and with a size it also lists those made at another size. DeliverIconResult
 * and ApplyIconResult apply a result to matching entries and take over its icon source.
 * EntryPictureSize computes the size a picture or icon is kept at.
 */
#include "catalog/entry_image_requests.h"

#include <gtest/gtest.h>

#include "catalog/app_list.h"

namespace zelk {
namespace {

// Stands for a made image: the requests never look inside one, only whether an entry has one.
std::shared_ptr<EntryImage> MadeImage(int& token) {
    // Uses the aliasing constructor with an empty owner. The pointer is non-null but owns nothing,
    // so no deleter ever touches the int. It is only compared and never dereferenced.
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

// Keys compare path, index and extension. The repeated (b.exe, 0, exe) is dropped, the entry with
// an image is skipped, and (b.exe, 0, lnk) stays separate because of its extension.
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

// Only entries 0 and 2 still name the requested source without having an image. Entry 3 already
// has one, so it keeps both its image and its iconpath.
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
    // Returns the indexes of the changed entries, in catalogue order.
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

// A result without an image still moves the entry to the source it names. iconWidth keeps its 7
// because the result carries no width.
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
    // A result flagged as a picture clears the image, even though it carries none itself.
    ApplyIconResult(entry, failedPicture);
    EXPECT_EQ(entry.image, nullptr);
}

// Only the longer side is capped at 512, with the ratio kept and truncated. For example, 3024 x
// 1608 gives 1608 * 512 / 3024 = 272.25, so 272. A side never drops below 1: 10000 x 1 gives 512 x
// 1.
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

// The longer side is reduced to the drawn side and never enlarged. For example, 257 x 129 at 128
// gives 129 * 128 / 257 = 64.25, so 64, and 1000 x 3 at 48 keeps 1. A side of zero or less falls
// back to the 512 cap, and a side above 512, such as 600, is used as given.
TEST(EntryImageRequests, PicturesAndIconsAreReducedOnceToTheSideTheyAreDrawnAt) {
    struct Case {
        int width;
        int height;
        int side;
        PictureSize kept;
    };
    const Case cases[] = {
        {256, 256, 64, {64, 64}},   {256, 256, 32, {32, 32}},      {48, 48, 64, {48, 48}},  // never enlarged
        {64, 64, 64, {64, 64}},     {3024, 1608, 96, {96, 51}},    {1608, 3024, 96, {51, 96}},
        {1000, 3, 48, {48, 1}},     {255, 255, 128, {128, 128}},   {257, 129, 128, {128, 64}},
        {3024, 1608, 0, {512, 272}}, {3024, 1608, -5, {512, 272}},  {700, 700, 600, {600, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryPictureSize(c.width, c.height, c.side), c.kept)
            << c.width << " x " << c.height << " at " << c.side;
    }
}

// imageSize 0 stands for an image made at the system size. Without a size, only entries with no
// image are listed. With one, entries whose imageSize differs are listed too: d at 32 is asked for
// at 64, b at 64 is asked for at 32.
TEST(EntryImageRequests, AnotherIconSizeAsksAgainForEverySourceNotMadeAtIt) {
    int token = 0;
    AppList apps;
    AppEntry atSystemSize = Entry("C:\\a.exe", 0);
    atSystemSize.image = MadeImage(token);
    apps.Append(atSystemSize);
    AppEntry atSixtyFour = Entry("C:\\b.exe", 0);
    atSixtyFour.image = MadeImage(token);
    atSixtyFour.imageSize = 64;
    apps.Append(atSixtyFour);
    apps.Append(Entry("C:\\c.exe", 0));  // none yet
    AppEntry atThirtyTwo = Entry("C:\\d.png", 0, "png");
    atThirtyTwo.image = MadeImage(token);
    atThirtyTwo.imageSize = 32;
    apps.Append(atThirtyTwo);

    EXPECT_EQ(PendingIconSources(apps), (std::vector<IconSourceKey>{{"C:\\c.exe", 0, "exe"}}));
    EXPECT_EQ(PendingIconSources(apps, 64),
              (std::vector<IconSourceKey>{{"C:\\a.exe", 0, "exe"}, {"C:\\c.exe", 0, "exe"}, {"C:\\d.png", 0, "png"}}));
    EXPECT_EQ(PendingIconSources(apps, 32),
              (std::vector<IconSourceKey>{{"C:\\a.exe", 0, "exe"}, {"C:\\b.exe", 0, "exe"}, {"C:\\c.exe", 0, "exe"}}));
}

TEST(EntryImageRequests, AnImageOfTheNewSizeReplacesTheShownOneOnlyWhenUsableAndCurrent) {
    int oldToken = 0;
    int newToken = 0;
    const auto shownAt = [&](int size) {
        AppList apps;
        AppEntry entry = Entry("C:\\a.exe", 0);
        entry.image = MadeImage(oldToken);
        entry.imageSize = size;
        apps.Append(entry);
        return apps;
    };
    IconSourceResult made;
    made.requested = IconSourceKey{"C:\\a.exe", 0, "exe"};
    made.iconWidth = 32;
    made.iconHeight = 32;
    made.pixelSize = 64;
    made.image = MadeImage(newToken);

    // Made for the size the cells now draw: replaces the image made for another.
    AppList apps = shownAt(32);
    // Replaced because the result's pixelSize, 64, matches the current size and the shown image
    // was made at 32.
    EXPECT_EQ(DeliverIconResult(apps, made, 64), (std::vector<int>{0}));
    EXPECT_EQ(apps.At(0).image.get(), reinterpret_cast<EntryImage*>(&newToken));
    EXPECT_EQ(apps.At(0).imageSize, 64);

    // Already at that size: kept.
    apps = shownAt(64);
    EXPECT_TRUE(DeliverIconResult(apps, made, 64).empty());
    EXPECT_EQ(apps.At(0).image.get(), reinterpret_cast<EntryImage*>(&oldToken));

    // The cells changed size again while it was made: outdated, the shown image stays.
    apps = shownAt(0);
    // The result was made at 64 but the cells now draw at 96, so nothing changes.
    EXPECT_TRUE(DeliverIconResult(apps, made, 96).empty());
    EXPECT_EQ(apps.At(0).image.get(), reinterpret_cast<EntryImage*>(&oldToken));
    EXPECT_EQ(apps.At(0).imageSize, 0);

    // The source gave nothing at the new size: the shown image stays and is not asked for again.
    IconSourceResult failed = made;
    failed.iconWidth.reset();
    failed.iconHeight.reset();
    failed.image.reset();
    apps = shownAt(32);
    EXPECT_TRUE(DeliverIconResult(apps, failed, 64).empty());
    EXPECT_EQ(apps.At(0).image.get(), reinterpret_cast<EntryImage*>(&oldToken));
    // The failed result still marks the entry as made at 64, so no further request follows at that
    // size.
    EXPECT_TRUE(PendingIconSources(apps, 64).empty());

    // An entry without an image takes even an outdated one: any picture beats an empty cell.
    AppList empty;
    empty.Append(Entry("C:\\a.exe", 0));
    // The entry records the size the image was made at, 64, not the current 96. It is therefore
    // asked for again at 96.
    EXPECT_EQ(DeliverIconResult(empty, made, 96), (std::vector<int>{0}));
    EXPECT_EQ(empty.At(0).imageSize, 64);
}

}  // namespace
}  // namespace zelk
