/*
 * Gives the launcher's AccessibleTree an IAccessible face. Each LauncherAccessible stands for one
 * node id and answers by looking that node up in the tree the host currently holds, so it keeps no
 * node data of its own. All objects reach the host through a shared AccessibleLink, and once the
 * host is cleared from it, every call that looks up a node answers CO_E_OBJNOTCONNECTED. Child ids
 * passed in must lie below the object. Answers that name other nodes come back as a child id, or
 * as a new object for categories, cells and nodes outside it. Focus moves and default actions go
 * to the host.
 */
#include "launcher/launcher_accessible_win.h"

#include <oleauto.h>

#include <atomic>
#include <string>
#include <utility>

#include "framework/wide_text_win.h"

namespace zelk {
namespace {

using namespace accessible_state;

// Maps each node kind to an MSAA role; a value outside the listed cases falls back to the client
// role.
LONG RoleOf(AccessibleKind kind) {
    switch (kind) {
        case AccessibleKind::Window: return ROLE_SYSTEM_CLIENT;
        case AccessibleKind::Category: return ROLE_SYSTEM_GROUPING;
        case AccessibleKind::Cell: return ROLE_SYSTEM_LISTITEM;
        case AccessibleKind::Status: return ROLE_SYSTEM_STATUSBAR;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Translates the tree's state bits one by one into MSAA state flags; any bit not listed here is
// dropped.
LONG StateOf(unsigned states) {
    LONG result = 0;
    if (states & kFocusable) result |= STATE_SYSTEM_FOCUSABLE;
    if (states & kFocused) result |= STATE_SYSTEM_FOCUSED;
    if (states & kSelectable) result |= STATE_SYSTEM_SELECTABLE;
    if (states & kSelected) result |= STATE_SYSTEM_SELECTED;
    if (states & kHot) result |= STATE_SYSTEM_HOTTRACKED;
    if (states & kOffscreen) result |= STATE_SYSTEM_OFFSCREEN;
    if (states & kInvisible) result |= STATE_SYSTEM_INVISIBLE;
    return result;
}

// A string property: S_FALSE and no string when the object has none.
HRESULT AnswerText(const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    // The text is widened first, so the BSTR's length counts UTF-16 units, not UTF-8 bytes.
    const std::wstring wide = Widen(text);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Maps an MSAA navigation constant to the tree's direction; any other value returns false and
// leaves `direction` as it was.
bool ToDirection(long navDir, AccessibleDirection& direction) {
    switch (navDir) {
        case NAVDIR_UP: direction = AccessibleDirection::Up; return true;
        case NAVDIR_DOWN: direction = AccessibleDirection::Down; return true;
        case NAVDIR_LEFT: direction = AccessibleDirection::Left; return true;
        case NAVDIR_RIGHT: direction = AccessibleDirection::Right; return true;
        case NAVDIR_NEXT: direction = AccessibleDirection::Next; return true;
        case NAVDIR_PREVIOUS: direction = AccessibleDirection::Previous; return true;
        case NAVDIR_FIRSTCHILD: direction = AccessibleDirection::FirstChild; return true;
        case NAVDIR_LASTCHILD: direction = AccessibleDirection::LastChild; return true;
        default: return false;
    }
}

// Holds only the id of its node, so after the tree is rebuilt it answers with the node's current
// data, and answers E_FAIL once the layout no longer has that id.
class LauncherAccessible final : public IAccessible, public IEnumVARIANT {
public:
    LauncherAccessible(std::shared_ptr<AccessibleLink> link, int self) : link_(std::move(link)), self_(self) {}
    LauncherAccessible(const LauncherAccessible&) = delete;
    LauncherAccessible& operator=(const LauncherAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown and IDispatch both resolve to the IAccessible base, so every interface gives
        // the same IUnknown pointer for the same object.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (riid == __uuidof(IEnumVARIANT)) {
            *out = static_cast<IEnumVARIANT*>(this);
        } else {
            return E_NOINTERFACE;
        }
        // The reference is taken on the caller's behalf, as QueryInterface must do.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is atomic, so concurrent AddRef and Release calls lose no update. At zero the
        // object deletes itself, which is why the destructor is private and objects are only made
        // with new.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: the accessible properties are reached directly, never by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        if (node->parent == kNoAccessible) {
            // The client area's parent is the window as the system presents it.
            return AccessibleObjectFromWindow(link_->host->AccessibleWindow(), static_cast<DWORD>(OBJID_WINDOW),
                                              __uuidof(IDispatch), reinterpret_cast<void**>(parent));
        }
        *parent = ObjectFor(node->parent);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        *count = static_cast<long>(node->children.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return hr;
        // CHILDID_SELF resolves to this object's own node, which is not a child of itself, so it
        // is refused.
        if (node->id == self_) return E_INVALIDARG;
        if (!IsObject(*node)) return S_FALSE;  // a simple element
        *object = ObjectFor(node->id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const AccessibleNode* node = nullptr;
        // Fail clears the out string before passing on the lookup's error, so the caller never
        // receives an unset BSTR.
        if (const HRESULT hr = Child(child, node); hr != S_OK) return Fail(hr, name);
        return AnswerText(node->name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return Fail(hr, value);
        return AnswerText(node->value, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return Fail(hr, description);
        return AnswerText(node->description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        // VariantInit comes first, so a failed lookup still leaves the caller an empty VARIANT.
        VariantInit(role);
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return hr;
        role->vt = VT_I4;
        role->lVal = RoleOf(node->kind);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        VariantInit(state);
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return hr;
        state->vt = VT_I4;
        state->lVal = StateOf(node->states);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return Fail(hr, help);
        return AnswerText(node->help, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (topic) *topic = 0;
        // There is no help file or topic: the topic is zeroed, and S_FALSE comes back with a null
        // string.
        return Fail(S_FALSE, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        return Fail(S_FALSE, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        VariantInit(focus);
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        // The focus is read from the tree, not from this node. AnswerId turns it into
        // CHILDID_SELF, a child id, an object, or VT_EMPTY when the focus lies outside this
        // object.
        return AnswerId(Tree().FocusId(), focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        VariantInit(selection);
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        // Answered like the focus, from the tree's selected id.
        return AnswerId(Tree().SelectedId(), selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return Fail(hr, action);
        return AnswerText(node->defaultAction, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return hr;
        // Only a cell stands for an entry whose focus can be moved.
        if (node->kind != AccessibleKind::Cell) return DISP_E_MEMBERNOTFOUND;
        // One cell is chosen at a time, the focused one, as with the arrow keys: taking the focus
        // or the selection both move the focus; more than one cell cannot be chosen.
        constexpr long kMany = SELFLAG_EXTENDSELECTION | SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION;
        // For example, SELFLAG_TAKEFOCUS alone passes, while SELFLAG_TAKESELECTION |
        // SELFLAG_ADDSELECTION and flags 0 are both refused.
        if ((flags & kMany) != 0 || (flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) == 0) return E_INVALIDARG;
        // E_FAIL when the host refuses, as when the window is gone or the entry index is negative.
        return link_->host->TakeFocus(node->entryIndex) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return hr;
        // The node's rect is client-relative, so only its corner is mapped to the screen, while
        // width and height stay as they are. A node at (10, 20) in a client area whose origin lies
        // at (100, 200) answers left 110 and top 220.
        POINT corner{node->rect.left, node->rect.top};
        ClientToScreen(link_->host->AccessibleWindow(), &corner);
        *left = corner.x;
        *top = corner.y;
        *width = node->rect.Width();
        *height = node->rect.Height();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        VariantInit(end);
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(start, node); hr != S_OK) return hr;
        AccessibleDirection direction{};
        if (!ToDirection(navDir, direction)) return E_INVALIDARG;
        // The first and last child are only asked of the object itself; siblings and the grid's
        // neighbours are reached from it or from a child id alike, and a sibling is answered as
        // an object of its own (it is not this object's to name by id).
        const bool toChild = direction == AccessibleDirection::FirstChild || direction == AccessibleDirection::LastChild;
        if (toChild && node->id != self_) return S_FALSE;
        // Reach::Anywhere lets a sibling outside this object come back as an object of its own,
        // but the window node is still never named.
        return AnswerId(Tree().Navigate(node->id, direction), end, Reach::Anywhere);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        VariantInit(hit);
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        POINT p{x, y};
        // Hit tests arrive in screen coordinates while the tree's rects are client-relative, so
        // the point is mapped before the test.
        ScreenToClient(link_->host->AccessibleWindow(), &p);
        return AnswerId(Tree().HitTest(Point{p.x, p.y}), hit);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Child(child, node); hr != S_OK) return hr;
        if (node->kind != AccessibleKind::Cell) return DISP_E_MEMBERNOTFOUND;
        // S_OK is answered whatever the host then does; the host posts the action, so the launch
        // runs only after this call has returned.
        link_->host->DoDefaultAction(node->entryIndex);
        return S_OK;
    }
    // Names and values come from the tree and cannot be set from outside.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // IEnumVARIANT: this object's children, as AccessibleChildren asks for them.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* children, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (!children) return E_POINTER;
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        ULONG given = 0;
        // The cursor `next_` carries over between calls on this object. With 5 children, Next(3)
        // gives 3 and S_OK, and a second Next(3) gives 2 and S_FALSE.
        while (given < wanted && next_ < node->children.size()) {
            VariantInit(&children[given]);
            AnswerId(node->children[next_++], &children[given]);
            ++given;
        }
        if (fetched) *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const AccessibleNode* node = nullptr;
        if (const HRESULT hr = Self(node); hr != S_OK) return hr;
        // Skipping past the end still moves the cursor, and S_FALSE says that fewer children were
        // there; a following Next then gives none.
        next_ += count;
        return next_ <= node->children.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
        if (!copy) return E_POINTER;
        // The clone is a new object for the same node, with its own reference and the current
        // cursor, so the two enumerate independently from here on.
        auto* clone = new LauncherAccessible(link_, self_);
        clone->next_ = next_;
        *copy = static_cast<IEnumVARIANT*>(clone);
        return S_OK;
    }

private:
    ~LauncherAccessible() = default;

    // Every lookup goes through the host's current tree, so answers follow the layout as rebuilt
    // after the window invalidated it.
    const AccessibleTree& Tree() const { return link_->host->CurrentTree(); }

    // This object's node; CO_E_OBJNOTCONNECTED once the window is gone, E_FAIL when the layout no
    // longer has it.
    HRESULT Self(const AccessibleNode*& node) const {
        if (!link_->host) return CO_E_OBJNOTCONNECTED;
        node = Tree().Node(self_);
        return node ? S_OK : E_FAIL;
    }
    // The object `child` names from here: this one, or one of its descendants.
    HRESULT Child(const VARIANT& child, const AccessibleNode*& node) const {
        if (!link_->host) return CO_E_OBJNOTCONNECTED;
        // Only VT_I4 ids are taken. An id must be CHILDID_SELF or lie below this object, so ids of
        // siblings or ancestors are refused with E_INVALIDARG.
        if (child.vt != VT_I4) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) return Self(node);
        const AccessibleTree& tree = Tree();
        if (!IsWithin(tree, child.lVal)) return E_INVALIDARG;
        node = tree.Node(child.lVal);
        return S_OK;
    }
    // Whether `id` is one of this object's descendants.
    bool IsWithin(const AccessibleTree& tree, int id) const {
        const AccessibleNode* node = tree.Node(id);
        if (!node || id == self_) return false;
        // Walks up the parent chain until it meets this object, or until a parent id has no node
        // in the tree.
        for (const AccessibleNode* up = tree.Node(node->parent); up; up = tree.Node(up->parent)) {
            if (up->id == self_) return true;
        }
        return false;
    }
    // Categories and cells are objects of their own; the status is a simple element of the
    // client area.
    static bool IsObject(const AccessibleNode& node) {
        return node.kind == AccessibleKind::Category || node.kind == AccessibleKind::Cell;
    }
    // Which objects an answer may name: focus, selection and hit tests stay within this object,
    // navigation reaches its siblings too.
    enum class Reach { Within, Anywhere };
    HRESULT AnswerId(int id, VARIANT* out, Reach reach = Reach::Within) const {
        const AccessibleTree& tree = Tree();
        const AccessibleNode* node = tree.Node(id);
        const bool within = node && (id == self_ || IsWithin(tree, id));
        // VT_EMPTY and S_FALSE are answered for an id with no node, for a node outside this object
        // under Reach::Within, and for a window node outside this object under either reach. From
        // a cell, a focus on another cell gives VT_EMPTY, while navigation to it gives an object.
        if (!node || (!within && (reach == Reach::Within || node->kind == AccessibleKind::Window))) {
            out->vt = VT_EMPTY;
            return S_FALSE;
        }
        // There are three shapes of answer: CHILDID_SELF for this object, a new object for
        // categories, cells and anything outside it, and a plain child id for a simple element
        // below it, such as the status.
        if (id == self_) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
        } else if (IsObject(*node) || !within) {
            out->vt = VT_DISPATCH;
            out->pdispVal = ObjectFor(id);
        } else {
            out->vt = VT_I4;
            out->lVal = id;
        }
        return S_OK;
    }
    // Each call makes a new object with one reference, which passes to the caller, so one node may
    // have many objects at once.
    IDispatch* ObjectFor(int id) const { return new LauncherAccessible(link_, id); }
    // Clears the out string when there is one and passes `hr` on; a null pointer turns any result
    // into E_POINTER.
    static HRESULT Fail(HRESULT hr, BSTR* out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return hr;
    }

    std::shared_ptr<AccessibleLink> link_;
    const int self_;
    std::atomic<ULONG> references_{1};
    // Cursor for IEnumVARIANT: Reset sets it to 0, and Skip may push it past the child count.
    size_t next_ = 0;
};

}  // namespace

// The new object's starting reference of one goes to the returned OwnedAccessible, and no AddRef
// is made here.
OwnedAccessible MakeLauncherAccessible(std::shared_ptr<AccessibleLink> link, int self) {
    return OwnedAccessible(new LauncherAccessible(std::move(link), self));
}

}  // namespace zelk
