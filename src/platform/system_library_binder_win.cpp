// Binds a function of a library that Zelk loads at its first call (cmake/DelayLoad.cmake): the
// linker routes every such call through __delayLoadHelper2 until it is bound. The toolchain's own
// helper loads the library by its bare name, and a bare name is looked for in the program's folder
// before the system's: a file of that name placed beside Zelk.exe, in a folder the user can write
// to, would run inside Zelk. This one takes system libraries from the system folder and nowhere
// else.
#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// The exception codes a failed first call raises (facility 0x6d: module, then function not found),
// the ones every debugger and crash report knows for this failure.
constexpr DWORD kLibraryNotFound = 0xC06D007E;
constexpr DWORD kFunctionNotFound = 0xC06D007F;

// The descriptors the linker writes hold offsets from the image's base (their RvaBased flag).
template <typename T>
T* AtOffset(ULONG_PTR offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(&__ImageBase) + offset);
}

[[noreturn]] void Fail(DWORD code, const char* library) {
    const ULONG_PTR argument = reinterpret_cast<ULONG_PTR>(library);
    RaiseException(code, EXCEPTION_NONCONTINUABLE, 1, &argument);
    __builtin_trap();
}

HMODULE LoadFromSystemFolder(const char* library) {
    // The linker writes library names in ASCII; nothing else is a system library's name.
    wchar_t name[MAX_PATH] = {};
    for (size_t i = 0; library[i]; ++i) {
        if (i + 1 >= MAX_PATH || static_cast<unsigned char>(library[i]) >= 0x80) return nullptr;
        name[i] = static_cast<wchar_t>(library[i]);
    }
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE BoundLibrary(const IMAGE_DELAYLOAD_DESCRIPTOR& descriptor) {
    auto* kept = AtOffset<PVOID>(descriptor.ModuleHandleRVA);
    if (PVOID module = InterlockedCompareExchangePointer(kept, nullptr, nullptr)) return static_cast<HMODULE>(module);
    const char* library = AtOffset<const char>(descriptor.DllNameRVA);
    HMODULE loaded = LoadFromSystemFolder(library);
    if (!loaded) Fail(kLibraryNotFound, library);
    // Two threads may bind functions of the same library at once: one reference is kept.
    if (PVOID earlier = InterlockedCompareExchangePointer(kept, loaded, nullptr)) {
        FreeLibrary(loaded);
        return static_cast<HMODULE>(earlier);
    }
    return loaded;
}

}  // namespace

extern "C" FARPROC WINAPI __delayLoadHelper2(const IMAGE_DELAYLOAD_DESCRIPTOR* descriptor, FARPROC* slot) {
    HMODULE module = BoundLibrary(*descriptor);
    // The slot's place in the address table is the function's place in the name table.
    const auto* addresses = AtOffset<const IMAGE_THUNK_DATA>(descriptor->ImportAddressTableRVA);
    const auto* names = AtOffset<const IMAGE_THUNK_DATA>(descriptor->ImportNameTableRVA);
    const IMAGE_THUNK_DATA& wanted = names[reinterpret_cast<const IMAGE_THUNK_DATA*>(slot) - addresses];
    const char* function =
        IMAGE_SNAP_BY_ORDINAL(wanted.u1.Ordinal)
            ? MAKEINTRESOURCEA(IMAGE_ORDINAL(wanted.u1.Ordinal))
            : reinterpret_cast<const char*>(AtOffset<const IMAGE_IMPORT_BY_NAME>(wanted.u1.AddressOfData)->Name);
    FARPROC address = GetProcAddress(module, function);
    if (!address) Fail(kFunctionNotFound, AtOffset<const char>(descriptor->DllNameRVA));
    *slot = address;
    return address;
}
