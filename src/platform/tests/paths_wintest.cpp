/*
 * Runs the path services against the real Windows APIs. It covers AppPaths for the running test
 * program, a folder check that must report a path it cannot write, atomic writes while another
 * handle holds the file, and the settings file's text form. Further cases check CanReadFile under
 * an exclusive handle, and whether paths point to the network, through both a reusable
 * NetworkPathCheck and the single-call IsNetworkPath.
 */
#include "platform/paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/language_table.h"
#include "platform/profile_store.h"
#include "platform/settings.h"
#include "platform/tests/temp_folder.h"
#include "framework/handles_win.h"
#include "framework/tests/recording_messenger.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Lists only plain files of one folder without recursing, so ., .. and subfolders are left out.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<FoundFile> files;
    FindFiles(folder, "*", files, false);
    std::vector<std::string> names;
    for (const FoundFile& file : files)
        if (!file.isDirectory) names.push_back(file.name);
    return names;
}

TEST(PathsWin, ThisProcessPaths) {
    const AppPaths paths = AppPaths::ForThisProcess();
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // exePath matches what GetModuleFileNameA reports, and the program folder is that path without
    // the executable's name.
    EXPECT_EQ(paths.exePath, exe);
    EXPECT_EQ(paths.programFolder + "\\zelk_wintests.exe", paths.exePath);
    EXPECT_EQ(paths.themesFolder, paths.programFolder + "\\themes");
    ASSERT_FALSE(paths.tempFolder.empty());
    // The temp folder ends in a separator, unlike the program and config folders.
    EXPECT_EQ(paths.tempFolder.back(), '\\');
    EXPECT_TRUE(IsDirectory(paths.tempFolder));
    ASSERT_GT(paths.configFolder.size(), 5u);
    EXPECT_EQ(paths.configFolder.substr(paths.configFolder.size() - 5), "\\Zelk");
    EXPECT_TRUE(IsDirectory(paths.configFolder));

    RecordingMessenger messenger;
    LanguageTable texts;
    // The config folder already exists, so ensuring it succeeds with no message even though the
    // language table is empty.
    EXPECT_TRUE(paths.EnsureConfigFolder(messenger, texts));
    EXPECT_TRUE(messenger.shown.empty());
}

TEST(PathsWin, APathThatCannotBeWrittenIsReported) {
    // Wine keeps no read-only flag on folders; a read-only file in the folder's place takes the
    // same way through the check.
    TempFolder root;
    root.Write("Zelk", "");
    const std::string locked = root / "Zelk";
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    LanguageTable texts;
    texts.LoadText("CREATEDIRPERMISSIONS: No access to %s\nDIALOG_ERROR: Zelk");
    RecordingMessenger messenger;
    // A read-only file standing where the folder should be makes PrepareFolder answer
    // NotAccessible.
    EXPECT_EQ(PrepareFolder(locked), FolderState::NotAccessible);
    EXPECT_FALSE(EnsureFolder(locked, messenger, texts));
    // The attribute is cleared before the ASSERT, which returns early, so TempFolder can still
    // remove the file.
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(messenger.shown.size(), 1u);
    // No period follows, because CREATEDIRPERMISSIONS ends at its %s.
    EXPECT_EQ(messenger.shown[0].text, "No access to " + locked);
    EXPECT_EQ(messenger.shown[0].caption, "Zelk");
}

TEST(PathsWin, AtomicWriteFailsWholeWhileTheFileIsHeld) {
    TempFolder root;
    const std::string path = root / "Zelk_config.xml";
    ASSERT_TRUE(WriteFileAtomically(path, "kept"));
    {
        // Share mode 0 refuses every other open while this handle lives.
        ScopedHandle held(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(WriteFileAtomically(path, "lost"));
    }
    // The failed write leaves the old content whole.
    EXPECT_EQ(root.Read("Zelk_config.xml"), "kept");
    // Zelk's own temporary file is gone. (Wine's ReplaceFile leaves an empty file of its own.)
    for (const std::string& name : FileNames(root.Path())) EXPECT_NE(name.substr(0, 3), "zlk") << name;
}

TEST(PathsWin, TheConfigurationFileIsATextFile) {
    TempFolder root;
    MemoryProfileStore profile;
    Settings settings;
    // Only the profile store and the config file path are bound; the other two members stay null.
    settings.Bind({&profile, nullptr, root / "Zelk_config.xml", nullptr});
    // The unterminated tag makes the existing file unreadable, and Load keeps it as a .bad copy
    // before Save writes a new one.
    root.Write("Zelk_config.xml", "<config");
    settings.Load();
    settings.Save();
    const std::string written = root.Read("Zelk_config.xml");
    // The text starts with the XML declaration and a CR LF, and no two line feeds ever stand next
    // to each other.
    EXPECT_EQ(written.substr(0, 39), "<?xml version=\"1.0\" standalone=\"no\"?>\r\n");
    EXPECT_EQ(written.find("\n\n"), std::string::npos);
    EXPECT_EQ(root.Read("Zelk_config.xml.bad"), "<config");
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

TEST(PathsWin, AFileHeldExclusivelyByAnotherHandleCannotBeRead) {
    testing::TempFolder folder;
    const std::string path = folder / "held.zelktheme";
    ASSERT_TRUE(WriteFileAtomically(path, "package"));
    EXPECT_TRUE(CanReadFile(path));
    {
        ScopedHandle held(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_TRUE(FileExists(path));
        // While the exclusive handle is open the file still exists but cannot be read, and closing
        // it restores access.
        EXPECT_FALSE(CanReadFile(path));
    }
    EXPECT_TRUE(CanReadFile(path));
    // A folder and a missing path are both unreadable.
    EXPECT_FALSE(CanReadFile(folder.Path()));
    EXPECT_FALSE(CanReadFile(folder / "missing"));
}


TEST(PathsWin, ANetworkCheckOverManyPathsAnswersAsEachPathAlone) {
    struct Case { const char* path; bool network; };
    // Quoted paths, a leading environment variable, forward slashes, a lower-case drive, and both
    // long-path prefixes are covered; only the share paths count as network.
    const Case cases[] = {
        {"C:\\windows\\notepad.exe", false}, {"\\\\server\\share\\tool.exe", true},
        {"\"C:\\Program Files\\x.exe\"", false}, {"%SystemRoot%\\system32\\cmd.exe", false},
        {"//server/share/x.png", true},      {"c:\\windows\\regedit.exe", false},
        {"\\\\?\\UNC\\server\\share\\x", true}, {"\\\\?\\C:\\x", false}, {"relative\\x.exe", false},
    };
    NetworkPathCheck check;
    // Twice over, so the second pass answers from the kinds the first one asked for.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            EXPECT_EQ(check.IsNetwork(c.path), c.network) << c.path;
            // The free function must agree with the cached check on every path.
            EXPECT_EQ(IsNetworkPath(c.path), c.network) << c.path;
        }
    }
}

}  // namespace
}  // namespace zelk
