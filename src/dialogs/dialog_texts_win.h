// Puts the loaded language's texts on a dialog's controls when it opens.
#pragma once

#include <windows.h>

#include <span>

namespace zelk {

class LanguageTable;

struct DialogText {
    int controlId;
    const char* textId;
};

void ApplyDialogTexts(HWND dialog, std::span<const DialogText> texts, LanguageTable& language);

}  // namespace zelk
