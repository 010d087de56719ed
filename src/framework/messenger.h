// User-visible messages. Core code asks a Messenger, so the same logic shows a message box in the
// program and records the request in a test.
#pragma once

#include <string>

namespace zelk {

enum class MessageIcon { None, Error, Question, Information, Warning };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The owner window (an HWND on Windows); null for none.
    void* owner = nullptr;
    // Yes/No questions whose Yes cannot be undone make No the button Enter presses.
    bool noByDefault = false;
};

class Messenger {
public:
    virtual ~Messenger() = default;
    virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

}  // namespace zelk
