// The hotkey control as a window: keys reach it as messages, the parent is told, Escape stays
// with it in a dialog.
#include "dialogs/hotkey_control_win.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// A plain parent window that counts the control's notifications.
struct NotifiedParent {
    NotifiedParent() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZelkHotkeyTestParent";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
        notifications = 0;
    }
    ~NotifiedParent() { DestroyWindow(hwnd); }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == HotkeyUpdateMessage()) ++notifications;
        return DefWindowProcA(h, m, w, l);
    }
    HWND hwnd = nullptr;
    static inline int notifications = 0;
};

constexpr LPARAM kFirstPress = 0x00000001;
constexpr LPARAM kRepeat = 0x40000001;

TEST(HotkeyControl, RegistersItsClassOnce) {
    CMyHotKeyCtrl first;
    CMyHotKeyCtrl second;
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), kHotkeyControlClass, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

TEST(HotkeyControl, RecordsAPressOnceAndTellsTheParent) {
    NotifiedParent parent;
    CMyHotKeyCtrl control;
    ASSERT_TRUE(control.Create(parent.hwnd, Rect{0, 0, 120, 24}, 1063, WS_CHILD | WS_VISIBLE));
    control.SetInvalidCombinations(254);
    EXPECT_EQ(SendMessageA(control.Hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
    // Tab goes to the dialog, to move on; Escape is the box's to record.
    MSG tab{control.Hwnd(), WM_KEYDOWN, VK_TAB, static_cast<LPARAM>(kFirstPress), 0, {0, 0}};
    EXPECT_EQ(SendMessageA(control.Hwnd(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), 0);
    MSG escape{control.Hwnd(), WM_KEYDOWN, VK_ESCAPE, static_cast<LPARAM>(kFirstPress), 0, {0, 0}};
    EXPECT_EQ(SendMessageA(control.Hwnd(), WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&escape)),
              DLGC_WANTALLKEYS);
    SendMessageA(control.Hwnd(), WM_KEYDOWN, VK_F8, kFirstPress);
    SendMessageA(control.Hwnd(), WM_KEYDOWN, VK_F8, kRepeat);
    SendMessageA(control.Hwnd(), WM_KEYDOWN, VK_F8, kRepeat);
    EXPECT_EQ(control.Key(), VK_F8);
    EXPECT_EQ(control.Modifiers(), 0);
    EXPECT_EQ(NotifiedParent::notifications, 1);
    // Escape is a key like any other.
    SendMessageA(control.Hwnd(), WM_KEYDOWN, VK_ESCAPE, kFirstPress);
    EXPECT_EQ(control.Key(), VK_ESCAPE);
    // Delete alone clears it.
    SendMessageA(control.Hwnd(), WM_KEYDOWN, VK_DELETE, kFirstPress);
    EXPECT_EQ(control.Key(), 0);
    UpdateWindow(control.Hwnd());
}

TEST(HotkeyControl, KeepsTheLowSixteenBits) {
    CMyHotKeyCtrl control;
    control.SetHotKey(0x1001B, 0x20001);
    EXPECT_EQ(control.Key(), 0x1B);
    EXPECT_EQ(control.Modifiers(), 1);
}

TEST(HotkeyControl, NamesKeysThroughTheKeyboardLayout) {
    EXPECT_EQ(HotkeyTextOf(0, 0), "");
    const std::string escape = HotkeyTextOf(VK_ESCAPE, 1);
    EXPECT_EQ(escape.rfind(RecaseKeyName(SystemKeyName(VK_MENU)) + " + ", 0), 0u) << escape;
    EXPECT_GT(escape.size(), RecaseKeyName(SystemKeyName(VK_MENU)).size() + 3);
}

// Layouts name keys in their own script and letter case; the hotkey text shows each name with a
// capital first letter, in any script, and never splits a character.
TEST(HotkeyControl, RecasesKeyNamesInEveryScript) {
    struct Case {
        std::wstring name;
        std::string recased;
    };
    const Case cases[] = {
        {L"", ""},
        {L"ESC", "Esc"},
        {L"num lock", "Num lock"},
        {L"\u00C9CHAP", "\xC3\x89" "chap"},                                            // ÉCHAP
        {L"\u00FCMSCHALT", "\xC3\x9C" "mschalt"},                                      // üMSCHALT
        {L"\u041F\u0420\u041E\u0411\u0415\u041B",
         "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB5\xD0\xBB"},                           // ПРОБЕЛ
        {L"\u03B4\u0399\u0391\u039A\u039F\u03A0\u0397",
         "\xCE\x94\xCE\xB9\xCE\xB1\xCE\xBA\xCE\xBF\xCF\x80\xCE\xB7"},                 // δΙΑΚΟΠΗ
        {L"\U0001F600AB", "\xF0\x9F\x98\x80" "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecasedKeyName(c.name), c.recased) << c.recased;
    // HotkeyText leaves such names as they are.
    for (const Case& c : cases) EXPECT_EQ(RecaseKeyName(c.recased), c.recased) << c.recased;
}

// The editing and arrow keys share their scan codes with number pad keys; only the extended-key
// flag tells them apart.
TEST(HotkeyControl, NamesKeysAsTheyAreLabelledNotAsTheNumberPadKeysOfTheirScanCodes) {
    struct Case {
        int key;
        const char* name;
    };
    const Case cases[] = {{VK_DELETE, "Delete"}, {VK_UP, "Up"},   {VK_LEFT, "Left"},
                          {VK_HOME, "Home"},     {VK_END, "End"}, {VK_INSERT, "Insert"}};
    for (const Case& c : cases) EXPECT_EQ(HotkeyTextOf(c.key, 0), c.name) << c.key;
    // The number pad's "." (Del) of the same scan code keeps its own name.
    EXPECT_FALSE(SystemKeyName(VK_DECIMAL).empty());
    EXPECT_NE(SystemKeyName(VK_DECIMAL), SystemKeyName(VK_DELETE));
}

}  // namespace
}  // namespace zelk
