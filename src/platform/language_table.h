// The texts of the user interface, looked up by ID from the loaded .zelklang file.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace zelk {

class Messenger;
class Settings;

struct LanguageBinding {
    Settings* settings = nullptr;
    Messenger* messenger = nullptr;
    std::string programFolder;
    // Ends the process (exit code 0) after the "no language file" message.
    std::function<void()> exitProcess;
};

class LanguageTable {
public:
    void Bind(LanguageBinding binding) { binding_ = std::move(binding); }

    // The text of `id`; empty (and entered empty) when no loaded file defined it.
    std::string Text(const std::string& id);
    // Adds the file's texts; false only when the file cannot be opened.
    bool LoadFile(const std::string& path);
    // Parses the text of a language file into the table (what LoadFile does with the file).
    void LoadText(const std::string& content);
    // The language of the setting `language` when no name is given, else falling back to the
    // first installed language; ends the process when there is none.
    void Load(const std::optional<std::string>& name = std::nullopt);
    std::vector<FoundFile> ListLanguageFiles() const;

private:
    std::map<std::string, std::string> texts_;
    LanguageBinding binding_;
};

}  // namespace zelk
