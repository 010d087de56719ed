// Move-only owners for every kind of Win32 handle Zelk holds. Ownership is stated by the type:
// a function that takes a Scoped* by value takes the handle over.
#pragma once

#include <windows.h>

#include <utility>

namespace zelk {

// Owns at most one handle. Traits supply the empty value, the validity test and the close call, so
// one class serves handles whose failure value is null, INVALID_HANDLE_VALUE or either. Copying is
// deleted, and a move leaves the source holding Traits::Invalid(), so each handle is closed once,
// by its last owner.
template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle h) noexcept : handle_(h) {}
    ~UniqueHandle() { Reset(); }

    // Takes the handle and leaves `other` empty, so its destructor closes nothing.
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // The self check keeps a self-move from emptying the object. Otherwise the held handle is
        // closed and the other's is taken over.
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const noexcept { return handle_; }
    bool IsValid() const noexcept { return Traits::IsValid(handle_); }
    explicit operator bool() const noexcept { return IsValid(); }

    // Gives up ownership without closing; whoever receives the handle must close it.
    Handle Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    void Reset(Handle h = Traits::Invalid()) noexcept {
        // The member is replaced before the old handle is closed, so the object never holds a
        // closed handle.
        Handle old = std::exchange(handle_, h);
        if (Traits::IsValid(old)) Traits::Close(old);
    }
    // For APIs that return a handle through an out-parameter.
    Handle* Put() noexcept {
        // Closes any held handle first, since the API writing through the pointer would otherwise
        // overwrite and leak it.
        Reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::Invalid();
};

namespace handle_traits {

// Traits for handle types with one invalid value, InvalidValue, and one close function, CloseFn,
// whose BOOL result is ignored.
template <typename H, H InvalidValue, BOOL(WINAPI* CloseFn)(H)>
struct Simple {
    using Handle = H;
    static Handle Invalid() noexcept { return InvalidValue; }
    static bool IsValid(Handle h) noexcept { return h != InvalidValue; }
    static void Close(Handle h) noexcept { CloseFn(h); }
};

// Kernel calls report failure with null or with INVALID_HANDLE_VALUE depending on the call, so
// both count as invalid; the empty state is null.
struct Kernel {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return nullptr; }
    static bool IsValid(Handle h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Handle h) noexcept { CloseHandle(h); }
};

// FindFirstFile reports failure with INVALID_HANDLE_VALUE, which is this type's empty state; null
// is refused as well.
struct Find {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle h) noexcept { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Handle h) noexcept { FindClose(h); }
};

struct RegKey {
    using Handle = HKEY;
    static Handle Invalid() noexcept { return nullptr; }
    static bool IsValid(Handle h) noexcept { return h != nullptr; }
    static void Close(Handle h) noexcept { RegCloseKey(h); }
};

// DeleteObject fails on an object still selected into a DC, so a SelectionScope selecting it has
// to end before its owner does.
template <typename H>
struct GdiObject {
    using Handle = H;
    static Handle Invalid() noexcept { return nullptr; }
    static bool IsValid(Handle h) noexcept { return h != nullptr; }
    static void Close(Handle h) noexcept { DeleteObject(h); }
};

// Holds the base address returned by MapViewOfFile; null means no view.
struct MapView {
    using Handle = void*;
    static Handle Invalid() noexcept { return nullptr; }
    static bool IsValid(Handle h) noexcept { return h != nullptr; }
    static void Close(Handle h) noexcept { UnmapViewOfFile(h); }
};

}  // namespace handle_traits

using ScopedHandle = UniqueHandle<handle_traits::Kernel>;
using ScopedFindHandle = UniqueHandle<handle_traits::Find>;
using ScopedRegKey = UniqueHandle<handle_traits::RegKey>;
using ScopedModule = UniqueHandle<handle_traits::Simple<HMODULE, nullptr, FreeLibrary>>;
using ScopedIcon = UniqueHandle<handle_traits::Simple<HICON, nullptr, DestroyIcon>>;
using ScopedMenu = UniqueHandle<handle_traits::Simple<HMENU, nullptr, DestroyMenu>>;
using ScopedDC = UniqueHandle<handle_traits::Simple<HDC, nullptr, DeleteDC>>;
using ScopedMapView = UniqueHandle<handle_traits::MapView>;
using ScopedBitmap = UniqueHandle<handle_traits::GdiObject<HBITMAP>>;
using ScopedFont = UniqueHandle<handle_traits::GdiObject<HFONT>>;
using ScopedBrush = UniqueHandle<handle_traits::GdiObject<HBRUSH>>;
using ScopedPen = UniqueHandle<handle_traits::GdiObject<HPEN>>;
using ScopedRegion = UniqueHandle<handle_traits::GdiObject<HRGN>>;

// A device context borrowed from a window (GetDC), given back with ReleaseDC.
class WindowDC {
public:
    // The window is kept because ReleaseDC needs the window the DC came from. When GetDC returns
    // null, the destructor releases nothing.
    explicit WindowDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const noexcept { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// Selects a GDI object into a DC for the scope and puts the previous one back.
class SelectionScope {
public:
    // SelectObject returns the object it replaced, or null or HGDI_ERROR when selection failed;
    // only a real previous object is put back.
    SelectionScope(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectionScope() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Holds a COM interface pointer and releases it.
template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ~ComPtr() { Reset(); }
    // Takes the reference over without AddRef; the source is left null, so only one Release
    // follows.
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            // Releases the held reference before taking the other's.
            Reset();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* Get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    // Releases the held interface first, so a creating call that writes its new reference through
    // the pointer does not leak the old one. The written reference is then owned here.
    T** Put() noexcept {
        Reset();
        return &ptr_;
    }
    // For calls such as QueryInterface that take a void**.
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }
    void Reset() noexcept {
        // The member is null before Release runs, so anything Release sets off finds this holder
        // already empty.
        if (ptr_) std::exchange(ptr_, nullptr)->Release();
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace zelk
