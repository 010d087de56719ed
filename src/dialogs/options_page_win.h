// One page of the options window: a child dialog created the first time its tab is selected.
// Pages set their control texts from the language when created and whenever the language changes,
// and hand their controls' state to the options' values when left and before a save.
#pragma once

#include <functional>
#include <optional>

#include "dialogs/options_controller.h"
#include "framework/dialog_win.h"

namespace zelk {

class LanguageTable;
class ThemeManager;

// What every page works with.
struct OptionsPageContext {
    OptionsController& options;
    Settings& settings;
    LanguageTable& texts;
    ThemeManager& themes;
    OptionsHost& host;
    // The window sets every text again after a language change.
    std::function<void()> refreshTexts;
};

class OptionsPage : public Dialog {
public:
    OptionsPage(int templateId, const char* titleId, int iconId, OptionsPageContext& context)
        : Dialog(templateId), context_(context), titleId_(titleId), iconId_(iconId) {}

    const char* TitleId() const { return titleId_; }
    int IconId() const { return iconId_; }
    bool Shown() const { return shown_; }
    // Creates the page inside `sheet` at `bounds` (client coordinates of the sheet).
    bool Show(HWND sheet, const Rect& bounds);
    void Hide();

    virtual void SetTexts() = 0;
    virtual void TransferToValues() {}
    // The activation page keeps Escape from closing the window.
    virtual bool KeepsEscape() const { return false; }
    // The hotkey chosen on the page; only the activation page has one.
    virtual std::optional<HotkeyChoice> Hotkey() const { return std::nullopt; }

protected:
    bool OnInitDialog() override;
    virtual void OnCreated() {}

    // Helpers for the pages' controls.
    void SetTextOf(int id, const char* textId);
    void SetChecked(int id, bool checked);
    bool IsChecked(int id) const;
    void SetupSlider(int id, int minimum, int maximum, int pageSize, int position);
    int SliderPosition(int id) const;
    // The slider's label: its language text and the slider's value ("Columns: 4").
    void ShowSliderValue(int labelId, const char* textId, int sliderId);
    int ListSelection(int id) const;

    OptionsPageContext& context_;

private:
    const char* titleId_;
    int iconId_;
    bool shown_ = false;
};

}  // namespace zelk
