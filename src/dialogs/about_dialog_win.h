// CAboutDlg, the about box (dialog 132): a picture, and in a rich-text box the product name with
// its version, the maker's lines and the translator's credit of the loaded language file. Web
// addresses in the text are links that open in the browser.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/dialog_win.h"
#include "framework/static_picture_win.h"
#include "platform/control_libraries_win.h"

namespace zelk {

class LanguageTable;

// Dialog units between the picture and the text beside it.
inline constexpr int kAboutTextMarginDlu = 7;

struct AboutBoxArgs {
    HWND owner = nullptr;
    LanguageTable* texts = nullptr;
    // Opens a web address; the shell's "open" by default. Only http and https addresses reach it.
    std::function<void(HWND owner, const std::wstring& url)> openUrl;
};

class CAboutDlg final : public Dialog {
public:
    explicit CAboutDlg(const AboutBoxArgs& args);
    // How often the picture was drawn for the window's scale: at the start and after each new one.
    int PicturesMade() const { return picturesMade_; }

protected:
    bool OnInitDialog() override;
    bool OnNotify(int controlId, NMHDR* header, LRESULT& result) override;
    bool OnDestroy() override;
    void OnScaleSettled() override;

private:
    // The picture at the scale of the dialog's monitor, with the text and button beside it.
    void ShowPicture();

    ScopedModule richEdit_ = LoadRichEditLibrary();
    AboutBoxArgs args_;
    StaticPicture picture_;
    int picturesMade_ = 0;
};

INT_PTR RunAboutBox(const AboutBoxArgs& args);

}  // namespace zelk
