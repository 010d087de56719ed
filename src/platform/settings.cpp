#include "platform/settings.h"

#include <tinyxml2.h>

#include "platform/code_page.h"
#include "platform/paths.h"
#include "platform/profile_store.h"
#include "framework/text.h"
#include "framework/utf8.h"

namespace zelk {

const std::array<SettingDefault, 18> kSettingDefaults = {{
    {"theme", "titan", true, true},
    {"subtheme", "full", true, true},
    {"size", "540", true, true},
    {"aspect", "9", true, true},
    {"numx", "4", true, true},
    {"language", "english", true, false},
    {"hotkey", "27", true, true},
    {"hotkeymodifyer", "1", true, true},
    {"checkfornewversiononstartup", "1", true, true},
    {"firststart", "1", true, false},
    {"fadeinout", "1", true, true},
    {"triggerwindow", "1", true, true},
    {"triggerwindowpos", "0", true, true},
    {"triggerwindowsize", "32", true, true},
    {"triggerwindowmonitor", "0", true, true},
    {"triggerwindowalpha", "240", true, true},
    {"dragtoimportbutton", "left", true, true},
    {"dragtolaunchbutton", "left", true, true},
}};

namespace {

constexpr const char* kConfigComment =
    "This is the generated config file for Zelk. Don't change unless you know exactly what you are doing";

}  // namespace

int Settings::GetInt(const std::string& key) { return ParseLeadingInt(Value(key)); }

void Settings::ResetToDefaults() {
    for (const SettingDefault& row : kSettingDefaults)
        if (row.resettable) values_[row.key] = row.value;
}

bool Settings::Load() {
    values_.clear();
    ReadConfigFile(binding_.configFile);
    for (const SettingDefault& row : kSettingDefaults) {
        std::string& value = Value(row.key);
        // The profile replaces what the file said, and an empty profile value counts as none.
        if (row.inProfile) value = binding_.profile ? binding_.profile->GetString(kProfileSection, row.key) : std::string();
        if (value.empty()) value = row.value;
    }
    if (binding_.catalog) binding_.catalog->CompleteAfterLoad();
    return binding_.loadTheme ? binding_.loadTheme(GetString("theme")) : true;
}

void Settings::Save() {
    for (const SettingDefault& row : kSettingDefaults)
        if (row.inProfile && binding_.profile) binding_.profile->SetString(kProfileSection, row.key, Value(row.key));
    WriteConfigFile(binding_.configFile);
}

bool Settings::ReadConfigFile(const std::string& path) {
    if (unreadableFile_ == path) unreadableFile_.clear();
    std::string content;
    tinyxml2::XMLDocument document;
    const bool read = ReadWholeFile(path, content);
    // The file is UTF-8, as its declaration (without an encoding) says; one written before Zelk wrote
    // UTF-8 holds the legacy code page's bytes, which are seldom valid UTF-8, and is read in that code
    // page. Either way the parser sees UTF-8, which is also what it puts where a reference such as
    // "&#233;" names a character, and every text of the catalogue stays the characters it was.
    if (read) content = TextFileToUtf8(content);
    const bool parsed = read && document.Parse(content.c_str(), content.size()) == tinyxml2::XML_SUCCESS;
    const tinyxml2::XMLElement* root = parsed ? document.FirstChildElement() : nullptr;
    if (!root) {
        // Read as empty; the file itself is kept aside before it is next overwritten.
        if (FileExists(path)) unreadableFile_ = path;
        return true;
    }
    const tinyxml2::XMLElement* options = root->FirstChildElement("options");
    if (!options) return false;
    for (const tinyxml2::XMLElement* option = options->FirstChildElement("option"); option;
         option = option->NextSiblingElement("option")) {
        const char* key = option->Attribute("key");
        const char* value = option->Attribute("val");
        if (key && value) values_[key] = ToValidUtf8(value);
    }
    if (binding_.catalog) binding_.catalog->ReadFrom(*root);
    return true;
}

std::string Settings::ConfigFileText() const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" standalone=\"no\""));
    document.InsertEndChild(document.NewComment(kConfigComment));
    tinyxml2::XMLElement* root = document.NewElement("config");
    root->SetAttribute("version", "1");
    document.InsertEndChild(root);
    tinyxml2::XMLElement* options = root->InsertNewChildElement("options");
    for (const SettingDefault& row : kSettingDefaults) {
        if (row.inProfile) continue;
        tinyxml2::XMLElement* option = options->InsertNewChildElement("option");
        option->SetAttribute("key", row.key);
        auto value = values_.find(row.key);
        option->SetAttribute("val", value == values_.end() ? "" : value->second.c_str());
    }
    if (binding_.catalog) binding_.catalog->WriteTo(*root);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The printer writes a carriage return in a value as it is, and every reader takes it for a line
    // end and reads a line feed; as a character reference it reads back as itself. The printed file
    // has no carriage return of its own.
    return ReplaceAll(printer.CStr(), "\r", "&#xD;");
}

bool Settings::WriteConfigFile(const std::string& path) {
    if (!unreadableFile_.empty() && unreadableFile_ == path) {
        // Never overwrite a file the user may still want without a copy of it.
        if (FileExists(path) && !CopyFileReplacing(path, path + ".bad")) return false;
        unreadableFile_.clear();
    }
    std::string text = ConfigFileText();
#ifdef _WIN32
    // Written as a text file, with the system's line ends.
    text = ReplaceAll(text, "\n", "\r\n");
#endif
    return WriteFileAtomically(path, text);
}

}  // namespace zelk
