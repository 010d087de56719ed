#include "launcher/launch_failure.h"

#include "framework/text.h"
#include "platform/language_table.h"

namespace zelk {

MessageRequest LaunchFailureMessage(const LaunchFailure& failure, LanguageTable& texts, void* owner) {
    std::string reason = TrimWhite(failure.reason);
    if (reason.empty()) reason = FormatText(texts.Text("ID_LAUNCH_FAILED_CODE"), std::to_string(failure.error));
    MessageRequest request;
    request.text = FormatText(texts.Text("ID_LAUNCH_FAILED"), failure.entryName) + "\n\n" + reason + "\n\n" +
                   texts.Text("ID_LAUNCH_FAILED_PROPERTIES");
    request.caption = texts.Text("DIALOG_ERROR");
    request.icon = MessageIcon::Error;
    request.buttons = MessageButtons::YesNo;
    request.owner = owner;
    return request;
}

}  // namespace zelk
