// Writes the dialogs' pictures into a folder: dialogart <folder>
// tab_window.ico, tab_usability.ico, tab_activation.ico, tab_updates.ico, tab_categories.ico,
// monitor.bmp and about.bmp, and the two pictures again for 300 % (monitor_large.bmp,
// about_large.bmp).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_art.h"

namespace {

// Writes the whole buffer in binary mode and returns false if the file could not be opened or
// written, since a failed open leaves the stream not good.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zelk::icongen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Each file name is appended to this, so the folder argument needs no trailing slash.
    const std::string folder = std::string(argv[1]) + "/";
    const std::pair<TabIcon, const char*> tabs[] = {{TabIcon::Window, "tab_window.ico"},
                                                    {TabIcon::Usability, "tab_usability.ico"},
                                                    {TabIcon::Activation, "tab_activation.ico"},
                                                    {TabIcon::Updates, "tab_updates.ico"},
                                                    {TabIcon::Categories, "tab_categories.ico"}};
    bool written = true;
    for (auto [icon, name] : tabs) {
        std::vector<RgbaImage> images;
        // Six sizes per tab icon, largest first; EncodeIco keeps this order in the file.
        for (int size : {48, 40, 32, 24, 20, 16}) images.push_back(RenderTabIcon(icon, size));
        // WriteFile comes before &&, so an earlier failure does not skip later files; written
        // records whether any write failed.
        written = WriteFile(folder + name, EncodeIco(images)) && written;
    }
    written = WriteFile(folder + "monitor.bmp", EncodeBmp(RenderMonitorPicture(72, 64))) && written;
    written = WriteFile(folder + "about.bmp", EncodeBmp(RenderAboutPicture(108, 258))) && written;
    // The large pictures are three times each side: 216 x 192 and 324 x 774.
    written = WriteFile(folder + "monitor_large.bmp", EncodeBmp(RenderMonitorPicture(72 * 3, 64 * 3))) && written;
    written = WriteFile(folder + "about_large.bmp", EncodeBmp(RenderAboutPicture(108 * 3, 258 * 3))) && written;
    // Returns 1 if any file failed and 0 if all were written; 2 is kept for wrong arguments.
    return written ? 0 : 1;
}
