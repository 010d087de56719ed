// Zelk at the display scale of the test prefix (scripts/test.sh runs this at 100 % and at 200 %):
// an entry's icon is drawn from the image of its icon file that is at least as large as the cell
// draws it, and the pictures of the options window and the about box have the size of their
// window's scale.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_look_win.h"
#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "test_folders_win.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

int Scaled(int length, UINT dpi) { return static_cast<int>((static_cast<long long>(length) * dpi + 48) / 96); }

// The side the launcher's cells draw an entry's icon at 100 % with the catalogue the test writes.
constexpr int kCellIconSideAt100 = 32;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An icon file holding opaque squares of 32 (red), 48 (green) and 256 (blue) pixels.
void WriteThreeSizeIcon(const std::string& path) {
    const struct {
        int side;
        std::uint32_t argb;
    } held[] = {{32, 0xFFFF0000u}, {48, 0xFF00FF00u}, {256, 0xFF0000FFu}};
    std::vector<std::vector<std::uint8_t>> images;
    for (const auto& image : held) {
        std::vector<std::uint8_t> bytes;
        Put32(bytes, 40);
        Put32(bytes, static_cast<std::uint32_t>(image.side));
        Put32(bytes, static_cast<std::uint32_t>(image.side * 2));
        Put16(bytes, 1);
        Put16(bytes, 32);
        for (int i = 0; i < 6; ++i) Put32(bytes, 0);
        for (int i = 0; i < image.side * image.side; ++i) Put32(bytes, image.argb);
        bytes.resize(bytes.size() + static_cast<size_t>(((image.side + 31) / 32) * 4 * image.side), 0);
        images.push_back(std::move(bytes));
    }
    std::vector<std::uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 3);
    std::uint32_t offset = 6 + 16 * 3;
    for (size_t i = 0; i < images.size(); ++i) {
        const auto side = static_cast<std::uint8_t>(held[i].side == 256 ? 0 : held[i].side);
        file.insert(file.end(), {side, side, 0, 0});
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, static_cast<std::uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

bool IsHeldColour(COLORREF colour) { return colour == kRed || colour == kGreen || colour == kBlue; }

// The drawn icon inside `cell`: its colour and its side, measured on the screen.
struct DrawnIcon {
    COLORREF colour = CLR_INVALID;
    int side = 0;
};

DrawnIcon FindDrawnIcon(const Rect& cell) {
    HDC screen = GetDC(nullptr);
    DrawnIcon found;
    const int x = (cell.left + cell.right) / 2;
    int top = -1;
    for (int y = cell.top; y < cell.bottom && top < 0; ++y)
        if (IsHeldColour(GetPixel(screen, x, y))) top = y;
    if (top >= 0) {
        found.colour = GetPixel(screen, x, top);
        int bottom = top;
        while (bottom + 1 < cell.bottom && GetPixel(screen, x, bottom + 1) == found.colour) ++bottom;
        const int middle = (top + bottom) / 2;
        int left = x;
        int right = x;
        while (left - 1 >= cell.left && GetPixel(screen, left - 1, middle) == found.colour) --left;
        while (right + 1 < cell.right && GetPixel(screen, right + 1, middle) == found.colour) ++right;
        found.side = std::min(bottom - top + 1, right - left + 1);
    }
    ReleaseDC(nullptr, screen);
    return found;
}

HWND WaitForDialogWith(const ZelkRun& zelk, int id) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : zelk.Windows())
                if (WindowClass(window) == "#32770" && IsWindowVisible(window) && GetDlgItem(window, id)) found = window;
            return found != nullptr;
        },
        kStartTimeoutMs);
    return found;
}

HWND VisibleDescendant(HWND window, int id) {
    for (HWND child : Descendants(window))
        if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) return child;
    return nullptr;
}

SIZE SizeOf(HWND window) {
    const Rect r = RectOf(window);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

class DialogScaleE2E : public ::testing::Test {
protected:
    UserStateScope state_;
    testing::ScratchFolder folder_{"zelk-scale"};
    LauncherSession session_;
};

TEST_F(DialogScaleE2E, EntryIconsAndDialogPicturesFollowTheScale) {
    const std::string icon = folder_ / "sizes.ico";
    WriteThreeSizeIcon(icon);
    WriteCatalogue({icon});
    HWND launcher = session_.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    ZelkRun& zelk = session_.Zelk();

    // The icon arrives from the worker after the call-up: it is drawn from the 32-pixel image only
    // up to 32 pixels, from the 48 up to 48, beyond from the 256, each reduced to the cell's size.
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);
    // The pointer off the cell, so the icon rests at its own size rather than its hovered one.
    const Rect window = RectOf(launcher);
    PointerTo(POINT{window.left + 2, window.top + 2});
    DrawnIcon drawn;
    int steady = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const DrawnIcon now = FindDrawnIcon(cells[0]);
            steady = now.side > 0 && now.side == drawn.side && now.colour == drawn.colour ? steady + 1 : 0;
            drawn = now;
            if (steady < 3) Sleep(100);
            return steady >= 3;
        },
        kShowTimeoutMs * 2));
    // The cell draws its icon 32 pixels large at 100 %, so at the scale the test runs at it is that
    // scaled, of the colour of the image it must come from: an icon that never scaled fails here.
    const UINT launcherDpi = GetDpiForWindow(launcher);
    const int expectedSide = Scaled(kCellIconSideAt100, launcherDpi);
    const COLORREF expected = expectedSide <= 32 ? kRed : expectedSide <= 48 ? kGreen : kBlue;
    EXPECT_EQ(drawn.side, expectedSide) << "at " << launcherDpi << " DPI";
    EXPECT_EQ(drawn.colour, expected) << "an icon drawn " << drawn.side << " px large at " << launcherDpi << " DPI";

    zelk.PostCommand(IDM_OPTIONS);
    HWND options = WaitForDialogWith(zelk, IDC_SAVE_SETTINGS);
    ASSERT_NE(options, nullptr);
    const UINT dpi = GetDpiForWindow(options);
    HWND tabs = nullptr;
    for (HWND child : Descendants(options))
        if (WindowClass(child) == "SysTabControl32") tabs = child;
    ASSERT_NE(tabs, nullptr);
    SendMessageA(tabs, TCM_SETCURFOCUS, 2, 0);
    HWND monitor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (monitor = VisibleDescendant(options, IDC_MONITOR_PICTURE)) != nullptr; },
                          kShowTimeoutMs));
    const SIZE monitorSize = SizeOf(monitor);
    EXPECT_EQ(monitorSize.cx, Scaled(72, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(monitorSize.cy, Scaled(64, dpi)) << "at " << dpi << " DPI";
    SaveScreenshot(options, "scale-" + std::to_string(dpi) + "-options-activation");
    PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDC_DISCARD_CHANGES, BN_CLICKED), 0);
    ASSERT_TRUE(WaitForWindowGone(options));

    zelk.PostCommand(IDM_ABOUT);
    HWND about = WaitForDialogWith(zelk, IDC_ABOUT_TEXT);
    ASSERT_NE(about, nullptr);
    const SIZE pictureSize = SizeOf(GetDlgItem(about, IDC_ABOUT_PICTURE));
    EXPECT_EQ(pictureSize.cx, Scaled(108, GetDpiForWindow(about)));
    EXPECT_EQ(pictureSize.cy, Scaled(258, GetDpiForWindow(about)));
    EXPECT_GE(RectOf(GetDlgItem(about, IDC_ABOUT_TEXT)).left, RectOf(GetDlgItem(about, IDC_ABOUT_PICTURE)).right);
    SaveScreenshot(about, "scale-" + std::to_string(dpi) + "-about");
    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitForWindowGone(about));
    EXPECT_EQ(zelk.Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
