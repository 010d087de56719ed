// Drives the calling thread's modal dialogs from inside their own message loops. Each step waits
// until the active dialog (the visible, enabled one) holds the step's control, then acts on it;
// actions post their clicks, so a step never runs inside another dialog's handler.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/window_win.h"

namespace zelk::testing {

class DialogDriver final : public Window {
public:
    using Action = std::function<void(HWND dialog)>;
    using Ready = std::function<bool(HWND dialog)>;

    DialogDriver();
    ~DialogDriver() override;

    // The owner to open the dialog under test with; its timer runs the steps.
    HWND Owner() const { return Hwnd(); }
    void Then(int controlId, Action action) { steps_.push_back({controlId, std::move(action), {}}); }
    // A step that also waits until `ready` holds, e.g. until the keys sent before it have arrived.
    void ThenWhen(Ready ready, int controlId, Action action) {
        steps_.push_back({controlId, std::move(action), std::move(ready)});
    }
    bool Finished() const { return next_ == steps_.size(); }
    // The steps stalled for so long that the driver cancelled every dialog to end the test.
    bool GaveUp() const { return gaveUp_; }

protected:
    bool OnTimer(UINT_PTR id) override;

private:
    struct Step {
        int controlId;
        Action action;
        Ready ready;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    int idleTicks_ = 0;
    bool gaveUp_ = false;
};

// The dialog the user would be working in: visible and enabled, of this thread.
HWND ActiveDialog();

void Click(HWND dialog, int controlId);
std::string Text(HWND window);
std::string ItemText(HWND dialog, int controlId);
bool IsItemEnabled(HWND dialog, int controlId);

// List views.
std::vector<std::string> ListViewTexts(HWND list);
// Selects the item, focuses it and makes it the selection mark, as a click does.
void MarkListViewItem(HWND list, int index);
// Sends the dialog the list's notification of a click (NM_CLICK) or double-click (NM_DBLCLK).
void NotifyListView(HWND dialog, int listId, UINT code, int index);

// Combo boxes and list boxes.
std::vector<std::string> ComboTexts(HWND combo);
int ComboSelection(HWND combo);
std::vector<std::string> ListBoxTexts(HWND list);

}  // namespace zelk::testing
