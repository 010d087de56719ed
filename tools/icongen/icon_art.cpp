/*
 * Draws the program icon and packs images into PNG and ICO files. RenderZelkIcon picks a Layout by
 * size and averages 16 calls to Sample per pixel. Sample builds a premultiplied colour from a soft
 * shadow, a gradient tile with sheen and rim, and a grid of cells with one amber cell. The
 * averaged colour is then divided by alpha into straight RGBA bytes. EncodeIco encodes each image
 * as a PNG (256 px and up) or as a bitmap with an AND mask, then writes a directory whose offsets
 * point at those bodies in the same order.
 */
#include "icon_art.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace zelk::icongen {
namespace {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// Premultiplies by the optional alpha: Opaque(0xFFFFFF, 0.22f) gives {0.22, 0.22, 0.22, 0.22}.
Color Opaque(int rgb, float alpha = 1.0f) {
    float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    return Color{r * alpha, g * alpha, b * alpha, alpha};
}

Color Over(Color top, Color bottom) {
    float k = 1.0f - top.a;
    return Color{top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

Color Scale(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a * k}; }

Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance to a rounded square centred at (cx, cy) with half side h and corner radius r.
float RoundedBox(float x, float y, float cx, float cy, float h, float r) {
    // At the centre of a box with h = 0.4 and r = 0.1, q is -0.3 on both axes, so the result is
    // -0.4; a point 0.1 beyond a straight side gives 0.1.
    float qx = std::fabs(x - cx) - h + r;
    float qy = std::fabs(y - cy) - h + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - r;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Layout {
    int columns;        // cells per row of the grid on the tile
    float margin;       // tile inset from the image edge
    // Whether Sample draws the drop shadow; only sizes above 32 do.
    bool shadow;
};

Layout LayoutFor(int size) {
    // At 16 px the margin is 0.5 / 16 = 0.03125, half a pixel. Sizes 21..32 get a one-pixel
    // margin, and larger sizes a fixed 0.06 with a shadow.
    if (size <= 20) return Layout{2, 0.5f / static_cast<float>(size), false};
    if (size <= 32) return Layout{3, 1.0f / static_cast<float>(size), false};
    return Layout{3, 0.06f, true};
}

// The colour of one sample point (u, v in 0..1, v downwards).
Color Sample(float u, float v, const Layout& layout) {
    // The tile's half side; the corner radius is 42 % of it.
    const float half = 0.5f - layout.margin;
    const float radius = half * 0.42f;
    Color result;

    if (layout.shadow) {
        // The shadow is the tile shifted 0.025 down. Its alpha ramps from 0.45 at d ≤ -0.025,
        // through 0.225 on the edge, to 0 at d ≥ 0.025.
        float d = RoundedBox(u, v, 0.5f, 0.5f + 0.025f, half, radius);
        float shade = Clamp01(0.5f - d / 0.05f) * 0.45f;
        result = Over(Opaque(0x0B0A24, shade), result);
    }

    float tile = RoundedBox(u, v, 0.5f, 0.5f, half, radius);
    // Outside the tile only the shadow, or nothing, remains.
    if (tile > 0) return result;

    // Teal at the top left into deep indigo at the bottom right.
    float t = Clamp01((u + v) * 0.5f);
    Color body = Mix(Opaque(0x19B3D6), Opaque(0x3A2A9C), t);
    // A soft sheen over the upper half, and a thin light rim just inside the edge.
    float sheen = Clamp01((0.52f - v) / 0.5f) * 0.22f;
    body = Over(Opaque(0xFFFFFF, sheen), body);
    // The rim peaks at 0.25 where the tile distance is -0.012 and fades to zero at the edge and at
    // -0.024.
    float rim = Clamp01(1.0f - std::fabs(tile + 0.012f) / 0.012f) * 0.25f;
    body = Over(Opaque(0xFFFFFF, rim), body);

    // The grid of cells; the lit cell glows amber.
    const int n = layout.columns;
    // The grid spans 74 % of the tile's half side and is split into n equal pitches; each cell's
    // half side is 34 % of the pitch.
    const float area = half * 0.74f;
    const float pitch = 2.0f * area / static_cast<float>(n);
    const float cellHalf = pitch * 0.34f;
    // Row-major index of the amber cell: 3 is the bottom right of the 2 x 2 grid, and 4 is the
    // centre of the 3 x 3 grid.
    const int lit = n == 2 ? 3 : 4;
    for (int i = 0; i < n * n; ++i) {
        // Column i % n and row i / n, with each cell centred in its pitch.
        float cx = 0.5f - area + pitch * (static_cast<float>(i % n) + 0.5f);
        float cy = 0.5f - area + pitch * (static_cast<float>(i / n) + 0.5f);
        float d = RoundedBox(u, v, cx, cy, cellHalf, cellHalf * 0.45f);
        if (i == lit) {
            // The glow is full inside the cell and fades to zero 0.45 pitch beyond it; squaring it
            // softens the falloff.
            float glow = Clamp01(1.0f - std::max(d, 0.0f) / (pitch * 0.45f));
            body = Over(Opaque(0xFFB21E, glow * glow * 0.55f), body);
            if (d <= 0) {
                // Inside the lit cell the colour runs from the first mix colour at the cell's top
                // to the second at its bottom.
                float warm = Clamp01((v - (cy - cellHalf)) / (2 * cellHalf));
                body = Over(Mix(Opaque(0xFFE07A), Opaque(0xFF9E1B), warm), body);
            }
        } else if (d <= 0) {
            body = Over(Opaque(0xF4F7FF, 0.92f), body);
        }
    }
    // The tile is composited over the shadow last, so the shadow never covers it.
    return Over(body, result);
}

constexpr int kSamples = 4;  // per axis: 16 samples per pixel smooth every edge

// Little-endian, for the ICO and bitmap headers.
void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// PNG stores integers with the most significant byte first.
void PutU32BigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// Writes the data length, the type, the data, and then the zlib CRC-32 of type and data together,
// as a PNG chunk requires.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32BigEndian(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// BITMAPINFOHEADER, bottom-up BGRA rows, then the 1-bit AND mask with rows padded to 32 bits.
std::vector<std::uint8_t> EncodeBitmapEntry(const RgbaImage& image) {
    const int n = image.size;
    std::vector<std::uint8_t> out;
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(n));
    PutU32(out, static_cast<std::uint32_t>(n * 2));  // colour rows plus mask rows
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0);  // BI_RGB
    // Each mask row holds one bit per pixel, padded to 4 bytes: 20 px gives 4 bytes and 48 px
    // gives 8.
    const int maskStride = ((n + 31) / 32) * 4;
    // Image size field: colour bytes plus mask bytes.
    PutU32(out, static_cast<std::uint32_t>(n * n * 4 + maskStride * n));
    // Resolution and palette count fields, all zero.
    for (int i = 0; i < 4; ++i) PutU32(out, 0);
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; ++x) {
            const std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * n + x) * 4];
            // RGBA becomes BGRA with alpha kept, rows from the bottom up.
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<size_t>(maskStride), 0);
        for (int x = 0; x < n; ++x)
            if (image.Alpha(x, y) == 0) row[static_cast<size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

RgbaImage RenderZelkIcon(int size) {
    // The ICO directory stores sizes in one byte, with 0 meaning 256, so larger images could not
    // be listed.
    if (size <= 0 || size > 256) throw std::invalid_argument("icon size must be 1..256");
    RgbaImage image{size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    const Layout layout = LayoutFor(size);
    // Sample spacing: size 16 gives 1/64, so pixel 0's samples sit at 0.5/64, 1.5/64, 2.5/64 and
    // 3.5/64.
    const float step = 1.0f / static_cast<float>(size * kSamples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    float u = (static_cast<float>(x * kSamples + sx) + 0.5f) * step;
                    float v = (static_cast<float>(y * kSamples + sy) + 0.5f) * step;
                    Color c = Sample(u, v, layout);
                    sum = Color{sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            // The mean of the 16 premultiplied samples.
            Color c = Scale(sum, 1.0f / (kSamples * kSamples));
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * size + x) * 4];
            // Skipping here also keeps channel from dividing by a zero alpha.
            if (c.a <= 0.0f) continue;  // fully transparent stays all zero
            auto channel = [&](float premultiplied) {
                // Divides alpha out to get straight colour, clamps to 0..1 and rounds to 0..255.
                return static_cast<std::uint8_t>(std::lround(Clamp01(premultiplied / c.a) * 255.0f));
            };
            p[0] = channel(c.r);
            p[1] = channel(c.g);
            p[2] = channel(c.b);
            p[3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255.0f));
        }
    }
    return image;
}

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    const int n = image.size;
    std::vector<std::uint8_t> raw;
    // Each row is one filter byte plus four bytes per pixel.
    raw.reserve(static_cast<size_t>(n) * (n * 4 + 1));
    for (int y = 0; y < n; ++y) {
        raw.push_back(0);  // filter: none
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * n * 4;
        raw.insert(raw.end(), row, row + n * 4);
    }
    // compressBound gives the worst-case output size, and compress2 then sets packedSize to the
    // real length; level 9 asks for the smallest output.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("deflate failed");
    packed.resize(packedSize);

    // The fixed PNG signature.
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    // Width and height are both the image size, followed by bit depth, colour type, and zero
    // compression, filter and interlace methods.
    PutU32BigEndian(header, static_cast<std::uint32_t>(n));
    PutU32BigEndian(header, static_cast<std::uint32_t>(n));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    // An empty IEND chunk closes the file.
    PutChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> EncodeIco(const std::vector<RgbaImage>& images) {
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const RgbaImage& image : images)
        bodies.push_back(image.size >= 256 ? EncodePng(image) : EncodeBitmapEntry(image));

    std::vector<std::uint8_t> out;
    PutU16(out, 0);
    PutU16(out, 1);  // icon
    PutU16(out, static_cast<unsigned>(images.size()));
    // Data begins after the 6-byte header and one 16-byte entry per image, so three images start
    // at 54.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = images[i].size;
        out.push_back(static_cast<std::uint8_t>(n >= 256 ? 0 : n));  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(n >= 256 ? 0 : n));
        out.push_back(0);  // no palette
        out.push_back(0);
        PutU16(out, 1);    // planes
        PutU16(out, 32);   // bits per pixel
        // Each entry records its body's byte length and offset; offsets advance in the same order
        // as the bodies appended below.
        PutU32(out, static_cast<std::uint32_t>(bodies[i].size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace zelk::icongen
