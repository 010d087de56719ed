// The five pages of the options window, in tab order.
#pragma once

#include <optional>

#include "dialogs/hotkey_control_win.h"
#include "dialogs/options_page_win.h"
#include "framework/static_picture_win.h"

namespace zelk {

// Size, aspect and columns of the launcher window, previewed as the sliders move.
class COptionsWindow final : public OptionsPage {
public:
    explicit COptionsWindow(OptionsPageContext& context);
    void SetTexts() override;

protected:
    void OnCreated() override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// Theme and language, previewed when picked, and the mouse buttons of drag and drop.
class COptionsUsability final : public OptionsPage {
public:
    explicit COptionsUsability(OptionsPageContext& context);
    void SetTexts() override;
    void TransferToValues() override;

protected:
    void OnCreated() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int controlId, NMHDR* header, LRESULT& result) override;

private:
    void SetLinkBox(int id, const char* textId);
    void FillDragList(int id, const std::string& value);
};

// The hotkey, the trigger window (previewed as it changes) and fading.
class COptionsActivation final : public OptionsPage {
public:
    explicit COptionsActivation(OptionsPageContext& context);
    void SetTexts() override;
    void TransferToValues() override;
    bool KeepsEscape() const override { return true; }
    std::optional<HotkeyChoice> Hotkey() const override;

protected:
    void OnCreated() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnLeftButtonUp(const MouseEvent&) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnDestroy() override;

private:
    void EnableTriggerControls();
    void FillMonitorList(int selected);
    // The monitor with its corners, at the scale of the page's monitor.
    void ShowMonitorPicture();

    CMyHotKeyCtrl hotkey_;
    StaticPicture monitorPicture_;
};

// The update check, now and at every start.
class COptionsUpdates final : public OptionsPage {
public:
    explicit COptionsUpdates(OptionsPageContext& context);
    void SetTexts() override;
    void TransferToValues() override;

protected:
    void OnCreated() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
};

// The categories dialog.
class COptionsCategories final : public OptionsPage {
public:
    explicit COptionsCategories(OptionsPageContext& context);
    void SetTexts() override;

protected:
    bool OnCommand(int id, int notifyCode, HWND control) override;
};

}  // namespace zelk
