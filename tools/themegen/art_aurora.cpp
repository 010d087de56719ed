// aurora: a see-through night-sky window cut with chamfered corners, lit by a curtain of
// northern light. Its pictures come as colour and mask pairs; everything else in the theme is
// polygons, fills and alpha gradients in config.xml. Each pair is drawn a second time at twice
// the size for displays at 200 %: the patterns are given in 100 % pixels (`k` divides them out).
#include "art.h"

#include <cmath>

namespace zelk::themegen {
namespace {

constexpr Color kTeal = Rgb(0x19D3C5);
constexpr Color kGreen = Rgb(0x5CF29B);
constexpr Color kViolet = Rgb(0x8B5CF6);
constexpr Color kNight = Rgb(0x0A0F1C);
constexpr float kPi = 3.14159265f;

const Shape kEverywhere = [](float, float) { return -1e9f; };

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::fmin(1.0f, std::fmax(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3 - 2 * t);
}

// Teal through green to violet from left to right.
Color AuroraHue(float t) {
    return t < 0.5f ? Mix(kTeal, kGreen, t * 2) : Mix(kGreen, kViolet, (t - 0.5f) * 2);
}

// The curtain's colours: vertical rays of the hue, brightest along the lower hem.
Canvas CurtainColors(int w, int h, int k) {
    Canvas c(w * k, h * k);
    const float f = static_cast<float>(k);
    c.Fill(kEverywhere, [=](float px, float py) {
        const float x = px / f;
        const float y = py / f;
        const float rays = 0.55f + 0.45f * std::sin(x * 0.21f) * std::sin(x * 0.057f + 1.3f);
        const float hem = SmoothStep(0, static_cast<float>(h), y);
        Color col = Mix(kNight, AuroraHue(x / static_cast<float>(w)), 0.35f + 0.65f * rays * (0.4f + 0.6f * hem));
        col.a = 1;
        return col;
    });
    return c;
}

// The curtain's shape: a waving band that thins into rays at its top and fades out towards
// every edge of the picture, so the rectangle it is drawn in never shows.
Canvas CurtainMask(int w, int h, int k) {
    Canvas c(w * k, h * k);
    const float f = static_cast<float>(k);
    c.Fill(kEverywhere, [=](float px, float py) {
        const float x = px / f;
        const float y = py / f;
        const float fw = static_cast<float>(w);
        const float fh = static_cast<float>(h);
        const float hem = fh * 0.62f + 9.0f * std::sin(x / fw * 2.6f * kPi + 0.4f) + 4.0f * std::sin(x * 0.09f);
        const float below = SmoothStep(hem + 10.0f, hem - 2.0f, y);  // 1 above the hem, 0 below
        const float rays = 0.6f + 0.4f * std::sin(x * 0.21f) * std::sin(x * 0.057f + 1.3f);
        const float top = SmoothStep(0, fh * 0.75f, y);
        const float sides = SmoothStep(0, fw * 0.35f, x) * SmoothStep(fw, fw - 12.0f, x);
        return Rgb(0xFFFFFF, 0.75f * below * top * rays * sides);
    });
    return c;
}

// The glow behind a highlighted cell: an ellipse of teal light, whitest at its heart. It is
// stretched with the cell, so it changes only gently from one line to the next.
Canvas SpotColors(int w, int h, int k) {
    w *= k;
    h *= k;
    Canvas c(w, h);
    c.Fill(kEverywhere, Radial(w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f,
                               {{0, Mix(kTeal, Rgb(0xFFFFFF), 0.3f)}, {1, kTeal}}));
    return c;
}

Canvas SpotMask(int w, int h, int k) {
    w *= k;
    h *= k;
    Canvas c(w, h);
    c.Fill(kEverywhere, Radial(w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f,
                               {{0, Rgb(0xFFFFFF, 0.5f)}, {0.45f, Rgb(0xFFFFFF, 0.22f)}, {1, Rgb(0xFFFFFF, 0)}}));
    return c;
}

void AddPair(ArtSet& set, const std::string& stem, const Canvas& colors, const Canvas& mask, int k) {
    set.push_back({stem + ScaleMark(k) + ".png", OpaqueColors(colors.ToImage())});
    set.push_back({stem + "_mask" + ScaleMark(k) + ".png", AlphaAsMask(mask.ToImage())});
}

}  // namespace

ArtSet RenderAuroraArt() {
    ArtSet set;
    for (int k : {1, 2}) {
        AddPair(set, "images/curtain", CurtainColors(280, 120, k), CurtainMask(280, 120, k), k);
        AddPair(set, "images/spot", SpotColors(116, 58, k), SpotMask(116, 58, k), k);
    }
    return set;
}

}  // namespace zelk::themegen
