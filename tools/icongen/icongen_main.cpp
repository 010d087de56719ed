// Writes Zelk's program icon: icongen <output.ico> [preview.png]
// The optional PNG is the 256-pixel image, for looking at the artwork.
#include <cstdio>
#include <fstream>
#include <vector>

#include "icon_art.h"

namespace {

bool WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output.ico> [preview.png]\n", argv[0]);
        return 2;
    }
    std::vector<zelk::icongen::RgbaImage> images;
    for (int size : {256, 64, 48, 40, 32, 24, 20, 16}) images.push_back(zelk::icongen::RenderZelkIcon(size));
    bool written = WriteFile(argv[1], zelk::icongen::EncodeIco(images));
    if (argc == 3) written = WriteFile(argv[2], zelk::icongen::EncodePng(images.front())) && written;
    return written ? 0 : 1;
}
