/*
 * Holds the fixed table of special links and the shell's error texts, builds items from them, and
 * dispatches items through the shell and system interfaces. BuildSpecialItems makes one item per
 * row. Action rows are named from the language texts and get no path. Folder rows are named by the
 * shell and get the row's fixed path or the folder's own. DispatchSpecialLink looks an item up by
 * key, asks first where needed, runs its action, opens its path and writes any shell error.
 */
#include "launch/system_links.h"

#include <array>

#include "framework/messenger.h"
#include "framework/text.h"
#include "platform/language_table.h"

namespace zelk {
namespace {

// Shell folder identifiers, as the shell numbers them.
constexpr int kNetHood = 19;
constexpr int kMyMusic = 13;
constexpr int kMyVideo = 14;
constexpr int kNetwork = 18;
constexpr int kControls = 3;
constexpr int kDrives = 17;
constexpr int kBitBucket = 10;
constexpr int kCommonAdminTools = 47;
constexpr int kAppData = 26;
constexpr int kCookies = 33;
constexpr int kHistory = 34;
constexpr int kInternetCache = 32;
constexpr int kMyPictures = 39;
constexpr int kPersonal = 5;
constexpr int kProgramFiles = 38;
constexpr int kProgramFilesCommon = 43;
constexpr int kSystem = 37;
constexpr int kWindows = 36;

constexpr const char* kExplorer = "explorer.exe";
constexpr const char* kIconLibrary = "%SystemRoot%\\system32\\shell32.dll";

// Keys must stay distinct, since items are stored in a map by key and emplace keeps only the first
// of equal keys. A row with a fixed path opens that program with the row's parameters instead of
// the folder's own path.
constexpr std::array<SpecialLinkRow, 23> kRows{{
    {"MY_NETWORK_PLACES", kNetHood, 17, "", "", SystemAction::None},
    {"MY MUSIC", kMyMusic, 128, "", "", SystemAction::None},
    {"MY VIDEO", kMyVideo, 129, "", "", SystemAction::None},
    {"NETWORK_NEIGHBOURHOOD", kNetwork, 18, kExplorer, "::{208D2C60-3AEA-1069-A2D7-08002B30309D}", SystemAction::None},
    {"CONTROL_PANEL", kControls, 21, "control.exe", "", SystemAction::None},
    {"MY COMPUTER", kDrives, 15, kExplorer, "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", SystemAction::None},
    {"TRASHCAN", kBitBucket, 32, kExplorer, "::{645FF040-5081-101B-9F08-00AA002F954E}", SystemAction::None},
    {"COMMON_ADMIN_TOOLS", kCommonAdminTools, 3, "", "", SystemAction::None},
    {"APPLICATION_DATA", kAppData, 3, "", "", SystemAction::None},
    {"COOKIES", kCookies, 3, "", "", SystemAction::None},
    {"HISTORY", kHistory, 20, "", "", SystemAction::None},
    {"CACHE", kInternetCache, 3, "", "", SystemAction::None},
    {"MY_PICTURES", kMyPictures, 127, "", "", SystemAction::None},
    {"MY_DOCUMENTS", kPersonal, 126, kExplorer, "::{450D8FBA-AD25-11D0-98A8-0800361B1103}", SystemAction::None},
    {"PROGRAM_FILES", kProgramFiles, 19, "", "", SystemAction::None},
    {"COMMON_PROGRAM_FILES", kProgramFilesCommon, 19, "", "", SystemAction::None},
    {"WINDOWS_SYSTEM", kSystem, 3, "", "", SystemAction::None},
    {"WINDOWS", kWindows, 3, "", "", SystemAction::None},
    {"SHUTDOWN", kNoFolder, 27, "", "", SystemAction::ShutDown},
    {"RESTART", kNoFolder, 27, "", "", SystemAction::Restart},
    {"LOG_OFF", kNoFolder, 44, "", "", SystemAction::LogOff},
    {"STAND_BY", kNoFolder, 44, "", "", SystemAction::StandBy},
    {"HIBERNATE", kNoFolder, 44, "", "", SystemAction::Hibernate},
}};

// Pairs a shell open result code with the text written for it.
struct ShellOpenError {
    long long code;
    const char* text;
};

// The texts are the shell's own wording; "\xC2\xAE" is the registered sign in UTF-8.
constexpr std::array<ShellOpenError, 12> kShellOpenErrors{{
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied access to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .exe file is invalid (non-Microsoft Win32\xC2\xAE .exe or error in .exe image)."},
    {26, "A sharing violation occurred."},
    {27, "The file name association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The Dynamic Data Exchange (DDE) transaction could not be completed because other DDE transactions were "
         "being processed."},
    {31, "There is no application associated with the given file name extension. This error will also be returned "
         "if you attempt to print a file that is not printable."},
    {32, "The specified dynamic-link library (DLL) was not found."},
}};

}  // namespace

std::span<const SpecialLinkRow> SpecialLinkRows() { return kRows; }

// Example: "%SystemRoot%\system32\shell32.dll, 17" gives that file and 17; with no comma, the
// whole text is the file and the index is 0.
IconLocation SplitIconLocation(const std::string& location) {
    const size_t comma = location.find(',');
    if (comma == std::string::npos) return {location, 0};
    return {location.substr(0, comma), ParseLeadingInt(std::string_view(location).substr(comma + 1))};
}

std::string SpecialLinkPath(const std::string& key) { return kSpecialLinkPrefix + key; }

// Only the first character is checked; an empty path is never special.
bool IsSpecialLinkPath(const std::string& path) { return !path.empty() && path.front() == kSpecialLinkPrefix; }

SpecialItems BuildSpecialItems(SpecialLinkShell& shell, LanguageTable& texts) {
    SpecialItems items;
    for (const SpecialLinkRow& row : kRows) {
        SpecialItem item;
        item.key = row.key;
        // Action rows have no shell folder, so their path stays empty, and DispatchSpecialLink
        // relies on that to skip opening.
        if (row.folder == kNoFolder) {
            item.displayName = texts.Text(row.key);
        } else {
            item.displayName = shell.FolderDisplayName(row.folder);
            // *row.fixedPath is false only for an empty fixed path; then the shell's path is used,
            // which is itself empty when the system lacks the folder.
            item.path = *row.fixedPath ? std::string(row.fixedPath) : shell.FolderPath(row.folder);
        }
        item.parameters = row.parameters;
        // The location is built as text and split again at once, so the icon comes from the same
        // string that SpecialItemIconAtSide reads later.
        item.iconLocation = std::string(kIconLibrary) + ", " + std::to_string(row.iconIndex);
        item.action = row.action;
        const IconLocation icon = SplitIconLocation(item.iconLocation);
        item.icon = shell.ExtractLargeIcon(icon.file, icon.index);
        items.emplace(item.key, std::move(item));
    }
    return items;
}

std::string ShellOpenErrorText(long long code) {
    for (const ShellOpenError& error : kShellOpenErrors)
        if (error.code == code) return error.text;
    // Any code not in the table gives an empty text, which the dispatch treats as nothing to
    // report.
    return {};
}

bool ActionAsksFirst(SystemAction action) {
    return action == SystemAction::ShutDown || action == SystemAction::Restart || action == SystemAction::LogOff;
}

MessageRequest ActionConfirmation(const SpecialItem& item, LanguageTable& texts, void* owner) {
    // Restart and log off have their own questions; any other action gets the shut-down question.
    const char* question = item.action == SystemAction::Restart  ? "ID_CONFIRM_RESTART"
                           : item.action == SystemAction::LogOff ? "ID_CONFIRM_LOGOFF"
                                                                 : "ID_CONFIRM_SHUTDOWN";
    MessageRequest request;
    request.text = texts.Text(question);
    request.caption = texts.Text("DIALOG_CONFIRMATION");
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    // No is the default button, so pressing Enter does not run a session-ending action.
    request.noByDefault = true;
    request.owner = owner;
    return request;
}

void DispatchSpecialLink(const SpecialItems& items, const std::string& key, SpecialLinkSystem& system) {
    const auto found = items.find(key);
    if (found == items.end()) return;
    const SpecialItem& item = found->second;
    // A No answer stops everything, including opening the path.
    if (ActionAsksFirst(item.action) && !system.ConfirmAction(item)) return;
    // A failed action is reported but does not stop the path from opening; folder rows have no
    // action and skip this step.
    if (item.action != SystemAction::None && !system.RunAction(item.action)) system.ReportLastError();
    if (item.path.empty()) return;
    // Only codes listed in the error table are written, each followed by a blank and a newline.
    const std::string error = ShellOpenErrorText(system.OpenWithShell(item.path, item.parameters));
    if (!error.empty()) system.WriteOutput(error + " \n");
}

}  // namespace zelk
