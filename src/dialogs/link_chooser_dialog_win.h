// The special-link chooser: a caption-less list of the links' icons and names that drops down
// under the button that opened it. A click on a link chooses it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include "framework/dialog_win.h"
#include "launch/system_links.h"

namespace zelk {

struct SpecialLinkArgs {
    HWND owner = nullptr;
    const SpecialItems& items;
    // Screen coordinates of the chooser's top-right corner: the opening button's right and bottom.
    int anchorRight = 0;
    int anchorBottom = 0;
    // What a screen reader calls the list: the text of the button that opened it.
    std::string listName = {};
};

class CSpecialLink final : public Dialog {
public:
    explicit CSpecialLink(const SpecialLinkArgs& args);
    // Empty when nothing was chosen.
    const std::string& ChosenKey() const { return chosenKey_; }

protected:
    bool OnInitDialog() override;
    void OnOk() override;
    bool OnNotify(int controlId, NMHDR* header, LRESULT& result) override;
    void OnScaleSettled() override;

private:
    // The list over the whole dialog, its links with their icons at the dialog's scale.
    void FillList();
    // True when the list has a selection mark; its link's key is then chosen.
    bool TakeMarkedLink();

    SpecialLinkArgs args_;
    std::string chosenKey_;
};

// The key of the chosen link after OK (possibly empty: Enter without a choice); nothing after
// Cancel.
std::optional<std::string> RunSpecialLinkChooser(const SpecialLinkArgs& args);

}  // namespace zelk
