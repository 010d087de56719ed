// ZelkRender: draws the launcher for a theme package and a catalogue straight into a PNG, through
// the launcher's own layout and painting, without showing a window. For theme authors, screenshots
// and pixel tests.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "catalog/app_list.h"
#include "catalog/entry_image_requests.h"
#include "framework/messenger.h"
#include "launcher/launcher_picture_win.h"
#include "render_options.h"
#include "imaging/gdiplus_session_win.h"
#include "imaging/paint_surface_win.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

// Messages go to the console: the tool runs in scripts.
class ConsoleMessenger final : public Messenger {
public:
    MessageAnswer Show(const MessageRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

int ValueOr(Settings& settings, const std::optional<int>& given, const char* key) {
    return given ? *given : settings.GetInt(key);
}

int Render(const RenderOptions& options) {
    GdiplusSession gdiplus;
    ConsoleMessenger messenger;
    AppList apps;
    Settings settings;
    settings.ResetToDefaults();
    SettingsBinding binding;
    binding.catalog = &apps;
    settings.Bind(binding);
    if (!settings.ReadConfigFile(options.catalog)) {
        std::fprintf(stderr, "cannot read the catalogue %s\n", options.catalog.c_str());
        return 2;
    }
    if (!options.subtheme.empty()) settings.SetString("subtheme", options.subtheme);

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    ThemeManager themes;
    themes.Bind(ThemeManagerBinding{&settings, &messenger, "", temp});
    if (!themes.LoadPackage(options.themePackage)) {
        std::fprintf(stderr, "cannot load the theme package %s\n", options.themePackage.c_str());
        return 2;
    }
    themes.LoadImages();
    themes.imageDrawMode = options.imageMode == 1 ? ImageDrawMode::Scaled : ImageDrawMode::NearestCache;

    PictureRequest request;
    request.layout = LayoutRequest{ValueOr(settings, options.size, "size"), ValueOr(settings, options.aspect, "aspect"),
                                   ValueOr(settings, options.numx, "numx")};
    request.hoverEntry = options.hover;
    request.runningEntry = options.running;
    request.filter = options.filter;
    request.scale = DisplayScale::FromPercent(options.scalePercent);
    // Made for the sizes the cells draw, at rest and raised, as the launcher makes them.
    LoadEntryImages(apps, PictureIconSides(themes, apps, request));
    LauncherPainter painter;
    auto surface = RenderLauncherPicture(themes, apps, request, painter);
    const Theme* active = themes.GetActiveTheme();
    if (!SavePng(*surface, options.output, active && active->transparent)) {
        std::fprintf(stderr, "cannot write %s\n", options.output.c_str());
        return 3;
    }
    std::printf("%s: %d x %d\n", options.output.c_str(), surface->Width(), surface->Height());
    return 0;
}

}  // namespace
}  // namespace zelk

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = zelk::ParseRenderOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), zelk::kRenderUsage);
        return 1;
    }
    // Shortcut entries are resolved through COM while the catalogue is read.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int result = zelk::Render(*options);
    CoUninitialize();
    return result;
}
