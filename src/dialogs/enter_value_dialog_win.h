// Asks for one line of text under a short message: a category's name, for example.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "framework/dialog_win.h"
#include "resources/resource_ids.h"

namespace zelk {

struct EnterValueArgs {
    HWND owner = nullptr;
    std::string title;
    std::string message;
    // The line the box starts with.
    std::string value;
    // The buttons' texts in the user's language; empty keeps the template's.
    std::string okText = {};
    std::string cancelText = {};
};

class CEnterValueDlg final : public Dialog {
public:
    explicit CEnterValueDlg(EnterValueArgs args) : Dialog(IDD_ENTER_VALUE), args_(std::move(args)) {}
    const std::string& Value() const { return args_.value; }

protected:
    bool OnInitDialog() override;
    void OnOk() override;

private:
    EnterValueArgs args_;
};

// The line as the user left it after OK; nothing after Cancel.
std::optional<std::string> RunEnterValue(const EnterValueArgs& args);

}  // namespace zelk
