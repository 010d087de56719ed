#include "catalog/entry_image_loader_win.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <utility>

#include "catalog/entry_image_win.h"
#include "platform/paths.h"

namespace zelk {

EntryImageLoader::EntryImageLoader(std::function<void()> arrived, std::string copiesFolder)
    : arrived_(std::move(arrived)), copies_(std::move(copiesFolder)) {}

EntryImageLoader::~EntryImageLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (worker_.joinable()) worker_.join();
}

void EntryImageLoader::Request(std::vector<IconSourceKey> sources, RemoteSources remote, IconSides side) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(queue_, [side](const Job& job) { return !job.remake && job.side != side; });
        side_ = side;
    }
    std::vector<Job> jobs;
    for (IconSourceKey& source : sources) jobs.push_back(Job{std::move(source), remote, false, side});
    Enqueue(std::move(jobs));
}

void EntryImageLoader::Remake(IconSourceKey source, IconSides side) {
    Enqueue({Job{std::move(source), RemoteSources::Open, true, side}});
}

void EntryImageLoader::Enqueue(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    for (Job& job : jobs) {
        // The launcher asks for what is still missing at each layout: a source already waiting
        // is made once.
        const bool waiting = std::any_of(queue_.begin(), queue_.end(), [&job](const Job& queued) {
            return queued.remake == job.remake && queued.side == job.side && queued.remote == job.remote &&
                   queued.source == job.source;
        });
        if (!waiting) queue_.push_back(std::move(job));
    }
    if (running_) return;  // the running worker takes them before it ends
    running_ = true;
    lock.unlock();
    // A previous worker has said it is done; only its last steps may be left to wait for.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this] { Run(); });
}

std::vector<IconSourceResult> EntryImageLoader::Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(results_, {});
}

IconSides EntryImageLoader::Side() {
    std::lock_guard<std::mutex> lock(mutex_);
    return side_;
}

bool EntryImageLoader::Busy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return working_ || !queue_.empty();
}

void EntryImageLoader::Run() {
    // Shell icon extraction and shortcut look-ups want an apartment on the thread that calls them.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    NetworkPathCheck drives;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && !queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        lock.unlock();
        IconSourceResult result =
            job.remake ? RemakeIconSourceImage(job.source, &copies_, job.side)
                       : MakeIconSourceImage(job.source, &pictures_, job.remote, &copies_, &drives, job.side);
        lock.lock();
        results_.push_back(std::move(result));
        lock.unlock();
        if (arrived_) arrived_();
        lock.lock();
        // Busy until the arrival has been told, so a caller that waits for the loader to be idle
        // has heard of every image.
        working_ = false;
    }
    running_ = false;
    lock.unlock();
    if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace zelk
