/*
 * Sets each listed control's text to the language text looked up by its text id.
 */
#include "dialogs/dialog_texts_win.h"

#include "platform/language_table.h"

namespace zelk {

void ApplyDialogTexts(HWND dialog, std::span<const DialogText> texts, LanguageTable& language) {
    for (const DialogText& text : texts) SetDlgItemTextA(dialog, text.controlId, language.Text(text.textId).c_str());
}

}  // namespace zelk
