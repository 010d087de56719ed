// What the options window changes on the running launcher. The launcher window implements it;
// tests record the calls.
#pragma once

#include <string>
#include <vector>

namespace zelk {

// The trigger window's settings: monitor index, corner code (0 top left, 1 top right, 2 bottom
// right, 3 bottom left), size, shown or not, and alpha.
struct TriggerValues {
    int monitor = 0;
    int corner = 0;
    int size = 32;
    bool enabled = true;
    int alpha = 240;
    friend bool operator==(const TriggerValues&, const TriggerValues&) = default;
};

struct MonitorDescription {
    int width = 0;
    int height = 0;
    bool primary = false;
};

class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // Lays the launcher out for these values around the centre of its current place.
    virtual void PlaceLauncher(int size, int aspect, int numx) = 0;
    // Repaints the whole launcher window.
    virtual void RepaintLauncher() = 0;
    // The current theme's transparency on the launcher window, without a cap.
    virtual void ApplyLauncherTransparency() = 0;
    // The smallest launcher width the current theme allows.
    virtual int LauncherMinimumWidth() = 0;
    virtual void ConfigureTriggerWindow(const TriggerValues& trigger) = 0;
    // False when the system refuses the combination (another program holds it).
    virtual bool RegisterActivationHotKey(int key, int modifiers) = 0;
    virtual void UnregisterActivationHotKey() = 0;
    // Sets the tray tooltip and shows the icon afresh, so a tooltip in a new language shows.
    virtual void RenewTrayIcon(const std::string& tooltip) = 0;
    // The monitors in the order the trigger window's monitor index counts them.
    virtual std::vector<MonitorDescription> Monitors() = 0;
    // The update check started by the user: reports every outcome.
    virtual void CheckForUpdatesNow() = 0;
    // The categories dialog, run modally over `owner` (the options window); it applies its own
    // changes.
    virtual void ManageCategories(void* owner) = 0;
};

}  // namespace zelk
