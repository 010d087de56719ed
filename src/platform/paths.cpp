/*
 * Holds the path routines shared across subsystems: AppPaths' derived locations, text-only
 * splitting and share detection, a recursive search built on the platform's AppendMatches, and
 * folder creation that reports failure through the Messenger with texts from the LanguageTable.
 * Checks of the file system itself come from the platform files; here paths are handled as
 * strings.
 */
#include "platform/paths.h"

#include <algorithm>
#include <string_view>

#include "platform/language_table.h"
#include "framework/messenger.h"
#include "framework/text.h"

namespace zelk {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string AppPaths::ConfigFile() const { return AddTrailingSlash(configFolder) + "Zelk_config.xml"; }
// With an empty programFolder this gives "\languages\".
std::string AppPaths::LanguagesFolder() const { return programFolder + "\\languages\\"; }
std::string AppPaths::ThemesFolder() const { return programFolder + "\\themes\\"; }

void AppPaths::SetProgramPath(const std::string& written, size_t bufferSize) {
    // Cleared first, so a refused path leaves all three fields empty.
    exePath.clear();
    programFolder.clear();
    themesFolder.clear();
    const size_t slash = written.rfind('\\');
    // A result of bufferSize characters or more may have been cut; a slash at position 0 would
    // leave an empty folder.
    if (written.size() >= bufferSize || slash == std::string::npos || slash == 0) return;
    exePath = written;
    programFolder = written.substr(0, slash);
    themesFolder = programFolder + "\\themes";
}

bool AppPaths::EnsureConfigFolder(Messenger& messenger, LanguageTable& texts) const {
    return EnsureFolder(configFolder, messenger, texts);
}

std::string AddTrailingSlash(const std::string& text) {
    if (!text.empty() && IsSeparator(text.back())) return text;
    return text + '\\';
}

std::string CopyPath(const std::string& source) {
    std::string result = source;
    // "\"C:\a b\x.exe\" -q" gives C:\a b\x.exe; unquoted text is kept whole, and a missing closing
    // quote keeps the rest.
    if (!result.empty() && result.front() == '"') {
        result.erase(0, 1);
        size_t quote = result.find('"');
        if (quote != std::string::npos) result.resize(quote);
    }
    return FitsPathBuffer(result) ? result : std::string();
}

bool IsUncPath(const std::string& path) {
    std::string_view text = path;
    while (!text.empty() && (text.front() == '"' || text.front() == ' ')) text.remove_prefix(1);
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (text.size() < 3 || !separator(text[0]) || !separator(text[1])) return false;
    // "\\?\" and "\\.\" lead to local names, except "\\?\UNC\", which is a share again.
    if ((text[2] == '?' || text[2] == '.') && (text.size() == 3 || separator(text[3]))) {
        const std::string_view rest = text.substr(std::min<size_t>(4, text.size()));
        return rest.size() >= 4 && (rest[0] == 'U' || rest[0] == 'u') && (rest[1] == 'N' || rest[1] == 'n') &&
               (rest[2] == 'C' || rest[2] == 'c') && separator(rest[3]);
    }
    // Any other start with two separators is taken as a server name.
    return true;
}

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    if (!FitsPathBuffer(path)) return parts;
    std::string rest = path;
    // A drive is taken only when the second character is a colon.
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    // The folder keeps its trailing separator, so ReplaceFileName can join the name directly.
    size_t lastSeparator = rest.find_last_of("\\/");
    if (lastSeparator != std::string::npos) {
        parts.folder = rest.substr(0, lastSeparator + 1);
        rest.erase(0, lastSeparator + 1);
    }
    // The dot is sought only in the name part: "C:\a.b\c" has no extension, and ".profile" has an
    // empty name with extension ".profile".
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        parts.extension = rest.substr(dot);
        rest.resize(dot);
    }
    parts.name = rest;
    return parts;
}

std::string FileTitle(const std::string& path) { return SplitPath(path).name; }

std::string ReplaceFileName(const std::string& path, const std::string& newName) {
    PathParts parts = SplitPath(path);
    // The folder part always ends with its separator, so the name follows directly.
    std::string result = parts.drive + parts.folder + newName + parts.extension;
    return FitsPathBuffer(result) ? result : std::string();
}

void FindFiles(const std::string& folder, const std::string& pattern, std::vector<FoundFile>& results, bool recurse) {
    const std::string base = AddTrailingSlash(folder);
    AppendMatches(base, pattern, results);
    if (!recurse) return;
    std::vector<FoundFile> children;
    // A second listing of everything finds the subfolders, which `pattern` may not match; matches
    // of this level come before those of its subfolders.
    AppendMatches(base, "*", children);
    for (const FoundFile& child : children)
        if (child.isDirectory && child.name != "." && child.name != "..")
            FindFiles(base + child.name, pattern, results, true);
}

bool EnsureFolder(const std::string& path, Messenger& messenger, LanguageTable& texts) {
    FolderState state = PrepareFolder(path);
    if (state == FolderState::Ready) return true;
    // NotAccessible picks the permissions text; NotCreated picks the creation failure.
    const char* id = state == FolderState::NotAccessible ? "CREATEDIRPERMISSIONS" : "CREATEDIRFAILED";
    MessageRequest request;
    request.text = FormatText(texts.Text(id), path);
    request.caption = texts.Text("DIALOG_ERROR");
    messenger.Show(request);
    return false;
}

}  // namespace zelk
