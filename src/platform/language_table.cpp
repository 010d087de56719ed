#include "platform/language_table.h"

#include "platform/code_page.h"
#include "platform/settings.h"
#include "framework/messenger.h"
#include "framework/text.h"

namespace zelk {
namespace {

constexpr size_t kLanguageExtensionLength = 9;  // ".zelklang"

// The entry of one line of a language file, or nothing for a blank line, a heading or a comment.
bool ParseLine(std::string_view line, std::string& id, std::string& text) {
    size_t comment = line.find("//");
    std::string rest = TrimWhite(line.substr(0, comment));
    size_t colon = rest.find(':');
    if (colon == std::string::npos) return false;
    id = TrimWhiteRight(std::string_view(rest).substr(0, colon));
    text = ReplaceAll(TrimWhiteLeft(std::string_view(rest).substr(colon + 1)), "\\n", "\n");
    return true;
}

}  // namespace

std::string LanguageTable::Text(const std::string& id) { return texts_[id]; }

bool LanguageTable::LoadFile(const std::string& path) {
    std::string content;
    if (!ReadWholeFile(path, content)) return false;
    LoadText(content);
    return true;
}

void LanguageTable::LoadText(const std::string& content) {
    // The shipped files and those users wrote before are in their legacy code page; a file in
    // UTF-8, with a byte-order mark or without, is read as such.
    const std::string text = TextFileToUtf8(content);
    std::string_view rest = text;
    std::string id;
    std::string entry;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (ParseLine(line, id, entry)) texts_[id] = entry;
    }
}

void LanguageTable::Load(const std::optional<std::string>& name) {
    const std::string folder = binding_.programFolder + "\\languages\\";
    std::string language = name ? *name : (binding_.settings ? binding_.settings->GetString("language") : std::string());
    if (LoadFile(folder + language + ".zelklang")) return;

    std::vector<FoundFile> installed = ListLanguageFiles();
    if (!installed.empty()) {
        const std::string& fileName = installed.front().name;
        if (binding_.settings && fileName.size() >= kLanguageExtensionLength)
            binding_.settings->SetString("language", fileName.substr(0, fileName.size() - kLanguageExtensionLength));
        if (LoadFile(folder + fileName)) return;
    }

    if (binding_.messenger) {
        MessageRequest request;
        request.text = "Unable to open language file. Program will exit";
        request.caption = "Quillbox: ERROR";
        binding_.messenger->Show(request);
    }
    if (binding_.exitProcess) binding_.exitProcess();
}

std::vector<FoundFile> LanguageTable::ListLanguageFiles() const {
    std::vector<FoundFile> files;
    FindFiles(binding_.programFolder, "languages\\*.zelklang", files, false);
    return files;
}

}  // namespace zelk

