// The shell's choosers behind the entry properties dialog's buttons.
#include <windows.h>

#include <algorithm>
#include <commdlg.h>
#include <shlobj.h>

#include <utility>

#include "dialogs/chosen_files.h"
#include "dialogs/entry_properties_dialog_win.h"
#include "dialogs/link_chooser_dialog_win.h"
#include "dialogs/reader_name.h"
#include "framework/wide_text_win.h"
#include "launch/system_links_win.h"
#include "platform/language_table.h"
#include "platform/paths.h"
#include "platform/system_paths_win.h"
#include "platform/windows_version_win.h"

namespace zelk {
namespace {

// What the "Programs" filter shows: programs, scripts, shortcuts and consoles.
constexpr char kProgramPatterns[] = "*.exe;*.lnk;*.bat;*.cmd;*.com;*.pif;*.url;*.msc;*.scr";
// Room for a few hundred names chosen at once.
constexpr size_t kChosenFilesBuffer = 64 * 1024;

std::string ProgramsFolder() { return Narrow(KnownFolder(CSIDL_PROGRAMS).value_or(std::wstring())); }

constexpr char kPictureFilter[] =
    "Bitmap Files (*.jpg;*.jpeg;*.gif;*.png;*.bmp)\0*.jpg;*.jpeg;*.gif;*.png;*.bmp\0";

// The open-file dialog; with several files chosen, the first of them.
std::optional<std::string> OpenFile(HWND owner, const char* filter, DWORD flags) {
    char buffer[kMaxPath * 8] = {};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = sizeof(buffer);
    dialog.Flags = flags | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&dialog)) return std::nullopt;
    std::string first = buffer;
    const char* second = buffer + first.size() + 1;
    // Several files come as the folder followed by the file names.
    if ((flags & OFN_ALLOWMULTISELECT) && *second) return AddTrailingSlash(first) + second;
    return first;
}

}  // namespace

std::vector<std::string> ShellEntryPickers::ChooseFiles(HWND owner, const std::string& folder, bool several) {
    // "Programs" and "All files", each a language text and its patterns, a zero after each and a
    // second zero at the end. An empty text would end the list early: its patterns stand in.
    std::string filter;
    for (const auto& [textId, patterns] : {std::pair{"ID_FILTER_PROGRAMS", kProgramPatterns}, std::pair{"ID_FILTER_ALLFILES", "*.*"}}) {
        const std::string text = texts_.Text(textId);
        filter += (text.empty() ? std::string(patterns) : text) + '\0' + patterns + '\0';
    }
    const std::string start = folder.empty() ? ProgramsFolder() : folder;
    std::vector<char> buffer(kChosenFilesBuffer, '\0');
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    // A shortcut is taken as itself, so that the entry is named after it.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NODEREFERENCELINKS |
                   (several ? OFN_ALLOWMULTISELECT : 0);
    if (!GetOpenFileNameA(&dialog)) return {};
    return SplitChosenFiles(std::string_view(buffer.data(), buffer.size()));
}

bool ShellEntryPickers::ChooseFolder(HWND owner, std::string& folder) {
    std::string displayName;
    return BrowseForFolder(FolderChoice{owner, "Select working folder"}, displayName, folder);
}

std::optional<EntryPickers::Icon> ShellEntryPickers::ChooseIcon(HWND owner, const std::string& file, int index) {
    // The dialog writes the chosen file back into the same buffer, counted in characters.
    const std::wstring wide = Widen(file);
    std::wstring path(kMaxPath, L'\0');
    if (wide.size() < path.size()) std::copy(wide.begin(), wide.end(), path.begin());
    int chosen = index;
    if (!PickIconDlg(owner, path.data(), static_cast<UINT>(path.size()), &chosen)) return std::nullopt;
    path.resize(path.find(L'\0') == std::wstring::npos ? path.size() : path.find(L'\0'));
    return Icon{Narrow(path), chosen};
}

std::optional<std::string> ShellEntryPickers::ChoosePicture(HWND owner) {
    return OpenFile(owner, kPictureFilter, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
}

std::optional<std::string> ShellEntryPickers::ChooseSpecialLink(HWND owner, const RECT& button) {
    return RunSpecialLinkChooser(SpecialLinkArgs{owner, TheSpecialItems(texts_), button.right, button.bottom,
                                                 ReaderName(texts_.Text("ID_SELECT_SPECIAL_LINK"))});
}

}  // namespace zelk
