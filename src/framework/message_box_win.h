// The Messenger of the running program: a Win32 message box.
#pragma once

#include "framework/messenger.h"

namespace zelk {

class MessageBoxMessenger final : public Messenger {
public:
    MessageAnswer Show(const MessageRequest& request) override;
};

}  // namespace zelk
