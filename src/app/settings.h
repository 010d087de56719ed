// The one option store: key text to value text, filled from the configuration file, the registry
// profile and the built-in defaults, and written back after every user change.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

namespace zelk {

class AppList;
class ProfileStore;

struct SettingDefault {
    const char* key;
    const char* value;
    bool inProfile;   // persisted in the profile section "usersettings", not in the file
    bool resettable;  // restored by ResetToDefaults
};

extern const std::array<SettingDefault, 18> kSettingDefaults;
inline constexpr const char* kProfileSection = "usersettings";
inline constexpr const char* kConfigFileName = "Zelk_config.xml";

// What Load and Save work with; bound once at start-up.
struct SettingsBinding {
    ProfileStore* profile = nullptr;
    AppList* apps = nullptr;
    std::string configFile;  // full path of Zelk_config.xml
    // Loads the theme package named by the setting `theme` (redraw false); Load returns its result.
    std::function<bool(const std::string& themeName)> loadTheme;
};

class Settings {
public:
    void Bind(SettingsBinding binding) { binding_ = std::move(binding); }

    // Creates the key with an empty value when absent.
    std::string& Value(const std::string& key) { return values_[key]; }
    std::string GetString(const std::string& key) { return Value(key); }
    int GetInt(const std::string& key);
    bool GetBool(const std::string& key) { return GetInt(key) > 0; }
    void SetString(const std::string& key, const std::string& text) { Value(key) = text; }
    void SetInt(const std::string& key, int value) { Value(key) = std::to_string(value); }
    void SetBool(const std::string& key, bool value) { Value(key) = value ? "1" : "0"; }

    void ResetToDefaults();

    bool Load();
    void Save();

    bool ReadConfigFile(const std::string& path);
    // Writes atomically (temporary file, then replace); false when the file could not be written.
    bool WriteConfigFile(const std::string& path);

    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
    SettingsBinding binding_;
    // Set when Load met a configuration file it could not parse: the next save keeps that file
    // as Zelk_config.xml.bad before replacing it.
    bool keepUnreadableFile_ = false;
};

}  // namespace zelk
