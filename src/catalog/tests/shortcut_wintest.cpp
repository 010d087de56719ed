/*
 * Checks that shortcut files written through the shell's link object read back correctly through
 * ResolveShortcut and AppList::AddFromPath. Each test runs inside the fixture's COM apartment,
 * with a temporary folder that holds a small program file as the link target and a working folder.
 * SaveShortcut writes links through the ANSI interface and SaveWideShortcut through the wide one.
 * LongPath makes short and long target spellings comparable. The tests cover a full round trip,
 * the entry built from a shortcut, inputs that give empty results or -1, and arguments beyond
 * ASCII.
 */
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/tests/temp_folder.h"
#include "catalog/app_list.h"
#include "framework/handles_win.h"

namespace zelk {
namespace {

using testing::TempFolder;

// The values SaveShortcut passes to the link object, one setter per field; iconIndex picks the
// icon inside iconFile.
struct LinkSpec {
    std::string target;
    std::string arguments;
    std::string workingFolder;
    std::string iconFile;
    int iconIndex = 0;
};

// Declared void because gtest's ASSERT macros return from the enclosing function on failure, so a
// failed step ends this helper, not the calling test.
void SaveShortcut(const LinkSpec& spec, const std::string& linkPath) {
    ComPtr<IShellLinkA> link;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()));
    link->SetPath(spec.target.c_str());
    link->SetArguments(spec.arguments.c_str());
    link->SetWorkingDirectory(spec.workingFolder.c_str());
    link->SetIconLocation(spec.iconFile.c_str(), spec.iconIndex);
    ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
    wchar_t widePath[MAX_PATH] = {};
    // IPersistFile::Save takes a wide path, so the ANSI path is converted through the active code
    // page into a MAX_PATH buffer.
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH);
    ASSERT_HRESULT_SUCCEEDED(file->Save(widePath, TRUE));
}

// The target comes in its short form on Windows and in its long form under Wine.
std::string LongPath(const std::string& path) {
    char buffer[MAX_PATH] = {};
    // The buffer starts zeroed, so a path that does not exist reads as an empty string.
    GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
    return buffer;
}

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The link object is created through COM, so each test joins an apartment first, and
        // TearDown balances this with CoUninitialize.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The target and the working folder must exist on disk; .keep is written only so that Work
        // exists.
        folder.Write("Long Program Folder\\editor program.exe", "MZ");
        folder.Write("Work\\.keep", "");
        // The arguments put quotes around a name with a space, so the round trip must keep
        // embedded quotes as they are.
        spec = {folder / "Long Program Folder\\editor program.exe", "-new \"file 1.txt\"", folder / "Work",
                "C:\\windows\\system32\\shell32.dll", 12};
    }
    void TearDown() override { CoUninitialize(); }

    TempFolder folder;
    LinkSpec spec;
};

TEST_F(ShortcutTest, ResolvesTargetArgumentsFolderAndIcon) {
    SaveShortcut(spec, folder / "Editor.lnk");
    const ShortcutInfo info = ResolveShortcut(nullptr, folder / "Editor.lnk");
    EXPECT_EQ(LongPath(info.target), LongPath(spec.target));
    EXPECT_EQ(info.arguments, spec.arguments);
    EXPECT_EQ(info.workingFolder, spec.workingFolder);
    EXPECT_EQ(info.iconFile, spec.iconFile);
    EXPECT_EQ(info.iconIndex, 12);
}

TEST_F(ShortcutTest, AnEntryFromAShortcutTakesItsTargetAndData) {
    SaveShortcut(spec, folder / "Editor.lnk");
    AppList list;
    // Index 0 because the list starts empty; a .lnk path is entered as its resolved target, not as
    // the link file.
    const int index = list.AddFromPath(folder / "Editor.lnk");
    ASSERT_EQ(index, 0);
    const AppEntry& entry = list.At(index);
    EXPECT_EQ(LongPath(entry.path), LongPath(spec.target));
    EXPECT_EQ(entry.extension, "lnk");
    EXPECT_EQ(entry.cmdline, spec.arguments);
    EXPECT_EQ(entry.workingfolder, spec.workingFolder);
    EXPECT_EQ(entry.iconpath, spec.iconFile);
    EXPECT_EQ(entry.iconindex, 12);
    // The name follows the target's file title, not the shortcut's own name "Editor".
    EXPECT_EQ(entry.name, FileTitle(entry.path));
}

TEST_F(ShortcutTest, WhatCannotBeResolvedGivesNothing) {
    folder.Write("broken.lnk", "not a shell link at all");
    // Three ways to fail: content that is not a link, a file that does not exist, and a name of
    // 300 characters, longer than MAX_PATH.
    for (const std::string& path : {folder / "broken.lnk", folder / "missing.lnk", folder / std::string(300, 'l')}) {
        const ShortcutInfo info = ResolveShortcut(nullptr, path);
        EXPECT_EQ(info.target, "") << path;
        EXPECT_EQ(info.arguments, "") << path;
        EXPECT_EQ(info.iconIndex, 0) << path;
    }
    AppList list;
    // An unreadable .lnk adds no entry at all, so the list stays empty and the upper-case link
    // below gets index 0.
    EXPECT_EQ(list.AddFromPath(folder / "broken.lnk"), -1);

    // Upper case is not taken for a shortcut: the file itself becomes the entry.
    SaveShortcut(spec, folder / "Upper.LNK");
    ASSERT_EQ(list.AddFromPath(folder / "Upper.LNK"), 0);
    EXPECT_EQ(list.At(0).path, folder / "Upper.LNK");
    EXPECT_EQ(list.At(0).cmdline, "");
}

// A shortcut saved through the wide interface, as the shell saves one.
void SaveWideShortcut(const std::wstring& target, const std::wstring& arguments, const std::string& linkPath) {
    // Only target and arguments are set; working folder and icon are left unset.
    ComPtr<IShellLinkW> link;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid()));
    link->SetPath(target.c_str());
    link->SetArguments(arguments.c_str());
    ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
    wchar_t widePath[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH);
    ASSERT_HRESULT_SUCCEEDED(file->Save(widePath, TRUE));
}

TEST_F(ShortcutTest, FieldsAreReadAsTheirVeryCharactersAndOnlyBrokenOnesRefuseTheShortcut) {
    wchar_t wideFolder[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, folder.Path().c_str(), -1, wideFolder, MAX_PATH);
    // A real file, so that only the fields' conversion can refuse the shortcut. (A target named with
    // a look-alike cannot be tried here: Wine's link object bends it into "&" itself on saving.)
    const std::wstring plain = std::wstring(wideFolder) + L"\\tool.exe";
    // The handle is closed at once, because only the empty file's existence is needed for the
    // target to resolve.
    CloseHandle(CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // refused marks a case where ResolveShortcut must return empty fields and AddFromPath must
    // return -1; read is the exact argument text expected otherwise.
    struct Case {
        std::wstring target;
        std::wstring arguments;
        bool refused;
        std::string read;
    };
    // Look-alikes of a quote, an ampersand and a backslash stay what they are, in any code page;
    // a lone surrogate is no character and would be mended into another argument.
    const Case cases[] = {
        {plain, L"\uFF02x\uFF02 \uFF06 y", false, "\xEF\xBC\x82x\xEF\xBC\x82 \xEF\xBC\x86 y"},
        {plain, L"\uFF3C..\uFF3Cx", false, "\xEF\xBC\xBC..\xEF\xBC\xBCx"},
        {plain, L"-caf\u00E9 \u0416 \U0001F600", false, "-caf\xC3\xA9 \xD0\x96 \xF0\x9F\x98\x80"},
        {plain, L"-x \xD800 y", true, ""},
    };
    // One list serves every case; only the refused case calls AddFromPath, and since that adds
    // nothing, the list stays empty.
    AppList list;
    for (const Case& c : cases) {
        SaveWideShortcut(c.target, c.arguments, folder / "Wide.lnk");
        const ShortcutInfo info = ResolveShortcut(nullptr, folder / "Wide.lnk");
        if (c.refused) {
            EXPECT_EQ(info.target, "");
            EXPECT_EQ(info.arguments, "");
            EXPECT_EQ(list.AddFromPath(folder / "Wide.lnk"), -1);
        } else {
            EXPECT_EQ(LongPath(info.target), LongPath(folder / "tool.exe"));
            EXPECT_EQ(info.arguments, c.read);
        }
    }
}

}  // namespace
}  // namespace zelk
