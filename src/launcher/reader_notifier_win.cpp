#include "launcher/reader_notifier_win.h"

#include <oleauto.h>

#include <utility>

#include "framework/wide_text_win.h"

namespace zelk {
namespace {

// The notification's kind and processing as the system numbers them (the toolchain's headers
// predate them): an action's outcome, and of several in a row only the newest is said, so fast
// typing is not read out letter by letter.
constexpr int kActionCompleted = 2;
constexpr int kMostRecent = 3;

template <typename Fn>
Fn Function(HMODULE library, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

class OwnedBstr {
public:
    explicit OwnedBstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~OwnedBstr() { SysFreeString(text_); }
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

}  // namespace

UiaNotifier::UiaNotifier(std::wstring library) : libraryName_(std::move(library)) {}

UiaNotifier::~UiaNotifier() {
    if (library_) FreeLibrary(library_);
}

bool UiaNotifier::Available() {
    if (!tried_) {
        tried_ = true;
        // Only from the system folder: a file of that name beside Zelk.exe must not run in it.
        library_ = LoadLibraryExW(libraryName_.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library_) {
            listening_ = Function<ListeningFn>(library_, "UiaClientsAreListening");
            hostProvider_ = Function<HostProviderFn>(library_, "UiaHostProviderFromHwnd");
            raise_ = Function<RaiseFn>(library_, "UiaRaiseNotificationEvent");
        }
    }
    return listening_ && hostProvider_ && raise_;
}

bool UiaNotifier::Notify(HWND window, const std::string& text) {
    if (!window || text.empty() || !Available() || !listening_()) return false;
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider_(window, &provider)) || !provider) return false;
    const OwnedBstr said(Widen(text));
    const OwnedBstr activity(L"Zelk.Matches");
    const HRESULT hr = raise_(provider, kActionCompleted, kMostRecent, said.Get(), activity.Get());
    provider->Release();
    return SUCCEEDED(hr);
}

}  // namespace zelk
