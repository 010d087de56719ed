// The theme engine: the themes of one loaded package, the current theme, the layout rectangle,
// and the lookups and drawing the windows ask for.
//
// Portable parts (theme_manager.cpp, theme_catalog.cpp) load packages, choose the current theme,
// lay out rects and answer lookups. The Win32 parts (DrawElement, LoadImages, ApplyTransparency)
// are defined by the render side in *_win.cpp files; natively LoadImages is a no-op
// (theme_images_posix.cpp) and the drawing operations do not exist.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/display_scale.h"
#include "framework/geometry.h"
#include "theme/theme_model.h"

namespace zelk {

class Messenger;
class PackageArchive;
class Settings;
class PaintSurface;  // Win32 off-screen surface (paint_surface_win.h)

// How bitmap parts are scaled into their destination.
enum class ImageDrawMode {
    NearestCache = 0,  // nearest-neighbour copy cached at the destination size, drawn 1:1
    Scaled = 1,        // scaled by GDI+ on every draw (the trigger window's small corner images)
};

// How many pixels the decoded pictures of one package may hold together (128 MB): room for a dozen
// full-screen backgrounds, where the shipped themes need well under one.
inline constexpr long long kMaxThemePixels = 32ll * 1024 * 1024;

// What the manager works with; bound once at start-up.
struct ThemeManagerBinding {
    Settings* settings = nullptr;    // `theme` and `subtheme` are read and written back
    Messenger* messenger = nullptr;  // failure messages
    std::string programFolder;       // packages are in programFolder\themes
    std::string tempFolder;          // where package entries are extracted (trailing backslash)
};

class ThemeManager {
public:
    void Bind(ThemeManagerBinding binding) { binding_ = std::move(binding); }
    // Called by LoadTheme(name, redraw = true) after Layout: the launcher window repaints itself
    // completely (RedrawWindow with invalidate, erase, all children and frame, then UpdateWindow).
    // Unset until the launcher window exists.
    void SetRedrawWindow(std::function<void()> redrawWindow) { redrawWindow_ = std::move(redrawWindow); }

    // --- Packages ---

    // Reads every theme of the package file at `path` and chooses the current theme from the
    // setting `subtheme` (else the first title, written back to the setting). False, after the
    // message stated for it, when the file or its top-level config.xml cannot be read, when a theme
    // lacks `config` or `elements` (themes read before it stay held), when no theme was read, or
    // when the package holds more parts than kMaxPartsPerPackage.
    bool LoadPackage(const std::string& path);

    // Package names (file names without ".zelktheme") in programFolder\themes, in the order the
    // file system lists them.
    std::vector<std::string> ListInstalledThemes() const;

    // Unloads everything and loads the package `name` from the themes folder, falling back to the
    // first installed package when it is missing. On success the setting `theme` and currentName
    // name the package actually loaded, the current theme's images are loaded and, with `redraw`,
    // the rects are laid out and the launcher window redrawn. On failure: "could not laod theme: %s";
    // a package refused for its size (too many parts or pixels) leaves the themes held before.
    bool LoadTheme(const std::string& name, bool redraw);

    // Frees every bitmap part's image, then drops all themes.
    void UnloadAll();

    // --- Lookups ---

    // The theme under currentTitle; an empty theme is inserted under that title when there is none.
    Theme& GetCurrentTheme();
    // The theme under currentTitle, else the first theme held; null when none is held.
    const Theme* GetActiveTheme() const;
    std::vector<std::string> GetThemeNames() const;
    bool HasTheme(const std::string& title) const;

    // The current theme's label style `name`; a style with the label defaults when it has none.
    const LabelStyle& GetLabelStyle(const std::string& name);

    // --- Layout ---

    // Resolves every rect of the current theme, its sizes at layoutScale, against layoutRect into
    // its `resolved` rectangle.
    void Layout();
    // False (out untouched) when the current theme has no rect `name`. With a parent, the rect's
    // placement at layoutScale resolved against it (the stored rectangle is not changed); without,
    // the rectangle stored by the last Layout.
    bool GetRect(const std::string& name, Rect& out, const std::optional<Rect>& parent = std::nullopt);

    // --- Win32 (render side) ---

    // Draws the current theme's element `name` in `parent` (layoutRect when none), its sizes and
    // pictures at layoutScale; `clip` (the paint's update rectangle) only decides which parts are
    // drawn. An undefined name draws nothing.
    void DrawElement(const std::string& name, PaintSurface& surface, const std::optional<Rect>& parent,
                     const Rect& clip);
    // The rectangle that the element's first part, when it is a colour fill, covers in `parent`
    // at layoutScale: whatever lies under the element there is painted over wholly.
    std::optional<Rect> OpaqueCoverOf(const std::string& name, const Rect& parent);
    // Decodes the image of every bitmap part of the current theme straight from the package, each
    // picture and mask once, shared by every part that names it (a no-op natively). False, with
    // no image given to any part, when the pictures would hold more than kMaxThemePixels.
    bool LoadImages();
    bool LoadImages(PackageArchive& package);
    // Lets go of the current theme's pictures made for any scale but `scale` (a no-op natively).
    void KeepPictureScale(DisplayScale scale);
    // Makes `window` (an HWND) layered with the key colour and min(theme alpha, maximumAlpha)
    // when the active theme is transparent (maximumAlpha -1: no cap), else removes the layering.
    bool ApplyTransparency(void* window, int maximumAlpha);

    // How often the themes held or their pictures were loaded, replaced or dropped: a picture
    // painted from the themes is current while this stays the same.
    std::uint64_t Generation() const { return generation_; }

    // --- State ---

    Rect layoutRect;           // the launcher window sets it to its surface before each layout
    // The scale the theme's sizes (written for 100 %) are laid out and drawn at: the launcher
    // window sets it with layoutRect, the trigger window around its own painting.
    DisplayScale layoutScale;
    std::string packagePath;   // full path of the package whose themes are held
    std::string currentTitle;  // title of the current theme
    std::string currentName;   // installed package last loaded by LoadTheme
    std::map<std::string, Theme> themes;
    // Shared by every image; the trigger window switches to Scaled around its own painting.
    ImageDrawMode imageDrawMode = ImageDrawMode::NearestCache;

private:
    std::string ThemesFolder() const;

    // Put back what LoadTheme replaced, when the new package was refused for its size.
    struct Held;
    void Restore(Held& held);

    // LoadPackage with the package left open in `opened` (when it could be opened), so LoadTheme
    // reads the pictures without opening it again.
    bool LoadPackage(const std::string& path, std::unique_ptr<PackageArchive>& opened);

    ThemeManagerBinding binding_;
    std::uint64_t generation_ = 0;
    // Set when the last LoadPackage or LoadImages refused the package for its size.
    bool overBounds_ = false;
    std::function<void()> redrawWindow_;
    LabelStyle defaultLabelStyle_;
    // Set by the first transparent ApplyTransparency: the window's extended style before layering.
    std::optional<long> originalExStyle_;
};

}  // namespace zelk
