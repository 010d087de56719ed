/*
 * Tests the loader that makes entry images off the test thread. The order is always Request with
 * the sources PendingIconSources lists, a wait until Busy turns false, then Take to collect the
 * results and DeliverIconResult to apply each one to the catalogue. The same tests also cover
 * EntryPictures, which decodes each picture file once and keeps it only while an entry holds it,
 * and the folder of copies kept for icons from network shares. Remake asks for one source again,
 * and RemoteIconCache stores and prunes the kept copies.
 */
#include "catalog/entry_image_loader_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/entry_image_win.h"
#include "catalog/remote_icon_cache_win.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/icon_file_win.h"
#include "imaging/tests/test_pictures_win.h"
#include "platform/paths.h"

namespace zelk {
namespace {

using test::Solid;
using test::TempFilePath;
using test::WritePicture;

class EntryImageLoaderTest : public ::testing::Test {
protected:
    // Files are deleted first, so a tracked folder is empty when the second loop removes it. This
    // needs each copy to be tracked after its folder. Each call simply fails on a path of the
    // other kind.
    ~EntryImageLoaderTest() override {
        for (const std::string& file : files_) DeleteFileA(file.c_str());
        for (const std::string& file : files_) RemoveDirectoryA(file.c_str());
    }
    std::string Track(const std::string& name) {
        files_.push_back(TempFilePath(name));
        return files_.back();
    }
    // The extension is always "exe", even for pictures. The source key is therefore iconpath,
    // iconindex and "exe", and tests that need another extension set it afterwards.
    static AppEntry Entry(const std::string& iconpath, int iconindex) {
        AppEntry entry;
        entry.path = iconpath;
        entry.iconpath = iconpath;
        entry.iconindex = iconindex;
        entry.extension = "exe";
        return entry;
    }
    // Waits until the worker has made everything asked of it.
    static bool Finished(EntryImageLoader& loader) {
        // Polls with a 30 second limit, so a loader that never finishes fails the ASSERT instead
        // of hanging the test run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (loader.Busy()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::yield();
        }
        return true;
    }

    GdiplusSession gdiplus_;
    std::vector<std::string> files_;
};

// There are three distinct sources among the four entries, because the second (picture, 0) is a
// duplicate. Index 5 is a separate source, but it reads the same picture file.
TEST_F(EntryImageLoaderTest, MakesEachSourceOnItsWorkerAndEveryPictureFileOnce) {
    const std::string picture = Track("loader_picture.png");
    ASSERT_TRUE(WritePicture(picture, L"image/png", 20, 10, [](int, int) { return Solid(0x0000FF); }));
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string library = std::string(system) + "\\shell32.dll";

    AppList apps;
    apps.Append(Entry(picture, 0));
    apps.Append(Entry(library, 3));
    apps.Append(Entry(picture, 0));
    apps.Append(Entry(picture, 5));  // another source, the same picture file

    std::atomic<int> arrivals{0};
    const DWORD testThread = GetCurrentThreadId();
    // This starts true and is only ever ANDed. A single call on the test thread therefore leaves
    // it false for good.
    std::atomic<bool> calledElsewhere{true};
    EntryImageLoader loader([&] {
        calledElsewhere = calledElsewhere && GetCurrentThreadId() != testThread;
        ++arrivals;
    });
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    // There is one callback per source, not per entry: 4 entries give 3 sources.
    EXPECT_EQ(arrivals, 3);
    EXPECT_TRUE(calledElsewhere);
    for (const IconSourceResult& result : loader.Take()) DeliverIconResult(apps, result);
    // Take hands over what was queued, so a second Take finds nothing.
    EXPECT_TRUE(loader.Take().empty());

    for (int i = 0; i < apps.Count(); ++i) ASSERT_TRUE(apps.At(i).image && apps.At(i).image->IsValid()) << i;
    // Entries 0, 2 and 3 share one image object, because (picture, 0) and (picture, 5) resolve to
    // the same decoded file.
    EXPECT_EQ(apps.At(0).image, apps.At(2).image);
    EXPECT_EQ(apps.At(0).image, apps.At(3).image);
    // With no drawn size, a picture keeps its own 20-pixel width, while the library icon comes out
    // at the system's large-icon size.
    EXPECT_EQ(apps.At(0).image->Width(), 20);
    EXPECT_EQ(apps.At(1).image->Width(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(apps.At(1).iconWidth, GetSystemMetrics(SM_CXICON));
}

// The thread that runs the callback, held open so its end can be waited for.
class WorkerThreads {
public:
    // The handles come from OpenThread with SYNCHRONIZE access, so that the test can wait for a
    // worker to exit. They are closed here.
    ~WorkerThreads() {
        for (HANDLE thread : threads_) CloseHandle(thread);
    }
    void Note() {
        std::lock_guard<std::mutex> lock(mutex_);
        const DWORD id = GetCurrentThreadId();
        // Repeated calls from the thread noted last are collapsed into one. This way a worker that
        // makes several sources counts once.
        if (!ids_.empty() && ids_.back() == id) return;
        ids_.push_back(id);
        threads_.push_back(OpenThread(SYNCHRONIZE, FALSE, id));
    }
    // Returns a copy taken under the lock, because Note runs on worker threads.
    std::vector<HANDLE> Handles() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::vector<DWORD> ids_;
    std::vector<HANDLE> threads_;
};

TEST_F(EntryImageLoaderTest, TheWorkerEndsWhenAllIsMadeAndALaterRequestStartsAnother) {
    const std::string picture = Track("loader_again.png");
    ASSERT_TRUE(WritePicture(picture, L"image/png", 16, 16, [](int, int) { return Solid(0x00FF00); }));
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    AppList apps;
    apps.Append(Entry(picture, 0));

    WorkerThreads workers;
    EntryImageLoader loader([&] { workers.Note(); });
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    for (const IconSourceResult& result : loader.Take()) DeliverIconResult(apps, result);
    // A single picture source means exactly one worker ran the callback.
    ASSERT_EQ(workers.Handles().size(), 1u);
    ASSERT_NE(workers.Handles()[0], nullptr);
    // Nothing is left to make: the worker ends instead of waiting for more.
    EXPECT_EQ(WaitForSingleObject(workers.Handles()[0], 30000), WAIT_OBJECT_0);

    // Entries added later: another worker makes them, and the picture file the first entry still
    // shows is not decoded again.
    apps.Append(Entry(picture, 4));
    // The second request lists only the two entries still without images: (picture, 4) and the
    // library.
    apps.Append(Entry(std::string(system) + "\\shell32.dll", 3));
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    for (const IconSourceResult& result : loader.Take()) DeliverIconResult(apps, result);
    for (int i = 0; i < apps.Count(); ++i) ASSERT_TRUE(apps.At(i).image && apps.At(i).image->IsValid()) << i;
    // The picture is not decoded again, because entry 0 still holds the image made from the file.
    EXPECT_EQ(apps.At(1).image, apps.At(0).image);
    // The second handle shows that a new thread was started, since the first one had already
    // exited.
    EXPECT_EQ(workers.Handles().size(), 2u);
    // An empty request starts nothing.
    loader.Request({});
    EXPECT_FALSE(loader.Busy());
}

TEST_F(EntryImageLoaderTest, APictureNoEntryHoldsAnyMoreIsNotKeptAlive) {
    const std::string picture = Track("loader_let_go.png");
    ASSERT_TRUE(WritePicture(picture, L"image/png", 8, 8, [](int, int) { return Solid(0xFF0000); }));
    EntryPictures pictures;
    // The shared_ptr returned by Get is a temporary, so it dies at the end of the statement.
    // Expiry proves EntryPictures keeps no strong reference of its own.
    std::weak_ptr<EntryImage> dropped = pictures.Get(picture);
    EXPECT_TRUE(dropped.expired());
    const std::shared_ptr<EntryImage> again = pictures.Get(picture);
    ASSERT_TRUE(again && again->IsValid());
    // While `again` is alive, the same object is returned without decoding.
    EXPECT_EQ(pictures.Get(picture), again);
}

TEST_F(EntryImageLoaderTest, APictureFarLargerThanAnyCellIsKeptReducedAndStillDraws) {
    const std::string large = Track("loader_large.png");
    ASSERT_TRUE(WritePicture(large, L"image/png", 2000, 1000, [](int x, int) { return Solid(x < 1000 ? 0xFF0000 : 0x00FF00); }));
    const std::string small = Track("loader_small.png");
    ASSERT_TRUE(WritePicture(small, L"image/png", 512, 100, [](int, int) { return Solid(0x0000FF); }));
    EntryPictures pictures;
    const std::shared_ptr<EntryImage> reduced = pictures.Get(large);
    ASSERT_TRUE(reduced && reduced->IsValid());
    // The longer side is capped at 512 and the ratio kept: 2000 x 1000 gives 512 x (1000 * 512 /
    // 2000) = 256.
    EXPECT_EQ(reduced->Width(), 512);
    EXPECT_EQ(reduced->Height(), 256);
    EXPECT_EQ(pictures.Get(large), reduced);
    const std::shared_ptr<EntryImage> kept = pictures.Get(small);
    ASSERT_TRUE(kept && kept->IsValid());
    EXPECT_EQ(kept->Width(), 512);
    EXPECT_EQ(kept->Height(), 100);

    // Both halves keep their colour, right up to the picture's edges.
    Gdiplus::Color left;
    Gdiplus::Color right;
    // These sample pixels lie on the left and right edges, where a blurring reduction would mix in
    // the other colour or the background.
    reduced->Bitmap()->GetPixel(0, 128, &left);
    reduced->Bitmap()->GetPixel(511, 255, &right);
    // Opaque red and green as ARGB values, with alpha 0xFF.
    EXPECT_EQ(left.GetValue(), 0xFFFF0000u);
    EXPECT_EQ(right.GetValue(), 0xFF00FF00u);
}

TEST_F(EntryImageLoaderTest, ASourceOnAShareStandsInUntilTheUserLaunchesItsEntry) {
    AppList apps;
    apps.Append(Entry("\\\\zelk-test-host\\share\\tool.exe", 0));
    AppEntry picture = Entry("\\\\zelk-test-host\\share\\logo.png", 0);
    picture.extension = "png";
    apps.Append(picture);
    EntryImageLoader loader(nullptr);
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    std::vector<IconSourceResult> results = loader.Take();
    ASSERT_EQ(results.size(), 2u);
    for (const IconSourceResult& result : results) {
        // Even the png entry is not treated as a picture, and no icon path is reported. The entry
        // therefore keeps its own source.
        EXPECT_TRUE(result.standIn) << result.requested.iconpath;
        EXPECT_FALSE(result.picture);
        EXPECT_FALSE(result.iconpath.has_value());
        ASSERT_NE(result.image, nullptr);
        EXPECT_TRUE(result.image->IsValid());
        DeliverIconResult(apps, result);
    }
    // Each entry shows its stand-in and keeps its own source for later.
    EXPECT_EQ(apps.At(0).iconpath, "\\\\zelk-test-host\\share\\tool.exe");
    EXPECT_EQ(apps.At(1).iconpath, "\\\\zelk-test-host\\share\\logo.png");
    const std::shared_ptr<EntryImage> shown = apps.At(0).image;
    ASSERT_NE(shown, nullptr);

    // Launched: the share is asked now, and as it does not answer, the icon last drawn stays.
    loader.Remake(IconSourceOf(apps.At(0)));
    ASSERT_TRUE(Finished(loader));
    results = loader.Take();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].remade);
    EXPECT_EQ(results[0].image, nullptr);
    EXPECT_TRUE(DeliverIconResult(apps, results[0]).empty());
    EXPECT_EQ(apps.At(0).image, shown);
}

// A remade result replaces the shown image, even though the entry already has one, and delivery
// reports the entry's index.
TEST_F(EntryImageLoaderTest, ARemadeIconReplacesTheOneShown) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    AppList apps;
    apps.Append(Entry(std::string(system) + "\\shell32.dll", 3));
    EntryImageLoader loader(nullptr);
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    for (const IconSourceResult& result : loader.Take()) DeliverIconResult(apps, result);
    const std::shared_ptr<EntryImage> first = apps.At(0).image;
    ASSERT_NE(first, nullptr);
    loader.Remake(IconSourceOf(apps.At(0)));
    ASSERT_TRUE(Finished(loader));
    std::vector<IconSourceResult> results = loader.Take();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(DeliverIconResult(apps, results[0]), std::vector<int>{0});
    EXPECT_NE(apps.At(0).image, first);
    EXPECT_TRUE(apps.At(0).image->IsValid());
}

// The pixels an image draws at 32 x 32 on black.
std::vector<std::uint32_t> PixelsOf(const EntryImage& image) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 32;
    // A negative height makes the DIB top-down, so row 0 in the bits is the top row.
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    image.Draw(dc, Point{0, 0}, ImageSize{32, 32});
    // Flushes GDI's batched drawing before the bits are read straight from memory.
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits), static_cast<const std::uint32_t*>(bits) + 32 * 32);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST_F(EntryImageLoaderTest, TheCopyLastDrawnOfAShareIconShowsAtTheNextStart) {
    // A plain red square: nothing like any icon of the system's that could stand in for it.
    std::vector<std::uint32_t> red(32 * 32, 0xFFFF0000u);
    // A 32 bpp colour bitmap, all red.
    ScopedBitmap colour(CreateBitmap(32, 32, 1, 32, red.data()));
    // A zero bit in the AND mask leaves the colour pixel as it is, so the icon is fully opaque.
    std::vector<std::uint8_t> opaque(32 * 32 / 8, 0);
    ScopedBitmap mask(CreateBitmap(32, 32, 1, 1, opaque.data()));
    // fIcon is TRUE, the hotspot is unused, then the mask and colour bitmaps follow in ICONINFO
    // order.
    ICONINFO parts{TRUE, 0, 0, mask.Get(), colour.Get()};
    ScopedIcon drawn(CreateIconIndirect(&parts));
    ASSERT_TRUE(drawn);
    const std::string folder = Track("copies");
    CreateDirectoryA(folder.c_str(), nullptr);
    const RemoteIconCache copies(folder);
    AppList apps;
    apps.Append(Entry("\\\\zelk-test-host\\share\\tool.exe", 0));
    const IconSourceKey source = IconSourceOf(apps.At(0));
    // What a launch made from the share last time.
    ASSERT_TRUE(copies.KeepIcon(source, drawn.Get()));
    // Tracked after the folder, so the destructor deletes the copy before removing the folder.
    files_.push_back(copies.CopyOf(source));

    // This loader is given the copies folder. For a share source it stands in with the stored copy
    // rather than the generic image.
    EntryImageLoader loader(nullptr, folder);
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    std::vector<IconSourceResult> results = loader.Take();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].standIn);
    ASSERT_NE(results[0].image, nullptr);
    // It draws what was drawn, not the generic stand-in.
    const std::shared_ptr<EntryImage> original = EntryImage::FromIcon(drawn.Get());
    EXPECT_EQ(PixelsOf(*results[0].image), PixelsOf(*original));
    EntryImageLoader plain(nullptr);
    plain.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(plain));
    results = plain.Take();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0].image, nullptr);
    EXPECT_NE(PixelsOf(*results[0].image), PixelsOf(*original));
}

TEST_F(EntryImageLoaderTest, CopiesNoEntryNamesAnyMoreAreRemoved) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    ScopedIcon drawn = ExtractLargeFileIcon(std::string(system) + "\\shell32.dll", 3);
    ASSERT_TRUE(drawn);
    const std::string folder = Track("copies_pruned");
    CreateDirectoryA(folder.c_str(), nullptr);
    const RemoteIconCache copies(folder);
    const IconSourceKey kept{"\\\\zelk-test-host\\share\\kept.exe", 0, "exe"};
    const IconSourceKey gone{"\\\\zelk-test-host\\share\\gone.exe", 0, "exe"};
    ASSERT_TRUE(copies.KeepIcon(kept, drawn.Get()));
    ASSERT_TRUE(copies.KeepIcon(gone, drawn.Get()));
    files_.push_back(copies.CopyOf(kept));
    files_.push_back(copies.CopyOf(gone));
    // Every stored copy not named in the list is deleted.
    copies.KeepOnly({kept});
    EXPECT_TRUE(FileExists(copies.CopyOf(kept)));
    EXPECT_FALSE(FileExists(copies.CopyOf(gone)));
}

}  // namespace
}  // namespace zelk
