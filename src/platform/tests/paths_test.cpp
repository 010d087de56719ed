/*
 * Checks the path helpers and file services in paths.h. The text helpers append separators, copy
 * quoted paths, tell network shares from local names, split a path into drive, folder, name and
 * extension, and replace a file name. The file-service tests use temporary folders to list files
 * by pattern, create one folder level while reporting failures through a recording messenger and a
 * language table, write files atomically, and read, copy and remove files. AppPaths is checked for
 * its named files and folders, and for how SetProgramPath derives the program folder from a module
 * path that may have filled its buffer.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/language_table.h"
#include "platform/tests/temp_folder.h"
#include "framework/tests/recording_messenger.h"

namespace zelk {
namespace {

using testing::TempFolder;

// Sorting makes the checks independent of the order in which the file system lists entries.
std::vector<std::string> SortedNames(const std::vector<FoundFile>& files) {
    std::vector<std::string> names;
    for (const FoundFile& file : files) names.push_back(file.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PathText, AddTrailingSlash) {
    struct Case { const char* text; const char* expected; };
    // A slash of either kind counts as a trailing separator, so C:\\x/ stays as it is, while an
    // empty path becomes a lone backslash.
    const Case cases[] = {{"C:\\x", "C:\\x\\"}, {"C:\\x\\", "C:\\x\\"}, {"C:\\x/", "C:\\x/"}, {"", "\\"}};
    for (const Case& c : cases) EXPECT_EQ(AddTrailingSlash(c.text), c.expected) << c.text;
}

TEST(PathText, CopyPathDropsQuotes) {
    struct Case { std::string source; std::string expected; };
    // A leading quote opens a quoted path that ends at the next quote or at the end of the text,
    // and whatever follows the closing quote is dropped; quotes anywhere else are copied as they
    // are.
    const Case cases[] = {
        {"\"C:\\Program Files\\x.exe\"", "C:\\Program Files\\x.exe"},
        {"\"C:\\Program Files\\x.exe\" -q", "C:\\Program Files\\x.exe"},
        {"\"C:\\open ended", "C:\\open ended"},
        {"C:\\plain \"quoted\"", "C:\\plain \"quoted\""},
        {"", ""},
        {std::string(259, 'a'), std::string(259, 'a')},
        // Too long for the 260-character buffer: refused rather than cut or overrun.
        {std::string(260, 'a'), ""},
        // Only the quoted path has to fit, not the arguments behind it.
        {"\"C:\\x.exe\" " + std::string(400, 'a'), "C:\\x.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(CopyPath(c.source), c.expected) << c.source;
}

TEST(PathText, TellsSharesFromLocalNames) {
    // Two leading separators of either kind mark a share, as does the long-path prefix followed by
    // UNC in any case and then a separator; a leading quote is looked past.
    for (const char* share : {"\\\\host\\share\\x.ico", "//host/share/x.exe", "\"\\\\host\\s\\a b.exe\"", "\\/host\\x",
                              "\\\\?\\UNC\\host\\share\\x", "\\\\?\\unc/host/x", "\\\\192.168.1.2\\c$\\x.png"})
        EXPECT_TRUE(IsUncPath(share)) << share;
    // Local names include drive paths, a single leading backslash, two separators with nothing
    // after them, the long-path prefix before a drive letter, a device path, and plain text; a
    // doubled backslash counts only at the very start.
    for (const char* local : {"C:\\x.exe", "\\windows\\x.exe", "x.exe", "", "\\", "\\\\", "\\\\?\\C:\\x.exe",
                              "\\\\.\\PhysicalDrive0", "\\\\?\\UNCLE\\x", "#SHUTDOWN", "C:\\\\host\\x"})
        EXPECT_FALSE(IsUncPath(local)) << local;
    // Longer than a path buffer still counts: a refusal must never make a share look local.
    EXPECT_TRUE(IsUncPath("\\\\host\\" + std::string(400, 'x')));
}

TEST(PathText, SplitsLikeTheRuntime) {
    struct Case { const char* path; const char* drive; const char* folder; const char* name; const char* extension; };
    // The last dot of the name starts the extension, a dot in a folder does not, and a name whose
    // only dot comes first is all extension, so .profile gives an empty name; D:relative.txt has a
    // drive but an empty folder.
    const Case cases[] = {
        {"C:\\x\\german.zelklang", "C:", "\\x\\", "german", ".zelklang"},
        {"report.final.doc", "", "", "report.final", ".doc"},
        {"C:\\my.folder\\file", "C:", "\\my.folder\\", "file", ""},
        {"D:relative.txt", "D:", "", "relative", ".txt"},
        {"/mixed\\seps/name.ext", "", "/mixed\\seps/", "name", ".ext"},
        {"C:\\p\\languages\\", "C:", "\\p\\languages\\", "", ""},
        {".profile", "", "", "", ".profile"},
    };
    for (const Case& c : cases) {
        PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.drive) << c.path;
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
        // FileTitle agrees with SplitPath's name in every case.
        EXPECT_EQ(FileTitle(c.path), c.name) << c.path;
    }
    // A 300-character path gives an empty title rather than a cut one.
    EXPECT_EQ(FileTitle(std::string(300, 'a')), "");
}

TEST(PathText, ReplaceFileNameKeepsFolderAndExtension) {
    struct Case { const char* path; const char* name; const char* expected; };
    // The old extension is kept and the new name's own is not recognized, so old.txt with new.doc
    // gives new.doc.txt; a path ending in a separator has no extension to keep.
    const Case cases[] = {
        {"C:\\p\\languages\\", "german.zelklang", "C:\\p\\languages\\german.zelklang"},
        {"C:\\a\\old.txt", "new", "C:\\a\\new.txt"},
        {"C:\\a\\old.txt", "new.doc", "C:\\a\\new.doc.txt"},
        {"old.txt", "new", "new.txt"},
        {"D:x.txt", "y", "D:y.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceFileName(c.path, c.name), c.expected) << c.path;
}

TEST(FileServices, FindFilesListsOneFolderOrATree) {
    TempFolder root;
    root.Write("languages\\english.zelklang", "");
    root.Write("languages\\german.zelklang", "");
    root.Write("languages\\readme.txt", "");
    root.Write("languages\\old\\french.zelklang", "");
    root.Write("notes.txt", "");
    root.Write("a\\b\\deep.txt", "");

    std::vector<FoundFile> found(1);  // results are appended, never cleared
    FindFiles(root.Path(), "languages\\*.zelklang", found, false);
    // The placeholder plus two matches makes three, which shows earlier content is kept.
    ASSERT_EQ(found.size(), 3u);
    // Dropping the placeholder leaves the two .zelklang files: readme.txt fails the pattern, and
    // old\\french.zelklang sits one level down, outside a non-recursive search.
    found.erase(found.begin());
    EXPECT_EQ(SortedNames(found), (std::vector<std::string>{"english.zelklang", "german.zelklang"}));
    for (const FoundFile& file : found) {
        // The folder part of the pattern is not part of the result: only `name` is meaningful.
        EXPECT_EQ(file.folder, root.Path() + "\\");
        EXPECT_EQ(file.fullPath, root.Path() + "\\" + file.name);
        EXPECT_FALSE(file.isDirectory);
    }

    std::vector<FoundFile> texts;
    // A recursive search finds .txt files at every depth, and each result's folder is the folder
    // it was found in, ending in a separator.
    FindFiles(root.Path() + "\\", "*.txt", texts, true);
    EXPECT_EQ(SortedNames(texts), (std::vector<std::string>{"deep.txt", "notes.txt", "readme.txt"}));
    for (const FoundFile& file : texts) {
        EXPECT_EQ(file.fullPath, file.folder + file.name);
        if (file.name == "deep.txt") {
            EXPECT_EQ(file.folder, root / "a\\b\\");
        }
    }

    std::vector<FoundFile> folders;
    // Folders match patterns too: a* matches only the folder a, which is flagged as a directory.
    FindFiles(root.Path(), "a*", folders, false);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(folders[0].isDirectory);

    std::vector<FoundFile> none;
    // A missing folder gives an empty list, not an error.
    FindFiles(root / "missing", "*", none, true);
    EXPECT_TRUE(none.empty());
}

TEST(FileServices, EnsureFolderCreatesOneLevelOrSaysWhy) {
    TempFolder root;
    LanguageTable texts;
    // The %s in CREATEDIRFAILED is replaced by the path, and DIALOG_ERROR becomes the message's
    // caption.
    texts.LoadText("CREATEDIRFAILED: Cannot create %s.\nDIALOG_ERROR: Trouble");
    RecordingMessenger messenger;

    EXPECT_TRUE(EnsureFolder(root / "Zelk", messenger, texts));
    EXPECT_TRUE(IsDirectory(root / "Zelk"));
    EXPECT_TRUE(EnsureFolder(root / "Zelk", messenger, texts));  // already there
    // Creating the folder and then ensuring it again both succeed without showing anything.
    EXPECT_TRUE(messenger.shown.empty());

    const std::string twoLevels = root / "missing\\Zelk";
    // Only one level is created: the parent named missing does not exist, so the call fails and
    // shows a message.
    EXPECT_FALSE(EnsureFolder(twoLevels, messenger, texts));
    EXPECT_FALSE(IsDirectory(twoLevels));
    const std::string tooLong = root / std::string(kMaxPath, 'x');
    // A path too long for the buffer fails with the same message.
    EXPECT_FALSE(EnsureFolder(tooLong, messenger, texts));

    // Exactly the two failures were shown, each with an OK button and no owner window.
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[0].text, "Cannot create " + twoLevels + ".");
    EXPECT_EQ(messenger.shown[0].caption, "Trouble");
    EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messenger.shown[0].owner, nullptr);
    EXPECT_EQ(messenger.shown[1].text, "Cannot create " + tooLong + ".");
}

TEST(FileServices, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
    TempFolder root;
    const std::string path = root / "Zelk_config.xml";
    EXPECT_TRUE(WriteFileAtomically(path, "first"));
    EXPECT_EQ(root.Read("Zelk_config.xml"), "first");
    // The explicit length keeps the embedded NUL and the CR LF, so a byte-for-byte match shows
    // nothing is translated on the way.
    const std::string binary("second\r\n\0third", 14);
    EXPECT_TRUE(WriteFileAtomically(path, binary));
    std::string back;
    EXPECT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, binary);

    std::vector<FoundFile> everything;
    FindFiles(root.Path(), "*", everything, false);
    // Only the target remains besides . and .., so neither write left a temporary file behind.
    EXPECT_EQ(SortedNames(everything), (std::vector<std::string>{".", "..", "Zelk_config.xml"}));

    // Writing into a missing folder fails without creating that folder.
    EXPECT_FALSE(WriteFileAtomically(root / "missing\\Zelk_config.xml", "x"));
    EXPECT_FALSE(root.Exists("missing"));
    EXPECT_FALSE(WriteFileAtomically(root / std::string(kMaxPath, 'x'), "x"));
}

TEST(FileServices, ReadCopyRemoveAndExistence) {
    TempFolder root;
    root.Write("a.txt", "alpha");
    std::string content = "stale";
    EXPECT_FALSE(ReadWholeFile(root / "missing.txt", content));
    // A failed read clears the output instead of leaving the stale text.
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(ReadWholeFile(root.Path(), content));  // a folder is no file

    EXPECT_TRUE(FileExists(root / "a.txt"));
    // FileExists is false for a folder, and IsDirectory is false for a file.
    EXPECT_FALSE(FileExists(root.Path()));
    EXPECT_TRUE(IsDirectory(root.Path()));
    EXPECT_FALSE(IsDirectory(root / "a.txt"));

    root.Write("b.txt", "old bravo");
    // The copy overwrites an existing destination, while a missing source fails and creates
    // nothing.
    EXPECT_TRUE(CopyFileReplacing(root / "a.txt", root / "b.txt"));
    EXPECT_EQ(root.Read("b.txt"), "alpha");
    EXPECT_FALSE(CopyFileReplacing(root / "missing.txt", root / "c.txt"));
    EXPECT_FALSE(root.Exists("c.txt"));

    EXPECT_TRUE(RemoveFile(root / "a.txt"));
    EXPECT_FALSE(root.Exists("a.txt"));
    // Removing a file that is already gone still reports success.
    EXPECT_TRUE(RemoveFile(root / "a.txt"));  // already gone
}

TEST(AppPathsTest, NamedFilesAndFolders) {
    AppPaths paths;
    paths.configFolder = "C:\\Users\\u\\AppData\\Roaming\\Zelk";
    paths.programFolder = "C:\\Zelk";
    // The config file lies in the config folder, while the languages and themes folders hang off
    // the program folder and end in a separator.
    EXPECT_EQ(paths.ConfigFile(), "C:\\Users\\u\\AppData\\Roaming\\Zelk\\Zelk_config.xml");
    EXPECT_EQ(paths.LanguagesFolder(), "C:\\Zelk\\languages\\");
    EXPECT_EQ(paths.ThemesFolder(), "C:\\Zelk\\themes\\");
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

TEST(ProgramPath, APathThatFillsItsBufferOrHasNoFolderLeavesNoProgramFolder) {
    // The folder is sized so that folder plus \\Zelk.exe is one character shorter than kBuffer: 3
    // + (kBuffer - 13) + 9 = kBuffer - 1.
    constexpr size_t kBuffer = kMaxPath - 1;
    const std::string folder = "C:\\" + std::string(kBuffer - 13, 'z');
    ASSERT_EQ((folder + "\\Zelk.exe").size(), kBuffer - 1);
    struct Case {
        const char* what;
        std::string written;
        std::string programFolder;
    };
    // A written length equal to the buffer or beyond counts as perhaps cut and gives no program
    // folder, as do an empty path and one without a backslash; the folder is the text before the
    // last backslash, so C:\\Zelk.exe gives C:.
    const Case cases[] = {
        {"a normal path", "C:\\Program Files\\Zelk\\Zelk.exe", "C:\\Program Files\\Zelk"},
        {"one character short of the buffer", folder + "\\Zelk.exe", folder},
        {"exactly filling the buffer, so perhaps cut", folder + "\\Zelk.exe2", ""},
        {"longer than the buffer", folder + "\\Zelk.exe22", ""},
        {"empty: the call failed", "", ""},
        {"no folder at all", "Zelk.exe", ""},
        {"at the drive's root", "C:\\Zelk.exe", "C:"},
    };
    for (const Case& c : cases) {
        AppPaths paths;
        // The preset shows that SetProgramPath always resets the themes folder: it is cleared when
        // no folder is found and otherwise set to the folder plus \\themes, and exePath is kept
        // only alongside a folder.
        paths.themesFolder = "left from before";
        paths.SetProgramPath(c.written, kBuffer);
        EXPECT_EQ(paths.programFolder, c.programFolder) << c.what;
        EXPECT_EQ(paths.HasProgramFolder(), !c.programFolder.empty()) << c.what;
        EXPECT_EQ(paths.exePath, c.programFolder.empty() ? "" : c.written) << c.what;
        EXPECT_EQ(paths.themesFolder, c.programFolder.empty() ? "" : c.programFolder + "\\themes") << c.what;
    }
}

}  // namespace
}  // namespace zelk
