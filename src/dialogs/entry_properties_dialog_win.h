// The entry properties dialog: name, path, command line, working folder, icon and category of one
// entry, with pickers for each. It edits a set of values; the caller applies them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/entry_values.h"
#include "framework/dialog_win.h"

namespace zelk {

class AppList;
class LanguageTable;
class Messenger;

// The choosers behind the dialog's buttons; each returns nothing when the user cancels.
class EntryPickers {
public:
    virtual ~EntryPickers() = default;
    // The open-file dialog for the entry's path, starting in `folder` (the Programs folder when
    // empty); with `several`, more than one file may be chosen. Nothing when cancelled.
    virtual std::vector<std::string> ChooseFiles(HWND owner, const std::string& folder, bool several) = 0;
    // The folder chooser. `folder` changes only when one is chosen; false when the chooser could
    // not be shown at all.
    virtual bool ChooseFolder(HWND owner, std::string& folder) = 0;
    struct Icon {
        std::string file;
        int index = 0;
    };
    virtual std::optional<Icon> ChooseIcon(HWND owner, const std::string& file, int index) = 0;
    virtual std::optional<std::string> ChoosePicture(HWND owner) = 0;
    // The special-link chooser dropped down under `button` (screen coordinates): a key, possibly
    // empty, after OK.
    virtual std::optional<std::string> ChooseSpecialLink(HWND owner, const RECT& button) = 0;
};

// The shell's open-file dialogs, folder browser and icon picker, and the special-link chooser.
class ShellEntryPickers final : public EntryPickers {
public:
    explicit ShellEntryPickers(LanguageTable& texts) : texts_(texts) {}
    std::vector<std::string> ChooseFiles(HWND owner, const std::string& folder, bool several) override;
    bool ChooseFolder(HWND owner, std::string& folder) override;
    std::optional<Icon> ChooseIcon(HWND owner, const std::string& file, int index) override;
    std::optional<std::string> ChoosePicture(HWND owner) override;
    std::optional<std::string> ChooseSpecialLink(HWND owner, const RECT& button) override;

private:
    LanguageTable& texts_;
};

struct EntryPropertiesArgs {
    HWND owner = nullptr;
    // The catalogue: its categories fill the list; "Manage..." may change them.
    AppList& apps;
    LanguageTable& texts;
    Messenger& messenger;
    // The values shown when the dialog opens (see ValuesOfEntry; "New Shortcut" fills only the
    // category).
    EntryValues values;
    // Runs when "Manage..." changed the categories: the launcher window lays itself out again.
    // The catalogue has then changed even if the user discards the entry's changes.
    std::function<void()> onCategoriesChanged;
    // Null: the shell's pickers.
    EntryPickers* pickers = nullptr;
    // "New Shortcut": several files may be chosen at once; the dialog then ends with them
    // (EntryValues::files), each to become an entry.
    bool severalFiles = false;
};

class CAppProperties final : public Dialog {
public:
    explicit CAppProperties(const EntryPropertiesArgs& args);
    const EntryValues& Values() const { return values_; }

protected:
    bool OnInitDialog() override;
    void OnOk() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void FillCategories();
    void WriteValues();
    void BrowsePath();
    void BrowseWorkingFolder();
    void BrowseIcon();
    void BrowsePicture();
    void ChooseSpecialLink();
    const SpecialItems& LinkItems() const;
    void ManageCategories();

    EntryPropertiesArgs args_;
    ShellEntryPickers shellPickers_;
    EntryPickers& pickers_;
    EntryValues values_;
};

// The edited values after "Save Changes"; nothing after "Discard Changes" or Escape.
std::optional<EntryValues> RunEntryProperties(const EntryPropertiesArgs& args);

}  // namespace zelk
