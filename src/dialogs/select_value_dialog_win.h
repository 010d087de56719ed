// Lets the user pick one text from a list: the running copy to switch to, for example.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/dialog_win.h"

namespace zelk {

struct SelectValueArgs {
    HWND owner = nullptr;
    std::string title;
    // At least one; the first is selected when the dialog opens.
    std::vector<std::string> values;
    // The buttons' texts in the user's language; empty keeps the template's.
    std::string okText = {};
    std::string cancelText = {};
};

struct SelectedValue {
    int index = 0;
    std::string value;
};

class CSelectValue final : public Dialog {
public:
    explicit CSelectValue(SelectValueArgs args);
    const SelectedValue& Selected() const { return selected_; }

protected:
    bool OnInitDialog() override;
    void OnOk() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void TakeSelectionAndClose();

    SelectValueArgs args_;
    SelectedValue selected_;
};

// The value chosen with OK or a double-click; nothing after Cancel or for an empty list.
std::optional<SelectedValue> RunSelectValue(const SelectValueArgs& args);

}  // namespace zelk
