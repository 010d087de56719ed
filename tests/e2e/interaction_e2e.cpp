// Using the launcher: clicks that start programs or bring them forward, drags that reorder, move
// and delete cells, Escape, and what the hook library reports. The launch recorder stands in for
// the user's programs: it notes every start with its command line and working folder.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <map>

#include <sstream>
#include <string>
#include <vector>

#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "test_folders_win.h"

namespace zelk::e2e {
namespace {


struct SavedEntry {
    std::string category;
    int order = 0;
};

// The entries of the saved configuration file by name.
std::map<std::string, SavedEntry> SavedEntries() {
    std::map<std::string, SavedEntry> entries;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(ConfigFile().c_str()) != tinyxml2::XML_SUCCESS) return entries;
    const tinyxml2::XMLElement* apps = document.RootElement() ? document.RootElement()->FirstChildElement("apps") : nullptr;
    for (const tinyxml2::XMLElement* app = apps ? apps->FirstChildElement("app") : nullptr; app;
         app = app->NextSiblingElement("app")) {
        entries[app->Attribute("name") ? app->Attribute("name") : ""] =
            SavedEntry{app->Attribute("category") ? app->Attribute("category") : "", app->IntAttribute("order")};
    }
    return entries;
}

// The names of a category's saved entries by their order.
std::vector<std::string> SavedOrder(const std::string& category) {
    std::vector<std::pair<int, std::string>> ordered;
    for (const auto& [name, entry] : SavedEntries())
        if (entry.category == category) ordered.emplace_back(entry.order, name);
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::string> names;
    for (const auto& [order, name] : ordered) names.push_back(name);
    return names;
}

// Files dropped from the shell: the drop block is placed in Zelk's memory as the shell's drag and
// drop leaves it, and WM_DROPFILES is posted to the launcher with the client point of the drop.
bool DropFilesOn(const ZelkRun& zelk, HWND launcher, POINT screen, const std::vector<std::string>& files) {
    POINT client = screen;
    ScreenToClient(launcher, &client);
    // As the shell drops files: UTF-16 names, each ended by a zero, the list by another.
    std::string block(sizeof(DROPFILES), '\0');
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.pt = client;
    header.fWide = TRUE;
    std::copy_n(reinterpret_cast<const char*>(&header), sizeof(header), block.begin());
    std::wstring names;
    for (const std::string& file : files) {
        std::wstring wide(file.size() + 1, L'\0');
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, file.data(), static_cast<int>(file.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
        names += wide + L'\0';
    }
    names += L'\0';
    block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, zelk.ProcessId());
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote && WriteProcessMemory(process, remote, block.data(), block.size(), nullptr);
    CloseHandle(process);
    return written && PostMessageA(launcher, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

class InteractionE2E : public ::testing::Test {
protected:
    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
};

TEST_F(InteractionE2E, MovingOverAnotherWindowKeepsTheLauncherAClickThereHidesIt) {
    const Rect monitor = PrimaryMonitor();
    OtherProgramWindow other(Rect{monitor.left + 10, monitor.top + 100, monitor.left + 110, monitor.top + 200});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);

    PointerTo(POINT{monitor.left + 60, monitor.top + 150});
    MoveMouseTo(POINT{monitor.left + 70, monitor.top + 160});
    Settle();  // for a hiding that must not come
    EXPECT_TRUE(IsWindowVisible(launcher));

    ClickOn(POINT{monitor.left + 60, monitor.top + 150});
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(InteractionE2E, AClickOnACellStartsItsProgramWithItsCommandLineAndNowhereElse) {
    WriteCatalogue({CatalogueEntry{"recorder", recorder_.Path(), "--alpha \"b c\"", "C:\\windows"}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);

    // Below the cell, on the category: no cell, so nothing starts and the launcher stays.
    const Rect window = RectOf(launcher);
    ClickOn(POINT{cells[0].right + 20, cells[0].bottom - 2});
    Settle();  // for a start or a hiding that must not come
    EXPECT_TRUE(recorder_.Starts().empty());
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_EQ(RectOf(launcher), window);

    ClickOn(CenterOf(cells[0]));
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    const LaunchRecorder::Start start = recorder_.Starts()[0];
    EXPECT_NE(start.commandLine.find("--alpha \"b c\""), std::string::npos) << start.commandLine;
    // The entry's working folder is not used: the program starts in Zelk's own folder.
    EXPECT_EQ(start.folder, session_.Program().Path());
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(InteractionE2E, AClickBringsTheRunningCopyForwardAMiddleClickStartsAnother) {
    WriteCatalogue({CatalogueEntry{"recorder", recorder_.Path(), "--second"}});
    HWND copy = recorder_.RunCopy("OnlyCopy");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);

    ClickOn(CenterOf(cells[0]));
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == copy; }, kShowTimeoutMs));
    Settle();  // for a second start that must not come
    EXPECT_EQ(recorder_.Starts().size(), 1u);

    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    MiddleClickOn(CenterOf(CellRects(launcher).at(0)));
    ASSERT_TRUE(recorder_.WaitForStarts(2));
    EXPECT_NE(recorder_.Starts()[1].commandLine.find("--second"), std::string::npos);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(InteractionE2E, EscapeHidesTheLauncherAndZelkKeepsRunning) {
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    SendKeyChord({VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));
    Settle();  // for an end that must not come
    EXPECT_TRUE(session_.Zelk().IsRunning());
    ASSERT_TRUE(session_.CallUp(MiddleOfScreen()));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(InteractionE2E, DragsReorderACategoryAndMoveCellsBetweenCategories) {
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path()}, CatalogueEntry{"b", recorder_.Path()}, CatalogueEntry{"c", recorder_.Path()},
                    CatalogueEntry{"d", recorder_.Path(), "", "", "Tools"}},
                   {"Misc", "Tools"});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 4u);

    // "c" onto the left half of "a": first in its category.
    DragFromTo(CenterOf(cells[2]), POINT{cells[0].left + cells[0].Width() / 5, CenterOf(cells[0]).y});
    Settle();  // for a start that must not come
    EXPECT_TRUE(recorder_.Starts().empty());
    cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 4u);
    // "b", now third, onto the right half of "d" in "Tools".
    DragFromTo(CenterOf(cells[2]), POINT{cells[3].right - cells[3].Width() / 5, CenterOf(cells[3]).y});
    Settle();  // for a start or a hiding that must not come
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_TRUE(recorder_.Starts().empty());

    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(SavedOrder("Misc"), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(SavedOrder("Tools"), (std::vector<std::string>{"d", "b"}));
}

TEST_F(InteractionE2E, DraggingACellOutOfEveryCategoryAsksAndNoKeepsIt) {
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path()}, CatalogueEntry{"b", recorder_.Path()}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 2u);
    const Rect window = RectOf(launcher);

    DragFromTo(CenterOf(cells[1]), POINT{window.right + 40, window.top + 40});
    HWND question = session_.Zelk().WaitForMessageBox();
    ASSERT_NE(question, nullptr);
    // The question names the entry it is about.
    EXPECT_NE(MessageBoxText(question).find("remove \"b\" from Zelk"), std::string::npos) << MessageBoxText(question);
    PressButton(question, IDNO);
    ASSERT_TRUE(WaitForWindowGone(question));
    EXPECT_EQ(CellRects(launcher).size(), 2u);

    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(SavedOrder("Misc"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(InteractionE2E, FilesDroppedWithTheImportButtonBecomeEntriesOfTheCategoryUnderThePointer) {
    SetSetting("dragtolaunchbutton", "right");
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path()}, CatalogueEntry{"d", recorder_.Path(), "", "", "Tools"}}, {"Misc", "Tools"});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 2u);

    // The drag from the shell ends with the left button released over the window, beside "d".
    const POINT besideD{cells[1].right + cells[1].Width(), CenterOf(cells[1]).y};
    // SendInput returns once the low-level mouse hooks have seen the release, so Zelk's hook has
    // posted its report of it before the drop below is posted behind it.
    ClickOn(besideD);
    const std::string notepad = "C:\\windows\\notepad.exe";
    // A document named in Cyrillic and Japanese keeps its name.
    const std::string notes = "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8 \xE6\x97\xA5\xE8\xA8\x98";
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring notesFile = std::wstring(temp) + L"\u0417\u0430\u043C\u0435\u0442\u043A\u0438 \u65E5\u8A18.txt";
    HANDLE created = CreateFileW(notesFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    char tempUtf8[MAX_PATH * 3] = {};
    WideCharToMultiByte(CP_UTF8, 0, temp, -1, tempUtf8, sizeof(tempUtf8), nullptr, nullptr);
    ASSERT_TRUE(DropFilesOn(session_.Zelk(), launcher, besideD, {notepad, recorder_.Path(),
                                                                  std::string(tempUtf8) + notes + ".txt"}));
    // Each imported file is saved at once.
    ASSERT_TRUE(WaitUntil([] { return SavedEntries().size() == 5; }, kShowTimeoutMs));
    DeleteFileW(notesFile.c_str());
    EXPECT_EQ(SavedEntries()["notepad"].category, "Tools");
    EXPECT_EQ(SavedEntries()[notes].category, "Tools");
    EXPECT_EQ(SavedOrder("Tools").size(), 4u);
    EXPECT_EQ(CellRects(launcher).size(), 5u);
    EXPECT_TRUE(recorder_.Starts().empty());
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

TEST_F(InteractionE2E, FilesDroppedOnACellWithTheLaunchButtonStartItOnceWithTheirNames) {
    SetSetting("dragtoimportbutton", "right");
    WriteCatalogue({CatalogueEntry{"a", recorder_.Path(), "-x"}});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);

    // Released with the left button beside the cell first, so the release itself starts nothing.
    ClickOn(POINT{cells[0].right + 20, CenterOf(cells[0]).y});
    ASSERT_TRUE(DropFilesOn(session_.Zelk(), launcher, CenterOf(cells[0]), {"C:\\one.txt", "C:\\my files\\two.txt", "C:\\three"}));
    ASSERT_TRUE(recorder_.WaitForStarts(1));
    // Each name one argument, quoted, as the shell passes files dropped on a program.
    EXPECT_NE(recorder_.Starts()[0].commandLine.find("-x \"C:\\one.txt\" \"C:\\my files\\two.txt\" \"C:\\three\""),
              std::string::npos)
        << recorder_.Starts()[0].commandLine;
    Settle();  // for a second start that must not come
    EXPECT_EQ(recorder_.Starts().size(), 1u);
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(SavedEntries().size(), 1u);
}

}  // namespace
}  // namespace zelk::e2e
