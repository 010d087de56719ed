/*
 * Writes the file-type registrations under the classes key it is given, here the current user's
 * Software\Classes, and copies handed-over packages. Each key is created or opened, its default
 * value set, and flushed. A key that cannot be opened makes every write beneath it a no-op through
 * the null checks, so registration never stops with an error.
 */
#include "startup/desktop_integration_win.h"

#include "platform/paths.h"
#include "framework/handles_win.h"

namespace zelk {
namespace {

// Creates the key or opens it for reading and writing.
ScopedRegKey CreateKey(HKEY parent, const std::string& subKey) {
    ScopedRegKey key;
    // A null parent, left by an earlier failed open, gives an empty key, so the failure passes
    // down quietly.
    if (!parent) return key;
    HKEY opened = nullptr;
    if (RegCreateKeyExA(parent, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                        &opened, nullptr) == ERROR_SUCCESS)
        key.Reset(opened);
    return key;
}

void SetDefaultValue(HKEY key, const std::string& value) {
    if (!key) return;
    // The size counts the terminator, as REG_SZ data requires.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

void WriteKey(HKEY parent, const std::string& subKey, const std::string& value) {
    ScopedRegKey key = CreateKey(parent, subKey);
    SetDefaultValue(key.Get(), value);
    if (key) RegFlushKey(key.Get());
}

}  // namespace

bool CopyFileKeepingExisting(const std::string& from, const std::string& to) {
    // The path lengths are checked before the ANSI call; TRUE makes the copy fail when the
    // destination already exists.
    return FitsPathBuffer(from) && FitsPathBuffer(to) && CopyFileA(from.c_str(), to.c_str(), TRUE);
}

void WriteFileType(HKEY classesRoot, const FileTypeRegistration& type) {
    // The extension key's default value names the program identifier, whose own key then carries
    // the description, icon and open verb.
    WriteKey(classesRoot, type.extension, type.programId);
    ScopedRegKey program = CreateKey(classesRoot, type.programId);
    SetDefaultValue(program.Get(), type.description);
    WriteKey(program.Get(), "DefaultIcon", type.defaultIcon);
    WriteKey(program.Get(), "shell\\open", type.openVerbName);
    WriteKey(program.Get(), "shell\\open\\command", type.openCommand);
    if (program) RegFlushKey(program.Get());
}

void RegisterFileTypes(const std::string& exePath) {
    ScopedRegKey classes = CreateKey(HKEY_CURRENT_USER, "Software\\Classes");
    for (const FileTypeRegistration& type : ZelkFileTypes(exePath)) WriteFileType(classes.Get(), type);
}

}  // namespace zelk
