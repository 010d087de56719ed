// The tip a cell shows when the pointer rests on it: a small window of the system's tip colours
// below the cell, with the entry's whole name and what it starts. It never takes the focus or the
// mouse: clicks go to the launcher under it.
#pragma once

#include <windows.h>

#include <string>

#include "framework/display_scale.h"
#include "framework/geometry.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace zelk {

class CellTip final : public Window {
public:
    CellTip() = default;
    ~CellTip() override;
    CellTip(const CellTip&) = delete;
    CellTip& operator=(const CellTip&) = delete;

    // Shows `text` (lines apart by "\n") for the cell of `entry` lying at `cellOnScreen`, its
    // font and margins at `scale`, the launcher's; the window is made at the first show.
    void Show(int entry, const std::string& text, const Rect& cellOnScreen, DisplayScale scale = {});
    void Hide();
    // The entry whose tip shows; -1 while none does.
    int Entry() const { return entry_; }
    const std::string& Text() const { return text_; }

protected:
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnNcHitTest(Point, LRESULT& hit) override {
        hit = HTTRANSPARENT;
        return true;
    }

private:
    bool EnsureWindow();
    // The system's interface font at the scale shown; made again when the scale changes.
    HFONT FontAt(DisplayScale scale);

    int entry_ = -1;
    std::string text_;
    DisplayScale scale_;
    ScopedFont font_;
    int fontDpi_ = 0;
};

}  // namespace zelk
