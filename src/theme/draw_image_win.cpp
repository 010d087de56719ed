/*
 * Draws an entry image onto a paint surface's device context at the given point and size.
 */
#include "catalog/entry_image_win.h"
#include "theme/paint_surface_win.h"
#include "theme/theme_manager.h"

namespace zelk {

void DrawImageInRect(PaintSurface& surface, int x, int y, const EntryImage& image, int width, int height) {
    image.Draw(surface.Dc(), Point{x, y}, ImageSize{width, height});
}

}  // namespace zelk
