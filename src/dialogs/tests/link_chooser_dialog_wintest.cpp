/*
 * Drives the special-link chooser dialog through DialogDriver callbacks that act on the open
 * dialog, then checks what RunSpecialLinkChooser returns. Cancel gives no value, a click or OK on
 * a marked link gives its key, and OK with nothing marked gives an empty string. Fixture sets up
 * COM and the common controls, then builds the special items from loaded texts. Each test queues
 * its actions with Then before calling Run, because Run blocks until the dialog closes. The last
 * test fills free-standing list views at sizes of other scales and compares the icons pixel by
 * pixel.
 */
#include "dialogs/link_chooser_dialog_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/tests/dialog_driver_win.h"
#include "launch/system_links_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

using testing::DialogDriver;

struct Fixture {
    // COM is started before ShellSpecialLinks builds the items, and the destructor balances it.
    // Copies are deleted because each copy's destructor would call CoUninitialize once more.
    Fixture() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        InitCommonControls();
        // These texts give the display names, such as "SHUTDOWN" shown as "Shut Down", which the
        // tests look up by name.
        texts.LoadText("SHUTDOWN: Shut Down\nRESTART: Restart\nLOG_OFF: Log Off\nSTAND_BY: Stand By\nHIBERNATE: Hibernate\n");
        ShellSpecialLinks shell;
        items = BuildSpecialItems(shell, texts);
    }
    ~Fixture() { CoUninitialize(); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::optional<std::string> Run() {
        // 700 and 150 are the anchor. The first test expects the dialog's right edge at x 700 and
        // its top at y 150.
        return RunSpecialLinkChooser(SpecialLinkArgs{driver.Owner(), items, 700, 150});
    }

    LanguageTable texts;
    SpecialItems items;
    DialogDriver driver;
};

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_SPECIAL_LINK_LIST); }

// Returns -1 when no row shows exactly this text.
int IndexOf(HWND list, const std::string& text) {
    const std::vector<std::string> texts = testing::ListViewTexts(list);
    auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

TEST(SpecialLinkChooser, ListsTheLinksByTheirNamesUnderItsAnchor) {
    Fixture f;
    std::vector<std::string> shown;
    RECT bounds{};
    RECT listBounds{};
    RECT client{};
    // Every measurement is taken inside the callback, while the dialog still exists. The callback
    // then cancels, so Run returns.
    f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
        shown = testing::ListViewTexts(List(dialog));
        GetWindowRect(dialog, &bounds);
        GetClientRect(dialog, &client);
        GetWindowRect(List(dialog), &listBounds);
        // Turns the list's screen rectangle into dialog client coordinates, so it can be compared
        // with GetClientRect.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&listBounds), 2);
        testing::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(f.Run());
    ASSERT_TRUE(f.driver.Finished());

    std::vector<std::string> expected;
    // Only items that have an icon are expected in the list; only the count is compared with the
    // shown names.
    for (const auto& [key, item] : f.items)
        if (SpecialItemIcon(item)) expected.push_back(item.displayName);
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Shut Down"), shown.end());
    // Shown in the order of their names, whatever order they were added in.
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    // Sorting a copy and comparing it with the original shows the list was already in lstrcmpA
    // order.
    std::vector<std::string> sortedShown = shown;
    std::sort(sortedShown.begin(), sortedShown.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ(shown, sortedShown);
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_EQ(bounds.right, 700);
    EXPECT_EQ(bounds.top, 150);
    // The list covers the whole client area.
    EXPECT_EQ(listBounds.left, client.left);
    EXPECT_EQ(listBounds.top, client.top);
    EXPECT_EQ(listBounds.right, client.right);
    EXPECT_EQ(listBounds.bottom, client.bottom);
}

TEST(SpecialLinkChooser, AClickOnALinkChoosesIt) {
    Fixture f;
    f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
        // Marks the row first, then sends NM_CLICK with the same index, as a real click would. The
        // dialog then closes with that row's key.
        const int index = IndexOf(List(dialog), "Shut Down");
        testing::MarkListViewItem(List(dialog), index);
        testing::NotifyListView(dialog, IDC_SPECIAL_LINK_LIST, NM_CLICK, index);
    });
    std::optional<std::string> key = f.Run();
    ASSERT_TRUE(f.driver.Finished());
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "SHUTDOWN");
}

TEST(SpecialLinkChooser, AClickBesideTheLinksKeepsItOpen) {
    Fixture f;
    bool stillOpen = false;
    f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
        // Item index -1 stands for a click on empty space. The dialog must stay visible, so the
        // callback has to cancel it itself.
        testing::NotifyListView(dialog, IDC_SPECIAL_LINK_LIST, NM_CLICK, -1);
        stillOpen = IsWindowVisible(dialog) != FALSE;
        testing::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(f.Run());
    EXPECT_TRUE(stillOpen);
}

TEST(SpecialLinkChooser, EnterChoosesTheMarkedLinkOrNone) {
    // With nothing marked, OK still returns a value, the empty string, unlike Cancel.
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "nothing marked");
        Fixture f;
        f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
            if (marked) testing::MarkListViewItem(List(dialog), IndexOf(List(dialog), "Restart"));
            testing::Click(dialog, IDOK);
        });
        std::optional<std::string> key = f.Run();
        ASSERT_TRUE(f.driver.Finished());
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, marked ? "RESTART" : "");
    }
}

TEST(SpecialLinkChooser, IconsHaveTheDialogsScaleAndAreListedAgainAfterANewOne) {
    Fixture f;
    const auto iconSide = [](HWND list) {
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)), &width,
                              &height);
        return width;
    };
    int side = 0;
    int expectedSide = -1;
    LRESULT before = 0;
    std::vector<std::string> shown;
    f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
        side = iconSide(List(dialog));
        // The expected side is the large-icon metric at the dialog's own DPI, not at the system's.
        expectedSide = GetSystemMetricsForDpi(SM_CXICON, GetDpiForWindow(dialog));
        before = SendMessageW(List(dialog), LVM_GETIMAGELIST, LVSIL_NORMAL, 0);
        shown = testing::ListViewTexts(List(dialog));
        RECT suggested{};
        GetWindowRect(dialog, &suggested);
        const UINT dpi = GetDpiForWindow(dialog);
        // Sends a DPI change to the same DPI with the current rectangle as the suggested one. The
        // dialog must still rebuild its image list and rows.
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    });
    LRESULT after = 0;
    std::vector<std::string> shownAfter;
    int sideAfter = 0;
    // Queued after the first callback, so it sees the list after the DPI message has been handled.
    f.driver.Then(IDC_SPECIAL_LINK_LIST, [&](HWND dialog) {
        after = SendMessageW(List(dialog), LVM_GETIMAGELIST, LVSIL_NORMAL, 0);
        shownAfter = testing::ListViewTexts(List(dialog));
        sideAfter = iconSide(List(dialog));
        testing::Click(dialog, IDCANCEL);
    });
    EXPECT_FALSE(f.Run());
    ASSERT_TRUE(f.driver.Finished());
    EXPECT_EQ(side, expectedSide);
    // Listed again with a list of icons of its own, each link once.
    EXPECT_NE(after, before);
    EXPECT_EQ(sideAfter, expectedSide);
    EXPECT_EQ(shownAfter, shown);
}

// The pixels of `icon` drawn `side` pixels large on black.
std::vector<std::uint32_t> Drawn(HICON icon, int side) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    // A negative height makes the rows top-down, so pixel r*side+c is row r, column c.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    // Makes sure all batched GDI drawing has reached the DIB bits before they are copied.
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                      static_cast<const std::uint32_t*>(bits) + static_cast<size_t>(side) * side);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// The chooser's list takes icons of the large-icon size of the dialog's scale, which on a monitor
// of another scale than the system's is not the size of the icons taken at the start. Each is the
// icon library's own drawing at the list's size, not the start's icon blown up. (Every window of
// the test display has the system's scale, so the list is made here at the sizes of other scales.)
TEST(SpecialLinkChooser, IconsAreTheLibrarysDrawingsAtTheListsSizeNotTheLargeIconEnlarged) {
    Fixture f;
    const int systemSide = GetSystemMetrics(SM_CXICON);
    int sizesTried = 0;
    // Scales not above the system's are skipped. The final check needs at least two that are above
    // it, so the test fails if too few can be tried.
    for (const UINT dpi : {144u, 192u, 288u, 384u}) {
        const int side = GetSystemMetricsForDpi(SM_CXICON, dpi);
        SCOPED_TRACE(side);
        // Only scales above the system's: their icons are the ones that were enlarged.
        if (side <= systemSide) continue;
        ++sizesTried;
        HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_ICON, 0, 0, 400, 400, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(list);
        // An image list of exactly the scale's icon side, which FillSpecialLinkList fills from the
        // items.
        HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR32, 10, 5);
        FillSpecialLinkList(f.items, images, list);
        int compared = 0;
        int unlikeEnlarged = 0;
        std::vector<std::string> mismatched;
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            LVITEMW row{};
            row.mask = LVIF_PARAM | LVIF_IMAGE;
            row.iItem = i;
            SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row));
            // Each row's lParam is read back as a pointer into f.items, so the items must outlive
            // the list.
            const auto* item = reinterpret_cast<const SpecialItem*>(row.lParam);
            const ScopedIcon library = SpecialItemIconAtSide(*item, side);
            const ScopedIcon listed(ImageList_GetIcon(images, row.iImage, ILD_NORMAL));
            ASSERT_TRUE(library) << item->displayName;
            ASSERT_TRUE(listed) << item->displayName;
            ++compared;
            const std::vector<std::uint32_t> shown = Drawn(listed.Get(), side);
            // Each listed icon must equal the library's own drawing at this side. Separately, the
            // count of icons unlike the small icon drawn large must be above zero.
            if (shown != Drawn(library.Get(), side)) mismatched.push_back(item->displayName);
            if (shown != Drawn(SpecialItemIcon(*item), side)) ++unlikeEnlarged;
        }
        EXPECT_GT(compared, 10);
        // The streamed message is only evaluated when the expectation fails, and mismatched is
        // never empty then, so front() has an element.
        EXPECT_TRUE(mismatched.empty()) << mismatched.size() << " unlike the library's, first " << mismatched.front();
        // Drawn anew, not enlarged: the library's larger drawings differ from the blown-up small one.
        EXPECT_GT(unlikeEnlarged, 0);
        DestroyWindow(list);
        ImageList_Destroy(images);
    }
    EXPECT_GE(sizesTried, 2);
}

}  // namespace
}  // namespace zelk
