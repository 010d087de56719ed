/*
 * Subclasses a control so that a WM_GETOBJECT request for its client object is answered with the
 * system's standard accessible object, wrapped in NamedAccessible. The wrapper forwards every call
 * except the control's own name, and optionally its value. The label is a ReaderLabel behind a
 * shared_ptr. A heap-allocated SharedLabel is stored as the subclass data, and each wrapper copies
 * that shared_ptr, so a rename through NameForReaders reaches wrappers already handed out, and
 * wrappers outlive the window safely. WM_NCDESTROY removes the subclass and frees the
 * heap-allocated pointer.
 */
#include "dialogs/reader_label_win.h"

#include <commctrl.h>
#include <oleacc.h>

#include <memory>

#include "framework/wide_text_win.h"

namespace zelk {
namespace {

// Together with LabelledProc, this id keys the subclass, so GetWindowSubclass in NameForReaders
// finds this subclass and no other.
constexpr UINT_PTR kSubclassId = 0x5A4C;  // "ZL"

// What the control is called; shared with every object handed out, so a rename reaches readers
// that hold one and an object outliving its window still answers.
struct ReaderLabel {
    // Stored wide because the accessible name is handed out as a BSTR.
    std::wstring name;
    // WindowText makes get_accValue answer for the control itself with its current window text.
    ReaderValue value = ReaderValue::Standard;
};

// Only a VT_I4 holding CHILDID_SELF refers to the control itself; any other child id refers to an
// item and goes to the standard object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// A window that no longer exists gives length 0, which yields an empty BSTR rather than null. The
// BSTR's length is the count actually copied, which can be smaller than the length asked for.
BSTR WindowTextOf(HWND window) {
    const int length = IsWindow(window) ? GetWindowTextLengthW(window) : 0;
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = length > 0 ? GetWindowTextW(window, text.data(), length + 1) : 0;
    return SysAllocStringLen(text.data(), static_cast<UINT>(copied));
}

// The standard object with the control's own name (and value) put in.
class NamedAccessible final : public IAccessible, public IOleWindow {
public:
    // Takes over one reference to `standard`, which the destructor releases. The object starts
    // with one reference, owned by its creator.
    NamedAccessible(IAccessible* standard, HWND window, std::shared_ptr<const ReaderLabel> label)
        : standard_(standard), window_(window), label_(std::move(label)) {}
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown and IDispatch both resolve to the IAccessible base, so every query for them
        // returns the same pointer.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // The destructor is private, so reaching zero references here is the only way the object
        // is deleted.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleWindow: readers ask which window an object belongs to.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = window_;
        return S_OK;
    }
    // Context-sensitive help is not supported by this wrapper.
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override {
        return standard_->Invoke(id, iid, locale, flags, params, result, exception, argumentError);
    }

    // IAccessible: the name (and value) of the control itself are Zelk's; the rest, and every
    // item of a list, the standard object's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        if (!IsSelf(child)) return standard_->get_accName(child, name);
        *name = SysAllocString(label_->name.c_str());
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value) return E_POINTER;
        // Item values, and the control's own value under ReaderValue::Standard, come from the
        // standard object.
        if (!IsSelf(child) || label_->value != ReaderValue::WindowText) return standard_->get_accValue(child, value);
        *value = WindowTextOf(window_);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override { return standard_->get_accRole(child, role); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override { return standard_->get_accHelp(child, text); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return standard_->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override { return standard_->accHitTest(x, y, child); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    // The name cannot be set from outside; only NameForReaders sets it.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override { return standard_->put_accValue(child, value); }

private:
    ~NamedAccessible() { standard_->Release(); }

    IAccessible* standard_;
    HWND window_;
    std::shared_ptr<const ReaderLabel> label_;
    // Starts at 1 for the creator's reference.
    LONG references_ = 1;
};

using SharedLabel = std::shared_ptr<ReaderLabel>;

LRESULT CALLBACK LabelledProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    // The SharedLabel pointer that NameForReaders passed to SetWindowSubclass.
    auto* label = reinterpret_cast<SharedLabel*>(data);
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message. The subclass is removed before the label
        // pointer is deleted, so no later message can read freed memory. Wrappers already handed
        // out keep their own shared_ptr copies.
        RemoveWindowSubclass(window, &LabelledProc, kSubclassId);
        delete label;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // The id arrives as a DWORD; sign extension into the LPARAM differs between callers.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard))) &&
            standard) {
            // Dereferencing copies the shared_ptr, so the wrapper shares ownership of the label.
            auto* named = new NamedAccessible(standard, window, *label);
            // LresultFromObject takes its own reference on success, so the creator's reference is
            // dropped next. If the call fails, that Release deletes the wrapper, which also
            // releases the standard object.
            const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named));
            named->Release();
            // Fails before the thread has a COM apartment: the standard object answers then.
            if (SUCCEEDED(static_cast<HRESULT>(answer))) return answer;
        }
    }
    // Every other message, and a failed wrap, goes to the next handler, which leaves the system's
    // own object in place.
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

// Returns false for a null control.
bool NameForReaders(HWND control, const std::string& name, ReaderValue value) {
    if (!control) return false;
    DWORD_PTR existing = 0;
    // A subclass already installed with non-null data means the control was named before.
    if (GetWindowSubclass(control, &LabelledProc, kSubclassId, &existing) && existing) {
        // A rename: objects handed out before keep reading the same label, now with the new text.
        SharedLabel& label = *reinterpret_cast<SharedLabel*>(existing);
        // Changes the shared ReaderLabel in place; the wrappers see the same object through their
        // const pointers.
        label->name = Widen(name);
        label->value = value;
        return true;
    }
    // The shared_ptr itself is heap-allocated because subclass data holds one pointer-sized value.
    // It is freed on WM_NCDESTROY, or just below if subclassing fails.
    auto* label = new SharedLabel(std::make_shared<ReaderLabel>(ReaderLabel{Widen(name), value}));
    if (!SetWindowSubclass(control, &LabelledProc, kSubclassId, reinterpret_cast<DWORD_PTR>(label))) {
        delete label;
        return false;
    }
    return true;
}

}  // namespace zelk
