/*
 * Collects the programs of the Start menu's Programs folders by walking each folder tree with
 * FindFirstFileW and reading every shortcut file through one shell-link object, and turns a path
 * into its full long form. FindStartMenuPrograms sets up COM and the IShellLinkW/IPersistFile
 * pair, bundles them with the output vector in a Scan, and ScanFolder recurses through subfolders,
 * handing each shortcut to ReadShortcut, which fills a StartMenuProgram and decides whether it is
 * kept. The shell-link object is shared state: each Load replaces what it held, so shortcuts are
 * read one at a time.
 */
#include "catalog/start_menu_win.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "catalog/installer_shortcut_win.h"
#include "catalog/new_entry_name.h"
#include "framework/handles_win.h"
#include "framework/wide_text_win.h"
#include "platform/paths.h"
#include "platform/system_paths_win.h"

namespace zelk {
namespace {

// Start-menu folders nest a few levels at most; a deeper tree is a loop or not a Start menu.
constexpr int kMaxFolderDepth = 8;

std::string SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // SHGFP_TYPE_CURRENT asks for the folder's present location; on failure the empty string tells
    // the caller to skip that root.
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? Narrow(path) : std::string();
}

// Reads what the shortcut stores. Resolving it would track a moved target and may ask the user;
// a list of a hundred shortcuts must do neither.
// A field as the very characters it holds; nothing when it holds a lone surrogate (a mended
// character could name another file or pass other arguments).
template <typename Read>
std::optional<std::string> ReadExactly(Read read) {
    wchar_t buffer[kMaxPath] = {};
    // A failed read yields an empty field, not nothing, so the shortcut is kept with that field
    // blank; only a lone surrogate in the text rejects it.
    if (FAILED(read(buffer))) return std::string();
    return NarrowExactly(buffer);
}

bool ReadShortcut(IShellLinkW& link, IPersistFile& file, const std::string& shortcut, StartMenuProgram& program) {
    // Load replaces whatever the shared link object held from the previous shortcut; a file that
    // will not load is not kept.
    if (FAILED(file.Load(Widen(shortcut).c_str(), STGM_READ))) return false;
    // The stored path is read with GetPath only when ResolveInstallerShortcut returns false for
    // this shortcut.
    if (!ResolveInstallerShortcut(shortcut, program.target)) {
        wchar_t target[kMaxPath] = {};
        // Anything but S_OK, including S_FALSE when the shortcut holds no file-system path, leaves
        // the shortcut out.
        if (link.GetPath(target, kMaxPath, nullptr, 0) != S_OK) return false;
        const std::optional<std::string> exact = NarrowExactly(target);
        if (!exact) return false;
        program.target = *exact;
    }
    int index = 0;
    // index is written only by GetIconLocation and is copied to the program only when the icon
    // path is not empty.
    const std::optional<std::string> arguments = ReadExactly([&](wchar_t* buffer) { return link.GetArguments(buffer, kMaxPath); });
    const std::optional<std::string> folder = ReadExactly([&](wchar_t* buffer) { return link.GetWorkingDirectory(buffer, kMaxPath); });
    const std::optional<std::string> icon = ReadExactly([&](wchar_t* buffer) { return link.GetIconLocation(buffer, kMaxPath, &index); });
    if (!arguments || !folder || !icon) return false;
    program.arguments = *arguments;
    program.workingFolder = *folder;
    // An empty icon location leaves the program's icon fields as they were.
    if (!icon->empty()) {
        program.iconFile = *icon;
        program.iconIndex = index;
    }
    // Kept only when a target is set and GetFileAttributesW finds something there, so a shortcut
    // to a deleted file or an unattached drive is left out even though its fields are already
    // filled.
    return !program.target.empty() && GetFileAttributesW(Widen(program.target).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Bundles the shared link object, its IPersistFile view and the output list so the recursion
// passes them as one argument; all three are references to objects that FindStartMenuPrograms
// holds for the whole scan.
struct Scan {
    IShellLinkW& link;
    IPersistFile& file;
    std::vector<StartMenuProgram>& found;
};

void ScanFolder(const Scan& scan, const std::string& root, const std::string& relative, int depth) {
    // relative is empty for the root itself and otherwise the backslash-joined path below root,
    // which also becomes each program's folder.
    const std::string folder = relative.empty() ? root : root + "\\" + relative;
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(Widen(folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> subfolders;
    do {
        const std::string name = Narrow(entry.cFileName);
        if (name == "." || name == "..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Reparse points such as junctions are not followed, which together with the depth
            // limit keeps a folder that links back from being walked again.
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) subfolders.push_back(name);
            continue;
        }
        const std::string path = folder + "\\" + name;
        if (!FitsPathBuffer(path) || !IsShortcutFile(name)) continue;
        StartMenuProgram program;
        program.folder = relative;
        program.name = FileTitle(path);
        program.shortcutFile = path;
        if (ReadShortcut(scan.link, scan.file, path, program)) scan.found.push_back(std::move(program));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    // The root is depth 0, so folders down to eight levels below it have their shortcuts read, and
    // those at depth 8 are not descended into.
    if (depth >= kMaxFolderDepth) return;
    // Subfolders are visited only after FindClose, so one level's search handle is never open
    // while the next level is scanned.
    for (const std::string& name : subfolders)
        ScanFolder(scan, root, relative.empty() ? name : relative + "\\" + name, depth + 1);
}

}  // namespace

std::vector<StartMenuProgram> FindStartMenuPrograms() {
    std::vector<StartMenuProgram> found;
    // Both S_OK and S_FALSE count as success and must each be balanced by CoUninitialize; a
    // failure, such as a thread already in another apartment mode, is not uninitialized.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // The braces end link and file before CoUninitialize runs.
        ComPtr<IShellLinkW> link;
        ComPtr<IPersistFile> file;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()))) {
            // One link object serves every shortcut in both trees.
            const Scan scan{*link.Get(), *file.Get(), found};
            // The user's Programs folder is scanned before the all-users one, so results keep that
            // order; a folder whose path cannot be found is skipped.
            for (int root : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
                const std::string folder = SpecialFolder(root);
                if (!folder.empty()) ScanFolder(scan, folder, "", 0);
            }
        }
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return found;
}

std::string LongPathForm(const std::string& path) {
    const std::wstring unquoted = Widen(CopyPath(path));
    // Each step falls back to its own input when the helper yields nothing, so a path that cannot
    // be expanded, made absolute or lengthened still comes back in the best form reached so far.
    const std::wstring source = ExpandedPath(unquoted).value_or(unquoted);
    const std::wstring absolute = FullPath(source).value_or(source);
    return Narrow(LongPath(absolute).value_or(absolute));
}

}  // namespace zelk
