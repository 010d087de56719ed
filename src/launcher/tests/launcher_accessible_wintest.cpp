// The launcher's accessible objects in this process: what they answer from the tree, how a reader
// walks from a cell to its category and between siblings, what a reader's default action and
// choice of a cell do, which events readers get for a sequence of changes (each said once), the
// UI Automation notification's seam and its fallback, and that every object handed out refuses to
// answer once the window has gone, even to a reader that still holds it.
#include "launcher/launcher_accessibility_win.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

std::string Narrow(BSTR text) {
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c) out += static_cast<char>(*c);
    SysFreeString(text);
    return out;
}

std::string Name(IAccessible& object, long id = CHILDID_SELF) {
    BSTR name = nullptr;
    if (object.get_accName(Id(id), &name) != S_OK) return {};
    return Narrow(name);
}

std::string Help(IAccessible& object, long id = CHILDID_SELF) {
    BSTR help = nullptr;
    if (object.get_accHelp(Id(id), &help) != S_OK) return {};
    return Narrow(help);
}

long Role(IAccessible& object, long id = CHILDID_SELF) {
    VARIANT role;
    VariantInit(&role);
    if (object.get_accRole(Id(id), &role) != S_OK || role.vt != VT_I4) return -1;
    return role.lVal;
}

struct Releaser {
    void operator()(IUnknown* object) const {
        if (object) object->Release();
    }
};
using Held = std::unique_ptr<IAccessible, Releaser>;

Held FromDispatch(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch) dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
    return Held(object);
}

// What an answer names, as a reader would say it: an object by its own name, an element by the
// name its parent gives it; "" for none.
std::string NameOfAnswer(IAccessible& asked, VARIANT& answer) {
    std::string name;
    if (answer.vt == VT_DISPATCH) {
        if (Held object = FromDispatch(answer.pdispVal)) name = Name(*object);
    } else if (answer.vt == VT_I4) {
        name = Name(asked, answer.lVal);
    }
    VariantClear(&answer);
    return name;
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

// Keeps what the UI Automation seam was asked to say.
class RecordingNotifier final : public ReaderNotifier {
public:
    explicit RecordingNotifier(std::vector<std::string>& said) : said_(said) {}
    bool Notify(HWND, const std::string& text) override {
        said_.push_back(text);
        return true;
    }

private:
    std::vector<std::string>& said_;
};

// "Tools": Notepad, Paint; "Games": Mines. Ids: 1 Tools, 2 Notepad, 3 Paint, 4 Games, 5 Mines,
// 6 the status.
class LauncherAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        BuildLayout(LayoutTheme{}, apps, {300, 0, 3}, items);
        LauncherAccessibilityArgs args;
        args.buildTree = [this] {
            AccessibleScene scene;
            scene.items = &items;
            scene.client = Rect{0, 0, 300, 400};
            scene.windowName = "Zelk";
            scene.defaultAction = "Launch";
            scene.positionFormat = "%s of %s";
            scene.statusText = "3 matches";
            scene.hasKeyboard = true;
            scene.focusEntry = 0;
            return AccessibleTree::Build(scene);
        };
        args.doDefaultAction = [this](int entry) { launched.push_back(entry); };
        args.takeFocus = [this](int entry) {
            focusTaken.push_back(entry);
            return focusable;
        };
        args.notifier = std::make_unique<RecordingNotifier>(notified);
        accessibility = std::make_unique<LauncherAccessibility>(std::move(args));
        accessibility->Attach(window);
    }
    void TearDown() override {
        accessibility.reset();
        if (window) DestroyWindow(window);
        CoUninitialize();
    }

    Held Client() {
        LRESULT answer = 0;
        if (!accessibility->OnGetObject(0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)), answer)) return nullptr;
        return Held(Unwrap(answer));
    }
    Held ChildObject(IAccessible& parent, long id) {
        IDispatch* child = nullptr;
        if (parent.get_accChild(Id(id), &child) != S_OK) return nullptr;
        Held object = FromDispatch(child);
        child->Release();
        return object;
    }

    HWND window = nullptr;
    AppList apps = MakeApps({"Tools", "Games"}, {{"Notepad", "Tools", 0}, {"Paint", "Tools", 1}, {"Mines", "Games", 0}});
    CategoryItems items;
    std::vector<int> launched;
    std::vector<int> focusTaken;
    bool focusable = true;
    std::vector<std::string> notified;
    std::unique_ptr<LauncherAccessibility> accessibility;
};

TEST_F(LauncherAccessibleTest, AnswersFromTheTreeLaunchesCellsAndIsGoneWithItsWindow) {
    LRESULT answer = 0;
    // Only the client area is Zelk's own.
    EXPECT_FALSE(accessibility->OnGetObject(0, static_cast<LPARAM>(OBJID_WINDOW), answer));
    EXPECT_FALSE(accessibility->OnGetObject(0, static_cast<LPARAM>(OBJID_CARET), answer));
    Held client = Client();
    ASSERT_TRUE(client);
    EXPECT_EQ(Name(*client), "Zelk");
    long count = 0;
    ASSERT_EQ(client->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);  // two categories and the status

    // The first child is the category object; its first child the cell object.
    VARIANT first;
    ASSERT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, Id(CHILDID_SELF), &first), S_OK);
    ASSERT_EQ(first.vt, VT_DISPATCH);
    Held tools = FromDispatch(first.pdispVal);
    VariantClear(&first);
    ASSERT_TRUE(tools);
    EXPECT_EQ(Name(*tools), "Tools");
    VARIANT cell;
    ASSERT_EQ(tools->accNavigate(NAVDIR_FIRSTCHILD, Id(CHILDID_SELF), &cell), S_OK);
    EXPECT_EQ(NameOfAnswer(*tools, cell), "Notepad");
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
        if (msg.message == LauncherAccessibility::DefaultActionMessage()) accessibility->OnDefaultActionMessage(msg.wParam);
    }
    EXPECT_EQ(launched, (std::vector<int>{2}));
    EXPECT_EQ(client->accDoDefaultAction(Id(1)), DISP_E_MEMBERNOTFOUND);

    // The window goes: the objects a reader still holds answer that they are no longer there.
    Held notepad = ChildObject(*client, 2);
    ASSERT_TRUE(notepad);
    accessibility->Detach();
    EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(client->get_accName(Id(CHILDID_SELF), &text), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(tools->accDoDefaultAction(Id(2)), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(notepad->accDoDefaultAction(Id(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
    EXPECT_FALSE(accessibility->OnGetObject(0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)), answer));
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(LauncherAccessibleTest, ACellIsAnObjectInItsCategoryAndSaysItsPlace) {
    Held client = Client();
    ASSERT_TRUE(client);
    // The object a focus event on a cell leads to (AccessibleObjectFromEvent asks get_accChild).
    Held paint = ChildObject(*client, 3);
    ASSERT_TRUE(paint);
    EXPECT_EQ(Name(*paint), "Paint");
    EXPECT_EQ(Role(*paint), ROLE_SYSTEM_LISTITEM);
    EXPECT_EQ(Help(*paint), "2 of 2");
    EXPECT_EQ(Help(*client, 5), "1 of 1");
    long count = -1;
    ASSERT_EQ(paint->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // Its parent is its category, whose parent is the client area.
    IDispatch* up = nullptr;
    ASSERT_EQ(paint->get_accParent(&up), S_OK);
    Held tools = FromDispatch(up);
    up->Release();
    ASSERT_TRUE(tools);
    EXPECT_EQ(Name(*tools), "Tools");
    EXPECT_EQ(Role(*tools), ROLE_SYSTEM_GROUPING);
    ASSERT_EQ(tools->get_accParent(&up), S_OK);
    Held top = FromDispatch(up);
    up->Release();
    ASSERT_TRUE(top);
    EXPECT_EQ(Name(*top), "Zelk");
    // The status stays a simple element of the client area.
    IDispatch* none = nullptr;
    EXPECT_EQ(client->get_accChild(Id(6), &none), S_FALSE);
    EXPECT_EQ(none, nullptr);
    // The focus is on Notepad: the client area names it, Paint's object names nothing outside it.
    VARIANT focus;
    ASSERT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(NameOfAnswer(*client, focus), "Notepad");
    EXPECT_EQ(paint->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
}

TEST_F(LauncherAccessibleTest, NavigatesBetweenSiblingsFromAnObjectOrFromAChildId) {
    Held client = Client();
    ASSERT_TRUE(client);
    Held tools = ChildObject(*client, 1);
    Held games = ChildObject(*client, 4);
    Held notepad = ChildObject(*client, 2);
    Held mines = ChildObject(*client, 5);
    ASSERT_TRUE(tools && games && notepad && mines);
    struct Case {
        IAccessible* asked;
        long start;
        long direction;
        const char* reached;  // "" for nothing
    };
    const Case cases[] = {
        // A category from itself: to the category after it, the status after the last one.
        {tools.get(), CHILDID_SELF, NAVDIR_NEXT, "Games"},
        {games.get(), CHILDID_SELF, NAVDIR_PREVIOUS, "Tools"},
        {tools.get(), CHILDID_SELF, NAVDIR_PREVIOUS, ""},
        {games.get(), CHILDID_SELF, NAVDIR_NEXT, "3 matches"},
        {tools.get(), CHILDID_SELF, NAVDIR_DOWN, "Games"},
        {tools.get(), CHILDID_SELF, NAVDIR_LASTCHILD, "Paint"},
        // A category by its id from the client area.
        {client.get(), 1, NAVDIR_NEXT, "Games"},
        {client.get(), 4, NAVDIR_PREVIOUS, "Tools"},
        {client.get(), 6, NAVDIR_PREVIOUS, "Games"},
        // First and last child only of the object itself.
        {client.get(), 1, NAVDIR_FIRSTCHILD, ""},
        // A cell from itself: its sibling, and the arrow keys' moves into another category.
        {notepad.get(), CHILDID_SELF, NAVDIR_NEXT, "Paint"},
        {notepad.get(), CHILDID_SELF, NAVDIR_RIGHT, "Paint"},
        {notepad.get(), CHILDID_SELF, NAVDIR_PREVIOUS, ""},
        {notepad.get(), CHILDID_SELF, NAVDIR_DOWN, "Mines"},
        {mines.get(), CHILDID_SELF, NAVDIR_UP, "Notepad"},
        {mines.get(), CHILDID_SELF, NAVDIR_NEXT, ""},
        {tools.get(), 3, NAVDIR_PREVIOUS, "Notepad"},
        // The client area has no siblings of Zelk's.
        {client.get(), CHILDID_SELF, NAVDIR_NEXT, ""},
    };
    for (const Case& c : cases) {
        VARIANT reached;
        const HRESULT hr = c.asked->accNavigate(c.direction, Id(c.start), &reached);
        const std::string name = NameOfAnswer(*c.asked, reached);
        EXPECT_EQ(name, c.reached) << Name(*c.asked) << " " << c.start << " dir " << c.direction;
        EXPECT_EQ(hr, *c.reached ? S_OK : S_FALSE) << Name(*c.asked) << " " << c.start << " dir " << c.direction;
    }
}

TEST_F(LauncherAccessibleTest, ChoosingACellMovesTheKeyboardFocusThere) {
    Held client = Client();
    ASSERT_TRUE(client);
    Held paint = ChildObject(*client, 3);
    ASSERT_TRUE(paint);
    struct Case {
        IAccessible* asked;
        long id;
        long flags;
        bool canFocus;
        HRESULT result;
        std::vector<int> taken;  // the entries the window was asked to focus
    };
    const Case cases[] = {
        {client.get(), 5, SELFLAG_TAKEFOCUS, true, S_OK, {2}},
        {client.get(), 2, SELFLAG_TAKESELECTION, true, S_OK, {0}},
        {client.get(), 2, SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, true, S_OK, {0}},
        {paint.get(), CHILDID_SELF, SELFLAG_TAKEFOCUS, true, S_OK, {1}},
        // The launcher cannot (hidden): the reader is told.
        {client.get(), 5, SELFLAG_TAKEFOCUS, false, E_FAIL, {2}},
        // One cell at a time; nothing asked is nothing done.
        {client.get(), 5, SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION, true, E_INVALIDARG, {}},
        {client.get(), 5, SELFLAG_EXTENDSELECTION, true, E_INVALIDARG, {}},
        {client.get(), 5, SELFLAG_REMOVESELECTION, true, E_INVALIDARG, {}},
        {client.get(), 5, SELFLAG_NONE, true, E_INVALIDARG, {}},
        // Only cells are chosen.
        {client.get(), 1, SELFLAG_TAKEFOCUS, true, DISP_E_MEMBERNOTFOUND, {}},
        {client.get(), 6, SELFLAG_TAKEFOCUS, true, DISP_E_MEMBERNOTFOUND, {}},
        {client.get(), CHILDID_SELF, SELFLAG_TAKEFOCUS, true, DISP_E_MEMBERNOTFOUND, {}},
        {client.get(), 99, SELFLAG_TAKEFOCUS, true, E_INVALIDARG, {}},
    };
    for (const Case& c : cases) {
        focusTaken.clear();
        focusable = c.canFocus;
        EXPECT_EQ(c.asked->accSelect(c.flags, Id(c.id)), c.result) << c.id << " flags " << c.flags;
        EXPECT_EQ(focusTaken, c.taken) << c.id << " flags " << c.flags;
    }
}

// The events this process sends about the window, as an out-of-context hook gets them.
class WindowEvents {
public:
    explicit WindowEvents(HWND window) : window_(window) {
        current_ = this;
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &WindowEvents::OnEvent, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
    }
    ~WindowEvents() {
        if (hook_) UnhookWinEvent(hook_);
        current_ = nullptr;
    }
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;
    bool Hooked() const { return hook_ != nullptr; }

    // Every event sent so far, in order: a last one is sent and waited for, as events arrive in
    // the order they were sent.
    std::vector<std::pair<DWORD, long>> Take() {
        NotifyWinEvent(EVENT_OBJECT_HELPCHANGE, window_, OBJID_CLIENT, kEnd);
        const ULONGLONG until = GetTickCount64() + 5000;
        while (!Ended() && GetTickCount64() < until) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (!Ended()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        std::vector<std::pair<DWORD, long>> taken;
        for (const auto& e : events_)
            if (!(e.first == EVENT_OBJECT_HELPCHANGE && e.second == kEnd)) taken.push_back(e);
        events_.clear();
        return taken;
    }

private:
    static constexpr long kEnd = 4242;
    bool Ended() const {
        for (const auto& e : events_)
            if (e.first == EVENT_OBJECT_HELPCHANGE && e.second == kEnd) return true;
        return false;
    }
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        if (current_ && window == current_->window_ && object == OBJID_CLIENT) current_->events_.emplace_back(event, child);
    }

    static inline WindowEvents* current_ = nullptr;
    HWND window_;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<std::pair<DWORD, long>> events_;
};

TEST_F(LauncherAccessibleTest, EachChangeIsSaidOnceAndTheFocusAgainWhenTheKeyboardComesBack) {
    WindowEvents events(window);
    ASSERT_TRUE(events.Hooked());
    using Focus = LauncherAccessibility::Focus;
    using Events = std::vector<std::pair<DWORD, long>>;
    // A reader asks for the window's objects as it is shown: it is around from then on.
    ASSERT_TRUE(Client());
    struct Step {
        std::function<void()> act;
        Events said;
        std::vector<std::string> notified;
    };
    LauncherAccessibility& a = *accessibility;
    const std::vector<Step> steps = {
        {[&] { a.Shown(Focus{}); }, {{EVENT_OBJECT_SHOW, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, CHILDID_SELF}}, {}},
        {[&] { a.FocusMoved(Focus{}); }, {}, {}},
        {[&] { a.FocusMoved(Focus{2, 0}); }, {{EVENT_OBJECT_FOCUS, 2}}, {}},
        {[&] { a.FocusMoved(Focus{2, 0}); }, {}, {}},
        // Typing: "3 matches" is said once while the same three match.
        {[&] { a.MatchesChanged(true, {0, 1, 2}, 6, "3 matches"); },
         {{EVENT_OBJECT_NAMECHANGE, 6}, {EVENT_SYSTEM_ALERT, 6}},
         {"3 matches"}},
        {[&] { a.MatchesChanged(true, {0, 1, 2}, 6, "3 matches"); }, {}, {}},
        {[&] { a.MatchesChanged(true, {0, 2}, 5, "2 matches"); },
         {{EVENT_OBJECT_NAMECHANGE, 5}, {EVENT_SYSTEM_ALERT, 5}},
         {"2 matches"}},
        // Cleared: nothing to say.
        {[&] { a.MatchesChanged(false, {0, 1, 2}, 6, ""); }, {}, {}},
        // A dialog took the keyboard and gave it back: the unmoved focus is said again, once.
        {[&] { a.KeyboardLeft(); }, {}, {}},
        {[&] { a.KeyboardBack(Focus{2, 0}); }, {{EVENT_OBJECT_FOCUS, 2}}, {}},
        {[&] { a.KeyboardBack(Focus{2, 0}); }, {}, {}},
        {[&] { a.FocusMoved(Focus{2, 0}); }, {}, {}},
        {[&] { a.Hidden(); }, {{EVENT_OBJECT_HIDE, CHILDID_SELF}}, {}},
        {[&] { a.Shown(Focus{2, 0}); }, {{EVENT_OBJECT_SHOW, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 2}}, {}},
    };
    for (size_t k = 0; k < steps.size(); ++k) {
        notified.clear();
        steps[k].act();
        EXPECT_EQ(events.Take(), steps[k].said) << "step " << k;
        EXPECT_EQ(notified, steps[k].notified) << "step " << k;
    }
}

TEST(UiaNotifier, FallsBackQuietlyWhereTheNotificationCannotBeRaised) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // No such library; a system library without the functions.
    for (const wchar_t* library : {L"zelk-no-such-automation.dll", L"kernel32.dll"}) {
        UiaNotifier notifier(library);
        EXPECT_FALSE(notifier.Available());
        EXPECT_FALSE(notifier.Notify(window, "3 matches"));
        EXPECT_FALSE(notifier.Available());  // asked once, remembered
    }
    // The system's own goes out with a window and a text only.
    UiaNotifier system;
    EXPECT_FALSE(system.Notify(nullptr, "3 matches"));
    EXPECT_FALSE(system.Notify(window, ""));
    DestroyWindow(window);
}

}  // namespace
}  // namespace zelk
