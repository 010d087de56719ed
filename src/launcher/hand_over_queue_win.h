// Later starts of Zelk hand their command lines to the running copy. They wait in a queue until the
// launcher window exists and are then delivered on its thread, one at a time; the single-instance
// guard keeps that queue.
#pragma once

#include <windows.h>

namespace zelk {

class HandOverQueue {
public:
    // The window that receives hand-overs; command lines that arrived before it are announced now.
    virtual void AttachWindow(HWND window) = 0;
    virtual void DetachWindow() = 0;
    // Runs every queued hand-over, oldest first; the window calls it on AnnounceMessage().
    virtual void DeliverPending() = 0;
    // The message posted to the attached window when hand-overs wait.
    virtual UINT AnnounceMessage() const = 0;

protected:
    ~HandOverQueue() = default;
};

}  // namespace zelk
