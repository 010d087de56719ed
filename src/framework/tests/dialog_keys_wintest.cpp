#include "framework/dialog_win.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelk {
namespace {

// Any dialog template the test program links; the value dialog's is small and has an edit box.
constexpr int kAnyTemplate = 144;
constexpr UINT kDone = WM_APP + 1;

// Feeds itself keys through its own message queue, as the keyboard would, and records which of
// them it is asked about before the dialog manager.
class KeyRecordingDialog : public Dialog {
public:
    struct Key {
        UINT message;
        UINT virtualKey;
    };
    KeyRecordingDialog(std::vector<Key> keys, bool consume) : Dialog(kAnyTemplate), keys_(std::move(keys)), consume_(consume) {}

    std::vector<UINT> seen;
    bool closedBySystem = false;

protected:
    bool OnInitDialog() override {
        for (const Key& key : keys_) PostMessageA(Hwnd(), key.message, key.virtualKey, 1);
        PostMessageA(Hwnd(), kDone, 0, 0);
        return true;
    }
    bool OnKeyDownBeforeDialog(UINT virtualKey) override {
        seen.push_back(virtualKey);
        return consume_;
    }
    bool OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message != kDone) return false;
        End(IDOK);
        return true;
    }
    void OnCancel() override {
        closedBySystem = true;
        End(IDCANCEL);
    }

private:
    std::vector<Key> keys_;
    bool consume_;
};

TEST(DialogKeys, SystemKeysReachTheDialogBeforeTheDialogManager) {
    // F10 arrives as a system key, so Shift+F10 (the keyboard's way to a context menu) would
    // otherwise never be seen.
    KeyRecordingDialog dialog({{WM_KEYDOWN, VK_LEFT}, {WM_SYSKEYDOWN, VK_F10}, {WM_KEYDOWN, VK_RETURN}}, true);
    EXPECT_EQ(dialog.RunModal(nullptr), IDOK);
    EXPECT_EQ(dialog.seen, (std::vector<UINT>{VK_LEFT, VK_F10, VK_RETURN}));
}

TEST(DialogKeys, KeysTheDialogLeavesGoOnToTheDialogManager) {
    // Escape not consumed cancels the dialog as usual.
    KeyRecordingDialog dialog({{WM_KEYDOWN, VK_ESCAPE}}, false);
    EXPECT_EQ(dialog.RunModal(nullptr), IDCANCEL);
    EXPECT_TRUE(dialog.closedBySystem);
    EXPECT_EQ(dialog.seen, (std::vector<UINT>{VK_ESCAPE}));
}

}  // namespace
}  // namespace zelk
