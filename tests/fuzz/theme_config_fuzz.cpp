// A theme's config.xml, packed as the only entry of a package and loaded by ThemeManager through
// the encoding its declaration names and the config, rect, element and label readers; every theme
// it yields is then laid out and its rects and parts resolved the way a paint of the launcher
// window resolves them. Whatever the bytes and the declared encoding, the text the parser sees
// and every theme's title are UTF-8.
#include <cstdint>
#include <string>

#include "framework/tests/recording_messenger.h"
#include "framework/utf8.h"
#include "fuzz_support.h"
#include "catalog/app_list.h"
#include "launcher/hover_mix.h"
#include "launcher/layout.h"
#include "launcher/layout_theme.h"
#include "platform/settings.h"
#include "platform/tests/zip_builder.h"
#include "theme/placement.h"
#include "theme/theme_manager.h"
#include "theme/xml_encoding.h"

namespace {

using zelk::Rect;

// Resolves every fill, gradient, bitmap and polygon point of an element against the parent and
// throws the results away, so only the placement arithmetic runs; bitmaps are centred on a 64×64
// size and polygon points on 7×9.
void ResolveParts(const zelk::ThemeElement& element, const Rect& parent) {
    for (const auto& fill : element.fills) (void)zelk::ResolveRect(fill.placement, parent, fill.placement.flags).Width();
    for (const auto& gradient : element.gradients)
        (void)zelk::ResolveRect(gradient.placement, parent, gradient.placement.flags).Height();
    for (const auto& bitmap : element.bitmaps)
        (void)zelk::ResolveRect(bitmap.placement, parent, bitmap.placement.flags, zelk::CenteringSize{64, 64});
    for (const auto& polygon : element.polygons)
        for (const auto& point : polygon.points) (void)zelk::ResolvePoint(point, parent, point.flags, zelk::CenteringSize{7, 9});
}

// Follows the order a paint takes: the window goes into layoutRect before Layout(), then the grid
// is built, then each category's and cell's rects and parts are resolved against their own rect.
void PaintLikeLauncher(zelk::ThemeManager& themes, const zelk::AppList& apps, const Rect& window) {
    themes.layoutRect = window;
    themes.Layout();
    zelk::CategoryItems items;
    zelk::BuildLayout(zelk::LayoutThemeOf(themes), apps, zelk::LayoutRequest{window.Width(), 9, 4}, items);
    const zelk::Theme& theme = themes.GetCurrentTheme();
    for (const auto& [index, category] : items) {
        Rect caption;
        if (themes.GetRect("category", caption, category.rect)) (void)caption.Width();
        if (auto found = theme.elements.find("category"); found != theme.elements.end())
            ResolveParts(found->second, category.rect);
        for (const zelk::LayoutItem& cell : category.children) {
            Rect normal, mouseOver;
            if (themes.GetRect("icon", normal, cell.rect) && themes.GetRect("iconMO", mouseOver, cell.rect)) {
                // Halfway between the normal and the mouse-over icon rect; the smaller side is
                // then taken, as an icon is drawn square.
                const Rect icon = zelk::MixRect(normal, mouseOver, 0.5f);
                (void)(icon.Width() < icon.Height() ? icon.Width() : icon.Height());
            }
            if (themes.GetRect("labels", normal, cell.rect) && themes.GetRect("labelsMO", mouseOver, cell.rect))
                (void)zelk::MixRect(normal, mouseOver, 0.75f).Height();
            // Read once per cell, as a paint would, and blended at the midpoint of its normal and
            // mouse-over colours.
            const zelk::LabelStyle& link = themes.GetLabelStyle("link");
            (void)zelk::MixColor(link.color, link.colorMO, 0.5f);
            // All four cell states are resolved, each only when the theme defines that element.
            for (const char* name : {"cell", "cellMO", "cellActive", "cellMOActive"})
                if (auto found = theme.elements.find(name); found != theme.elements.end())
                    ResolveParts(found->second, cell.rect);
        }
    }
    Rect status;
    // The status rect is asked for without a parent rect.
    if (themes.GetRect("status", status)) (void)status.Width();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelk;
    // Static, so the path is built once per process; the file behind it is rewritten for every
    // input.
    static const std::string package = fuzz::ScratchFolder() + "fuzz.zelktheme";
    const std::string config(reinterpret_cast<const char*>(data), size);
    // The encoding step is checked on the raw bytes before they are packed, whatever encoding the
    // declaration names.
    ZELK_FUZZ_REQUIRE(IsValidUtf8(XmlTextToUtf8(config)));
    fuzz::WriteScratchFile("fuzz.zelktheme", testing::BuildZip({testing::ZipEntrySpec{"config.xml", config, false, std::nullopt}}));

    Settings settings;
    RecordingMessenger messenger;
    ThemeManager themes;
    // Binding comes before LoadPackage; the scratch folder is passed for both folders.
    themes.Bind(ThemeManagerBinding{&settings, &messenger, fuzz::ScratchFolder(), fuzz::ScratchFolder()});
    themes.LoadPackage(package);

    AppList apps;
    // Six entries alternate "Misc" and "work": three each, and "work" differs in case from the
    // category "Work".
    apps.Categories() = {"Misc", "Work"};
    for (int i = 0; i < 6; ++i) {
        AppEntry entry;
        entry.name = "Program " + std::to_string(i);
        entry.category = i % 2 ? "work" : "Misc";
        apps.Append(std::move(entry));
    }
    // Each theme is made current and painted at 540×600 and again at 1×1, where the rects shrink
    // to almost nothing.
    for (const std::string& title : themes.GetThemeNames()) {
        ZELK_FUZZ_REQUIRE(IsValidUtf8(title));
        themes.currentTitle = title;
        PaintLikeLauncher(themes, apps, Rect{0, 0, 540, 600});
        PaintLikeLauncher(themes, apps, Rect{0, 0, 1, 1});
    }
    // Every theme is unloaded before the next input rewrites the same package file.
    themes.UnloadAll();
    return 0;
}
