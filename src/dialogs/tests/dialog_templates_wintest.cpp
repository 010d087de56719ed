// The dialog templates keep their sizes and controls in dialog units, as the dialogs are laid out.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "resources/resource_ids.h"

namespace zelk {
namespace {

// The fixed head of an extended dialog template.
#pragma pack(push, 1)
struct DialogTemplateHead {
    // Packed to one byte so that the 26-byte struct matches the template's layout. signature
    // 0xFFFF is what marks an extended template.
    std::uint16_t version;
    std::uint16_t signature;
    std::uint32_t helpId;
    std::uint32_t exStyle;
    std::uint32_t style;
    std::uint16_t controls;
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
};
#pragma pack(pop)

// Type 5 is RT_DIALOG. Returns false if the resource is missing, shorter than the head, cannot be
// locked, or is not an extended template. Only the fixed head is copied.
bool ReadHead(int id, DialogTemplateHead& head) {
    HRSRC resource = FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    if (!resource || SizeofResource(GetModuleHandleA(nullptr), resource) < sizeof(head)) return false;
    const void* data = LockResource(LoadResource(GetModuleHandleA(nullptr), resource));
    if (!data) return false;
    std::memcpy(&head, data, sizeof(head));
    return head.signature == 0xFFFF;
}

TEST(DialogTemplates, EntryAndCategoryDialogsKeepTheirSizesAndControls) {
    struct Case {
        int id;
        int width;
        int height;
        int controls;
        bool caption;
    };
    const Case cases[] = {
        {IDD_APP_PROPERTIES, 337, 153, 20, true}, {IDD_CATEGORIES, 222, 150, 8, true},
        {IDD_ENTER_VALUE, 208, 74, 4, true},      {IDD_SPECIAL_LINK, 263, 206, 1, false},
        {IDD_SELECT_VALUE, 195, 121, 3, true},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the id in any failure, and ASSERT_TRUE stops the test at the first
        // template that cannot be read.
        SCOPED_TRACE(c.id);
        DialogTemplateHead head{};
        ASSERT_TRUE(ReadHead(c.id, head));
        EXPECT_EQ(head.width, c.width);
        EXPECT_EQ(head.height, c.height);
        EXPECT_EQ(head.controls, c.controls);
        // WS_CAPTION is two style bits, so a caption counts only when both are set.
        EXPECT_EQ((head.style & WS_CAPTION) == WS_CAPTION, c.caption);
    }
    // The special-link chooser is a popup tool window with no caption, which is how it can drop
    // down under its button.
    DialogTemplateHead chooser{};
    ASSERT_TRUE(ReadHead(IDD_SPECIAL_LINK, chooser));
    EXPECT_TRUE(chooser.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(chooser.style & WS_POPUP);
}

}  // namespace
}  // namespace zelk
