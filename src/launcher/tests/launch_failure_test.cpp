/*
 * Checks how a failed launch becomes an error message box, and when a path is too long to hand to
 * the shell at all. LaunchFailureMessage builds the text from a language table, using the entry's
 * name and either the system's text for the error or the error number, and asks a Yes/No question
 * about the entry's properties. FitsShellLaunch decides beforehand whether the file and parameters
 * fit the shell's limits. TooLongLaunchFailure builds the failure that is reported when they do
 * not.
 */
#include "launcher/launch_failure.h"

#include <gtest/gtest.h>

#include "platform/language_table.h"

namespace zelk {
namespace {

LanguageTable Texts() {
    LanguageTable texts;
    // One key per line, with its text after the colon; the "%s" in them take the entry's name and
    // the error number.
    texts.LoadText("ID_LAUNCH_FAILED: \"%s\" could not be started:\nID_LAUNCH_FAILED_CODE: Error %s.\n"
                   "ID_LAUNCH_FAILED_PROPERTIES: Open its properties?\nDIALOG_ERROR: Zelk - Error\n"
                   "ID_LAUNCH_TOO_LONG: Its path is too long.\n");
    return texts;
}

TEST(LaunchFailure, TheMessageNamesTheEntryAndTheSystemsReasonAndOffersItsProperties) {
    struct Case {
        LaunchFailure failure;
        std::string text;
    };
    // The system's text loses its trailing line break, and the parts are joined with blank lines
    // between them.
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
    // Only its address matters: the message must carry the owner pointer it was given, unchanged.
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

TEST(LaunchFailure, APathIsMeasuredInCharactersAndNeverPassedOnCut) {
    const std::string ascii(kMaxShellFile, 'a');
    // U+65E5 takes three bytes in UTF-8 and one unit in UTF-16; U+1F600 four bytes and two units.
    std::string japanese;
    // A text of kMaxShellFile characters that takes three times as many bytes still fits, so the
    // limit counts characters, not bytes.
    for (size_t i = 0; i < kMaxShellFile; ++i) japanese += "\xE6\x97\xA5";
    std::string emoji;
    for (size_t i = 0; i < kMaxShellFile / 2; ++i) emoji += "\xF0\x9F\x98\x80";
    struct Case {
        const char* what;
        std::string file;
        std::string parameters;
        bool fits;
    };
    // With the file at its limit, the parameters may be kMaxShellCommandLine - kMaxShellFile - 3
    // long but not one more, so three units of the command line go beyond the file and the
    // parameters.
    const Case cases[] = {
        {"259 ASCII characters", ascii, "", true},
        {"260 ASCII characters", ascii + "a", "", false},
        {"259 Japanese characters, 777 bytes", japanese, "", true},
        {"260 Japanese characters", japanese + "\xE6\x97\xA5", "", false},
        {"129 emoji, 258 units", emoji, "", true},
        {"130 emoji, 260 units", emoji + "\xF0\x9F\x98\x80", "", false},
        {"a command line of 32767 characters", ascii, std::string(kMaxShellCommandLine - kMaxShellFile - 3, 'p'), true},
        {"one more", ascii, std::string(kMaxShellCommandLine - kMaxShellFile - 2, 'p'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FitsShellLaunch(c.file, c.parameters), c.fits) << c.what;
}

TEST(LaunchFailure, ATooLongPathIsToldWithTheEntrysName) {
    LanguageTable texts = Texts();
    const LaunchFailure failure = TooLongLaunchFailure("\xE6\x97\xA5\xE8\xAA\x8C", texts);
    // A null owner is accepted, and the name reaches the text unchanged.
    EXPECT_EQ(LaunchFailureMessage(failure, texts, nullptr).text,
              "\"\xE6\x97\xA5\xE8\xAA\x8C\" could not be started:\n\nIts path is too long.\n\nOpen its properties?");
}

}  // namespace
}  // namespace zelk
