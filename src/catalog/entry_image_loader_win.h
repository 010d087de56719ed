// Makes entry images on a worker thread of its own, so the launcher is ready before a single icon
// is extracted: the window asks for the sources its entries still lack, the worker makes each one
// (COM in an apartment of its own; every picture file decoded once) and says when results wait, and
// the window takes them on its own thread and hands them to the entries. Painting never waits: a
// cell simply shows its icon from the paint after it arrived. The worker ends once nothing is left
// to make, since a thread that only waits still costs its stack for as long as Zelk runs; a later
// request starts another.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalog/entry_image_requests.h"
#include "catalog/entry_image_win.h"
#include "catalog/remote_icon_cache_win.h"

namespace zelk {

class EntryImageLoader {
public:
    // `arrived` runs on the worker thread each time a result is waiting; it should only post a
    // message to the thread that calls Take.
    // Copies of icons from other machines are kept in `copiesFolder` (none when empty).
    explicit EntryImageLoader(std::function<void()> arrived, std::string copiesFolder = {});
    // Stops after the source in hand and waits for a worker still running.
    ~EntryImageLoader();
    EntryImageLoader(const EntryImageLoader&) = delete;
    EntryImageLoader& operator=(const EntryImageLoader&) = delete;

    // Request and Take are called from one thread, the one that owns the loader. Sources on other
    // machines are opened only as `remote` says. Each image is made for drawing `sides` pixels
    // large (the system's large-icon size when not set); asking for other sizes drops the sources
    // still waiting to be made at the old ones, since the cells no longer draw them.
    void Request(std::vector<IconSourceKey> sources, RemoteSources remote = RemoteSources::StandIn, IconSides sides = {});
    // Makes the source again because the user acted on its entry (opening it wherever it lies);
    // its result replaces the entries' images only when it is usable.
    void Remake(IconSourceKey source, IconSides sides = {});
    // The results made so far, in the order made; each is taken once.
    std::vector<IconSourceResult> Take();
    // True while sources wait, or one is being made or its arrival is being told.
    bool Busy();
    // The sides the last Request asked for.
    IconSides Side();

private:
    void Run();

    std::function<void()> arrived_;
    std::mutex mutex_;
    struct Job {
        IconSourceKey source;
        RemoteSources remote = RemoteSources::StandIn;
        bool remake = false;
        IconSides side;
    };
    void Enqueue(std::vector<Job> jobs);

    std::deque<Job> queue_;
    std::vector<IconSourceResult> results_;
    bool working_ = false;
    bool running_ = false;
    bool stop_ = false;
    IconSides side_;
    // Used only by the worker; workers never overlap.
    EntryPictures pictures_;
    const RemoteIconCache copies_;
    std::thread worker_;
};

}  // namespace zelk
