/*
 * Renders the launcher off-screen and saves it as a PNG. LayOutPicture gives the request's filter
 * to a fresh KeyboardSession, has it lay out the grid at the request's scale, and centres a window
 * rect on the origin for the resulting height. PictureIconSides repeats that layout, then runs the
 * theme's own layout over the window's size to learn the icon sides. RenderLauncherPicture paints
 * the same grid onto a surface of that size, and SavePng encodes such a surface through GDI+.
 */
#include "launcher/launcher_picture_win.h"

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "catalog/app_list.h"
#include "launcher/cell_icon_sides.h"
#include "launcher/keyboard_session.h"
#include "launcher/layout_theme.h"
#include "imaging/paint_surface_win.h"
#include "framework/wide_text_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

// Finds the PNG encoder's class id by its MIME type. GDI+ first reports the encoder count and the
// table's byte size, then fills a single buffer. That buffer holds the ImageCodecInfo array and
// the strings it points into, which is why it is sized in bytes. Returns false if either call
// fails, the table is empty, or no encoder is PNG.
bool PngEncoder(CLSID& clsid) {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(encoders[i].MimeType) == L"image/png") {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

struct LaidOutPicture {
    CategoryItems items;
    KeyboardSession keyboard;
    Rect window;
};

void LayOutPicture(ThemeManager& themes, const AppList& apps, const PictureRequest& request, LaidOutPicture& out) {
    // Both the theme's sizes and the window width are taken at the requested scale, so the layout
    // is in the drawn picture's pixels.
    const LayoutTheme theme = LayoutThemeOf(themes, request.scale);
    LayoutRequest layout = request.layout;
    layout.size = request.scale.Scale(layout.size);
    // Given before LayOut, so the grid is built from the narrowed state rather than the whole
    // catalogue.
    out.keyboard.OnText(request.filter);
    const int height = out.keyboard.LayOut(theme, apps, layout, out.items);
    // Centred on the origin, so left and top may be negative; callers use only its width and
    // height.
    out.window = CenteredWindowRect(Point{0, 0}, layout.size, height, theme.minWidth, theme.minHeight);
}

}  // namespace

IconSides PictureIconSides(ThemeManager& themes, const AppList& apps, const PictureRequest& request) {
    LaidOutPicture laidOut;
    LayOutPicture(themes, apps, request, laidOut);
    // The painter lays the theme out over the window's whole surface.
    themes.layoutRect = Rect{0, 0, laidOut.window.Width(), laidOut.window.Height()};
    themes.layoutScale = request.scale;
    themes.Layout();
    return CellIconSides(themes, laidOut.items);
}

std::unique_ptr<PaintSurface> RenderLauncherPicture(ThemeManager& themes, const AppList& apps,
                                                    const PictureRequest& request, LauncherPainter& painter) {
    LaidOutPicture laidOut;
    LayOutPicture(themes, apps, request, laidOut);
    CategoryItems& items = laidOut.items;
    const KeyboardSession& keyboard = laidOut.keyboard;
    const Rect& window = laidOut.window;
    auto surface = std::make_unique<PaintSurface>(window.Width(), window.Height());

    LauncherView view;
    view.items = &items;
    view.scale = request.scale;
    // Only an entry that has a cell is raised; hoverEntry -1 or a filtered-out entry leaves the
    // view's hover and pointer as they were.
    if (LayoutItem* cell = FindCellOfEntry(items, request.hoverEntry)) {
        cell->hover = 1.0f;
        view.hoverEntry = request.hoverEntry;
        view.pointer = CenterOf(cell->rect);
    }
    // Captures the request by reference; that is valid here because the view is used only by the
    // Paint call below, while the request is still alive.
    view.isActive = [&request](int entry) { return entry == request.runningEntry; };
    view.focusEntry = keyboard.FocusedEntry();
    view.filterText = keyboard.FilterTextShown();
    DragFeedback noDrag;
    painter.Paint(*surface, themes, apps, view, noDrag);
    return surface;
}

bool SavePng(PaintSurface& surface, const std::string& path, bool keyTransparent) {
    if (!surface.HasPixels()) return false;
    const int width = surface.Width();
    const int height = surface.Height();
    std::vector<std::uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    const std::uint32_t* pixels = surface.Pixels();
    constexpr std::uint32_t kKeyPixel = 0x010203;  // RGB(1, 2, 3) as 0xRRGGBB
    for (size_t i = 0; i < argb.size(); ++i) {
        // The surface's top byte is dropped and alpha forced to 0xFF, so the key test compares RGB
        // only. A pixel whose low 24 bits are 0x010203 becomes 0 with keyTransparent, and
        // 0xFF010203 without it.
        const std::uint32_t rgb = pixels[i] & 0xFFFFFFu;
        argb[i] = keyTransparent && rgb == kKeyPixel ? 0u : (0xFF000000u | rgb);
    }
    CLSID png{};
    if (!PngEncoder(png)) return false;
    // The bitmap uses argb as its pixel memory at a stride of width*4 bytes; both live until this
    // function returns.
    Gdiplus::Bitmap bitmap(width, height, width * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(argb.data()));
    const std::wstring widePath = Widen(path);
    if (widePath.empty()) return false;
    return bitmap.Save(widePath.c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace zelk
