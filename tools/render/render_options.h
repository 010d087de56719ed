// The command line of ZelkRender: which theme package and catalogue to draw, how large, and which
// cell to show under the pointer or running, and what the user has typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelk {

struct RenderOptions {
    std::string themePackage;  // a .zelktheme file
    std::string subtheme;      // a theme of the package; empty: the package's first
    std::string catalog;       // a Zelk_config.xml
    std::string output;        // the PNG to write
    std::optional<int> size;   // otherwise the catalogue's setting, else the default
    std::optional<int> aspect;
    std::optional<int> numx;
    int hover = -1;    // entry index shown under the pointer
    int running = -1;  // entry index shown running
    int imageMode = 0;  // 0: cached nearest-neighbour images, 1: scaled on every draw
    std::string filter;  // as if typed: only matching cells, the first one focused
    int scalePercent = 100;  // the display scale drawn at, 100 to 500 %
};

// Reads the arguments (without the program name); an error text when they do not make sense.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kRenderUsage =
    "ZelkRender --theme <package.zelktheme> --catalog <Zelk_config.xml> --out <picture.png>\n"
    "           [--subtheme <name>] [--size <px>] [--aspect <n>] [--numx <columns>]\n"
    "           [--hover <entry>] [--running <entry>] [--image-mode 0|1] [--filter <text>]\n"
    "           [--scale <percent>]\n";

}  // namespace zelk
