// Bringing programs in on the first day: Add Programs over a Start-menu folder made in the test
// prefix, and New Shortcut with several files chosen at once.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "test_folders_win.h"

namespace zelk::e2e {
namespace {

// The open-file dialog's file-name box: an edit in a combo box on Windows, an edit under Wine.
constexpr int kFileNameCombo = 0x47C;
// The id FileNameBox falls back to when the dialog has no control with kFileNameCombo's id.
constexpr int kFileNameEdit = 0x480;

// Both helpers pass a build-time host path through testing::WinePathOf, so shortcuts saved in the
// prefix can point at these programs.
std::string DescribedProgram() { return testing::WinePathOf(ZELK_DESCRIBED_PROGRAM_HOST); }
std::string IdleHelper() { return testing::WinePathOf(ZELK_IDLE_HELPER_HOST); }

// CSIDL_FLAG_CREATE makes the special folder if the fresh prefix lacks it, so StartMenuFolder can
// create its subfolder there.
std::string SpecialFolder(int csidl) {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Saves a .lnk through IShellLinkA, so COM must be initialised on the calling thread, as
// ImportE2E::SetUp does. A failed ASSERT returns from this helper only, and the test carries on.
void SaveShortcut(const std::string& target, const std::string& arguments, const std::string& linkPath) {
    ComPtr<IShellLinkA> link;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()));
    link->SetPath(target.c_str());
    link->SetArguments(arguments.c_str());
    ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
    wchar_t widePath[MAX_PATH] = {};
    // IPersistFile::Save takes only a UTF-16 path, so the ANSI link path is converted first into a
    // MAX_PATH buffer.
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH);
    ASSERT_HRESULT_SUCCEEDED(file->Save(widePath, TRUE));
}

// A folder of the test's own in a Programs folder, removed with everything in it at the end.
class StartMenuFolder {
public:
    // create_directories throws if the folder cannot be made, which fails the test before any
    // shortcut is written.
    StartMenuFolder(int csidl, const std::string& name) : path_(SpecialFolder(csidl) + "\\" + name) {
        std::filesystem::create_directories(path_);
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~StartMenuFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, so only one object ever removes the folder.
    StartMenuFolder(const StartMenuFolder&) = delete;
    StartMenuFolder& operator=(const StartMenuFolder&) = delete;
    // Creates every missing parent of the relative path first, so SaveShortcut can write to nested
    // paths: mine / "Nested\\Deep\\Described.lnk" makes <folder>\Nested\Deep and returns the full
    // link path.
    std::string operator/(const std::string& relative) const {
        std::filesystem::create_directories(std::filesystem::path(path_ + "\\" + relative).parent_path());
        return path_ + "\\" + relative;
    }

private:
    std::string path_;
};

// A dialog of Zelk's with a caption other than `except`, once it is there.
HWND WaitForDialog(const ZelkRun& zelk, HWND except = nullptr, HWND alsoExcept = nullptr) {
    // found is only ever set, never cleared, so once any poll sees a match the wait ends. Of
    // several matches, the last one enumerated wins. The result is nullptr if none appears within
    // kShowTimeoutMs.
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : zelk.Windows()) {
                if (window != except && window != alsoExcept && WindowClass(window) == "#32770" &&
                    IsWindowVisible(window) && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
                    found = window;
            }
            return found != nullptr;
        },
        kShowTimeoutMs);
    return found;
}

// The system copies the string of a WM_SETTEXT into Zelk's process. SMTO_ABORTIFHUNG and the 5000
// ms limit keep a hung Zelk from blocking the test.
void SetText(HWND window, const std::string& text) {
    SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Memory in Zelk's process, for list-view messages that carry a pointer.
class RemoteMemory {
public:
    // Pointers in list-view messages are not carried across processes, so their structures must
    // live in Zelk's address space. If OpenProcess fails, address_ stays null and every Write and
    // Read returns false.
    RemoteMemory(HWND window, size_t size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    // MEM_RELEASE requires a size of 0 and frees the whole allocation.
    ~RemoteMemory() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // The address is valid only inside Zelk's process. It is for passing in messages and is never
    // dereferenced here.
    char* At(size_t offset) const { return static_cast<char*>(address_) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const {
        return address_ && WriteProcessMemory(process_, At(offset), data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return address_ && ReadProcessMemory(process_, At(offset), data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

// A list view of Zelk's read and checked as the user sees and clicks it.
class RemoteList {
public:
    // The 4096 bytes hold an LVITEMA at offset 0 and a text buffer at kTextOffset (1024). The 512
    // characters Text allows end at 1536, well inside the block.
    explicit RemoteList(HWND list) : list_(list), memory_(list, 4096) {}

    int Count() const { return static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }
    // A zero is written into the remote buffer first, so a failed LVM_GETITEMTEXTA reads back as
    // an empty string rather than a previous row's text.
    std::string Text(int row, int column) const {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = memory_.At(kTextOffset);
        item.cchTextMax = 512;
        const char none = '\0';
        memory_.Write(kTextOffset, &none, 1);
        memory_.Write(0, &item, sizeof(item));
        SendMessageA(list_, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_.At(0)));
        char text[512] = {};
        // Only 511 bytes are read, so the local buffer's last byte stays zero and the text is
        // always terminated.
        memory_.Read(kTextOffset, text, sizeof(text) - 1);
        return text;
    }
    // Each row is "name | column 1", for example "Described | <tag>\Nested\Deep".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = 0; row < Count(); ++row) rows.push_back(Text(row, 0) + " | " + Text(row, 1));
        return rows;
    }
    // Returns -1 when no row has that name. Passed on to Check, -1 would set every row, since
    // LVM_SETITEMSTATE treats -1 as all items.
    int RowNamed(const std::string& name) const {
        for (int row = 0; row < Count(); ++row)
            if (Text(row, 0) == name) return row;
        return -1;
    }
    // In a check-box list view, state image 2 is checked and 1 is unchecked.
    bool Checked(int row) const {
        return (SendMessageA(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) &
                LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    }
    // What a click on the row's check box does.
    void Check(int row) const {
        // Setting the state image makes the list view send LVN_ITEMCHANGED to the dialog, just as
        // a click on the box does.
        LVITEMA item{};
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        memory_.Write(0, &item, sizeof(item));
        SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_.At(0)));
    }

private:
    static constexpr size_t kTextOffset = 1024;
    HWND list_;
    RemoteMemory memory_;
};

// The saved `app` element named `name`, or empty.
std::string SavedApp(const std::string& name) {
    // A plain text search, not an XML parse. The closing quote in the pattern keeps "Rec" from
    // matching "Recorder". The slice runs up to, but not including, the next "/>".
    const std::string saved = ReadTextFile(ConfigFile());
    const size_t at = saved.find("<app name=\"" + name + "\"");
    if (at == std::string::npos) return {};
    return saved.substr(at, saved.find("/>", at) - at);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search restarts one character past each match, so overlapping matches count: "aa" occurs
    // three times in "aaaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ImportE2E : public ::testing::Test {
protected:
    // Each test gets its own apartment for SaveShortcut's CoCreateInstance.
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    // Members are built in declaration order and destroyed in reverse, so the session ends before
    // the recorder and the user state are taken down.
    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
    // The process id and tick count make folder names unique per run, and the Add Programs filter
    // matches only this test's folders.
    std::string tag_ = "Zelk E2E " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
};

TEST_F(ImportE2E, AddProgramsListsTheStartMenuAndAddsExactlyTheCheckedOnesWithTheirNames) {
    StartMenuFolder mine(CSIDL_PROGRAMS, tag_);
    StartMenuFolder shared(CSIDL_COMMON_PROGRAMS, tag_);
    // Broken.lnk points at a file that is never created, and it is not among the rows expected
    // below.
    SaveShortcut(recorder_.Path(), "-from-start", mine / "Recorder.lnk");
    SaveShortcut(DescribedProgram(), "", mine / "Nested\\Deep\\Described.lnk");
    SaveShortcut(IdleHelper(), "", mine / "Known Helper.lnk");
    SaveShortcut(mine / "gone.exe", "", mine / "Broken.lnk");
    SaveShortcut(DescribedProgram(), "-shared", shared / "Shared Tool.lnk");
    // The idle helper is in the catalogue already.
    WriteCatalogue({CatalogueEntry{"helper", IdleHelper()}});

    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_ADD_PROGRAMS));
    HWND dialog = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(dialog, nullptr);
    HWND listWindow = GetDlgItem(dialog, IDC_PROGRAMS_LIST);
    ASSERT_NE(listWindow, nullptr);
    const RemoteList list(listWindow);
    // The prefix's own Start menu is listed too; the filter keeps to the test's folders.
    SetText(GetDlgItem(dialog, IDC_PROGRAMS_FILTER), tag_);
    // Four rows: Recorder, Described and Known Helper from the user's Programs folder, and Shared
    // Tool from the common one. Broken is not listed.
    ASSERT_TRUE(WaitUntil([&] { return list.Count() == 4; }, kShowTimeoutMs)) << ::testing::PrintToString(list.Rows());
    EXPECT_EQ(list.Rows(), (std::vector<std::string>{"Known Helper | " + tag_, "Recorder | " + tag_,
                                                     "Shared Tool | " + tag_, "Described | " + tag_ + "\\Nested\\Deep"}));
    // Known Helper is checked even though it is already catalogued. The saved-app checks below
    // expect no second entry for it.
    for (const char* name : {"Recorder", "Described", "Known Helper"}) list.Check(list.RowNamed(name));
    ASSERT_TRUE(list.Checked(list.RowNamed("Described")));
    EXPECT_FALSE(list.Checked(list.RowNamed("Shared Tool")));
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitForWindowGone(dialog));

    ASSERT_TRUE(WaitUntil([] { return !SavedApp("Described").empty(); }, kShowTimeoutMs)) << ReadTextFile(ConfigFile());
    const std::string recorder = SavedApp("Recorder");
    EXPECT_NE(recorder.find("cmdline=\"-from-start\""), std::string::npos) << recorder;
    EXPECT_NE(recorder.find("category=\"" + tag_ + "\""), std::string::npos) << recorder;
    // Filed under its own folder's name.
    EXPECT_NE(SavedApp("Described").find("category=\"Deep\""), std::string::npos) << SavedApp("Described");
    const std::string saved = ReadTextFile(ConfigFile());
    EXPECT_EQ(SavedApp("Shared Tool"), "");
    EXPECT_EQ(SavedApp("Known Helper"), "");
    EXPECT_EQ(SavedApp("Broken"), "");
    // Three apps: the catalogued "helper" plus the newly added Recorder and Described.
    EXPECT_EQ(Occurrences(saved, "<app "), 3u) << saved;
    EXPECT_NE(saved.find("<category name=\"Deep\""), std::string::npos) << saved;
    // One cell for each of those three apps.
    EXPECT_EQ(CellRects(launcher).size(), 3u);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(ImportE2E, OnTheFirstStartTheEmptyGridsHintOpensAddPrograms) {
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    // With no cells, the hint's line is all of the window that takes clicks.
    const std::vector<Rect> hint = CellRects(launcher);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_GT(hint[0].Width(), hint[0].Height());
    ClickOn(CenterOf(hint[0]));
    HWND dialog = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(GetDlgItem(dialog, IDC_PROGRAMS_LIST), nullptr);
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForWindowGone(dialog));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// The dialog's controls as "class id", for a failure's message.
std::string ChildList(HWND dialog) {
    std::string list;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        list += WindowClass(child) + " " + std::to_string(GetDlgCtrlID(child)) + "; ";
    return list;
}

// The open-file dialog's box for names.
HWND FileNameBox(HWND fileDialog) {
    // Tries the combo id first: an Edit there is returned as is, an extended combo gives its inner
    // edit, and otherwise a child Edit is searched for.
    if (HWND combo = GetDlgItem(fileDialog, kFileNameCombo)) {
        if (WindowClass(combo) == "Edit") return combo;
        // Wine's is an extended combo box, whose edit lies one level deeper.
        if (WindowClass(combo) == "ComboBoxEx32")
            return reinterpret_cast<HWND>(SendMessageA(combo, CBEM_GETEDITCONTROL, 0, 0));
        if (HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr)) return edit;
    }
    // Reached when kFileNameCombo is absent or none of the checks above found an edit.
    return GetDlgItem(fileDialog, kFileNameEdit);
}

TEST_F(ImportE2E, NewShortcutWithThreeFilesChosenAddsThreeNamedEntries) {
    testing::ScratchFolder files("zelk-files");
    SaveShortcut(recorder_.Path(), "", files / "Editor Link.lnk");
    // A copy of the described program. It is expected to be saved as "Described Tool" below rather
    // than under its file name.
    ASSERT_TRUE(CopyFileA(DescribedProgram().c_str(), (files / "tool.exe").c_str(), FALSE));
    std::ofstream(files / "run.bat") << "@echo off\r\n";
    // One catalogued entry in "Tools", with categories Misc and Tools, so the grid starts with one
    // cell.
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path(), "", "", "Tools"}}, {"Misc", "Tools"});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);
    // Right-clicked beside the cell of "Tools": the new entries go there.
    ClickOn(POINT{cells[0].right + cells[0].Width() / 2, CenterOf(cells[0]).y}, true);
    // "#32768" is the system's menu window class.
    WaitUntil([] { HWND menu = FindWindowA("#32768", nullptr); return menu && IsWindowVisible(menu); }, kShowTimeoutMs);
    SendKeyChord({VK_ESCAPE});
    WaitUntil([] { HWND menu = FindWindowA("#32768", nullptr); return !menu || !IsWindowVisible(menu); }, kShowTimeoutMs);

    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_NEW_SHORTCUT));
    HWND properties = WaitForDialog(session_.Zelk(), launcher);
    ASSERT_NE(properties, nullptr);
    PressButton(properties, IDC_BROWSE_PATH);
    HWND open = WaitForDialog(session_.Zelk(), launcher, properties);
    ASSERT_NE(open, nullptr);
    HWND names = FileNameBox(open);
    ASSERT_NE(names, nullptr) << WindowText(open) << ": " << ChildList(open);
    // Into the folder first, then the three names at once.
    SetText(names, files.Path());
    PressButton(open, IDOK);
    Settle();
    // Quoted names in one box select all three files at once.
    SetText(names, "\"Editor Link.lnk\" \"tool.exe\" \"run.bat\"");
    PressButton(open, IDOK);
    ASSERT_TRUE(WaitForWindowGone(open));
    // Several files end the properties at once; each is an entry of its own.
    ASSERT_TRUE(WaitForWindowGone(properties));
    // "run" is the last of the three names chosen, so the test waits on it.
    ASSERT_TRUE(WaitUntil([] { return !SavedApp("run").empty(); }, kShowTimeoutMs)) << ReadTextFile(ConfigFile());
    for (const char* name : {"Editor Link", "Described Tool", "run"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(SavedApp(name).find("category=\"Tools\""), std::string::npos) << ReadTextFile(ConfigFile());
    }
    // The one catalogued cell plus the three new entries.
    EXPECT_EQ(CellRects(launcher).size(), 4u);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
