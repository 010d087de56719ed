// What the launcher window opens from its menus: the options window, which previews its changes
// on the launcher through LauncherOptionsHost, the about box, and the update check.
#include "dialogs/about_dialog_win.h"
#include "dialogs/categories_dialog_win.h"
#include "dialogs/options_controller.h"
#include "dialogs/options_sheet_win.h"
#include "launcher/layout_theme.h"
#include "launcher/main_dialog_win.h"
#include "launcher/monitors_win.h"
#include "platform/autostart_win.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "resources/resource_ids.h"
#include "update/update_service_win.h"

namespace zelk {
namespace {

// Copies the five trigger fields one by one. Both the stored settings and the options sheet's live
// values pass through here, so the trigger window gets them in the same form.
TriggerSettings TriggerSettingsOf(const TriggerValues& values) {
    TriggerSettings trigger;
    trigger.monitor = values.monitor;
    trigger.corner = values.corner;
    trigger.size = values.size;
    trigger.enabled = values.enabled;
    trigger.alpha = values.alpha;
    return trigger;
}

}  // namespace

TriggerSettings CMainDlg::StoredTriggerSettings() { return TriggerSettingsOf(StoredTriggerValues(context_.settings)); }

// Lets the options sheet act on the launcher while it is open, so changes show before the sheet
// closes. It keeps only a reference to the launcher and reaches into its themes_ and context_
// directly. An instance lives on OpenOptions' stack, so it must not be used after RunOptionsSheet
// returns.
class LauncherOptionsHost final : public OptionsHost {
public:
    explicit LauncherOptionsHost(CMainDlg& launcher) : launcher_(launcher) {}

    // The window is centred on its current whole window rect, not on the layout area that
    // RelayoutCentered uses. For example, a window from 100 to 500 across is centred at 300.
    void PlaceLauncher(int size, int aspect, int numx) override {
        RECT window{};
        GetWindowRect(launcher_.Hwnd(), &window);
        launcher_.PlaceWindow(CenterOf(ToRect(window)), size, aspect, numx);
    }
    void RepaintLauncher() override { launcher_.RepaintForUnseenChange(); }
    // -1 is the same value FadeStep passes once a fade has finished.
    void ApplyLauncherTransparency() override { launcher_.ApplyTransparency(-1); }
    int LauncherMinimumWidth() override { return LayoutThemeOf(launcher_.themes_).minWidth; }
    void ConfigureTriggerWindow(const TriggerValues& values) override {
        launcher_.ConfigureTriggerWindow(TriggerSettingsOf(values));
    }
    bool RegisterActivationHotKey(int key, int modifiers) override {
        return launcher_.RegisterActivationHotKey(key, modifiers);
    }
    void UnregisterActivationHotKey() override { launcher_.UnregisterActivationHotKey(); }
    // A new language names the icon anew.
    void RenewTrayIcon(const std::string& tooltip) override {
        launcher_.SetTrayTooltip(tooltip);
        // The icon is removed and added again so the new tooltip shows.
        launcher_.RemoveTrayIcon();
        launcher_.AddTrayIcon();
    }
    std::vector<MonitorDescription> Monitors() override {
        std::vector<MonitorDescription> monitors;
        // Each monitor is described by the size of its full rect, not its work area. A monitor at
        // 0,0 to 1920,1080 gives 1920 by 1080, plus whether it is the primary one.
        for (int i = 0, count = MonitorCount(); i < count; ++i) {
            const MONITORINFO info = MonitorInfoAt(i);
            monitors.push_back(MonitorDescription{info.rcMonitor.right - info.rcMonitor.left,
                                                  info.rcMonitor.bottom - info.rcMonitor.top,
                                                  (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
        }
        return monitors;
    }
    void CheckForUpdatesNow() override { launcher_.Updates().CheckNow(); }
    void ManageCategories(void* owner) override {
        // As the launcher's own "Manage Categories..." command, but over the options window.
        AppContext& context = launcher_.context_;
        // The owner comes from the sheet as an untyped pointer and is used as the window handle.
        // The dialog's callback lays the launcher out again around its centre.
        RunCategoriesDialog(CategoriesDialogArgs{static_cast<HWND>(owner), context.apps, context.texts,
                                                 context.messenger, [this] { launcher_.RelayoutCentered(); }});
    }

private:
    CMainDlg& launcher_;
};

// The host, the registry store and the autostart object are locals. The pointers in args are valid
// only until RunOptionsSheet returns.
void CMainDlg::OpenOptions() {
    LauncherOptionsHost host(*this);
    OptionsSheetArgs args;
    args.owner = Hwnd();
    args.settings = &context_.settings;
    args.texts = &context_.texts;
    args.themes = &themes_;
    args.host = &host;
    args.messenger = &context_.messenger;
    RegistryRunValueStore runValue;
    Autostart autostart(runValue, context_.paths.exePath);
    args.autostart = &autostart;
    RunOptionsSheet(args);
}

void CMainDlg::OpenAbout() {
    AboutBoxArgs args;
    args.owner = Hwnd();
    args.texts = &context_.texts;
    RunAboutBox(args);
}

UpdateService& CMainDlg::Updates() {
    // The service is made on first use and reused afterwards.
    if (!updateService) {
        UpdateServiceArgs args;
        args.texts = &context_.texts;
        args.messenger = &context_.messenger;
        // The owner is read through a lambda, so each call asks for the window handle at that
        // moment.
        args.owner = [this] { return Hwnd(); };
        args.site = ConfiguredUpdateSite();
        updateService = std::make_unique<UpdateService>(std::move(args));
    }
    return *updateService;
}

void CMainDlg::StartUpdateCheckAtStartup() {
    // Nothing is checked unless the checkfornewversiononstartup setting is on.
    if (context_.settings.GetBool("checkfornewversiononstartup")) Updates().StartSilentCheck();
}

}  // namespace zelk
