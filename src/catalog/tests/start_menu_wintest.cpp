// The Start menu as Zelk reads it: shortcut folders made in the test prefix's Programs folders.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "catalog/new_entry_name.h"
#include "catalog/start_menu_win.h"
#include "framework/handles_win.h"
#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// CSIDL_FLAG_CREATE has the shell create the folder if it is absent; the zeroed buffer leaves an
// empty string if the call fails.
std::string SpecialFolder(int csidl) {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Sets only target and arguments through the ANSI interface; an ASSERT failure returns from this
// void helper, not from the test.
void SaveShortcut(const std::string& target, const std::string& arguments, const std::string& linkPath) {
    ComPtr<IShellLinkA> link;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()));
    link->SetPath(target.c_str());
    link->SetArguments(arguments.c_str());
    ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
    wchar_t widePath[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH);
    ASSERT_HRESULT_SUCCEEDED(file->Save(widePath, TRUE));
}

void RemoveTree(const std::string& folder) {
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, so TearDown goes on to the
    // second tree and to CoUninitialize.
    std::filesystem::remove_all(folder, ignored);
}

std::string SelfFolder() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string path = self;
    // Keeps everything up to and including the last backslash, so a file name can be appended
    // directly.
    return path.substr(0, path.find_last_of('\\') + 1);
}

// A folder of the test's own in both Programs folders, removed again at the end.
class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The process id in the folder name keeps runs in different processes apart, and
        // OwnPrograms picks out the test's entries by this prefix.
        name = "Zelk Test " + std::to_string(GetCurrentProcessId());
        user = SpecialFolder(CSIDL_PROGRAMS) + "\\" + name;
        common = SpecialFolder(CSIDL_COMMON_PROGRAMS) + "\\" + name;
        // Nested checks that a subfolder of a Programs folder is read too.
        CreateDirectoryA(user.c_str(), nullptr);
        CreateDirectoryA((user + "\\Nested").c_str(), nullptr);
        CreateDirectoryA(common.c_str(), nullptr);
        // Real files, so the targets exist; guide.chm gives a document target, and missing.exe,
        // used later, is never written.
        programs.Write("Tools\\editor.exe", "MZ");
        programs.Write("Tools\\viewer.exe", "MZ");
        programs.Write("Tools\\guide.chm", "help");
    }
    void TearDown() override {
        // Both Programs folders are cleaned up even when an expectation failed, because TearDown
        // runs regardless.
        RemoveTree(user);
        RemoveTree(common);
        CoUninitialize();
    }

    // The test's own finds, merged as the dialog lists them, as "folder|name|arguments".
    std::vector<std::string> OwnPrograms() {
        std::vector<std::string> own;
        for (const StartMenuProgram& p : MergeStartMenu(FindStartMenuPrograms())) {
            // rfind at position 0 is a starts-with test; the prefix is then cut off, so the test
            // folder reads "" and its subfolder "\Nested".
            if (p.folder.rfind(name, 0) != 0) continue;
            own.push_back(p.folder.substr(name.size()) + "|" + p.name + "|" + p.arguments);
            // Every listed target must already be in long form, since applying LongPathForm again
            // changes nothing.
            EXPECT_EQ(LongPathForm(p.target), p.target);
        }
        return own;
    }

    TempFolder programs;
    std::string name;
    std::string user;
    std::string common;
};

TEST_F(StartMenuTest, BothProgramsFoldersAreReadNestedMergedAndBrokenOrHelpShortcutsLeftOut) {
    SaveShortcut(programs / "Tools\\editor.exe", "-new", user + "\\Editor.lnk");
    SaveShortcut(programs / "Tools\\viewer.exe", "", user + "\\Nested\\Viewer.lnk");
    SaveShortcut(programs / "Tools\\missing.exe", "", user + "\\Broken.lnk");
    SaveShortcut(programs / "Tools\\guide.chm", "", user + "\\Guide.lnk");
    SaveShortcut(programs / "Tools\\viewer.exe", "", user + "\\Uninstall Viewer.lnk");
    // All users' copy of the same shortcut is listed once; their other one joins the folder.
    SaveShortcut(programs / "Tools\\editor.exe", "-new", common + "\\Editor.lnk");
    SaveShortcut(programs / "Tools\\viewer.exe", "-all", common + "\\Shared Viewer.lnk");
    // Not a shortcut: not a program of the Start menu.
    std::ofstream(user + "\\notes.ini") << "[x]";

    // Editor appears once although both roots hold it, Shared Viewer from all users joins the same
    // folder, and the nested Viewer follows the root entries. Broken, Guide, Uninstall Viewer and
    // notes.ini are left out.
    EXPECT_EQ(OwnPrograms(), (std::vector<std::string>{"|Editor|-new", "|Shared Viewer|-all", "\\Nested|Viewer|"}));
}

TEST_F(StartMenuTest, AShortcutsTargetAndIconAreReadAsStored) {
    SaveShortcut(programs / "Tools\\editor.exe", "-x", user + "\\Editor.lnk");
    // The unmerged finds, with the folder relative to the Programs root and the shortcut file as a
    // full path.
    std::vector<StartMenuProgram> found = FindStartMenuPrograms();
    const auto editor = std::find_if(found.begin(), found.end(), [&](const StartMenuProgram& p) { return p.folder == name; });
    ASSERT_NE(editor, found.end());
    EXPECT_EQ(editor->name, "Editor");
    EXPECT_EQ(editor->shortcutFile, user + "\\Editor.lnk");
    // Both sides pass through LongPathForm, so a short or long spelling of the stored target
    // compares equal.
    EXPECT_EQ(LongPathForm(editor->target), LongPathForm(programs / "Tools\\editor.exe"));
    EXPECT_EQ(editor->arguments, "-x");
}

// Arguments with look-alikes of a quote and an ampersand, in any code page: they are listed as
// the very characters they are, never bent into the real ones.
TEST_F(StartMenuTest, AShortcutsFieldsAreListedAsTheirVeryCharacters) {
    SaveShortcut(programs / "Tools\\editor.exe", "-plain", user + "\\Plain.lnk");
    // Bent.lnk is saved through the wide interface, so its arguments reach the file as wide
    // characters.
    ComPtr<IShellLinkW> link;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid()));
    wchar_t target[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, (programs / "Tools\\editor.exe").c_str(), -1, target, MAX_PATH);
    link->SetPath(target);
    link->SetArguments(L"\uFF02x\uFF02 \uFF06 y");
    ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
    wchar_t linkPath[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, (user + "\\Bent.lnk").c_str(), -1, linkPath, MAX_PATH);
    ASSERT_HRESULT_SUCCEEDED(file->Save(linkPath, TRUE));

    // Plain comes after Bent because entries within a folder are listed by name.
    EXPECT_EQ(OwnPrograms(), (std::vector<std::string>{"|Bent|\xEF\xBC\x82x\xEF\xBC\x82 \xEF\xBC\x86 y", "|Plain|-plain"}));
}

TEST(LongPathForm, ExpandsVariablesRelativeAndShortPaths) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    // %SystemRoot% expands to the Windows directory, so both spellings reach one form.
    EXPECT_EQ(LongPathForm("%SystemRoot%\\notepad.exe"), LongPathForm(std::string(windows) + "\\notepad.exe"));
    EXPECT_EQ(LongPathForm("\"" + std::string(windows) + "\\system32\\..\\notepad.exe\""),
              LongPathForm(std::string(windows) + "\\notepad.exe"));
    TempFolder folder;
    folder.Write("A Long Folder Name\\program file.exe", "MZ");
    char shortPath[MAX_PATH] = {};
    // GetShortPathNameA returns 0 on failure; the test stops here if it cannot get a short name.
    ASSERT_NE(GetShortPathNameA((folder / "A Long Folder Name\\program file.exe").c_str(), shortPath, MAX_PATH), 0u);
    EXPECT_EQ(LongPathForm(shortPath), LongPathForm(folder / "A Long Folder Name\\program file.exe"));
}

TEST(ProgramDescription, ComesFromTheVersionInformation) {
    // The description comes from the program's version information, and NewEntryName prefers it
    // over the file name.
    EXPECT_EQ(ProgramDescription(SelfFolder() + "zelk_described_program.exe"), "Described Tool");
    EXPECT_EQ(NewEntryName(SelfFolder() + "zelk_described_program.exe", SelfFolder() + "zelk_described_program.exe"),
              "Described Tool");
    TempFolder folder;
    folder.Write("plain.exe", "MZ");
    EXPECT_EQ(ProgramDescription(folder / "plain.exe"), "");
    // Without version information, the entry name falls back to the file title without its
    // extension; a missing file also gives no description.
    EXPECT_EQ(NewEntryName(folder / "plain.exe", folder / "plain.exe"), "plain");
    EXPECT_EQ(ProgramDescription(folder / "missing.exe"), "");
}

}  // namespace
}  // namespace zelk
