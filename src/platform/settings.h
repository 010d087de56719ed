// The one option store: key text to value text, filled from the configuration file, the registry
// profile and the built-in defaults, and written back after every user change.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace zelk {

class ProfileStore;

// A part of the configuration file that another part of Zelk owns (the catalogue): read after the
// options, written after them.
class ConfigFileSection {
public:
    virtual void ReadFrom(const tinyxml2::XMLElement& root) = 0;
    virtual void WriteTo(tinyxml2::XMLElement& root) const = 0;
    // After every load, also of a missing file: fills in what the section may never lack.
    virtual void CompleteAfterLoad() = 0;

protected:
    ~ConfigFileSection() = default;
};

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
    ConfigFileSection* catalog = nullptr;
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

    // False when the root element has no `options` child (nothing is read then); a missing or
    // unparsable file reads as empty (true). A file that is valid UTF-8 is read as UTF-8, any
    // other in the legacy code page; the texts read are UTF-8 either way.
    bool ReadConfigFile(const std::string& path);
    // Writes atomically (temporary file, then replace) in UTF-8; false when the file could not be
    // written. A file that ReadConfigFile could not parse is first kept as <path>.bad; when that
    // copy fails the file is left as it is.
    bool WriteConfigFile(const std::string& path);
    // The XML text WriteConfigFile writes, in UTF-8 (line feeds; the file gets the platform's line
    // ends).
    std::string ConfigFileText() const;

    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
    SettingsBinding binding_;
    // A configuration file that existed but could not be parsed: the next write to it keeps it
    // as <path>.bad first, so the user's catalogue is not silently lost.
    std::string unreadableFile_;
};

}  // namespace zelk
