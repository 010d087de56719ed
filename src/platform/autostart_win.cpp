/*
 * Reads, writes and removes the single registry value a RunValueLocation names. Each call opens
 * the key and closes it through ScopedRegKey on return.
 */
#include "platform/autostart_win.h"

#include <vector>

#include "framework/handles_win.h"

namespace zelk {

std::optional<std::string> RegistryRunValueStore::Read() const {
    HKEY raw = nullptr;
    if (RegOpenKeyExA(location_.root, location_.key.c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
        return std::nullopt;
    ScopedRegKey key(raw);
    DWORD type = 0;
    DWORD size = 0;
    // This first query asks only for the type and byte size. The buffer gets one extra zero byte,
    // because stored data need not end in one.
    if (RegQueryValueExA(raw, location_.valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    std::vector<char> text(static_cast<std::size_t>(size) + 1, '\0');
    if (RegQueryValueExA(raw, location_.valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Built from the zero-terminated buffer, so the text ends at the first embedded zero.
    return std::string(text.data());
}

bool RegistryRunValueStore::Write(const std::string& command) {
    HKEY raw = nullptr;
    if (RegCreateKeyExA(location_.root, location_.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw,
                        nullptr) != ERROR_SUCCESS)
        return false;
    ScopedRegKey key(raw);
    // The size counts the terminator: a 15-character command writes 16 bytes.
    return RegSetValueExA(raw, location_.valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                          static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryRunValueStore::Remove() {
    HKEY raw = nullptr;
    const LONG opened = RegOpenKeyExA(location_.root, location_.key.c_str(), 0, KEY_SET_VALUE, &raw);
    // A missing key means the value is already gone, which counts as success.
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    ScopedRegKey key(raw);
    const LONG deleted = RegDeleteValueA(raw, location_.valueName.c_str());
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

}  // namespace zelk
