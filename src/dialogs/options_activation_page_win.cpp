/*
 * Runs the options page for the activation hotkey and the trigger window. OnCreated fills the
 * modifier list, the hotkey box and the trigger controls from the settings and the option values.
 * Later clicks, list changes and slider moves go through TransferToValues into the shared option
 * values. When they touch the trigger, they also go through TriggerChanged, which updates the
 * preview at once. The hotkey is not copied into the values. Hotkey() reads it from the controls
 * when the page is saved.
 */
#include <windows.h>
#include <commctrl.h>

#include "dialogs/hotkey_text.h"
#include "dialogs/options_pages_win.h"
#include "dialogs/reader_label_win.h"
#include "dialogs/reader_name.h"
#include "dialogs/scaled_picture_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

// The corner buttons in group order; their position is the corner code.
constexpr int kCornerButtons[] = {IDC_CORNER_TOP_LEFT, IDC_CORNER_TOP_RIGHT, IDC_CORNER_BOTTOM_RIGHT,
                                  IDC_CORNER_BOTTOM_LEFT};
// What each corner button is called for readers: the buttons sit on the picture of a monitor and
// show no text.
constexpr const char* kCornerNames[] = {"ID_CORNER_TOP_LEFT", "ID_CORNER_TOP_RIGHT", "ID_CORNER_BOTTOM_RIGHT",
                                        "ID_CORNER_BOTTOM_LEFT"};
// Hotkeys are bare keys: the modifiers come from the list beside the control.
constexpr unsigned char kNoModifierCounts = 254;

}  // namespace

// Passes the page's dialog template, the text id of its title and its tab icon.
COptionsActivation::COptionsActivation(OptionsPageContext& context)
    : OptionsPage(IDD_PAGE_ACTIVATION, "ID_OPTIONS_ACTIVATION", IDI_TAB_ACTIVATION, context) {}

void COptionsActivation::OnCreated() {
    Settings& settings = context_.settings;
    const OptionValues& values = context_.options.Values();

    HWND modifiers = Item(IDC_MODIFIER_LIST);
    // Each item's position equals its modifier bits. So selecting the stored bits as an index
    // picks the matching item, for example 6 gives Shift+Ctrl. ListSelection later returns the
    // same bits.
    for (const std::string& item : ModifierListItems(&SystemKeyName))
        SendMessageA(modifiers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(modifiers, CB_SETCURSEL, static_cast<WPARAM>(settings.GetInt("hotkeymodifyer")), 0);

    ShowMonitorPicture();
    // The template's control is taken over first, so the calls after it act on a live window.
    hotkey_.Attach(Item(IDC_HOTKEY));
    // The stored modifiers are not given to the box, because the list beside it shows them.
    hotkey_.SetHotKey(settings.GetInt("hotkey"), 0);
    hotkey_.SetInvalidCombinations(kNoModifierCounts);

    FillMonitorList(values.trigger.monitor);

    SetChecked(IDC_ENABLE_TRIGGER, values.trigger.enabled);
    SetChecked(IDC_FADEINOUT, values.fadeinout);
    // A stored corner outside 0 to 3, such as -1 or 7, falls back to the top-left button.
    const int corner = values.trigger.corner >= 0 && values.trigger.corner < 4 ? values.trigger.corner : 0;
    // One by one: the corner buttons' numbers are not a range of their own.
    for (int i = 0; i < 4; ++i) SetChecked(kCornerButtons[i], i == corner);
    SetupSlider(IDC_TRIGGER_SIZE_SLIDER, 5, 128, 5, values.trigger.size);
    SetupSlider(IDC_TRIGGER_ALPHA_SLIDER, 0, 255, 10, values.trigger.alpha);
    // The controls just set are read back into the values here, and the preview is configured from
    // them.
    EnableTriggerControls();
}

// The items are texts of the language, so a language picked on another page fills the list anew.
void COptionsActivation::FillMonitorList(int selected) {
    HWND monitors = Item(IDC_MONITOR_LIST);
    SendMessageA(monitors, CB_RESETCONTENT, 0, 0);
    // The list position i is shown to the user as number i + 1 by MonitorItemText.
    const std::vector<MonitorDescription> found = context_.host.Monitors();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string item = MonitorItemText(context_.texts.Text("ID_MONITORINFO"), static_cast<int>(i), found[i],
                                                 context_.texts.Text("ID_PRIMARY_MONITOR"));
        SendMessageA(monitors, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    // A selection of -1, or any index past the list, leaves no item selected.
    SendMessageA(monitors, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void COptionsActivation::SetTexts() {
    // The current selection is read before the list is emptied, so that refilling it in the new
    // language keeps the same monitor.
    FillMonitorList(static_cast<int>(SendMessageA(Item(IDC_MONITOR_LIST), CB_GETCURSEL, 0, 0)));
    SetTextOf(IDC_HOTKEY_GROUP, "ID_ACTIVATION_HOTKEY");
    SetTextOf(IDC_TRIGGER_GROUP, "ID_ACTIVATION_TRIGGER");
    SetTextOf(IDC_ENABLE_TRIGGER, "ID_ENABLE_TRIGGER");
    SetTextOf(IDC_LOCATION_LABEL, "ID_LOCATION");
    SetTextOf(IDC_MONITOR_LABEL, "ID_MONITOR");
    // Both labels carry the slider's current value, so they are rebuilt with the new language's
    // text.
    ShowSliderValue(IDC_TRIGGER_ALPHA_LABEL, "ID_TRIGGER_ALPHA", IDC_TRIGGER_ALPHA_SLIDER);
    ShowSliderValue(IDC_TRIGGER_SIZE_LABEL, "ID_TRIGGER_SIZE", IDC_TRIGGER_SIZE_SLIDER);
    SetTextOf(IDC_FADEINOUT, "ID_FADEINOUT");
    for (int i = 0; i < 4; ++i) NameForReaders(Item(kCornerButtons[i]), context_.texts.Text(kCornerNames[i]));
    // The hotkey box goes by its group's title; the combination it shows is its value.
    hotkey_.SetReaderTexts(ReaderName(context_.texts.Text("ID_ACTIVATION_HOTKEY")), context_.texts.Text("ID_HOTKEY_NONE"));
}

void COptionsActivation::TransferToValues() {
    OptionValues& values = context_.options.Values();
    values.fadeinout = IsChecked(IDC_FADEINOUT);
    values.trigger.enabled = IsChecked(IDC_ENABLE_TRIGGER);
    // If no corner button is checked, the corner keeps its previous value. If several were
    // checked, the last one in the loop wins.
    for (int corner = 0; corner < 4; ++corner)
        if (IsChecked(kCornerButtons[corner])) values.trigger.corner = corner;
    values.trigger.monitor = ListSelection(IDC_MONITOR_LIST);
    values.trigger.size = SliderPosition(IDC_TRIGGER_SIZE_SLIDER);
    values.trigger.alpha = SliderPosition(IDC_TRIGGER_ALPHA_SLIDER);
}

std::optional<HotkeyChoice> COptionsActivation::Hotkey() const {
    // A page never shown returns nothing. Save then neither checks nor stores a hotkey, and the
    // saved one stays.
    if (!Shown()) return std::nullopt;
    // The key comes from the box and the modifier bits from the list position, because the box
    // records no modifiers.
    return HotkeyChoice{hotkey_.Key(), ListSelection(IDC_MODIFIER_LIST)};
}

void COptionsActivation::EnableTriggerControls() {
    // The controls are read first, so the enable state below is the checkbox's current state and
    // not a stale value.
    TransferToValues();
    const bool enabled = context_.options.Values().trigger.enabled;
    for (int id : {IDC_CORNER_TOP_LEFT, IDC_CORNER_TOP_RIGHT, IDC_CORNER_BOTTOM_RIGHT, IDC_CORNER_BOTTOM_LEFT,
                   IDC_MONITOR_LIST, IDC_LOCATION_LABEL, IDC_MONITOR_LABEL})
        EnableWindow(Item(id), enabled);
    context_.options.TriggerChanged();
}

bool COptionsActivation::OnCommand(int id, int notifyCode, HWND) {
    switch (id) {
        case IDC_ENABLE_TRIGGER:
            if (notifyCode != BN_CLICKED) return false;
            EnableTriggerControls();
            return true;
        case IDC_CORNER_TOP_LEFT:
        case IDC_CORNER_TOP_RIGHT:
        case IDC_CORNER_BOTTOM_RIGHT:
        case IDC_CORNER_BOTTOM_LEFT:
        case IDC_MONITOR_LIST:
            // Radio buttons report BN_CLICKED and the monitor list reports CBN_SELCHANGE. Either
            // one is accepted for any of these ids.
            if (notifyCode != BN_CLICKED && notifyCode != CBN_SELCHANGE) return false;
            TransferToValues();
            context_.options.TriggerChanged();
            return true;
        case IDC_FADEINOUT:
            if (notifyCode != BN_CLICKED) return false;
            // Fading has no preview, so the trigger window is not reconfigured.
            TransferToValues();
            return true;
        default: return false;
    }
}

void COptionsActivation::ShowMonitorPicture() {
    monitorPicture_.Show(Item(IDC_MONITOR_PICTURE),
                         LoadScaledPicture(IDB_MONITOR, IDB_MONITOR_LARGE, GetDpiForWindow(Hwnd())));
}

bool COptionsActivation::OnDestroy() {
    monitorPicture_.TakeBack();
    return false;
}

bool COptionsActivation::OnOtherMessage(UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    // A page hears of a new scale after the window it sits in.
    if (message == WM_DPICHANGED_AFTERPARENT) {
        ShowMonitorPicture();
        // The message is not claimed, so other handling still sees it.
        return false;
    }
    // A slider sends its own handle in lParam. A zero lParam comes from the window's own scroll
    // bar and is ignored.
    if (message != WM_HSCROLL || !lParam) return false;
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    if (id != IDC_TRIGGER_SIZE_SLIDER && id != IDC_TRIGGER_ALPHA_SLIDER) return false;
    ShowSliderValue(IDC_TRIGGER_ALPHA_LABEL, "ID_TRIGGER_ALPHA", IDC_TRIGGER_ALPHA_SLIDER);
    ShowSliderValue(IDC_TRIGGER_SIZE_LABEL, "ID_TRIGGER_SIZE", IDC_TRIGGER_SIZE_SLIDER);
    TransferToValues();
    context_.options.TriggerChanged();
    return true;
}

bool COptionsActivation::OnLeftButtonUp(const MouseEvent&) {
    // A click on a free part of the page moves the focus to the page, away from the hotkey box.
    SetFocus(Hwnd());
    return true;
}

}  // namespace zelk
