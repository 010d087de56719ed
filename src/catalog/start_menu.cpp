/*
 * Filters, merges and imports Start-menu shortcuts. MergeStartMenu drops companion shortcuts,
 * gives each folder the spelling found first, sorts by folded folder then name, and keeps one
 * program per folder, path key and arguments. PathKey gives the path comparison used there and by
 * ImportPrograms. ImportPrograms skips targets already listed and files each new entry under a
 * category, adding the category when absent.
 */
#include "catalog/start_menu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "catalog/app_list.h"
#include "framework/text.h"
#include "framework/text_fold.h"
#include "platform/paths.h"

namespace zelk {
namespace {

// Windows' own Start menu keeps shortcuts with these names out of its list of programs.
constexpr std::array<std::string_view, 14> kCompanionWords = {
    "uninstall", "uninstaller", "uninst", "remove", "setup", "install", "help", "readme",
    "read me", "read first", "documentation", "support", "what's new", "more info"};
// Uninstallers and installers as their file names give them away.
constexpr std::array<std::string_view, 7> kCompanionPrograms = {
    "setup", "install", "isuninst", "unwise", "unwise32", "st5unst", "lunstall"};
// Help and read-me documents.
constexpr std::array<std::string_view, 5> kDocumentExtensions = {"chm", "hlp", "txt", "rtf", "pdf"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The name's words in lower case, one blank between them and one around them all, so that a
// phrase is found as " read me ".
std::string SpacedWords(const std::string& name) {
    std::string words = " ";
    for (char c : ToLowerAscii(name)) {
        // Apostrophes stay inside words so "what's new" matches, and bytes from 0x80 up count as
        // letters, so a multi-byte letter never splits a word.
        const bool wordCharacter = std::isalnum(static_cast<unsigned char>(c)) || c == '\'' ||
                                   static_cast<unsigned char>(c) >= 0x80;
        if (wordCharacter) {
            words += c;
        } else if (words.back() != ' ') {
            words += ' ';
        }
    }
    if (words.back() != ' ') words += ' ';
    return words;
}

std::string ExtensionOf(const std::string& path) {
    const std::string extension = SplitPath(path).extension;
    return extension.empty() ? std::string() : ToLowerAscii(extension.substr(1));
}

struct SortKey {
    std::string folder;
    std::string name;
};

SortKey SortKeyOf(const StartMenuProgram& program) {
    return SortKey{FoldCase(program.folder), FoldCase(program.name)};
}

}  // namespace

bool IsCompanionShortcut(const StartMenuProgram& program) {
    const std::string words = SpacedWords(program.name);
    for (std::string_view word : kCompanionWords) {
        // Whole words only: " help " is found in " get help now " but not in " helper ".
        if (words.find(" " + std::string(word) + " ") != std::string::npos) return true;
    }
    const std::string title = ToLowerAscii(FileTitle(program.target));
    // The rfind at 0 tests a prefix, so "unins000" counts.
    if (title.rfind("unins", 0) == 0 || Contains(kCompanionPrograms, title)) return true;
    return Contains(kDocumentExtensions, ExtensionOf(program.target));
}

std::vector<StartMenuProgram> MergeStartMenu(std::vector<StartMenuProgram> found) {
    // Companions go first, so they set no folder's spelling and take no part in the duplicate
    // check.
    std::erase_if(found, [](const StartMenuProgram& program) { return IsCompanionShortcut(program); });
    // One spelling per folder: the first found, which is the user's own.
    std::vector<std::pair<std::string, std::string>> spellings;
    for (StartMenuProgram& program : found) {
        const std::string key = FoldCase(program.folder);
        const auto known = std::find_if(spellings.begin(), spellings.end(), [&](const auto& s) { return s.first == key; });
        if (known == spellings.end()) {
            spellings.emplace_back(key, program.folder);
        } else {
            // Later finds of the folder in another letter case take the first spelling, so the
            // sort and merge below see one folder.
            program.folder = known->second;
        }
    }
    // Stable, so programs with equal folder and name keep their found order, and the earlier one
    // wins the duplicate check below.
    std::stable_sort(found.begin(), found.end(), [](const StartMenuProgram& a, const StartMenuProgram& b) {
        const SortKey left = SortKeyOf(a);
        const SortKey right = SortKeyOf(b);
        return left.folder != right.folder ? left.folder < right.folder : left.name < right.name;
    });
    std::vector<StartMenuProgram> merged;
    for (StartMenuProgram& program : found) {
        // Two programs are one when the folded folder, the target's PathKey and the exact
        // arguments all match.
        const bool listed = std::any_of(merged.begin(), merged.end(), [&](const StartMenuProgram& kept) {
            return FoldCase(kept.folder) == FoldCase(program.folder) &&
                   PathKey(kept.target) == PathKey(program.target) && kept.arguments == program.arguments;
        });
        if (!listed) merged.push_back(std::move(program));
    }
    return merged;
}

std::string PathKey(const std::string& path) {
    std::string text = TrimWhite(path);
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    std::replace(text.begin(), text.end(), '/', '\\');
    // A share keeps its two leading backslashes; every other run of them counts as one.
    const bool share = text.rfind("\\\\", 0) == 0;
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= reads the text after the last separator once; end is clamped to size, so start
    // reaches size + 1 and ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\\', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part == "..") {
            // ".." drops the previous part unless it holds a colon: "C:\..\x" keeps "C:" and gives
            // "c:\x". With nothing before it, ".." is dropped.
            if (!parts.empty() && parts.back().find(':') == std::string::npos) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string key = share ? "\\\\" : (text.rfind('\\', 0) == 0 ? "\\" : "");
    for (size_t i = 0; i < parts.size(); ++i) key += (i ? "\\" : "") + parts[i];
    return FoldCase(key);
}

std::string FolderCategory(const std::string& folder, const std::string& topCategory) {
    const std::string trimmed = TrimWhite(folder);
    if (trimmed.empty()) return topCategory;
    // "Games\Puzzles" is filed under "Puzzles".
    const size_t slash = trimmed.find_last_of('\\');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

ImportResult ImportPrograms(AppList& apps, const std::vector<StartMenuProgram>& chosen, const ProgramImport& how) {
    // Catalogue paths and new targets go through the same longForm, so a short 8.3 name and its
    // long form compare equal.
    const auto keyOf = [&](const std::string& path) { return PathKey(how.longForm ? how.longForm(path) : path); };
    std::vector<std::string> known;
    for (const AppEntry& entry : apps.Entries()) known.push_back(keyOf(entry.path));
    ImportResult result;
    for (const StartMenuProgram& program : chosen) {
        const std::string key = keyOf(program.target);
        if (std::find(known.begin(), known.end(), key) != known.end()) {
            ++result.skipped;
            continue;
        }
        AppEntry entry;
        entry.SetPath(program.target, apps.OwnerWindow());
        if (entry.path.empty()) continue;
        // Recorded only once the entry is kept, so a target chosen twice is skipped the second
        // time. A target that SetPath empties is neither added nor counted.
        known.push_back(key);
        entry.name = program.name;
        entry.cmdline = program.arguments;
        entry.workingfolder = program.workingFolder;
        if (!program.iconFile.empty()) {
            entry.iconpath = program.iconFile;
            entry.iconindex = program.iconIndex;
        }
        std::string category = how.oneCategory.empty() ? FolderCategory(program.folder, how.topCategory) : how.oneCategory;
        const int existing = apps.IndexOfCategory(category);
        if (existing == -1) {
            apps.Categories().push_back(category);
        } else {
            // An existing category keeps the catalogue's stored text.
            category = apps.Categories()[static_cast<size_t>(existing)];
        }
        entry.category = category;
        const int index = apps.Append(std::move(entry));
        apps.At(index).LoadEntryImage();
        result.added.push_back(index);
    }
    return result;
}

}  // namespace zelk
