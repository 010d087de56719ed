// The launcher's accessible objects in this process: what they answer from the tree, what a
// reader's default action does, and that every object handed out refuses to answer once the
// window has gone, even to a reader that still holds it.
#include "launcher/launcher_accessibility_win.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/tests/test_catalogue.h"

namespace zelk {
namespace {

using test_catalogue::MakeApps;

VARIANT Id(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string Name(IAccessible& object, long id) {
    BSTR name = nullptr;
    if (object.get_accName(Id(id), &name) != S_OK || !name) return {};
    std::string out;
    for (const wchar_t* c = name; *c; ++c) out += static_cast<char>(*c);
    SysFreeString(name);
    return out;
}

// What a reader's process gets from WM_GETOBJECT's answer; oleacc is loaded here as a reader
// would have it.
IAccessible* Unwrap(LRESULT answer) {
    using ObjectFromLresultFn = HRESULT(WINAPI*)(LRESULT, REFIID, WPARAM, void**);
    HMODULE oleacc = LoadLibraryA("oleacc.dll");
    if (!oleacc) return nullptr;
    auto unwrap = reinterpret_cast<ObjectFromLresultFn>(reinterpret_cast<void*>(GetProcAddress(oleacc, "ObjectFromLresult")));
    IAccessible* object = nullptr;
    if (!unwrap || FAILED(unwrap(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)))) return nullptr;
    return object;
}

TEST(LauncherAccessible, AnswersFromTheTreeLaunchesCellsAndIsGoneWithItsWindow) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const AppList apps = MakeApps({"Tools", "Games"}, {{"Notepad", "Tools", 0}, {"Paint", "Tools", 1}, {"Mines", "Games", 0}});
    CategoryItems items;
    BuildLayout(LayoutTheme{}, apps, {300, 0, 3}, items);
    std::vector<int> launched;
    LauncherAccessibility accessibility(LauncherAccessibilityArgs{
        [&] {
            AccessibleScene scene;
            scene.items = &items;
            scene.client = Rect{0, 0, 300, 400};
            scene.windowName = "Zelk";
            scene.defaultAction = "Launch";
            return AccessibleTree::Build(scene);
        },
        [&](int entry) { launched.push_back(entry); }});
    accessibility.Attach(window);

    LRESULT answer = 0;
    // Only the client area is Zelk's own.
    EXPECT_FALSE(accessibility.OnGetObject(0, static_cast<LPARAM>(OBJID_WINDOW), answer));
    EXPECT_FALSE(accessibility.OnGetObject(0, static_cast<LPARAM>(OBJID_CARET), answer));
    ASSERT_TRUE(accessibility.OnGetObject(0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)), answer));
    IAccessible* client = Unwrap(answer);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(Name(*client, CHILDID_SELF), "Zelk");
    long count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);  // two categories and the status

    // The first child is the category object; its first child a cell it names.
    VARIANT first;
    ASSERT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, Id(CHILDID_SELF), &first), S_OK);
    ASSERT_EQ(first.vt, VT_DISPATCH);
    IAccessible* tools = nullptr;
    ASSERT_EQ(first.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&tools)), S_OK);
    VariantClear(&first);
    EXPECT_EQ(Name(*tools, CHILDID_SELF), "Tools");
    VARIANT cell;
    ASSERT_EQ(tools->accNavigate(NAVDIR_FIRSTCHILD, Id(CHILDID_SELF), &cell), S_OK);
    ASSERT_EQ(cell.vt, VT_I4);
    EXPECT_EQ(Name(*tools, cell.lVal), "Notepad");
    // A cell of another category is not this category's to answer for.
    const long mines = AccessibleIdOfEntry(items, 2);
    EXPECT_EQ(Name(*client, mines), "Mines");
    BSTR text = nullptr;
    EXPECT_EQ(tools->get_accName(Id(mines), &text), E_INVALIDARG);
    EXPECT_EQ(client->get_accName(Id(999), &text), E_INVALIDARG);

    // The default action of a cell is the window's to take once the call has returned; a category
    // has none.
    EXPECT_EQ(client->accDoDefaultAction(Id(mines)), S_OK);
    EXPECT_TRUE(launched.empty());
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
        if (msg.message == LauncherAccessibility::DefaultActionMessage()) accessibility.OnDefaultActionMessage(msg.wParam);
    }
    EXPECT_EQ(launched, (std::vector<int>{2}));
    EXPECT_EQ(client->accDoDefaultAction(Id(1)), DISP_E_MEMBERNOTFOUND);

    // The window goes: the objects a reader still holds answer that they are no longer there.
    accessibility.Detach();
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(client->get_accName(Id(CHILDID_SELF), &text), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(tools->accDoDefaultAction(Id(cell.lVal)), CO_E_OBJNOTCONNECTED);
    EXPECT_FALSE(accessibility.OnGetObject(0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)), answer));
    EXPECT_TRUE(launched.size() == 1u);
    tools->Release();
    client->Release();
    DestroyWindow(window);
    CoUninitialize();
}

}  // namespace
}  // namespace zelk
