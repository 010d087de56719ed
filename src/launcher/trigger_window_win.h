// CTriggerWindow: a small themed square at a corner of one monitor; a click on it calls the
// launcher up or hides it again, like the hotkey. Layered with the key colour, so whatever its
// corner element leaves undrawn is transparent, and shown at an opacity of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/dialog_win.h"
#include "framework/display_scale.h"
#include "launcher/trigger_placement.h"

namespace zelk {

class ThemeManager;

struct TriggerSettings {
    int monitor = 0;
    int corner = TRIGGER_CORNER_TL;
    int size = 32;
    bool enabled = true;
    int alpha = 240;
};

class CTriggerWindow final : public Dialog {
public:
    // `toggleLauncher` runs on a left click; `themes` draws the corner element.
    CTriggerWindow(ThemeManager& themes, std::function<void()> toggleLauncher);
    ~CTriggerWindow() override;

    // Creates the window, without parent and hidden; false when it cannot be created.
    bool Create();
    void Destroy() { DestroyModeless(); }

    // Stores the five values (of alpha its low byte) and repositions the window.
    void ConfigureTriggerWindow(const TriggerSettings& settings);

    int MonitorIndex() const { return monitorIndex; }
    int Corner() const { return corner; }
    int Size() const { return size; }
    bool Enabled() const { return enabled; }
    std::uint8_t Alpha() const { return alpha; }
    // The scale of its monitor, which its side (a size at 100 %) and its picture are drawn at.
    DisplayScale Scale() const { return scale_; }

protected:
    bool OnInitDialog() override;
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnLeftButtonUp(const MouseEvent&) override;
    // WM_DPICHANGED: the monitor's scale changed; the square takes the new size.
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Reposition();

    ThemeManager& themes_;
    std::function<void()> toggleLauncher_;
    // The extended style the window had before it was first layered.
    std::optional<LONG_PTR> baseExStyle_;

    int monitorIndex = 0;
    int corner = TRIGGER_CORNER_TL;
    bool enabled = false;
    int size = 32;
    std::uint8_t alpha = 240;
    DisplayScale scale_;
};

}  // namespace zelk
