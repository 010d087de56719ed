#include "launcher/launch_failure.h"

#include <gtest/gtest.h>

#include "platform/language_table.h"

namespace zelk {
namespace {

LanguageTable Texts() {
    LanguageTable texts;
    texts.LoadText("ID_LAUNCH_FAILED: \"%s\" could not be started:\nID_LAUNCH_FAILED_CODE: Error %s.\n"
                   "ID_LAUNCH_FAILED_PROPERTIES: Open its properties?\nDIALOG_ERROR: Zelk - Error\n");
    return texts;
}

TEST(LaunchFailure, TheMessageNamesTheEntryAndTheSystemsReasonAndOffersItsProperties) {
    struct Case {
        LaunchFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {{"Notes", "The system cannot find the file specified.\r\n", 2},
         "\"Notes\" could not be started:\n\nThe system cannot find the file specified.\n\nOpen its properties?"},
        // A system without a text for the error still says which error it was.
        {{"Tool", "", 1155}, "\"Tool\" could not be started:\n\nError 1155.\n\nOpen its properties?"},
        {{"Tool", " \r\n", 5}, "\"Tool\" could not be started:\n\nError 5.\n\nOpen its properties?"},
        // A name is shown as it is, even with what looks like a conversion.
        {{"100%s", "Access is denied.", 5}, "\"100%s\" could not be started:\n\nAccess is denied.\n\nOpen its properties?"},
    };
    LanguageTable texts = Texts();
    int owner = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MessageRequest message = LaunchFailureMessage(c.failure, texts, &owner);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.caption, "Zelk - Error");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.buttons, MessageButtons::YesNo);
        EXPECT_EQ(message.owner, &owner);
    }
}

}  // namespace
}  // namespace zelk
