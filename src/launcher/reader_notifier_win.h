// Says a short text through screen readers that listen to UI Automation (Windows 10 1709 and
// later): a notification raised on the launcher window's host provider. Readers that follow only
// the older events hear the launcher's alert on its status object instead, so a system without
// the notification function, or a library that cannot be loaded, costs nothing but this text.
#pragma once

#include <windows.h>

#include <string>

namespace zelk {

class ReaderNotifier {
public:
    virtual ~ReaderNotifier() = default;
    // True when the text went out to a listening reader.
    virtual bool Notify(HWND window, const std::string& text) = 0;
};

class UiaNotifier final : public ReaderNotifier {
public:
    // `library` is the system library's name; it is loaded from the system folder at the first
    // notification, never before (starting Zelk does not pay for it).
    explicit UiaNotifier(std::wstring library = L"uiautomationcore.dll");
    ~UiaNotifier() override;
    UiaNotifier(const UiaNotifier&) = delete;
    UiaNotifier& operator=(const UiaNotifier&) = delete;

    bool Notify(HWND window, const std::string& text) override;
    // Whether the library and its three functions are there (loads it at the first call).
    bool Available();

private:
    using ListeningFn = BOOL(WINAPI*)();
    using HostProviderFn = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseFn = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text, BSTR activity);

    std::wstring libraryName_;
    bool tried_ = false;
    HMODULE library_ = nullptr;
    ListeningFn listening_ = nullptr;
    HostProviderFn hostProvider_ = nullptr;
    RaiseFn raise_ = nullptr;
};

}  // namespace zelk
