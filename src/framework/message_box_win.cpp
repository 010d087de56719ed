/*
 * Turns a MessageRequest into MessageBoxA flags, shows the box, and maps its answer back to a
 * MessageAnswer.
 */
#include "framework/message_box_win.h"

#include <windows.h>

namespace zelk {

MessageAnswer MessageBoxMessenger::Show(const MessageRequest& request) {
    UINT flags = request.buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
    // The second button is made the default only for Yes/No, since an Ok box has no second button.
    if (request.buttons == MessageButtons::YesNo && request.noByDefault) flags |= MB_DEFBUTTON2;
    switch (request.icon) {
        case MessageIcon::Error: flags |= MB_ICONERROR; break;
        case MessageIcon::Question: flags |= MB_ICONQUESTION; break;
        case MessageIcon::Information: flags |= MB_ICONINFORMATION; break;
        case MessageIcon::Warning: flags |= MB_ICONWARNING; break;
        case MessageIcon::None: break;
    }
    int answer = MessageBoxA(static_cast<HWND>(request.owner), request.text.c_str(), request.caption.c_str(), flags);
    switch (answer) {
        case IDYES: return MessageAnswer::Yes;
        case IDNO: return MessageAnswer::No;
        case IDCANCEL: return MessageAnswer::Cancel;
        // Any other answer reads as Ok: the Ok button, or the 0 a failed box returns.
        default: return MessageAnswer::Ok;
    }
}

}  // namespace zelk
