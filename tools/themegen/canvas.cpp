/*
 * Rasterises theme artwork in floating point: a Shape gives a signed distance per point, a Paint
 * gives a straight colour, and Canvas::Fill turns the distance at each pixel centre into coverage
 * and blends the premultiplied result source-over into pixels_. The Shape combinators only wrap
 * inner lambdas and combine their distances each time they are called. Draw, Blur and Crop work on
 * the stored premultiplied values directly. ToImage is the one step that divides alpha back out
 * and dithers to 8 bits.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace zelk::themegen {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color Premultiply(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Color Unpremultiply(Color c) {
    // A zero or negative alpha has no recoverable colour, so it gives all-zero transparent black
    // instead of a division by zero.
    if (c.a <= 0.0f) return {};
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// Interpolates premultiplied, so a stop fading to transparent does not drag its colour dark.
Color SampleStops(const ColorStops& stops, float t) {
    // An empty list paints transparent black; a t at or beyond either end takes that end stop's
    // colour unchanged.
    if (stops.empty()) return {};
    if (t <= stops.front().first) return stops.front().second;
    if (t >= stops.back().first) return stops.back().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Stops at the first position at or past t; the stop before it is below t, because t
        // already exceeded the first position.
        if (t > stops[i].first) continue;
        const float span = stops[i].first - stops[i - 1].first;
        // Two stops at the same position give a zero span, and local 1 picks the later one, which
        // makes a hard edge.
        const float local = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
        const Color a = Premultiply(stops[i - 1].second);
        const Color b = Premultiply(stops[i].second);
        // Example: opaque red to fully transparent blue at local 0.5 premultiplies to (1,0,0,1)
        // and (0,0,0,0), averages to (0.5,0,0,0.5) and divides back to pure red at alpha 0.5.
        return Unpremultiply({a.r + (b.r - a.r) * local, a.g + (b.g - a.g) * local, a.b + (b.b - a.b) * local,
                              a.a + (b.a - a.a) * local});
    }
    return stops.back().second;
}

// A stable pseudo-random value in [0, 1) per pixel and channel, so every build writes the same files.
float Noise(int x, int y, int channel) {
    // Each input is multiplied by its own constant and the three are xored, then the
    // shift-xor-multiply rounds below mix the bits; no state is read, so the result depends only
    // on x, y and channel.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(channel) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The 24 bits left after the shift are divided by the count of 24-bit values, so the result is
    // at least 0 and below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

std::uint8_t Quantise(float value01, float noise) {
    // Rounded to a thousandth first: a flat colour that float arithmetic left at 34.9999 must not
    // be dithered down to 34 on some pixels.
    const float v = std::round(Clamp01(value01) * 255.0f * 1000.0f) / 1000.0f;
    // Noise in [0, 1) makes floor round up with a probability equal to the fractional part, so the
    // average output equals the input: 40.3 becomes 41 when noise is at least 0.7 and 40
    // otherwise.
    return static_cast<std::uint8_t>(std::clamp(std::floor(v + noise), 0.0f, 255.0f));
}

std::vector<float> GaussianKernel(float sigma, int& radius) {
    // Three sigma covers nearly all of the curve, with at least one tap each side for a tiny
    // sigma. Example: sigma 2 gives radius 6 and 13 weights.
    radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const float w = std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
        kernel[static_cast<std::size_t>(i + radius)] = w;
        sum += w;
    }
    // Weights summing to 1 keep a blur from brightening or darkening areas that lie away from the
    // border.
    for (float& w : kernel) w /= sum;
    return kernel;
}

}  // namespace

// Interpolates straight (not premultiplied) components and does not clamp t: 0 gives `from`, 1
// gives `to`.
Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Negative sizes become 0; every pixel starts as the zero Color, fully transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Canvas::BlendPremultiplied(std::size_t at, Color s) {
    Color& d = pixels_[at];
    // The destination keeps 1 minus the source alpha of itself. Example: white at alpha 0.5 over
    // opaque black gives red 0.5 + 0 × 0.5 = 0.5 and alpha 0.5 + 1 × 0.5 = 1.
    const float keep = 1.0f - s.a;
    d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Coverage ramps across one pixel around the outline: distance -0.5 or less covers
            // fully, 0 covers half, 0.5 or more covers nothing.
            const float coverage = Clamp01(0.5f - shape(px, py));
            // Skipping before the paint is called leaves pixels outside the shape exactly
            // unchanged, not merely close to it.
            if (coverage <= 0.0f) continue;
            Color c = paint(px, py);
            c.a = Clamp01(c.a) * coverage * opacity;
            if (c.a <= 0.0f) continue;
            BlendPremultiplied(Index(x, y), Premultiply(c));
        }
    }
}

void Canvas::Draw(const Canvas& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            // Source pixels are already premultiplied, so scaling all four components by opacity
            // is the whole opacity step.
            const Color s = source.pixels_[source.Index(sx, sy)];
            BlendPremultiplied(Index(tx, ty), {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity});
        }
    }
}

void Canvas::Blur(float sigma) {
    if (sigma <= 0.0f || pixels_.empty()) return;
    int radius = 0;
    const std::vector<float> kernel = GaussianKernel(sigma, radius);
    std::vector<Color> pass(pixels_.size());
    // One separable pass along rows or columns; taps outside the canvas are dropped without
    // renormalising, so ink near the border fades out as if the surroundings were transparent.
    auto run = [&](const std::vector<Color>& from, std::vector<Color>& to, bool horizontal) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Color sum;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = horizontal ? x + k : x;
                    const int sy = horizontal ? y : y + k;
                    if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                    const float w = kernel[static_cast<std::size_t>(k + radius)];
                    const Color& c = from[Index(sx, sy)];
                    sum = {sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w, sum.a + c.a * w};
                }
                to[Index(x, y)] = sum;
            }
        }
    };
    // Horizontal into the scratch buffer, then vertical back into pixels_, which together give a
    // two-dimensional Gaussian; one buffer for both reading and writing would feed blurred values
    // into later sums.
    run(pixels_, pass, true);
    run(pass, pixels_, false);
}

Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    // Drawing at (-x, -y) puts this canvas's pixel (x, y) at the crop's origin; blending onto zero
    // pixels at full opacity copies values, and areas beyond this canvas stay transparent.
    out.Draw(*this, -x, -y);
    return out;
}

Image Canvas::ToImage() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color p = pixels_[Index(x, y)];
            // Alpha is rounded, never dithered; a pixel whose alpha rounds to 0 keeps the image's
            // zero default. Example: alpha 0.5 stores 128, and the colour is then divided by
            // 128/255.
            const auto alpha = static_cast<std::uint8_t>(std::lround(Clamp01(p.a) * 255.0f));
            if (alpha == 0) continue;
            // The colour is divided by the alpha that is actually stored, so the decoder's
            // premultiplication gives back what was drawn.
            const float a = static_cast<float>(alpha) / 255.0f;
            // Each channel takes its own noise value, so the three channels do not round up
            // together.
            image.At(x, y) = {Quantise(p.r / a, Noise(x, y, 0)), Quantise(p.g / a, Noise(x, y, 1)),
                              Quantise(p.b / a, Noise(x, y, 2)), alpha};
        }
    }
    return image;
}

Shape RoundRect(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float hx = std::max(0.0f, (right - left) * 0.5f);
    const float hy = std::max(0.0f, (bottom - top) * 0.5f);
    // The radius is limited to the smaller half-extent: a 40 by 10 box asked for radius 12 uses 5.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (hx - r);
        const float qy = std::fabs(y - cy) - (hy - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // qx and qy measure past a rectangle shrunk by r; outside it the hypot gives the distance,
        // inside the min term gives a negative one, and subtracting r rounds the corners. Example:
        // RoundRect(0, 0, 40, 40, 12) at (3.5, 3.5) gives q (8.5, 8.5), distance about 0.02,
        // coverage 0.48.
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float px = (x - cx) / rx;
        const float py = (y - cy) / ry;
        const float k0 = std::hypot(px, py);
        const float k1 = std::hypot(px / rx, py / ry);
        // At the centre k1 is zero, so the smaller radius is returned as the depth there.
        if (k1 <= 0.0f) return -std::min(rx, ry);
        // k0 is exactly 1 on the ellipse and below 1 inside, which sets the sign; dividing by k1
        // scales the value toward pixel units near the outline.
        return k0 * (k0 - 1.0f) / k1;
    };
}

Shape Polygon(std::vector<std::pair<float, float>> points) {
    return [points = std::move(points)](float x, float y) {
        // With fewer than three points nothing is inside: a large positive distance leaves every
        // pixel uncovered.
        if (points.size() < 3) return 1e9f;
        float best = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [ax, ay] = points[j];
            const auto [bx, by] = points[i];
            const float ex = bx - ax;
            const float ey = by - ay;
            const float wx = x - ax;
            const float wy = y - ay;
            const float len2 = ex * ex + ey * ey;
            // Clamping t to the edge's ends measures to the segment rather than its line; a
            // zero-length edge measures to its single point.
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            // Even-odd crossing count along a ray to the right; the first condition means the edge
            // straddles y, so ey is never zero in the division, and either winding gives the same
            // result.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Inset(Shape shape, float distance) {
    // A positive distance moves the zero contour inward, a negative one outward.
    return [shape = std::move(shape), distance](float x, float y) { return shape(x, y) + distance; };
}

Shape Ring(Shape shape, float width) {
    return [shape = std::move(shape), width](float x, float y) {
        const float d = shape(x, y);
        // Inside only where -width < d < 0: d keeps the outer outline and -(d + width) adds a
        // second one width pixels inside it.
        return std::max(d, -(d + width));
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, float x1, float y1, ColorStops stops) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    return [=, stops = std::move(stops)](float x, float y) {
        // Offset projected on the axis over its squared length, so (x0, y0) gives 0 and (x1, y1)
        // gives 1; a zero-length axis samples position 0 everywhere.
        const float t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
        return SampleStops(stops, Clamp01(t));
    };
}

Paint Radial(float cx, float cy, float rx, float ry, ColorStops stops) {
    return [=, stops = std::move(stops)](float x, float y) {
        // Example: rx 10 and ry 5 give t 0.5 both at (5, 0) and at (0, 2.5).
        const float t = std::hypot((x - cx) / rx, (y - cy) / ry);
        return SampleStops(stops, Clamp01(t));
    };
}

void DropShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float sigma, Color color) {
    Canvas shadow(canvas.Width(), canvas.Height());
    // Sampling the shape at (x - dx, y - dy) moves the silhouette by (+dx, +dy); the shadow canvas
    // matches the target's size, so Blur drops ink past its edges.
    shadow.Fill([&](float x, float y) { return shape(x - dx, y - dy); }, Solid(color));
    shadow.Blur(sigma);
    // Blended over what the canvas already holds; a later Fill of the shape then lands on top of
    // the shadow.
    canvas.Draw(shadow, 0, 0);
}

}  // namespace zelk::themegen
