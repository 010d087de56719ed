// Fills a rich-edit control through EM_STREAMIN. Text set with WM_SETTEXT is read as RTF when it
// looks like RTF, so text from outside always goes in as plain text this way. Both come as UTF-8.
#pragma once

#include <windows.h>

#include <string>

namespace zelk {

enum class RichTextFormat { PlainText, Rtf };

void StreamIntoRichEdit(HWND richEdit, const std::string& content, RichTextFormat format);

}  // namespace zelk
