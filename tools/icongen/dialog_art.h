// The pictures of Zelk's dialogs, drawn in code like the program icon: the options window's five
// tab icons, the monitor picture of the activation page and the about box's picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "icon_art.h"

namespace zelk::icongen {

enum class TabIcon { Window, Usability, Activation, Updates, Categories };

// One tab icon at size x size pixels, transparent around the picture.
RgbaImage RenderTabIcon(TabIcon icon, int size);

// An opaque picture of any width and height (straight RGBA, rows top to bottom).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, alpha 255
};

// A monitor with its four corners marked, on the dialog background colour.
Picture RenderMonitorPicture(int width, int height);
// A tall banner: a gradient with the launcher's grid of cells.
Picture RenderAboutPicture(int width, int height);

// A 24-bit bottom-up BMP file of the picture.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

}  // namespace zelk::icongen
