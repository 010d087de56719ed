// The options window's working state and what its buttons and pages do with it, apart from the
// controls themselves: a private copy of the settings that the pages edit and the launcher
// previews, written to the settings only by Save, undone by Discard, replaced by Reset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/hotkey_text.h"
#include "dialogs/options_host.h"
#include "platform/settings.h"

namespace zelk {

class Autostart;
class LanguageTable;
class Messenger;
class ThemeManager;

// Values the pages keep themselves, read from the settings when the window opens so that saving
// without visiting a page writes them back unchanged.
struct OptionValues {
    bool fadeinout = true;
    TriggerValues trigger;
    bool checkOnStartup = true;
    std::string dragToImport = "left";
    std::string dragToLaunch = "left";
    // "Start Zelk when I sign in": not a setting but the system's Run value, read when the window
    // opens and written only when Save finds it changed.
    bool autostart = false;
};

OptionValues ReadOptionValues(Settings& settings);
TriggerValues StoredTriggerValues(Settings& settings);

struct HotkeyChoice {
    int key = 0;
    int modifiers = 0;
};

struct OptionsBinding {
    Settings* settings = nullptr;
    LanguageTable* texts = nullptr;
    ThemeManager* themes = nullptr;
    OptionsHost* host = nullptr;
    Messenger* messenger = nullptr;
    void* owner = nullptr;  // the options window, owner of its messages
    Autostart* autostart = nullptr;  // none: the check box is unavailable
    // The keyboard layout's key names, for the hotkey's text in a message; none: key codes.
    KeyNameSource keyNames = {};
};

class OptionsController {
public:
    explicit OptionsController(const OptionsBinding& binding);

    Settings& Pending() { return pending_; }
    OptionValues& Values() { return values_; }
    void SetOwner(void* owner) { binding_.owner = owner; }
    bool CanAutostart() const { return binding_.autostart != nullptr; }

    // Window page: each move lays the launcher out again around its centre.
    void SizeMoved(int position);
    void AspectMoved(int position);
    void ColumnsMoved(int position);

    // Usability page.
    void ThemePicked(const std::string& name);
    // Loads the language for the rest of the run; the window sets its texts again after it.
    void LanguagePicked(const std::string& name);

    // Activation page: the trigger values changed; the trigger window shows them at once.
    void TriggerChanged();

    // `activationHotkey` is the hotkey control's choice when the activation page was shown. False,
    // after telling the user, when that choice cannot be the hotkey: no key, a typing key without a
    // modifier, a combination Windows uses itself (the message names it), or one the system refuses (another program holds it; the previous
    // hotkey is registered again). Nothing is saved then and the window stays open.
    bool Save(const std::optional<HotkeyChoice>& activationHotkey);
    // Undoes every preview on the launcher, the language included.
    void Discard();
    // Asks first; false when the user did not agree (nothing changed). Keeps the saved language.
    bool Reset();

private:
    void PlacePending();
    void ShowError(const char* textId);
    void ShowErrorText(const std::string& text);
    bool AcceptHotkey(const HotkeyChoice& hotkey);
    void ReloadSavedLanguage();

    OptionsBinding binding_;
    Settings& settings_;
    Settings pending_;
    OptionValues values_;
    std::string savedTheme_;
    std::string savedSubtheme_;
    bool themeChanged_ = false;
    bool autostartWhenOpened_ = false;
    bool languageChanged_ = false;
};

}  // namespace zelk

namespace zelk {

// A monitor list item: the language's format with the monitor's number from 1, its width and
// height in place of its three "%d" (further conversions stay as they are written), and for the
// primary monitor a blank and `primaryText` appended.
std::string MonitorItemText(std::string_view format, int index, const MonitorDescription& monitor,
                            std::string_view primaryText);

}  // namespace zelk
