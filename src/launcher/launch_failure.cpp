/*
 * Turns a launch failure into an error question in the language's texts, checks against the
 * shell's limits whether a file and its parameters may be launched at all, and makes the failure
 * reported when they may not.
 */
#include "launcher/launch_failure.h"

#include "framework/text.h"
#include "framework/utf8.h"
#include "platform/language_table.h"

namespace zelk {

MessageRequest LaunchFailureMessage(const LaunchFailure& failure, LanguageTable& texts, void* owner) {
    std::string reason = TrimWhite(failure.reason);
    // A reason of only white space counts as none, and then the error number fills the language's
    // text instead.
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

bool FitsShellLaunch(std::string_view file, std::string_view parameters) {
    // Both limits are measured on the UTF-16 form. For example, a file of 10 units with parameters
    // of 20 units needs 10 + 3 + 20 = 33 units of command line.
    const size_t fileLength = Utf8ToUtf16(file).size();
    // The program sees the file quoted, a blank, then the parameters.
    return fileLength <= kMaxShellFile && fileLength + 3 + Utf8ToUtf16(parameters).size() <= kMaxShellCommandLine;
}

LaunchFailure TooLongLaunchFailure(const std::string& entryName, LanguageTable& texts) {
    return LaunchFailure{entryName, texts.Text("ID_LAUNCH_TOO_LONG"), 0};
}

}  // namespace zelk
