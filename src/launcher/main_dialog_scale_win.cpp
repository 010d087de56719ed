// Following the scale of the monitor the launcher is on: a call-up takes the scale of its monitor
// (main_dialog_layout_win.cpp); a shown launcher that the system moves to a monitor of another
// scale, or whose monitor's scale changes, is laid out afresh at the new scale.
#include "launcher/main_dialog_win.h"

namespace zelk {

Point CMainDlg::GridOrigin() const { return Point{layoutArea.left, layoutArea.top - scroll.Offset()}; }

void CMainDlg::OnDpiChanged(int dpi, const Rect& suggested) {
    if (scale_.IsPlacing()) return;
    const DisplayScale from = scale_.Current();
    if (!scale_.Take(DisplayScale(dpi))) return;
    const DisplayScale to = scale_.Current();
    // A hidden launcher is laid out at its next call-up, at the scale of the monitor it appears on.
    if (!visible) {
        NoteUnseenChange();
        return;
    }
    const Point fromOrigin = GridOrigin();
    scroll.Rescale(from, to);
    // The system suggests where the window goes at the new scale; the grid keeps its middle there.
    const Point center = suggested.IsEmpty() ? CenterOf(WholeWindowRect()) : CenterOf(suggested);
    PlaceWindow(center, kStoredSize, kStoredAspect, kStoredNumx);
    // A press or drag under way goes on over the same cells.
    if (drag.buttonDown || drag.dragging) RescaleDrag(drag, fromOrigin, to, GridOrigin());
    NoteUnseenChange();
}

}  // namespace zelk
