// Loading the current theme's images from its package.
#include <windows.h>

#include "platform/paths.h"
#include "framework/messenger.h"
#include "theme/theme_image_win.h"
#include "theme/theme_manager.h"

namespace zelk {

void ThemeManager::LoadImages() {
    Theme& theme = GetCurrentTheme();
    for (auto& [name, element] : theme.elements) {
        for (BitmapPrimitive& bitmap : element.bitmaps) {
            if (bitmap.img.empty()) continue;
            const std::string imageFile = ExtractPackageEntry(packagePath, bitmap.img, binding_.tempFolder);
            if (imageFile.empty()) {
                if (binding_.messenger) {
                    binding_.messenger->Show(MessageRequest{bitmap.img + ": unable to open file", "ERROR", MessageIcon::Error});
                }
                continue;
            }
            auto image = std::make_shared<ThemeImage>();
            // The image is decoded and its file deleted before the mask is extracted: both are
            // extracted under their bare file names, so "images\a.png" and "masks\a.png" would
            // otherwise share one temporary file.
            image->LoadImageFile(imageFile);
            RemoveFile(imageFile);
            if (!bitmap.mask.empty()) {
                const std::string maskFile = ExtractPackageEntry(packagePath, bitmap.mask, binding_.tempFolder);
                if (!maskFile.empty()) {
                    image->ApplyMaskFile(maskFile);
                    RemoveFile(maskFile);
                }
            }
            bitmap.image = std::move(image);
        }
    }
}

}  // namespace zelk
