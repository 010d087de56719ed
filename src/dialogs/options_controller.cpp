/*
 * Holds the options window's state between opening and closing it. pending_ is a working copy of
 * every setting, and values_ holds the page values. Size, theme, language and trigger changes are
 * shown on the launcher at once through the host but stay out of settings_. Save checks and
 * registers the hotkey, copies pending_ and values_ into settings_ and saves them. Discard puts
 * the host back on the saved settings, and Reset replaces them with defaults after the user
 * confirms. MonitorItemText builds the entries of the monitor list.
 */
#include "dialogs/options_controller.h"

#include "dialogs/hotkey_text.h"
#include "framework/messenger.h"
#include "framework/text.h"
#include "platform/autostart.h"
#include "platform/language_table.h"
#include "theme/theme_manager.h"

namespace zelk {

// Reads the trigger settings. The same reader restores the previews in Discard and Reset.
TriggerValues StoredTriggerValues(Settings& settings) {
    TriggerValues trigger;
    trigger.monitor = settings.GetInt("triggerwindowmonitor");
    trigger.corner = settings.GetInt("triggerwindowpos");
    trigger.size = settings.GetInt("triggerwindowsize");
    trigger.enabled = settings.GetBool("triggerwindow");
    trigger.alpha = settings.GetInt("triggerwindowalpha");
    return trigger;
}

OptionValues ReadOptionValues(Settings& settings) {
    OptionValues values;
    values.fadeinout = settings.GetBool("fadeinout");
    values.trigger = StoredTriggerValues(settings);
    values.checkOnStartup = settings.GetBool("checkfornewversiononstartup");
    values.dragToImport = settings.GetString("dragtoimportbutton");
    values.dragToLaunch = settings.GetString("dragtolaunchbutton");
    return values;
}

OptionsController::OptionsController(const OptionsBinding& binding)
    : binding_(binding), settings_(*binding.settings), values_(ReadOptionValues(*binding.settings)) {
    // A copy of the store only: the copy is never loaded or saved itself.
    for (const auto& [key, value] : settings_.Values()) pending_.SetString(key, value);
    // Loading a theme writes the settings' theme names; Discard puts these back.
    savedTheme_ = settings_.GetString("theme");
    savedSubtheme_ = settings_.GetString("subtheme");
    // The autostart state when the window opened, so Save writes only a changed box. Without an
    // autostart binding both are false.
    values_.autostart = autostartWhenOpened_ = binding.autostart && binding.autostart->IsOn();
}

void OptionsController::PlacePending() {
    // The preview uses pending_, so settings_ keeps the old layout until Save.
    binding_.host->PlaceLauncher(pending_.GetInt("size"), pending_.GetInt("aspect"), pending_.GetInt("numx"));
}

void OptionsController::SizeMoved(int position) {
    const int minimum = binding_.host->LauncherMinimumWidth();
    // A position below the launcher's minimum width is raised to it: with a minimum of 200, a
    // position of 150 stores 200.
    pending_.SetInt("size", minimum >= position ? minimum : position);
    PlacePending();
}

void OptionsController::AspectMoved(int position) {
    pending_.SetInt("aspect", position);
    PlacePending();
}

void OptionsController::ColumnsMoved(int position) {
    pending_.SetInt("numx", position);
    PlacePending();
    binding_.host->RepaintLauncher();
}

void OptionsController::ThemePicked(const std::string& name) {
    pending_.SetString("theme", name);
    // Lets Discard know that the theme names must be put back.
    themeChanged_ = true;
    binding_.themes->LoadTheme(name, true);
    binding_.host->ApplyLauncherTransparency();
    // The other previews stay as they are: the new theme shows the pending size and trigger.
    PlacePending();
    binding_.host->ConfigureTriggerWindow(values_.trigger);
}

void OptionsController::LanguagePicked(const std::string& name) {
    pending_.SetString("language", name);
    // Lets ReloadSavedLanguage skip reloading when no language was previewed.
    languageChanged_ = true;
    binding_.texts->Load(name);
}

void OptionsController::TriggerChanged() {
    // Enabled is not copied into pending_. Save writes it directly, while size and alpha reach
    // settings_ only through pending_.
    pending_.SetInt("triggerwindowpos", values_.trigger.corner);
    pending_.SetInt("triggerwindowmonitor", values_.trigger.monitor);
    pending_.SetInt("triggerwindowsize", values_.trigger.size);
    pending_.SetInt("triggerwindowalpha", values_.trigger.alpha);
    binding_.host->ConfigureTriggerWindow(values_.trigger);
}

void OptionsController::ShowError(const char* textId) { ShowErrorText(binding_.texts->Text(textId)); }

void OptionsController::ShowErrorText(const std::string& text) {
    binding_.messenger->Show(
        MessageRequest{text, binding_.texts->Text("DIALOG_ERROR"), MessageIcon::Error, MessageButtons::Ok, binding_.owner});
}

// Registers the new hotkey in place of the saved one, or tells the user why it cannot be.
bool OptionsController::AcceptHotkey(const HotkeyChoice& hotkey) {
    // A key of 0 means the box recorded no key.
    if (hotkey.key == 0) {
        ShowError("ID_NOVALIDHOTKEY");
        return false;
    }
    // For example, 'A' with modifiers 0 is refused here, while 'A' with Alt passes on to the clash
    // check.
    if (hotkey.modifiers == 0 && IsTypingKey(hotkey.key)) {
        ShowError("ID_HOTKEY_NEEDS_MODIFIER");
        return false;
    }
    // The text id is null only for None, so this branch runs for a clash. For example, F4 (0x73)
    // with Alt (1) names CloseWindow.
    if (const char* clash = SystemHotkeyClashTextId(FindSystemHotkeyClash(hotkey.key, hotkey.modifiers))) {
        // Without a name source every name is empty. Alt+F4 then reads " + 115": an empty modifier
        // name and the key's decimal code.
        const KeyNameSource noNames = [](int) { return std::string(); };
        const std::string combination =
            HotkeyText(hotkey.key, hotkey.modifiers, binding_.keyNames ? binding_.keyNames : noNames);
        ShowErrorText(FormatText(binding_.texts->Text(clash), combination));
        return false;
    }
    // The old hotkey is released before the new one is tried. If the new one fails, the saved one
    // is registered again below.
    binding_.host->UnregisterActivationHotKey();
    if (binding_.host->RegisterActivationHotKey(hotkey.key, hotkey.modifiers)) return true;
    // The saved settings still name the hotkey that worked until now.
    binding_.host->RegisterActivationHotKey(settings_.GetInt("hotkey"), settings_.GetInt("hotkeymodifyer"));
    ShowError("ID_HOTKEY_IN_USE");
    return false;
}

bool OptionsController::Save(const std::optional<HotkeyChoice>& activationHotkey) {
    LanguageTable& texts = *binding_.texts;
    // A refused hotkey returns before anything is written, so settings_ stays as it was.
    if (activationHotkey && !AcceptHotkey(*activationHotkey)) return false;
    // pending_ holds every setting, including the previewed size, theme, language and trigger.
    for (const auto& [key, value] : pending_.Values()) settings_.SetString(key, value);
    settings_.SetBool("checkfornewversiononstartup", values_.checkOnStartup);
    settings_.SetBool("fadeinout", values_.fadeinout);
    settings_.SetString("dragtoimportbutton", values_.dragToImport);
    settings_.SetString("dragtolaunchbutton", values_.dragToLaunch);
    // The hotkey is stored only when the page gave one.
    if (activationHotkey) {
        settings_.SetInt("hotkey", activationHotkey->key);
        settings_.SetInt("hotkeymodifyer", activationHotkey->modifiers);
    }
    // The tray tooltip is set in the language now loaded, which may be a newly picked one.
    binding_.host->RenewTrayIcon(texts.Text("ID_TRAY_TOOLTIP"));
    // Enabled reaches settings_ only here. Position and monitor are written again from values_.
    settings_.SetInt("triggerwindowpos", values_.trigger.corner);
    settings_.SetBool("triggerwindow", values_.trigger.enabled);
    settings_.SetInt("triggerwindowmonitor", values_.trigger.monitor);
    settings_.Save();
    // Left alone unless the box changed: the value may name another copy of Zelk, which an
    // unchanged, unticked box must not turn off. A refused write leaves the sign-in as it was.
    if (binding_.autostart && values_.autostart != autostartWhenOpened_) binding_.autostart->Set(values_.autostart);
    return true;
}

// A language previewed but not saved goes when the window goes without saving it; the tray icon
// is named in the saved language again.
void OptionsController::ReloadSavedLanguage() {
    // No reload is needed when the language was never changed.
    if (!languageChanged_) return;
    binding_.texts->Load(settings_.GetString("language"));
    binding_.host->RenewTrayIcon(binding_.texts->Text("ID_TRAY_TOOLTIP"));
}

void OptionsController::Discard() {
    // pending_ is simply dropped. settings_ is touched only to put back the theme names that a
    // previewed theme wrote.
    ReloadSavedLanguage();
    if (themeChanged_) {
        settings_.SetString("theme", savedTheme_);
        settings_.SetString("subtheme", savedSubtheme_);
        binding_.themes->LoadTheme(savedTheme_, true);
    }
    // The launcher and the trigger window are shown again as the saved settings describe them.
    binding_.host->ApplyLauncherTransparency();
    binding_.host->PlaceLauncher(settings_.GetInt("size"), settings_.GetInt("aspect"), settings_.GetInt("numx"));
    binding_.host->ConfigureTriggerWindow(StoredTriggerValues(settings_));
}

bool OptionsController::Reset() {
    LanguageTable& texts = *binding_.texts;
    const MessageAnswer answer = binding_.messenger->Show(MessageRequest{
        texts.Text("ID_CONFIRM_RESET"), texts.Text("DIALOG_CONFIRMATION"), MessageIcon::Question,
        MessageButtons::YesNo, binding_.owner});
    // Any answer but Yes leaves settings, previews and the hotkey untouched.
    if (answer != MessageAnswer::Yes) return false;
    settings_.ResetToDefaults();
    // The reset keeps the saved language, not one only previewed.
    ReloadSavedLanguage();
    // The default hotkey replaces the one registered before the reset.
    binding_.host->UnregisterActivationHotKey();
    binding_.host->RegisterActivationHotKey(settings_.GetInt("hotkey"), settings_.GetInt("hotkeymodifyer"));
    binding_.themes->LoadTheme(settings_.GetString("theme"), true);
    binding_.host->ApplyLauncherTransparency();
    binding_.host->PlaceLauncher(settings_.GetInt("size"), settings_.GetInt("aspect"), settings_.GetInt("numx"));
    binding_.host->ConfigureTriggerWindow(StoredTriggerValues(settings_));
    // The defaults are applied to the host before they are written out.
    settings_.Save();
    return true;
}

}  // namespace zelk

namespace zelk {

// Replaces each "%d" in turn with index + 1, the width and the height, and each "%%" with "%". For
// example, "Monitor %d (%dx%d)" with index 0 and 1920x1080 gives "Monitor 1 (1920x1080)". The
// primary monitor gets a space and primaryText appended.
std::string MonitorItemText(std::string_view format, int index, const MonitorDescription& monitor,
                            std::string_view primaryText) {
    const int numbers[] = {index + 1, monitor.width, monitor.height};
    std::size_t next = 0;
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end has no next character and is copied as it is.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
            // After three numbers a further "%d" is copied literally. Any other character after
            // '%' is also kept.
            if (format[i + 1] == 'd' && next < std::size(numbers)) {
                text += std::to_string(numbers[next++]);
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    if (monitor.primary) {
        text += ' ';
        text += primaryText;
    }
    return text;
}

}  // namespace zelk
