#include "catalog/entry_image_loader_win.h"

#include <windows.h>
#include <objbase.h>

#include <utility>

#include "catalog/entry_image_win.h"

namespace zelk {

EntryImageLoader::EntryImageLoader(std::function<void()> arrived)
    : arrived_(std::move(arrived)), worker_([this] { Run(); }) {}

EntryImageLoader::~EntryImageLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void EntryImageLoader::Request(std::vector<IconSourceKey> sources) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (IconSourceKey& source : sources) queue_.push_back(std::move(source));
    }
    wake_.notify_all();
}

std::vector<IconSourceResult> EntryImageLoader::Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(results_, {});
}

bool EntryImageLoader::Busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return working_ || !queue_.empty();
}

void EntryImageLoader::Run() {
    // Shell icon extraction and shortcut look-ups want an apartment on the thread that calls them.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EntryPictures pictures;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        IconSourceKey source = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        lock.unlock();
        IconSourceResult result = MakeIconSourceImage(source, &pictures);
        lock.lock();
        working_ = false;
        results_.push_back(std::move(result));
        lock.unlock();
        if (arrived_) arrived_();
        lock.lock();
    }
    lock.unlock();
    if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace zelk
