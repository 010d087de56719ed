/*
 * Windows tests that write the two file type registrations into a scratch registry key under the
 * current user and read them back as default values. They also check that the non-overwriting copy
 * keeps an existing file. ScratchClassesKey clears any leftover tree before creating its key, and
 * it removes the whole scratch tree when it goes out of scope.
 */
#include "startup/desktop_integration_win.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/handles_win.h"
#include "test_folders_win.h"

namespace zelk {
namespace {

const char* const kScratchClasses = "Software\\Zelk-Tests\\Classes";

// A registry key of its own per test, removed afterwards.
class ScratchClassesKey {
public:
    ScratchClassesKey() {
        // Leftovers from an interrupted run are removed first, so old values cannot satisfy the
        // checks.
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchClasses);
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kScratchClasses, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        key_.Reset(key);
    }
    ~ScratchClassesKey() {
        // The handle is closed before the tree is deleted.
        key_.Reset();
        // The parent key is removed, not just Classes, so nothing of the scratch tree stays
        // behind.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zelk-Tests");
    }
    HKEY Get() const { return key_.Get(); }

private:
    ScopedRegKey key_;
};

// The default value of `subKey`, which must be a string value stored with its terminating zero.
std::string DefaultValueOf(HKEY root, const std::string& subKey) {
    char buffer[512] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    // RRF_RT_ANY accepts any value type, so the type is checked separately below. RRF_NOEXPAND
    // leaves environment references unexpanded.
    LONG result = RegGetValueA(root, subKey.c_str(), nullptr, RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size);
    EXPECT_EQ(result, ERROR_SUCCESS) << subKey;
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << subKey;
    // The reported size is in bytes and includes the terminating zero. "abc" must therefore report
    // 4.
    EXPECT_EQ(size, std::string(buffer).size() + 1) << subKey;
    return buffer;
}

TEST(DesktopIntegrationWin, FileTypesAreWrittenAndRewritten) {
    ScratchClassesKey classes;
    ASSERT_NE(classes.Get(), nullptr);
    // An older registration pointing elsewhere is overwritten.
    for (const char* exePath : {"C:\\Old Place\\Zelk.exe", "C:\\Program Files\\Zelk\\Zelk.exe"})
        for (const FileTypeRegistration& type : ZelkFileTypes(exePath)) WriteFileType(classes.Get(), type);

    EXPECT_EQ(DefaultValueOf(classes.Get(), ".zelklang"), "Zelk.LanguageFile");
    EXPECT_EQ(DefaultValueOf(classes.Get(), "Zelk.LanguageFile"), "Zelk Language File");
    EXPECT_EQ(DefaultValueOf(classes.Get(), "Zelk.LanguageFile\\DefaultIcon"), "C:\\Program Files\\Zelk\\Zelk.exe,0");
    EXPECT_EQ(DefaultValueOf(classes.Get(), "Zelk.LanguageFile\\shell\\open"), "Open with Zelk");
    EXPECT_EQ(DefaultValueOf(classes.Get(), "Zelk.LanguageFile\\shell\\open\\command"),
              "\"C:\\Program Files\\Zelk\\Zelk.exe\" -language \"%1\"");
    EXPECT_EQ(DefaultValueOf(classes.Get(), ".zelktheme"), "Zelk.ThemeFile");
    EXPECT_EQ(DefaultValueOf(classes.Get(), "Zelk.ThemeFile"), "Zelk Theme File");
    EXPECT_EQ(DefaultValueOf(classes.Get(), "Zelk.ThemeFile\\shell\\open\\command"),
              "\"C:\\Program Files\\Zelk\\Zelk.exe\" -theme \"%1\"");
}

TEST(DesktopIntegrationWin, CopyKeepsAnExistingFile) {
    testing::ScratchFolder folder;
    std::ofstream(folder / "new.zelklang") << "NEW";
    std::ofstream(folder / "old.zelklang") << "OLD";
    EXPECT_TRUE(CopyFileKeepingExisting(folder / "new.zelklang", folder / "copy.zelklang"));
    // The target exists, so the copy fails. The contents are read back next to show that the old
    // file was kept.
    EXPECT_FALSE(CopyFileKeepingExisting(folder / "new.zelklang", folder / "old.zelklang"));
    std::string content;
    std::getline(std::ifstream(folder / "old.zelklang"), content);
    EXPECT_EQ(content, "OLD");
    std::getline(std::ifstream(folder / "copy.zelklang"), content);
    EXPECT_EQ(content, "NEW");
}

}  // namespace
}  // namespace zelk
