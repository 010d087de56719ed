/*
 * Gives each options page its shared control helpers and its creation on first show. Show creates
 * the modeless child dialog only while the page has no window, then puts it on top at the given
 * bounds and shows it; Hide only hides, so a page keeps its controls' state between tab changes.
 * OnInitDialog marks the page shown, lets the page fill its controls through OnCreated and only
 * then sets its texts, because ShowSliderValue reads the slider positions OnCreated set. The
 * slider and list helpers wrap the trackbar and combo box messages.
 */
#include "dialogs/options_page_win.h"

#include <windows.h>
#include <commctrl.h>

#include "framework/text.h"
#include "platform/language_table.h"

namespace zelk {

bool OptionsPage::Show(HWND sheet, const Rect& bounds) {
    // A failed creation returns false without showing anything.
    if (!Hwnd() && !CreateModeless(sheet)) return false;
    SetWindowPos(Hwnd(), HWND_TOP, bounds.left, bounds.top, bounds.Width(), bounds.Height(), SWP_SHOWWINDOW);
    return true;
}

void OptionsPage::Hide() {
    if (Hwnd()) ShowWindow(Hwnd(), SW_HIDE);
}

bool OptionsPage::OnInitDialog() {
    shown_ = true;
    // Must come before SetTexts: the labels read slider positions that OnCreated sets up.
    OnCreated();
    SetTexts();
    return false;
}

void OptionsPage::SetTextOf(int id, const char* textId) { SetItemText(id, context_.texts.Text(textId)); }

void OptionsPage::SetChecked(int id, bool checked) { CheckDlgButton(Hwnd(), id, checked ? BST_CHECKED : BST_UNCHECKED); }

bool OptionsPage::IsChecked(int id) const { return IsDlgButtonChecked(Hwnd(), id) == BST_CHECKED; }

void OptionsPage::SetupSlider(int id, int minimum, int maximum, int pageSize, int position) {
    HWND slider = Item(id);
    SendMessageA(slider, TBM_SETRANGEMIN, FALSE, minimum);
    SendMessageA(slider, TBM_SETRANGEMAX, FALSE, maximum);
    // A page size of zero or less leaves the slider's own default.
    if (pageSize > 0) SendMessageA(slider, TBM_SETPAGESIZE, 0, pageSize);
    // TRUE redraws the thumb at the new position.
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
}

int OptionsPage::SliderPosition(int id) const { return static_cast<int>(SendMessageA(Item(id), TBM_GETPOS, 0, 0)); }

void OptionsPage::ShowSliderValue(int labelId, const char* textId, int sliderId) {
    const std::string label = context_.texts.Text(textId);
    SetItemText(labelId, label + ": " + std::to_string(SliderPosition(sliderId)));
    // A slider shows no text of its own; a screen reader that does not look for the label before
    // it names it by this one.
    SetItemText(sliderId, ReplaceAll(label, "&", ""));
}

int OptionsPage::ListSelection(int id) const {
    const LRESULT selection = SendMessageA(Item(id), CB_GETCURSEL, 0, 0);
    // With no item selected (CB_ERR) the first item, index 0, is reported.
    return selection == CB_ERR ? 0 : static_cast<int>(selection);
}

}  // namespace zelk
