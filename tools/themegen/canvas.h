// Floating-point drawing for theme artwork: anti-aliased shapes given by signed distance,
// gradient paints, source-over compositing and Gaussian blur, then one conversion to 8 bits.
#pragma once

#include "image.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zelk::themegen {

// Straight (not premultiplied) colour, every component 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// 0xRRGGBB as theme authors write colours.
constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
Color Mix(Color from, Color to, float t);
Color WithAlpha(Color c, float alpha);

// Signed distance in pixels from (x, y) to the shape's outline: negative inside. Pixel (i, j)
// is sampled at its centre (i + 0.5, j + 0.5), so shapes are given in pixel-edge coordinates.
using Shape = std::function<float(float x, float y)>;
// The colour at (x, y).
using Paint = std::function<Color(float x, float y)>;

using ColorStops = std::vector<std::pair<float, Color>>;  // positions 0..1, ascending

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over: the shape's anti-aliased coverage times the paint's alpha times `opacity`.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // Source-over of another canvas placed with its top-left corner at (x, y).
    void Draw(const Canvas& source, int x, int y, float opacity = 1.0f);
    // Gaussian blur of every channel; the world outside the canvas counts as transparent.
    void Blur(float sigma);
    Canvas Crop(int x, int y, int width, int height) const;

    // Premultiplied colour of one pixel, for tests and for sampling.
    Color PremultipliedAt(int x, int y) const { return pixels_[Index(x, y)]; }

    // Eight bits per channel with unbiased dithering of the colour (never of alpha), so long
    // subtle gradients do not band. A pixel left fully transparent comes out as 0, 0, 0, 0.
    Image ToImage() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    void BlendPremultiplied(std::size_t at, Color source);

    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied
};

// Shapes.
Shape RoundRect(float left, float top, float right, float bottom, float radius);
Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Polygon(std::vector<std::pair<float, float>> points);  // any simple polygon, either winding
Shape Inset(Shape shape, float distance);                    // grows inwards for a positive distance
Shape Ring(Shape shape, float width);                        // the band `width` wide inside the outline
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Union(Shape a, Shape b);

// Paints.
Paint Solid(Color c);
// Colour along the line from (x0, y0) to (x1, y1), held constant beyond its ends.
Paint Linear(float x0, float y0, float x1, float y1, ColorStops stops);
// Colour by elliptical distance from (cx, cy): 0 at the centre, 1 at radii (rx, ry).
Paint Radial(float cx, float cy, float rx, float ry, ColorStops stops);

// A blurred, offset silhouette of `shape` in `color`, drawn under whatever comes next.
void DropShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float sigma, Color color);

}  // namespace zelk::themegen
