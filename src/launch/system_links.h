// Special links: catalogue entries whose path is "#" followed by a key naming a system action
// (shut down, restart, ...) or a shell folder (documents, control panel, ...). The table of links
// is fixed; the shell supplies the folders' names, paths and icons, and a system object runs the
// actions and opens the folders, so that the dispatch can be exercised without ever shutting
// down the machine it runs on.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

namespace zelk {

class LanguageTable;
struct MessageRequest;

enum class SystemAction { None, ShutDown, Restart, LogOff, StandBy, Hibernate };

inline constexpr char kSpecialLinkPrefix = '#';
inline constexpr int kNoFolder = -1;

// One row of the fixed table. `folder` is a shell folder identifier, kNoFolder for the actions;
// an empty `fixedPath` on a folder row means the folder's own file-system path.
struct SpecialLinkRow {
    const char* key;
    int folder;
    int iconIndex;
    const char* fixedPath;
    const char* parameters;
    SystemAction action;
};

// The 23 rows in their stored order.
std::span<const SpecialLinkRow> SpecialLinkRows();

// A large icon owned by its link (platform-defined; there are none off Windows).
class LinkIcon;
struct LinkIconDeleter {
    void operator()(LinkIcon* icon) const;
};
using LinkIconPtr = std::unique_ptr<LinkIcon, LinkIconDeleter>;

struct SpecialItem {
    std::string key;
    std::string displayName;
    std::string path;        // what the shell opens; empty for the system actions
    std::string parameters;
    std::string iconLocation;  // "file, index"
    LinkIconPtr icon;
    SystemAction action = SystemAction::None;
};

// Ordered by byte-wise, case-sensitive comparison of the keys ("MY COMPUTER" < "MY_DOCUMENTS").
using SpecialItems = std::map<std::string, SpecialItem>;

// An icon location split at its first comma: the file as written (environment variables
// included) and the number after the comma, leading blanks skipped.
struct IconLocation {
    std::string file;
    int index = 0;
};
IconLocation SplitIconLocation(const std::string& location);

// "#" + key.
std::string SpecialLinkPath(const std::string& key);
// True when an entry's path names a special link; the key is the rest of the path.
bool IsSpecialLinkPath(const std::string& path);

// Where the table's names, paths and icons come from.
class SpecialLinkShell {
public:
    virtual ~SpecialLinkShell() = default;
    // The shell's display name of the folder; empty when it has none.
    virtual std::string FolderDisplayName(int folder) = 0;
    // The folder's file-system path; empty when the system does not have that folder.
    virtual std::string FolderPath(int folder) = 0;
    // One large icon from `file` at `index`; null when there is none.
    virtual LinkIconPtr ExtractLargeIcon(const std::string& file, int index) = 0;
};

// The actions take their names from the language texts named by their keys.
SpecialItems BuildSpecialItems(SpecialLinkShell& shell, LanguageTable& texts);

// What running a link does to the system.
class SpecialLinkSystem {
public:
    virtual ~SpecialLinkSystem() = default;
    // False when the platform call failed; the thread's last error then says why.
    virtual bool RunAction(SystemAction action) = 0;
    // Asks the user whether the item's action may run; false when the answer is No.
    virtual bool ConfirmAction(const SpecialItem& item) = 0;
    // Tells the user the system's text for the last error.
    virtual void ReportLastError() = 0;
    // Asks the shell to open `path` with `parameters`; returns the shell's result code.
    virtual long long OpenWithShell(const std::string& path, const std::string& parameters) = 0;
    // Writes a diagnostic line to the standard output stream.
    virtual void WriteOutput(const std::string& text) = 0;
};

// The shell's explanation of an open result code, or empty for codes that are not reported.
std::string ShellOpenErrorText(long long code);

// Shut down, restart and log off end every program of the session, so one click by mistake would
// lose the user's work: they ask first. Stand-by and hibernate keep everything as it is.
bool ActionAsksFirst(SystemAction action);
// The question asked before such an item's action, from the language texts, No as its default.
MessageRequest ActionConfirmation(const SpecialItem& item, LanguageTable& texts, void* owner);

// Runs the link's action first (once the user agreed, for the actions that ask), then opens its
// path; an unknown key does nothing.
void DispatchSpecialLink(const SpecialItems& items, const std::string& key, SpecialLinkSystem& system);

}  // namespace zelk
