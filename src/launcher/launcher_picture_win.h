// The launcher as a picture, without a window: laid out and painted by the same code as the window,
// onto an off-screen surface the size the window would have.
#pragma once

#include <memory>
#include <string>

#include "catalog/icon_sides.h"
#include "launcher/launcher_painter_win.h"
#include "launcher/layout.h"

namespace zelk {

class AppList;
class PaintSurface;
class ThemeManager;

struct PictureRequest {
    LayoutRequest layout;
    int hoverEntry = -1;    // shown under the pointer, fully raised
    int runningEntry = -1;  // shown running
    std::string filter;     // as typed: the matching cells only, the first of them focused
    // The display scale drawn at; `layout.size` is at 100 %, as the setting is.
    DisplayScale scale;
};

// The sides the picture's cells draw entry icons at (see CellIconSides), so the images can be made
// for them before it is rendered.
IconSides PictureIconSides(ThemeManager& themes, const AppList& apps, const PictureRequest& request);

std::unique_ptr<PaintSurface> RenderLauncherPicture(ThemeManager& themes, const AppList& apps,
                                                    const PictureRequest& request, LauncherPainter& painter);

// Writes the surface as a PNG. With `keyTransparent` the key colour becomes fully transparent,
// as on screen with a transparent theme; every other pixel is opaque.
bool SavePng(PaintSurface& surface, const std::string& path, bool keyTransparent);

}  // namespace zelk
