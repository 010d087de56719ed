/*
 * Draws the dialogs' tab icons and two opaque pictures with shaders, which are functions from a
 * point (u, v) in 0..1 (v downwards) to a premultiplied colour. Each shader paints shapes from
 * back to front with Over. It uses signed distances (negative inside) or a triangle test to decide
 * where each layer lands. Render samples a shader 16 times per pixel and averages the results,
 * which softens edges, and Straight divides alpha back out into RGBA bytes. RenderTabIcon returns
 * the bytes as an RgbaImage, the two picture functions return a Picture, and EncodeBmp writes a
 * Picture as a 24-bit BMP without alpha.
 */
#include "dialog_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zelk::icongen {
namespace {

// Channels are already multiplied by alpha, so Over and the averaging in Render can add them
// directly; a default Color is fully transparent black.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// Scales each channel to 0..1 and premultiplies it by alpha: Rgb(0xFF0000, 0.5f) gives {0.5, 0, 0,
// 0.5}.
Color Rgb(int rgb, float alpha = 1.0f) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f * alpha,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f * alpha, static_cast<float>(rgb & 0xFF) / 255.0f * alpha,
                 alpha};
}

// Premultiplied source-over: the bottom colour shows through by 1 - top alpha. Half-alpha red
// {0.5, 0, 0, 0.5} over opaque white gives {1, 0.5, 0.5, 1}.
Color Over(Color top, Color bottom) {
    const float k = 1.0f - top.a;
    return Color{top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

// Linear blend where t = 0 gives a and t = 1 gives b; t is not clamped here, and callers pass
// values in 0..1.
Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance to a rounded box with centre (cx, cy), half sizes (hx, hy) and radius r.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(x - cx) - hx + r;
    const float qy = std::fabs(y - cy) - hy + r;
    // q is how far the point lies beyond the box shrunk by r, and the corner then gets r back as a
    // circular arc. At the centre of a box with half sizes 0.4 and r = 0, qx = qy = -0.4, so the
    // result is -0.4.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

// Inside a triangle (counter-clockwise or clockwise) by edge signs.
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // Each d is a cross product that tells which side of one edge the point is on. Mixed signs
    // mean outside, and a zero (the point lies on an edge) counts as inside, so either winding
    // works.
    const float d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const float d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const float d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

using Shader = std::function<Color(float u, float v)>;

// 4 x 4 samples per pixel; u and v run over 0..1 of the width and height.
std::vector<Color> Render(int width, int height, const Shader& shade) {
    // One colour per pixel, rows top to bottom, at index y * width + x.
    std::vector<Color> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color sum;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Sample centres sit at 1/8, 3/8, 5/8 and 7/8 of the pixel. For width 16,
                    // pixel 0 with sx = 0 gives u = 0.125 / 16.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / static_cast<float>(width);
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / static_cast<float>(height);
                    const Color c = shade(u, v);
                    // Each sample adds one sixteenth, so the sum ends as the mean of the 16
                    // samples; averaging premultiplied values keeps transparent samples from
                    // tinting edges.
                    sum = Color{sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16, sum.a + c.a / 16};
                }
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = sum;
        }
    }
    return out;
}

// Clamps to 0..1 and rounds to the nearest of 256 steps: 0.5 gives 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Straight(const Color& c, std::uint8_t* rgba) {
    // A zero alpha divides by 1 instead, so a fully transparent premultiplied colour writes
    // all-zero bytes. Example: {0.25, 0, 0, 0.5} gives red 0.5, so 128, and alpha 128.
    const float a = c.a > 0 ? c.a : 1.0f;
    rgba[0] = Byte(c.r / a);
    rgba[1] = Byte(c.g / a);
    rgba[2] = Byte(c.b / a);
    rgba[3] = Byte(c.a);
}

// Transparent outside the shape, so Over leaves the lower layers untouched there.
Color Fill(bool inside, Color c) { return inside ? c : Color{}; }

Color TabShade(TabIcon icon, float u, float v) {
    // Dark colour shared by the Window and Activation icons for their outer box.
    const Color outline = Rgb(0x2A2F5C);
    switch (icon) {
        case TabIcon::Window: {
            // A window with a title bar and a grid of four cells.
            Color c = Fill(Box(u, v, 0.5f, 0.5f, 0.46f, 0.40f, 0.08f) < 0, outline);
            // Layers go back to front: the outline box, then a pale pane centred lower to leave a
            // thicker top border, then the bar centred at v = 0.2.
            c = Over(Fill(Box(u, v, 0.5f, 0.56f, 0.40f, 0.28f, 0.03f) < 0, Rgb(0xF4F6FF)), c);
            c = Over(Fill(Box(u, v, 0.5f, 0.2f, 0.40f, 0.05f, 0.02f) < 0, Rgb(0x19B3D6)), c);
            // Four cells at x 0.33 or 0.67 and y 0.44 or 0.70.
            for (float cx : {0.33f, 0.67f})
                for (float cy : {0.44f, 0.70f}) c = Over(Fill(Box(u, v, cx, cy, 0.11f, 0.08f, 0.02f) < 0, Rgb(0x3A2A9C)), c);
            return c;
        }
        case TabIcon::Usability: {
            // Three colour drops: themes and looks.
            Color c = Fill(Circle(u, v, 0.32f, 0.36f, 0.24f) < 0, Rgb(0xE0465A));
            // The second and third drops are 90 % opaque, so where they overlap the earlier drops
            // a little of those shows through.
            c = Over(Fill(Circle(u, v, 0.68f, 0.36f, 0.24f) < 0, Rgb(0x19B3D6, 0.9f)), c);
            c = Over(Fill(Circle(u, v, 0.5f, 0.68f, 0.24f) < 0, Rgb(0xF2B631, 0.9f)), c);
            return c;
        }
        case TabIcon::Activation: {
            // A key cap.
            Color c = Fill(Box(u, v, 0.5f, 0.52f, 0.44f, 0.40f, 0.12f) < 0, outline);
            c = Over(Fill(Box(u, v, 0.5f, 0.44f, 0.34f, 0.28f, 0.08f) < 0, Rgb(0xE8ECF8)), c);
            c = Over(Fill(Box(u, v, 0.5f, 0.44f, 0.16f, 0.05f, 0.02f) < 0, Rgb(0x3A2A9C)), c);
            return c;
        }
        case TabIcon::Updates: {
            // A green disc with an arrow pointing down.
            Color c = Fill(Circle(u, v, 0.5f, 0.5f, 0.46f) < 0, Rgb(0x2E9E4F));
            // The shaft is a sharp rectangle (r = 0) spanning v 0.18 to 0.54. It overlaps the
            // triangle, whose base lies at v = 0.5 and whose tip lies at v = 0.8, lower in the
            // image because v grows downwards.
            const bool arrow = Box(u, v, 0.5f, 0.36f, 0.09f, 0.18f, 0.0f) < 0 ||
                               InTriangle(u, v, 0.24f, 0.5f, 0.76f, 0.5f, 0.5f, 0.8f);
            return Over(Fill(arrow, Rgb(0xFFFFFF)), c);
        }
        case TabIcon::Categories: {
            // A folder.
            Color c = Fill(Box(u, v, 0.3f, 0.24f, 0.2f, 0.1f, 0.05f) < 0, Rgb(0xC98F12));
            c = Over(Fill(Box(u, v, 0.5f, 0.56f, 0.46f, 0.32f, 0.06f) < 0, Rgb(0xF2B631)), c);
            // A thin light band 0.02 above and below v = 0.4, across the folder's full width.
            return Over(Fill(Box(u, v, 0.5f, 0.4f, 0.46f, 0.02f, 0.0f) < 0, Rgb(0xFFE08A)), c);
        }
    }
    // Reached only for a value outside the enumerators; the icon is then fully transparent.
    return {};
}

Picture ToPicture(int width, int height, const std::vector<Color>& colors) {
    // Four bytes per colour, in the same order as Render's output.
    Picture picture{width, height, std::vector<std::uint8_t>(colors.size() * 4)};
    for (std::size_t i = 0; i < colors.size(); ++i) Straight(colors[i], &picture.pixels[i * 4]);
    return picture;
}

}  // namespace

RgbaImage RenderTabIcon(TabIcon icon, int size) {
    // The lambda captures the icon so that Render can call TabShade with only u and v.
    const std::vector<Color> colors = Render(size, size, [icon](float u, float v) { return TabShade(icon, u, v); });
    // Tab icons are square, so only the size is stored; the conversion is the same as in
    // ToPicture.
    RgbaImage image{size, std::vector<std::uint8_t>(colors.size() * 4)};
    for (std::size_t i = 0; i < colors.size(); ++i) Straight(colors[i], &image.pixels[i * 4]);
    return image;
}

Picture RenderMonitorPicture(int width, int height) {
    // Width over height, used to measure x in units of the height so shapes keep their proportions
    // at any picture size; 72 x 64 gives 1.125.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return ToPicture(width, height, Render(width, height, [aspect](float u, float v) {
        const float x = u * aspect;
        const float cx = aspect / 2;
        // The opaque background goes first, so every later Over keeps alpha at 1 and the picture
        // stays opaque.
        Color c = Rgb(0xF0F0F0);
        // From the bottom up: a base bar at v 0.92, a neck at v 0.8, then the frame and the
        // screen, both centred at v 0.38.
        c = Over(Fill(Box(x, v, cx, 0.92f, 0.22f, 0.05f, 0.02f) < 0, Rgb(0x5A5F7C)), c);
        c = Over(Fill(Box(x, v, cx, 0.8f, 0.06f, 0.08f, 0.0f) < 0, Rgb(0x5A5F7C)), c);
        // A half width of cx - 0.04 leaves 0.04 of the height free at each side; the screen uses
        // cx - 0.1, so 0.06 of frame shows around it.
        c = Over(Fill(Box(x, v, cx, 0.38f, cx - 0.04f, 0.34f, 0.05f) < 0, Rgb(0x2A2F5C)), c);
        // The screen's gradient follows v, so it runs from the first colour at the top to the
        // second at the bottom.
        c = Over(Fill(Box(x, v, cx, 0.38f, cx - 0.1f, 0.28f, 0.02f) < 0, Mix(Rgb(0x19B3D6), Rgb(0x3A2A9C), v)), c);
        return c;
    }));
}

Picture RenderAboutPicture(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return ToPicture(width, height, Render(width, height, [aspect](float u, float v) {
        // The gradient runs mostly top to bottom, tilted slightly by u; it is clamped because v *
        // 1.1 exceeds 1 near the bottom.
        Color c = Mix(Rgb(0x19B3D6), Rgb(0x3A2A9C), std::clamp(v * 1.1f - u * 0.1f, 0.0f, 1.0f));
        // Cells of the launcher's grid, fading out downwards.
        const float cell = 0.28f;
        // x and y count cells, and fx and fy give the position within one cell. For 108 x 258 the
        // aspect is about 0.419, so x spans about 1.5 cells and y about 8.5 rows.
        const float x = u * aspect / cell * 1.0f;
        const float y = v / (cell * aspect);
        const float fx = x - std::floor(x);
        const float fy = y - std::floor(y);
        // The rounded square leaves 0.14 of each cell clear on every side.
        const bool inCell = Box(fx, fy, 0.5f, 0.5f, 0.36f, 0.36f, 0.1f) < 0;
        // White at 22 % alpha at the top, falling to zero at v = 1.
        c = Over(Fill(inCell, Rgb(0xFFFFFF, 0.22f * (1.0f - v))), c);
        return c;
    }));
}

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
    // BMP rows are padded to a multiple of four bytes: width 3 gives 9 bytes, rounded up to 12.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = rowSize * static_cast<std::uint32_t>(picture.height);
    std::vector<std::uint8_t> out;
    // Little-endian writers, as the BMP headers need.
    auto u16 = [&out](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    // File header: total size, reserved zero, and the offset of the pixel data after the 14-byte
    // file header and the 40-byte info header.
    u32(14 + 40 + dataSize);
    u32(0);
    u32(14 + 40);
    // Info header: its size, the width, a positive height (rows stored bottom up), one plane, 24
    // bits, no compression, the data size, resolution in pixels per metre, and no palette.
    u32(40);
    u32(static_cast<std::uint32_t>(picture.width));
    u32(static_cast<std::uint32_t>(picture.height));
    u16(1);
    u16(24);
    u32(0);
    u32(dataSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Rows are written from the bottom up, and each pixel goes out as blue, green, red with alpha
    // dropped.
    for (int y = picture.height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                                     static_cast<std::size_t>(x)) * 4];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            written += 3;
        }
        // Pads the row with zero bytes up to rowSize.
        for (; written < rowSize; ++written) out.push_back(0);
    }
    return out;
}

}  // namespace zelk::icongen
