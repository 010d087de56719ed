/*
 * Checks AccessibleTree::Build and its queries against a layout built from a small catalogue of
 * three categories: object ids in reading order, descriptions and position help, focus, selection
 * and hover states, arrow-key navigation, hit testing and offscreen marking. It also checks the
 * text helpers MatchCountText, EntryStartsText and SpecialLinkMeaning. Fixture lays out the
 * catalogue, optionally through a filter's ShownEntry list, and wires the scene's name and
 * description callbacks back to its AppList. Each test sets the scene fields it checks and then
 * builds a fresh tree.
 */
#include "launcher/accessible_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/app_list.h"
#include "launcher/tests/test_catalogue.h"

namespace zelk {
namespace {

using namespace accessible_state;
using test_catalogue::EntrySpec;
using test_catalogue::MakeApps;

// Three columns. "Tools": Notepad, Paint, Calc in one row, Chess below; "Empty" has no entry;
// "Games": Mines alone.
AppList Apps() {
    // Entry indices follow this list: Notepad 0, Paint 1, Calc 2, Chess 3, Mines 4. The At calls
    // below and the expected ids rely on that.
    AppList apps = MakeApps({"Tools", "Empty", "Games"}, {{"Notepad", "Tools", 0},
                                                          {"Paint", "Tools", 1},
                                                          {"Calc", "Tools", 2},
                                                          {"Chess", "Tools", 3},
                                                          {"Mines", "Games", 0}});
    // Calc and Chess get neither path nor command line, so their descriptions stay empty; Mines's
    // path begins with '#', which EntryStartsText reads as the Shut Down link.
    apps.At(0).path = "C:\\Windows\\notepad.exe";
    apps.At(1).path = "C:\\Windows\\mspaint.exe";
    apps.At(1).cmdline = "/new";
    apps.At(4).path = "#SHUTDOWN";
    return apps;
}

struct Fixture {
    AppList apps = Apps();
    CategoryItems items;
    AccessibleScene scene;

    // A null `shown` lays out every entry; otherwise only the listed entries are laid out, as a
    // filter would show them.
    explicit Fixture(const std::vector<ShownEntry>* shown = nullptr) {
        if (shown) {
            BuildLayout(LayoutTheme{}, apps, {300, 0, 3}, *shown, items);
        } else {
            BuildLayout(LayoutTheme{}, apps, {300, 0, 3}, items);
        }
        scene.items = &items;
        scene.client = Rect{0, 0, 300, 400};
        scene.windowName = "Zelk";
        scene.defaultAction = "Launch";
        scene.hasKeyboard = true;
        // Both callbacks capture this, so a Fixture must stay where it was built; a copy would
        // read the original's AppList.
        scene.entryName = [this](int entry) { return apps.At(entry).name; };
        scene.entryDescription = [this](int entry) {
            const AppEntry& e = apps.At(entry);
            // The format and the link name given here are the strings the description expectations
            // compare against.
            return EntryStartsText(e.path, e.cmdline, "Starts: %s", "Shut Down");
        };
    }
};

// Kind, name and parent of every object in id order.
struct Expected {
    AccessibleKind kind;
    std::string name;
    int parent;
};

// Walks the ids from 0 up, then checks that the id just past the list and -1 give no node, so the
// tree holds exactly these objects.
void ExpectObjects(const AccessibleTree& tree, const std::vector<Expected>& expected) {
    for (size_t id = 0; id < expected.size(); ++id) {
        const AccessibleNode* node = tree.Node(static_cast<int>(id));
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->id, static_cast<int>(id));
        EXPECT_EQ(node->kind, expected[id].kind) << id;
        EXPECT_EQ(node->name, expected[id].name) << id;
        EXPECT_EQ(node->parent, expected[id].parent) << id;
    }
    EXPECT_EQ(tree.Node(static_cast<int>(expected.size())), nullptr);
    EXPECT_EQ(tree.Node(-1), nullptr);
}

TEST(AccessibleTree, ListsTheWindowCategoriesCellsAndStatusInReadingOrder) {
    Fixture f;
    f.scene.statusText = "";
    const AccessibleTree tree = AccessibleTree::Build(f.scene);
    using K = AccessibleKind;
    // Ids run depth first: window 0, then each category followed by its cells, with the status
    // after all categories; each parent id points back up this order.
    ExpectObjects(tree, {{K::Window, "Zelk", -1},
                         {K::Category, "Tools", 0},
                         {K::Cell, "Notepad", 1},
                         {K::Cell, "Paint", 1},
                         {K::Cell, "Calc", 1},
                         {K::Cell, "Chess", 1},
                         {K::Category, "Empty", 0},
                         {K::Category, "Games", 0},
                         {K::Cell, "Mines", 7},
                         {K::Status, "", 0}});
    // The window's children are the categories and the status only; cells hang under their
    // categories.
    EXPECT_EQ(tree.Window().children, (std::vector<int>{1, 6, 7, 9}));
    EXPECT_EQ(tree.Node(1)->children, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(tree.Node(6)->children.empty());
    EXPECT_EQ(tree.StatusId(), 9);
    // Nothing typed: the status says nothing and is not shown.
    EXPECT_EQ(tree.Node(9)->states & kInvisible, kInvisible);

    // What each cell starts, and its action.
    EXPECT_EQ(tree.Node(2)->description, "Starts: C:\\Windows\\notepad.exe");
    // Path and command line are joined with one space.
    EXPECT_EQ(tree.Node(3)->description, "Starts: C:\\Windows\\mspaint.exe /new");
    EXPECT_EQ(tree.Node(8)->description, "Shut Down");
    EXPECT_EQ(tree.Node(4)->description, "");  // no path, no command line
    for (int id : {2, 3, 4, 5, 8}) EXPECT_EQ(tree.Node(id)->defaultAction, "Launch") << id;
    // A category carries no default action; only cells take the scene's.
    EXPECT_EQ(tree.Node(1)->defaultAction, "");
    // The rectangles are the layout's.
    EXPECT_EQ(tree.Node(1)->rect, f.items.at(0).rect);
    EXPECT_EQ(tree.Node(8)->rect, f.items.at(2).children[0].rect);
    EXPECT_EQ(tree.Node(0)->rect, f.scene.client);

    // AccessibleIdOfEntry works from the layout alone and must give the same id as the built tree
    // for every entry.
    for (int entry = 0; entry < f.apps.Count(); ++entry) {
        EXPECT_EQ(AccessibleIdOfEntry(f.items, entry), tree.IdOfEntry(entry)) << entry;
    }
    EXPECT_EQ(AccessibleIdOfEntry(f.items, 42), kNoAccessible);
    EXPECT_EQ(AccessibleStatusId(f.items), tree.StatusId());
    EXPECT_EQ(tree.Window().value, "");
    EXPECT_EQ(tree.Window().states & kInvisible, 0u);
    // The default scene left the window visible; setting shown to false makes it invisible.
    f.scene.shown = false;
    EXPECT_EQ(AccessibleTree::Build(f.scene).Window().states & kInvisible, kInvisible);
    EXPECT_EQ(AccessibleIdOfEntry(f.items, -1), kNoAccessible);
}

TEST(AccessibleTree, FollowsTheFilterAndSaysHowManyMatch) {
    // What typing "c" shows: Calc and Chess; the empty category and Games are left out.
    const std::vector<ShownEntry> shown{{2, 0}, {3, 1}};
    Fixture f(&shown);
    f.scene.statusText = "2 matches";
    f.scene.filterText = "c";
    f.scene.focusEntry = 2;
    const AccessibleTree tree = AccessibleTree::Build(f.scene);
    // The window's value is the filter text.
    EXPECT_EQ(tree.Window().value, "c");
    // With only Tools and its two shown cells laid out, the status moves up to id 4, and
    // AccessibleIdOfEntry follows the filtered layout.
    EXPECT_EQ(AccessibleStatusId(f.items), 4);
    using K = AccessibleKind;
    ExpectObjects(tree, {{K::Window, "Zelk", -1},
                         {K::Category, "Tools", 0},
                         {K::Cell, "Calc", 1},
                         {K::Cell, "Chess", 1},
                         {K::Status, "2 matches", 0}});
    EXPECT_EQ(tree.Node(4)->states & kInvisible, 0u);
    // focusEntry 2 (Calc) is id 2 here, being the first shown cell of the first category.
    EXPECT_EQ(tree.FocusId(), 2);
    EXPECT_EQ(tree.IdOfEntry(0), kNoAccessible);  // filtered out
    EXPECT_EQ(AccessibleIdOfEntry(f.items, 3), 3);
}

TEST(AccessibleTree, EachCellSaysItsCategoryAndItsPlaceInIt) {
    // What typing "s" shows spans two categories: the focus moving from Chess to Mines crosses
    // into Games, and a reader hears that from the cell's parent.
    const std::vector<ShownEntry> shown{{1, 0}, {3, 1}, {4, 2}};
    // Runs once over the full layout and once over the filtered one, comparing each cell with the
    // category it sits in within the layout.
    for (const std::vector<ShownEntry>* grid : {static_cast<const std::vector<ShownEntry>*>(nullptr), &shown}) {
        Fixture f(grid);
        f.scene.positionFormat = "%s of %s";
        const AccessibleTree tree = AccessibleTree::Build(f.scene);
        int cells = 0;
        for (const auto& [index, category] : f.items) {
            for (size_t k = 0; k < category.children.size(); ++k) {
                const AccessibleNode* cell = tree.Node(tree.IdOfEntry(category.children[k].entryIndex));
                ASSERT_NE(cell, nullptr);
                ++cells;
                const AccessibleNode* parent = tree.Node(cell->parent);
                ASSERT_NE(parent, nullptr);
                EXPECT_EQ(parent->kind, AccessibleKind::Category);
                EXPECT_EQ(parent->name, category.caption);
                // positionInGroup starts at 1, and groupSize counts only the cells shown in that
                // category, so filtering changes both.
                EXPECT_EQ(cell->positionInGroup, static_cast<int>(k) + 1) << cell->name;
                EXPECT_EQ(cell->groupSize, static_cast<int>(category.children.size())) << cell->name;
                // help is positionFormat with the place and then the count filled in.
                EXPECT_EQ(cell->help, std::to_string(k + 1) + " of " + std::to_string(category.children.size()));
            }
        }
        // Three cells in the filtered grid (Paint, Chess, Mines), five in the full one.
        EXPECT_EQ(cells, grid ? 3 : 5);
    }
    // The place is said besides what the cell starts, which stays its description.
    Fixture f;
    f.scene.positionFormat = "%s/%s";
    const AccessibleTree tree = AccessibleTree::Build(f.scene);
    // Paint is the second of the four cells in Tools, and Mines the only one in Games.
    EXPECT_EQ(tree.Node(3)->help, "2/4");
    EXPECT_EQ(tree.Node(3)->description, "Starts: C:\\Windows\\mspaint.exe /new");
    EXPECT_EQ(tree.Node(8)->help, "1/1");
    // Categories, the window and the status have no place to say; without a format no cell has.
    for (int id : {0, 1, 6, 7, 9}) EXPECT_EQ(tree.Node(id)->help, "") << id;
    // Clearing the format empties the help of every cell.
    f.scene.positionFormat.clear();
    EXPECT_EQ(AccessibleTree::Build(f.scene).Node(3)->help, "");
}

TEST(AccessibleTree, StatesFollowFocusSelectionHoverAndTheKeyboard) {
    Fixture f;
    struct Case {
        int focus, selected, hot;
        bool keyboard;
        int focusId;
        int selectedId;
    };
    // Each case gives focus, selected and hot entries and the keyboard flag, then the expected
    // FocusId and SelectedId; entry 0 (Notepad) is id 2 and entry 3 (Chess) is id 5.
    const Case cases[] = {
        {0, -1, -1, true, 2, kNoAccessible},
        {3, 3, 1, true, 5, 5},
        {3, 3, 1, false, kNoAccessible, 5},  // another program has the keyboard: nothing focused
        {-1, -1, 4, true, kAccessibleWindowId, kNoAccessible},  // no focused cell: the window
        {42, -1, -1, true, kAccessibleWindowId, kNoAccessible},  // an entry without a cell
    };
    for (const Case& c : cases) {
        f.scene.focusEntry = c.focus;
        f.scene.selectedEntry = c.selected;
        f.scene.hotEntry = c.hot;
        f.scene.hasKeyboard = c.keyboard;
        const AccessibleTree tree = AccessibleTree::Build(f.scene);
        EXPECT_EQ(tree.FocusId(), c.focusId) << c.focus;
        EXPECT_EQ(tree.SelectedId(), c.selectedId) << c.focus;
        for (int entry = 0; entry < f.apps.Count(); ++entry) {
            const unsigned states = tree.Node(tree.IdOfEntry(entry))->states;
            // Every cell is focusable and selectable, whatever the case.
            EXPECT_EQ(states & (kFocusable | kSelectable), kFocusable | kSelectable);
            EXPECT_EQ((states & kFocused) != 0, c.keyboard && entry == c.focus) << entry;
            EXPECT_EQ((states & kSelected) != 0, entry == c.selected) << entry;
            EXPECT_EQ((states & kHot) != 0, entry == c.hot) << entry;
        }
        // The window's focused state follows hasKeyboard alone, even while a cell holds the focus.
        EXPECT_EQ((tree.Window().states & kFocused) != 0, c.keyboard);
    }
}

TEST(AccessibleTree, NavigatesSiblingsChildrenAndTheGridLikeTheArrowKeys) {
    Fixture f;
    const AccessibleTree tree = AccessibleTree::Build(f.scene);
    using D = AccessibleDirection;
    struct Case { int from; D direction; int to; };
    // Next and Previous stay among siblings and give -1 at either end; FirstChild and LastChild go
    // one level down. Left and Right stop at a row's ends, while Up and Down cross between
    // categories (Chess down to Mines, Tools down to Empty). Down from Paint reaches Chess in the
    // row below. An unknown id such as 42 gives -1.
    const Case cases[] = {
        {0, D::FirstChild, 1}, {0, D::LastChild, 9},   {1, D::FirstChild, 2}, {1, D::LastChild, 5},
        {6, D::FirstChild, -1}, {2, D::FirstChild, -1}, {0, D::Next, -1},     {0, D::Up, -1},
        {2, D::Next, 3},       {5, D::Next, -1},       {2, D::Previous, -1},  {8, D::Previous, -1},
        {1, D::Next, 6},       {6, D::Next, 7},        {7, D::Next, 9},       {9, D::Previous, 7},
        {2, D::Right, 3},      {4, D::Right, -1},      {2, D::Left, -1},      {3, D::Down, 5},
        {5, D::Up, 2},         {5, D::Down, 8},        {8, D::Up, 5},         {8, D::Down, -1},
        {1, D::Down, 6},       {6, D::Up, 1},          {7, D::Down, -1},      {1, D::Left, -1},
        {9, D::Down, -1},      {42, D::Next, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.Navigate(c.from, c.direction), c.to) << c.from << " dir " << static_cast<int>(c.direction);
    }
}

TEST(AccessibleTree, HitTestFindsTheDeepestShownObject) {
    Fixture f;
    const AccessibleTree tree = AccessibleTree::Build(f.scene);
    const LayoutItem& tools = f.items.at(0);
    const Rect& paint = tools.children[1].rect;
    // The top-left pixel and the pixel at (right - 1, bottom - 1) both hit Paint, so a rectangle's
    // right and bottom edges lie outside it.
    EXPECT_EQ(tree.HitTest(Point{paint.left, paint.top}), 3);
    EXPECT_EQ(tree.HitTest(Point{paint.right - 1, paint.bottom - 1}), 3);
    // Inside the category but on no cell: its caption.
    EXPECT_EQ(tree.HitTest(Point{tools.rect.left + 1, tools.rect.top}), 1);
    const Rect& mines = f.items.at(2).children[0].rect;
    EXPECT_EQ(tree.HitTest(Point{mines.left + 1, mines.top + 1}), 8);
    // In the window, outside every category.
    EXPECT_EQ(tree.HitTest(Point{299, 399}), kAccessibleWindowId);
    // x = 300 is the client's right edge, which lies outside; x = -1 lies left of the client.
    EXPECT_EQ(tree.HitTest(Point{300, 10}), kNoAccessible);
    EXPECT_EQ(tree.HitTest(Point{-1, 10}), kNoAccessible);
}

TEST(AccessibleTree, CellsOutsideAScrolledViewAreOffscreenAndNotHit) {
    Fixture f;
    const Rect& mines = f.items.at(2).children[0].rect;
    // The band shows everything above the Games block.
    f.scene.viewport = Rect{0, 0, 300, f.items.at(2).rect.top};
    const AccessibleTree tree = AccessibleTree::Build(f.scene);
    EXPECT_EQ(tree.Node(8)->states & kOffscreen, kOffscreen);
    EXPECT_EQ(tree.Node(7)->states & kOffscreen, kOffscreen);
    EXPECT_EQ(tree.Node(2)->states & kOffscreen, 0u);
    // An offscreen cell is not hit; the point falls through to the window.
    EXPECT_EQ(tree.HitTest(Point{mines.left + 1, mines.top + 1}), kAccessibleWindowId);
}

TEST(AccessibleTree, WithoutALayoutOnlyTheWindowAndStatusRemain) {
    AccessibleScene scene;
    scene.windowName = "Zelk";
    scene.client = Rect{0, 0, 10, 10};
    // With no items set, the status is the window's only child and takes id 1.
    const AccessibleTree tree = AccessibleTree::Build(scene);
    EXPECT_EQ(tree.Window().children, (std::vector<int>{1}));
    EXPECT_EQ(tree.Node(1)->kind, AccessibleKind::Status);
    EXPECT_EQ(tree.FocusId(), kNoAccessible);
    EXPECT_EQ(tree.IdOfEntry(0), kNoAccessible);
}

TEST(MatchCountText, ChoosesTheFormForNoneOneAndMany) {
    const MatchCountTexts texts{"No matches", "1 match", "%s matches"};
    struct Case { int count; const char* text; };
    const Case cases[] = {{0, "No matches"}, {-3, "No matches"}, {1, "1 match"}, {2, "2 matches"}, {1234, "1234 matches"}};
    // A negative count takes the form for none; the many form fills its %s with the count.
    for (const Case& c : cases) EXPECT_EQ(MatchCountText(c.count, texts), c.text) << c.count;
    // A translation that writes a stray conversion reads nothing it was not given.
    EXPECT_EQ(MatchCountText(5, {"", "", "%s %d %%"}), "5 %d %");
}

TEST(EntryStartsText, SaysThePathCommandLineOrTheLinksMeaning) {
    struct Case { const char* path; const char* cmdline; const char* text; };
    const Case cases[] = {
        {"C:\\a.exe", "", "Starts: C:\\a.exe"},
        {"C:\\a.exe", "-x 1", "Starts: C:\\a.exe -x 1"},
        {"", "-x", "Starts: -x"},
        {"", "", ""},
        {"#SHUTDOWN", "ignored", "Shut Down"},
        {"50%s.exe", "", "Starts: 50%s.exe"},  // the path is an argument, not a format
    };
    // A '#SHUTDOWN' path ignores the command line, and a '%s' inside a path is copied as written.
    for (const Case& c : cases) EXPECT_EQ(EntryStartsText(c.path, c.cmdline, "Starts: %s", "Shut Down"), c.text) << c.path;
}

TEST(SpecialLinkMeaning, NamesTheActionOrTheFolder) {
    // textOf knows only SHUTDOWN, standing in for the language's names of the actions.
    const auto textOf = [](const std::string& key) { return key == "SHUTDOWN" ? std::string("Shut Down") : std::string(); };
    struct Case { const char* key; const char* text; };
    const Case cases[] = {
        {"SHUTDOWN", "Shut Down"},
        {"RESTART", "My restart"},  // the language lacks the action's name: the entry's
        {"MY_DOCUMENTS", "Opens the folder My restart"},
        {"NO_SUCH_LINK", "My restart"},
        {"shutdown", "My restart"},  // keys are matched as written
    };
    // MY_DOCUMENTS is said through the folder format filled with the entry's own name; RESTART,
    // unknown keys and lower-case keys fall back to that name.
    for (const Case& c : cases) {
        EXPECT_EQ(SpecialLinkMeaning(c.key, "My restart", textOf, "Opens the folder %s"), c.text) << c.key;
    }
}

}  // namespace
}  // namespace zelk
