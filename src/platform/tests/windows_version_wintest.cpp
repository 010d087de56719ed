/*
 * Checks the Win32 services on the running system: that the version code falls in the NT range 100
 * to 103, that the application-data folder is an existing directory with no trailing backslash,
 * and that ShowLastError gives its messenger the system's own text for a known code and nothing
 * for a code without text.
 */
#include "platform/windows_version_win.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "framework/tests/recording_messenger.h"

namespace zelk {
namespace {

TEST(WindowsVersionWin, ThisSystemIsOfTheNtFamily) {
    // Wine reports a recent NT version, which has no code of its own.
    const int version = GetWindowsVersion();
    EXPECT_GE(version, 100);
    EXPECT_LE(version, 103);
}

TEST(WindowsVersionWin, TheApplicationDataFolderExists) {
    const std::string folder = GetAppDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(IsDirectory(folder)) << folder;
    EXPECT_NE(folder.back(), '\\');
}

TEST(WindowsVersionWin, ShowLastErrorShowsTheSystemText) {
    RecordingMessenger messenger;
    SetLastError(ERROR_FILE_NOT_FOUND);
    ShowLastError(messenger);
    // Codes the system has no text for show nothing.
    SetLastError(0x2000FFFF);
    ShowLastError(messenger);
    // Only the first call may have shown something; the second code must have added nothing.
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].caption, "error");
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messenger.shown[0].owner, nullptr);
    char expected[512] = {};
    // Formats the same code with the same flags and language as SystemErrorText, so the expected
    // text follows the system's language.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_FILE_NOT_FOUND,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), expected, sizeof expected, nullptr);
    EXPECT_EQ(messenger.shown[0].text, expected);
    EXPECT_FALSE(messenger.shown[0].text.empty());
}

}  // namespace
}  // namespace zelk
