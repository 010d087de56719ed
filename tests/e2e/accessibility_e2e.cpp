// The launcher as a screen reader sees it, from another process through the system's accessibility
// library: the categories and cells with their names, roles and places, a cell started by its
// default action, the tree narrowed by typing, and the events a reader follows (the focus moving
// with the arrow keys, the number of matches said as it changes).
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "dialog_look_win.h"
#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

struct Releaser {
    void operator()(IUnknown* object) const {
        if (object) object->Release();
    }
};
using Accessible = std::unique_ptr<IAccessible, Releaser>;

VARIANT ChildId(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::string Utf8(BSTR text) {
    if (!text) return {};
    const int wide = static_cast<int>(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, wide, out.data(), size, nullptr, nullptr);
    SysFreeString(text);
    return out;
}

std::string NameOf(IAccessible& object, long id = CHILDID_SELF) {
    BSTR name = nullptr;
    object.get_accName(ChildId(id), &name);
    return Utf8(name);
}
std::string ValueOf(IAccessible& object, long id = CHILDID_SELF) {
    BSTR value = nullptr;
    object.get_accValue(ChildId(id), &value);
    return Utf8(value);
}
std::string DescriptionOf(IAccessible& object, long id) {
    BSTR text = nullptr;
    object.get_accDescription(ChildId(id), &text);
    return Utf8(text);
}
std::string DefaultActionOf(IAccessible& object, long id) {
    BSTR text = nullptr;
    object.get_accDefaultAction(ChildId(id), &text);
    return Utf8(text);
}
long RoleOf(IAccessible& object, long id = CHILDID_SELF) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object.get_accRole(ChildId(id), &role)) || role.vt != VT_I4) return -1;
    return role.lVal;
}
long StateOf(IAccessible& object, long id = CHILDID_SELF) {
    VARIANT state;
    VariantInit(&state);
    if (FAILED(object.get_accState(ChildId(id), &state)) || state.vt != VT_I4) return 0;
    return state.lVal;
}

Accessible ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return Accessible(object);
}

// A child as AccessibleChildren gives it: an object of its own, or a simple element's id.
struct Child {
    Accessible object;
    long id = CHILDID_SELF;
};

std::vector<Child> ChildrenOf(IAccessible& parent) {
    long count = 0;
    parent.get_accChildCount(&count);
    std::vector<VARIANT> found(static_cast<size_t>(count));
    long got = 0;
    std::vector<Child> children;
    if (count <= 0 || FAILED(AccessibleChildren(&parent, 0, count, found.data(), &got))) return children;
    for (long k = 0; k < got; ++k) {
        VARIANT& v = found[static_cast<size_t>(k)];
        Child child;
        if (v.vt == VT_DISPATCH && v.pdispVal) {
            IAccessible* object = nullptr;
            v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
            child.object.reset(object);
        } else if (v.vt == VT_I4) {
            child.id = v.lVal;
        }
        VariantClear(&v);
        children.push_back(std::move(child));
    }
    return children;
}

// The categories ("name: cell, cell") as the reader walks them. A cell is an object of its own
// whose parent is its category.
std::vector<std::string> Outline(IAccessible& client) {
    std::vector<std::string> lines;
    for (Child& category : ChildrenOf(client)) {
        if (!category.object) continue;
        const std::string categoryName = NameOf(*category.object);
        std::string line = categoryName + ":";
        if (RoleOf(*category.object) != ROLE_SYSTEM_GROUPING) line += " (not a grouping)";
        for (Child& cell : ChildrenOf(*category.object)) {
            if (!cell.object || RoleOf(*cell.object) != ROLE_SYSTEM_LISTITEM) {
                line += " (not a list item object)";
                continue;
            }
            IDispatch* parent = nullptr;
            IAccessible* up = nullptr;
            if (SUCCEEDED(cell.object->get_accParent(&parent)) && parent) {
                parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&up));
                parent->Release();
            }
            const Accessible parentObject(up);
            if (!parentObject || NameOf(*parentObject) != categoryName) line += " (parent not its category)";
            line += " " + NameOf(*cell.object);
        }
        lines.push_back(line);
    }
    return lines;
}

// The child id by which the client area names the cell called `name` (events name cells so).
long CellIdNamed(IAccessible& client, const std::string& name) {
    long count = 0;
    for (long id = 1; SUCCEEDED(client.get_accChildCount(&count)) && id < 256; ++id) {
        if (RoleOf(client, id) == ROLE_SYSTEM_LISTITEM && NameOf(client, id) == name) return id;
    }
    return -1;
}

// The name of what an answer (focus, hit test) names: an object or an element of `asked`.
std::string NameOfAnswer(IAccessible& asked, VARIANT& answer) {
    std::string name;
    if (answer.vt == VT_DISPATCH && answer.pdispVal) {
        IAccessible* object = nullptr;
        answer.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
        if (object) name = NameOf(*Accessible(object));
    } else if (answer.vt == VT_I4) {
        name = NameOf(asked, answer.lVal);
    }
    VariantClear(&answer);
    return name;
}

// The status element: the client's last child, a status bar.
long StatusId(IAccessible& client) {
    std::vector<Child> children = ChildrenOf(client);
    if (children.empty() || children.back().object || RoleOf(client, children.back().id) != ROLE_SYSTEM_STATUSBAR)
        return -1;
    return children.back().id;
}

// The events Zelk's launcher sends about its client area, as an out-of-context hook receives them
// while this thread pumps messages.
class EventLog {
public:
    explicit EventLog(HWND launcher) : launcher_(launcher) {
        current_ = this;
        DWORD process = 0;
        GetWindowThreadProcessId(launcher, &process);
        // Only the events a reader follows here: the fade's many moves and repaints stay out.
        const std::pair<DWORD, DWORD> ranges[] = {{EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT},
                                                  {EVENT_OBJECT_SHOW, EVENT_OBJECT_FOCUS},
                                                  {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE}};
        for (const auto& [first, last] : ranges) {
            hooks_.push_back(SetWinEventHook(first, last, nullptr, &EventLog::OnEvent, process, 0, WINEVENT_OUTOFCONTEXT));
        }
    }
    ~EventLog() {
        for (HWINEVENTHOOK hook : hooks_)
            if (hook) UnhookWinEvent(hook);
        current_ = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool Hooked() const {
        return std::all_of(hooks_.begin(), hooks_.end(), [](HWINEVENTHOOK hook) { return hook != nullptr; });
    }
    struct Event {
        DWORD event;
        long child;
    };
    const std::vector<Event>& Events() const { return events_; }
    void Clear() { events_.clear(); }
    int Count(DWORD event) const {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(), [event](const Event& e) { return e.event == event; }));
    }
    std::string Describe() const {
        std::string text;
        for (const Event& e : events_) text += std::to_string(e.event) + ":" + std::to_string(e.child) + " ";
        return text;
    }
    bool WaitFor(DWORD event, long child) {
        return WaitUntil([&] {
            for (const Event& e : events_)
                if (e.event == event && (child == -1 || e.child == child)) return true;
            return false;
        }, kShowTimeoutMs);
    }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        if (current_ && window == current_->launcher_ && object == OBJID_CLIENT) current_->events_.push_back({event, child});
    }

    static inline EventLog* current_ = nullptr;
    HWND launcher_;
    std::vector<HWINEVENTHOOK> hooks_;
    std::vector<Event> events_;
};

class AccessibilityE2E : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::string recorder = recorder_.Path();
        WriteCatalogue({CatalogueEntry{"Notepad", recorder, "--notepad"},
                        CatalogueEntry{"My notes", recorder, "--my-notes"},
                        CatalogueEntry{"Calculator", recorder, "--calculator"},
                        CatalogueEntry{"Paint", recorder, "--paint"},
                        CatalogueEntry{"Chess", recorder, "--chess", "", "Games"}},
                       {"Misc", "Games"});
        // No first-start balloon: Wine's stand-in tray would take the foreground and the keys.
        SetSetting("firststart", "0");
    }
    void TearDown() override { CoUninitialize(); }

    std::string Record() const {
        std::string lines;
        for (const LaunchRecorder::Start& start : recorder_.Starts()) lines += start.commandLine + "\n";
        return lines;
    }

    UserStateScope state_;
    LaunchRecorder recorder_;
    LauncherSession session_;
};

TEST_F(AccessibilityE2E, AReaderFindsCategoriesAndCellsAndStartsOne) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    Accessible client = ClientObject(launcher);
    ASSERT_TRUE(client);
    EXPECT_EQ(NameOf(*client), "Zelk");
    EXPECT_EQ(RoleOf(*client), ROLE_SYSTEM_CLIENT);
    EXPECT_NE(StateOf(*client) & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(Outline(*client), (std::vector<std::string>{"Misc: Notepad My notes Calculator Paint", "Games: Chess"}));

    const long notepad = CellIdNamed(*client, "Notepad");
    ASSERT_GT(notepad, 0);
    EXPECT_EQ(DescriptionOf(*client, notepad), "Starts: " + recorder_.Path() + " --notepad");
    EXPECT_EQ(DefaultActionOf(*client, notepad), "Launch");
    EXPECT_NE(StateOf(*client, notepad) & STATE_SYSTEM_FOCUSABLE, 0);

    // Where the reader says the cells are is where the window takes their clicks.
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 5u);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(client->accLocation(&left, &top, &width, &height, ChildId(notepad)), S_OK);
    EXPECT_NEAR(left, cells[0].left, 4);
    EXPECT_NEAR(top, cells[0].top, 4);
    EXPECT_NEAR(left + width, cells[0].right, 4);
    EXPECT_NEAR(top + height, cells[0].bottom, 4);
    const POINT middle = CenterOf(cells[2]);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(client->accHitTest(middle.x, middle.y, &hit), S_OK);
    EXPECT_EQ(NameOfAnswer(*client, hit), "Calculator");
    // Choosing a cell moves the keyboard focus there, as the arrow keys do.
    const long paint = CellIdNamed(*client, "Paint");
    ASSERT_EQ(client->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, ChildId(paint)), S_OK);
    EXPECT_TRUE(WaitUntil([&] {
        VARIANT focus;
        VariantInit(&focus);
        return client->get_accFocus(&focus) == S_OK && NameOfAnswer(*client, focus) == "Paint";
    }, kShowTimeoutMs));
    EXPECT_NE(StateOf(*client, paint) & STATE_SYSTEM_SELECTED, 0);
    // Where it stands in its category, said besides what it starts.
    BSTR help = nullptr;
    client->get_accHelp(ChildId(CellIdNamed(*client, "Calculator")), &help);
    EXPECT_EQ(Utf8(help), "3 of 4");

    // The default action starts the cell's program, and only that one.
    ASSERT_EQ(client->accDoDefaultAction(ChildId(CellIdNamed(*client, "Calculator"))), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return Record().find("--calculator") != std::string::npos; }, kShowTimeoutMs))
        << Record();
    EXPECT_TRUE(WaitVisible(launcher, false));
    for (const char* other : {"--notepad", "--my-notes", "--paint", "--chess"}) EXPECT_EQ(Record().find(other), std::string::npos);
    // Hidden, the launcher's client area says so, and a cell's default action starts nothing, as
    // no cell can be clicked.
    EXPECT_NE(StateOf(*client) & STATE_SYSTEM_INVISIBLE, 0);
    client->accDoDefaultAction(ChildId(notepad));
    Settle();
    EXPECT_EQ(Record().find("--notepad"), std::string::npos) << Record();

    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
    // The object a reader still holds tells it the window is gone.
    EXPECT_TRUE(FAILED(client->get_accChildCount(&left)));
}

TEST_F(AccessibilityE2E, TheFocusAndTheMatchesAreAnnouncedAsTheUserTypes) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    EventLog log(launcher);
    ASSERT_TRUE(log.Hooked());
    // Hidden and called up again: the client area disappears, appears and has the focus (no cell
    // has it yet).
    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitVisible(launcher, false));
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_HIDE, CHILDID_SELF));
    log.Clear();
    ASSERT_TRUE(session_.CallUpWithKeyboard()) << "visible " << IsWindowVisible(launcher) << ", foreground "
                                      << (GetForegroundWindow() == launcher);
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_SHOW, CHILDID_SELF));
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_FOCUS, CHILDID_SELF));
    Accessible client = ClientObject(launcher);
    ASSERT_TRUE(client);

    // Each arrow key moves the focus to a cell, and the reader hears which.
    for (const char* name : {"Notepad", "My notes", "Calculator"}) {
        log.Clear();
        SendKeyChord({VK_RIGHT});
        const long id = CellIdNamed(*client, name);
        ASSERT_GT(id, 0) << name;
        EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_FOCUS, id)) << name;
        VARIANT focus;
        VariantInit(&focus);
        ASSERT_EQ(client->get_accFocus(&focus), S_OK);
        EXPECT_EQ(NameOfAnswer(*client, focus), name);
        EXPECT_NE(StateOf(*client, id) & STATE_SYSTEM_FOCUSED, 0) << name;
    }
    // Tab goes on to the next category.
    log.Clear();
    SendKeyChord({VK_TAB});
    const long chess = CellIdNamed(*client, "Chess");
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_FOCUS, chess));

    // Typing narrows the tree, says how many match and focuses the best match.
    log.Clear();
    for (WORD key : {WORD{'N'}, WORD{'O'}, WORD{'T'}, WORD{'E'}}) SendKeyChord({key});
    ASSERT_TRUE(WaitUntil([&] { return Outline(*client) == std::vector<std::string>{"Misc: Notepad My notes"}; },
                          kShowTimeoutMs))
        << ::testing::PrintToString(Outline(*client));
    const long status = StatusId(*client);
    ASSERT_GT(status, 0);
    EXPECT_EQ(NameOf(*client, status), "2 matches");
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_NAMECHANGE, status));
    EXPECT_TRUE(log.WaitFor(EVENT_SYSTEM_ALERT, status));
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_FOCUS, CellIdNamed(*client, "Notepad")));

    // Letters that leave the same entries matching say nothing: the next change is all that
    // comes (events arrive in the order they were sent).
    ASSERT_TRUE(WaitUntil([&] { return log.Count(EVENT_SYSTEM_ALERT) > 0; }, kShowTimeoutMs));
    log.Clear();
    SendKeyChord({VK_BACK});  // "not": Notepad and My notes still
    SendKeyChord({'E'});      // "note" again
    SendKeyChord({'P'});      // "notep": Notepad alone, the focus stays on it
    ASSERT_TRUE(WaitUntil([&] { return NameOf(*client, StatusId(*client)) == "1 match"; }, kShowTimeoutMs));
    const long oneStatus = StatusId(*client);
    EXPECT_TRUE(log.WaitFor(EVENT_SYSTEM_ALERT, oneStatus));
    EXPECT_EQ(log.Count(EVENT_SYSTEM_ALERT), 1) << log.Describe();
    EXPECT_EQ(log.Count(EVENT_OBJECT_NAMECHANGE), 1) << log.Describe();
    EXPECT_EQ(log.Count(EVENT_OBJECT_FOCUS), 0) << log.Describe();
    SendKeyChord({'Q'});
    ASSERT_TRUE(WaitUntil([&] { return NameOf(*client, StatusId(*client)) == "No matches"; }, kShowTimeoutMs));
    EXPECT_TRUE(Outline(*client).empty());

    // Cleared, the whole grid is back and the status says nothing.
    SendKeyChord({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return Outline(*client).size() == 2u; }, kShowTimeoutMs));
    EXPECT_NE(StateOf(*client, StatusId(*client)) & STATE_SYSTEM_INVISIBLE, 0);

    // Hidden: the reader is told.
    log.Clear();
    SendKeyChord({VK_ESCAPE});
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_HIDE, CHILDID_SELF));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// A dialog of Zelk's over the shown launcher takes the keyboard; once it closes, the reader hears
// again where the launcher's focus is, though it did not move.
TEST_F(AccessibilityE2E, TheFocusIsSaidAgainWhenADialogCloses) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.CallUpWithKeyboard());
    EventLog log(launcher);
    ASSERT_TRUE(log.Hooked());
    Accessible client = ClientObject(launcher);
    ASSERT_TRUE(client);
    SendKeyChord({VK_RIGHT});
    const long notepad = CellIdNamed(*client, "Notepad");
    ASSERT_TRUE(log.WaitFor(EVENT_OBJECT_FOCUS, notepad));

    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_ABOUT));
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND window : session_.Zelk().Windows())
            if (window != launcher && IsWindowVisible(window) && GetDlgItem(window, IDOK)) about = window;
        return about != nullptr;
    }, kShowTimeoutMs));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == about; }, kShowTimeoutMs));
    log.Clear();
    ASSERT_TRUE(PressButton(about, IDOK));
    ASSERT_TRUE(WaitForWindowGone(about));
    ASSERT_TRUE(IsWindowVisible(launcher));
    EXPECT_TRUE(log.WaitFor(EVENT_OBJECT_FOCUS, notepad)) << log.Describe();
    // Said once, after the system's own focus event for the window, so the cell is what the
    // reader ends on; and the focus is where it was.
    int onNotepad = 0;
    for (const EventLog::Event& e : log.Events()) onNotepad += e.event == EVENT_OBJECT_FOCUS && e.child == notepad ? 1 : 0;
    EXPECT_EQ(onNotepad, 1) << log.Describe();
    const auto lastFocus = std::find_if(log.Events().rbegin(), log.Events().rend(),
                                        [](const EventLog::Event& e) { return e.event == EVENT_OBJECT_FOCUS; });
    ASSERT_NE(lastFocus, log.Events().rend());
    EXPECT_EQ(lastFocus->child, notepad) << log.Describe();
    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(client->get_accFocus(&focus), S_OK);
    EXPECT_EQ(NameOfAnswer(*client, focus), "Notepad");
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// Win+B and Enter on the tray icon reach Zelk as the shell's version-4 reports: the launcher shows,
// and Shift+F10 opens the icon's menu at the icon.
TEST_F(AccessibilityE2E, TheTrayIconsKeyboardReportsShowTheLauncherAndOpenTheMenuThere) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_FALSE(IsWindowVisible(launcher));
    const Rect screen = PrimaryMonitor();
    const POINT icon{screen.right - 40, screen.bottom - 10};
    const WPARAM at = MAKEWPARAM(static_cast<WORD>(icon.x), static_cast<WORD>(icon.y));
    const auto report = [&](UINT event) {
        return PostMessageA(launcher, WM_USER + 1, at, MAKELPARAM(event, 1)) != FALSE;
    };
    ASSERT_TRUE(report(NIN_KEYSELECT));
    EXPECT_TRUE(WaitVisible(launcher, true));
    // Chosen again while shown, the launcher stays.
    ASSERT_TRUE(report(NIN_KEYSELECT));
    Settle(300);
    EXPECT_TRUE(IsWindowVisible(launcher));

    ASSERT_TRUE(report(WM_CONTEXTMENU));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        menu = FindWindowA("#32768", nullptr);
        return menu && IsWindowVisible(menu);
    }, kShowTimeoutMs));
    const Rect placed = RectOf(menu);
    // Its bottom left corner at the icon's point, moved onto the screen if need be.
    EXPECT_NEAR(placed.bottom, icon.y, 2);
    EXPECT_LE(placed.left, icon.x);
    EXPECT_GE(placed.right, std::min<LONG>(icon.x, screen.right - 1));
    SendKeyChord({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, kShowTimeoutMs));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

// The options window as a reader meets it: a slider is named after the label above it, the hotkey
// box by the key it shows.
TEST_F(AccessibilityE2E, TheOptionsControlsHaveNames) {
    HWND launcher = session_.Start();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(session_.Zelk().PostCommand(IDM_OPTIONS));
    HWND options = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND window : session_.Zelk().Windows())
            if (IsWindowVisible(window) && GetDlgItem(window, IDC_SAVE_SETTINGS)) options = window;
        return options != nullptr;
    }, kShowTimeoutMs));
    // A control of a page; the pages are the options window's descendants.
    const auto control = [&](int id) -> HWND {
        for (HWND child : Descendants(options))
            if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) return child;
        return nullptr;
    };
    const auto selectTab = [&](int index) {
        for (HWND child : Descendants(options))
            if (WindowClass(child) == "SysTabControl32") SendMessageA(child, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);
    };
    const auto nameOf = [](HWND window) {
        Accessible object = ClientObject(window);
        return object ? NameOf(*object) : std::string("(no object)");
    };

    HWND size = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (size = control(IDC_SIZE_SLIDER)) != nullptr; }, kShowTimeoutMs));
    EXPECT_EQ(nameOf(size), "Size");

    selectTab(2);
    HWND hotkey = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (hotkey = control(IDC_HOTKEY)) != nullptr; }, kShowTimeoutMs));
    // The box goes by its group's title; its value is the key of Alt+Escape as the keyboard layout
    // names it (the modifier has its own list).
    EXPECT_EQ(nameOf(hotkey), "Activation Hotkey");
    Accessible hotkeyObject = ClientObject(hotkey);
    ASSERT_TRUE(hotkeyObject);
    const std::string value = ValueOf(*hotkeyObject);
    EXPECT_NE(value.find("Esc"), std::string::npos) << value;
    // The corner buttons show no text; readers in another process hear their corners.
    EXPECT_EQ(nameOf(control(IDC_CORNER_TOP_LEFT)), "Top left corner");
    EXPECT_EQ(nameOf(control(IDC_CORNER_BOTTOM_RIGHT)), "Bottom right corner");

    ASSERT_TRUE(PressButton(options, IDC_DISCARD_CHANGES));
    EXPECT_TRUE(WaitForWindowGone(options));
    EXPECT_EQ(session_.Zelk().Exit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace zelk::e2e
