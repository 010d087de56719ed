// The settings' profile store in the registry: one REG_SZ value per key under
// HKEY_CURRENT_USER\Software\<company>\<profile name>\<section>.
#pragma once

#include <string>

#include "platform/profile_store.h"

namespace zelk {

inline constexpr const char* kRegistryCompany = "Tovira Software";

class RegistryProfileStore final : public ProfileStore {
public:
    // The profile name is the running program's base name ("Zelk" for Zelk.exe).
    RegistryProfileStore();
    RegistryProfileStore(std::string company, std::string profileName);

    // Empty when the value is missing or is not a string value.
    std::string GetString(const std::string& section, const std::string& key) override;
    bool SetString(const std::string& section, const std::string& key, const std::string& value) override;

    // "Software\<company>\<profile name>\<section>"
    std::string SectionKeyPath(const std::string& section) const;
    static std::string ProfileNameOfThisProcess();

private:
    std::string company_;
    std::string profileName_;
};

}  // namespace zelk
