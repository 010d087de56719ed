/*
 * Loads resources of the running test program: the program icon must exist at each size the shell
 * asks for as a 32-bit colour image of that width, and the tray menu's popup must hold Help,
 * Options, About, a separator and Exit in that order, with their ids and texts.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/handles_win.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

TEST(Resources, ProgramIconLoadsAtEverySizeTheShellAsksFor) {
    for (int size : {16, 20, 24, 32, 48, 64, 256}) {
        SCOPED_TRACE(size);
        ScopedIcon icon(static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ZELK), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
        // Wrapped so both bitmaps GetIconInfo creates are released, the mask too, though it is not
        // inspected.
        ScopedBitmap colour(info.hbmColor);
        ScopedBitmap mask(info.hbmMask);
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectA(colour.Get(), sizeof(bitmap), &bitmap));
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmBitsPixel, 32);
    }
}

TEST(Resources, TrayMenuHoldsItsCommandsInOrder) {
    ScopedMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAY_MENU)));
    ASSERT_TRUE(menu);
    HMENU popup = GetSubMenu(menu.Get(), 0);
    ASSERT_NE(popup, nullptr);
    struct Item {
        UINT id;
        const char* text;
    };
    // An id of 0 with empty text marks the separator row.
    const std::vector<Item> expected{
        {IDM_HELP, "&Help"}, {IDM_OPTIONS, "&Options..."}, {IDM_ABOUT, "&About..."}, {0, ""}, {IDM_EXIT, "E&xit"}};
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        char text[64] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof(text);
        // TRUE makes `i` a position in the popup, not a command id.
        ASSERT_TRUE(GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info));
        if (expected[i].id == 0) {
            EXPECT_TRUE(info.fType & MFT_SEPARATOR);
            continue;
        }
        EXPECT_EQ(info.wID, expected[i].id);
        EXPECT_EQ(std::string(text), expected[i].text);
    }
}

}  // namespace
}  // namespace zelk
