/*
 * Keeps the settings' string values in the current user's registry hive, one key per section under
 * Software, the company and the profile name. The default constructor takes the profile name from
 * the running program's file title. GetString opens the section key for reading and asks for the
 * value twice: first for its type and size, then into a zeroed buffer one byte longer. SetString
 * creates the section key when it is absent and writes the string. A failure at any step reads as
 * an empty string or returns false.
 */
#include "platform/registry_profile_store_win.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/paths.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "platform/system_paths_win.h"

namespace zelk {

RegistryProfileStore::RegistryProfileStore() : RegistryProfileStore(kRegistryCompany, ProfileNameOfThisProcess()) {}

RegistryProfileStore::RegistryProfileStore(std::string company, std::string profileName)
    : company_(std::move(company)), profileName_(std::move(profileName)) {}

std::string RegistryProfileStore::SectionKeyPath(const std::string& section) const {
    return "Software\\" + company_ + "\\" + profileName_ + "\\" + section;
}

std::string RegistryProfileStore::ProfileNameOfThisProcess() {
    // Asked in characters: a program folder in another script is longer in UTF-8 than MAX_PATH.
    const std::optional<std::wstring> exe = ModulePath(nullptr);
    // When the program's own path cannot be asked, every value lands under the profile name
    // "Zelk".
    if (!exe) return "Zelk";
    return FileTitle(Narrow(*exe));
}

std::string RegistryProfileStore::GetString(const std::string& section, const std::string& key) {
    ScopedRegKey sectionKey;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKeyPath(section).c_str(), 0, KEY_READ, sectionKey.Put()) != ERROR_SUCCESS)
        return {};
    DWORD type = 0;
    DWORD size = 0;
    // A missing value, a value of another type and an empty value all read the same: as an empty
    // string.
    if (RegQueryValueExA(sectionKey.Get(), key.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size == 0)
        return {};
    std::vector<char> buffer(size + 1, '\0');
    if (RegQueryValueExA(sectionKey.Get(), key.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    // A value stored without its terminating zero still ends inside the buffer.
    return std::string(buffer.data());
}

bool RegistryProfileStore::SetString(const std::string& section, const std::string& key, const std::string& value) {
    ScopedRegKey sectionKey;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKeyPath(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, sectionKey.Put(), nullptr) != ERROR_SUCCESS)
        return false;
    // The size counts the terminating zero, so "540" is written as 4 bytes.
    return RegSetValueExA(sectionKey.Get(), key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace zelk
