// CTabbedOptions, the options window (dialog 147): five tabbed pages over a private copy of the
// settings, and the buttons Save Settings, Discard Changes and Reset to Defaults.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <vector>

#include "dialogs/options_controller.h"
#include "dialogs/options_page_win.h"
#include "framework/dialog_win.h"
#include "platform/control_libraries_win.h"

namespace zelk {

class LanguageTable;
class Messenger;
class ThemeManager;

struct OptionsSheetArgs {
    HWND owner = nullptr;
    Settings* settings = nullptr;
    LanguageTable* texts = nullptr;
    ThemeManager* themes = nullptr;
    OptionsHost* host = nullptr;
    Messenger* messenger = nullptr;
    Autostart* autostart = nullptr;  // the Run value of the running Zelk.exe
};

class CTabbedOptions final : public Dialog {
public:
    explicit CTabbedOptions(const OptionsSheetArgs& args);
    ~CTabbedOptions() override;

    // The three buttons and the tab titles, then every created page's texts.
    void RefreshTexts();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int controlId, NMHDR* header, LRESULT& result) override;
    void OnScaleSettled() override;
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up turn the pages from any control.
    bool OnKeyDownBeforeDialog(UINT virtualKey) override;
    void OnOk() override { SaveSettings(); }
    // Escape: the activation page keeps it; elsewhere it discards like the button.
    void OnCancel() override;

private:
    // First, so it outlives every page's rich-edit controls.
    ScopedModule richEdit_ = LoadRichEditLibrary();

    void CreateTabs();
    // The tabs' font, padding and icons at the window's scale; again after the scale changed.
    void ScaleTabs();
    void Rescale();
    void PlaceBesideOwner();
    void SelectPage(int index);
    // A page chosen from the keyboard, the tab strip showing it and the focus placed.
    void TurnToPage(int index);
    void SaveSettings();
    void DiscardChanges();

    OptionsSheetArgs args_;
    OptionsController options_;
    OptionsPageContext pageContext_;
    std::array<std::unique_ptr<OptionsPage>, 5> pages_;
    HWND tabs_ = nullptr;
    HIMAGELIST images_ = nullptr;
    int current_ = -1;
};

// The tabs' icons (resources of the program) at the small-icon size of `dpi`; the caller owns
// the list.
HIMAGELIST MakeTabIcons(const std::vector<int>& iconIds, UINT dpi);

// Runs the options window modally; IDOK after a save or reset, IDCANCEL after a discard.
INT_PTR RunOptionsSheet(const OptionsSheetArgs& args);

}  // namespace zelk
