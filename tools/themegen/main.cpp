// zelk_themegen <package> <folder>: writes the pictures of one of Zelk's theme packages into
// <folder>, under the entry names config.xml uses (images/... with forward slashes).
#include "art.h"
#include "png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    using namespace zelk::themegen;
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelk_themegen <package> <output folder>\n");
        return 2;
    }
    const ArtSet art = RenderPackageArt(argv[1]);
    if (art.empty()) {
        std::fprintf(stderr, "zelk_themegen: no artwork for package '%s'\n", argv[1]);
        return 2;
    }
    const std::filesystem::path root(argv[2]);
    for (const ArtImage& picture : art) {
        const std::filesystem::path file = root / picture.path;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || !WritePngFile(file.string(), picture.image)) {
            std::fprintf(stderr, "zelk_themegen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
