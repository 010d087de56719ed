// A Messenger for tests: records every request and answers from a script (Ok/Yes by default).
#pragma once

#include <deque>
#include <vector>

#include "framework/messenger.h"

namespace zelk {

class RecordingMessenger final : public Messenger {
public:
    MessageAnswer Show(const MessageRequest& request) override {
        shown.push_back(request);
        if (!answers.empty()) {
            MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }

    std::vector<MessageRequest> shown;
    std::deque<MessageAnswer> answers;
};

}  // namespace zelk
