#include "catalog/entry_image_loader_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "catalog/app_list.h"
#include "catalog/entry_image_win.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/tests/test_pictures_win.h"

namespace zelk {
namespace {

using test::Solid;
using test::TempFilePath;
using test::WritePicture;

class EntryImageLoaderTest : public ::testing::Test {
protected:
    ~EntryImageLoaderTest() override {
        for (const std::string& file : files_) DeleteFileA(file.c_str());
    }
    std::string Track(const std::string& name) {
        files_.push_back(TempFilePath(name));
        return files_.back();
    }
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
    std::atomic<bool> calledElsewhere{true};
    EntryImageLoader loader([&] {
        calledElsewhere = calledElsewhere && GetCurrentThreadId() != testThread;
        ++arrivals;
    });
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    EXPECT_EQ(arrivals, 3);
    EXPECT_TRUE(calledElsewhere);
    for (const IconSourceResult& result : loader.Take()) DeliverIconResult(apps, result);
    EXPECT_TRUE(loader.Take().empty());

    for (int i = 0; i < apps.Count(); ++i) ASSERT_TRUE(apps.At(i).image && apps.At(i).image->IsValid()) << i;
    EXPECT_EQ(apps.At(0).image, apps.At(2).image);
    EXPECT_EQ(apps.At(0).image, apps.At(3).image);
    EXPECT_EQ(apps.At(0).image->Width(), 20);
    EXPECT_EQ(apps.At(1).image->Width(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(apps.At(1).iconWidth, GetSystemMetrics(SM_CXICON));
}

// The thread that runs the callback, held open so its end can be waited for.
class WorkerThreads {
public:
    ~WorkerThreads() {
        for (HANDLE thread : threads_) CloseHandle(thread);
    }
    void Note() {
        std::lock_guard<std::mutex> lock(mutex_);
        const DWORD id = GetCurrentThreadId();
        if (!ids_.empty() && ids_.back() == id) return;
        ids_.push_back(id);
        threads_.push_back(OpenThread(SYNCHRONIZE, FALSE, id));
    }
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
    ASSERT_EQ(workers.Handles().size(), 1u);
    ASSERT_NE(workers.Handles()[0], nullptr);
    // Nothing is left to make: the worker ends instead of waiting for more.
    EXPECT_EQ(WaitForSingleObject(workers.Handles()[0], 30000), WAIT_OBJECT_0);

    // Entries added later: another worker makes them, and the picture file the first entry still
    // shows is not decoded again.
    apps.Append(Entry(picture, 4));
    apps.Append(Entry(std::string(system) + "\\shell32.dll", 3));
    loader.Request(PendingIconSources(apps));
    ASSERT_TRUE(Finished(loader));
    for (const IconSourceResult& result : loader.Take()) DeliverIconResult(apps, result);
    for (int i = 0; i < apps.Count(); ++i) ASSERT_TRUE(apps.At(i).image && apps.At(i).image->IsValid()) << i;
    EXPECT_EQ(apps.At(1).image, apps.At(0).image);
    EXPECT_EQ(workers.Handles().size(), 2u);
    // An empty request starts nothing.
    loader.Request({});
    EXPECT_FALSE(loader.Busy());
}

TEST_F(EntryImageLoaderTest, APictureNoEntryHoldsAnyMoreIsNotKeptAlive) {
    const std::string picture = Track("loader_let_go.png");
    ASSERT_TRUE(WritePicture(picture, L"image/png", 8, 8, [](int, int) { return Solid(0xFF0000); }));
    EntryPictures pictures;
    std::weak_ptr<EntryImage> dropped = pictures.Get(picture);
    EXPECT_TRUE(dropped.expired());
    const std::shared_ptr<EntryImage> again = pictures.Get(picture);
    ASSERT_TRUE(again && again->IsValid());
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
    reduced->Bitmap()->GetPixel(0, 128, &left);
    reduced->Bitmap()->GetPixel(511, 255, &right);
    EXPECT_EQ(left.GetValue(), 0xFFFF0000u);
    EXPECT_EQ(right.GetValue(), 0xFF00FF00u);
}

}  // namespace
}  // namespace zelk
