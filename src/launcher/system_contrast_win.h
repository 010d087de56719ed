// Whether the system's high-contrast mode is on, and the look the launcher takes from the system
// colours while it is. Read at the start and again when the system says its settings or colours
// changed.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <utility>

#include "launcher/contrast_look.h"

namespace zelk {

// The system's colours for the launcher's parts, as they are now.
SystemColors ReadSystemColors();
// Whether high contrast is on (SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON).
bool HighContrastOn();

class SystemContrast {
public:
    // `modeOn` says whether high contrast is on; the system's setting unless given.
    explicit SystemContrast(std::function<bool()> modeOn = HighContrastOn) : modeOn_(std::move(modeOn)) {}

    // Reads the mode and colours again; true when the look changed. Its sizes follow the scale
    // of the monitor the launcher is drawn on (ContrastSizesAt), not the system's.
    bool Refresh();
    // None while high contrast is off.
    const std::optional<ContrastLook>& Look() const { return look_; }
    // Whether `message` (with `wParam`) may mean that the mode or the colours changed.
    static bool MayChange(UINT message, WPARAM wParam);

private:
    std::function<bool()> modeOn_;
    std::optional<ContrastLook> look_;
};

}  // namespace zelk
