// The installed theme packages and switching between them.
#include "platform/package.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "framework/messenger.h"
#include "framework/text.h"
#include "theme/theme_manager.h"

namespace zelk {
namespace {

constexpr const char* kPackagePattern = "*.zelktheme";
// The package name is the file name without its extension, whatever the extension's case.
constexpr size_t kPackageExtensionLength = 10;  // ".zelktheme"

std::string PackageName(const std::string& fileName) {
    return fileName.substr(0, fileName.size() > kPackageExtensionLength ? fileName.size() - kPackageExtensionLength : 0);
}

}  // namespace

std::string ThemeManager::ThemesFolder() const { return binding_.programFolder + "\\themes"; }

std::vector<std::string> ThemeManager::ListInstalledThemes() const {
    std::vector<FoundFile> files;
    FindFiles(ThemesFolder(), kPackagePattern, files, false);
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const FoundFile& file : files) names.push_back(PackageName(file.name));
    return names;
}

struct ThemeManager::Held {
    std::map<std::string, Theme> themes;
    std::string packagePath;
    std::string currentTitle;
    std::string themeSetting;
    std::string subthemeSetting;
};

void ThemeManager::Restore(Held& held) {
    ++generation_;
    themes = std::move(held.themes);
    packagePath = held.packagePath;
    currentTitle = held.currentTitle;
    binding_.settings->SetString("theme", held.themeSetting);
    binding_.settings->SetString("subtheme", held.subthemeSetting);
}

bool ThemeManager::LoadTheme(const std::string& name, bool redraw) {
    ++generation_;
    // The themes shown until now are set aside rather than dropped: a package refused for its size
    // must not leave the launcher without a theme. They are released once the new one is in.
    Held held{std::move(themes), packagePath, currentTitle, binding_.settings->GetString("theme"),
              binding_.settings->GetString("subtheme")};
    themes.clear();
    std::string path = AddTrailingSlash(ThemesFolder()) + name + ".zelktheme";
    std::string loadedName = name;
    if (!FileExists(path)) {
        std::vector<FoundFile> installed;
        FindFiles(ThemesFolder(), kPackagePattern, installed, false);
        if (!installed.empty()) {
            path = binding_.programFolder + "\\themes\\" + installed.front().name;
            loadedName = PackageName(installed.front().name);
            binding_.settings->SetString("theme", loadedName);
        }
    }

    // One open of the package for the whole load: config.xml, then the pictures.
    std::unique_ptr<PackageArchive> opened;
    const bool loaded = LoadPackage(path, opened) && LoadImages(*opened);
    opened.reset();
    if (!loaded) {
        binding_.messenger->Show(MessageRequest{FormatText("could not laod theme: %s", name), "ERROR",
                                                MessageIcon::Error, MessageButtons::Ok, nullptr});
        if (overBounds_) Restore(held);
        return false;
    }
    // After a fallback both name the package actually loaded, so the options show it selected
    // and the next start does not fall back again.
    binding_.settings->SetString("theme", loadedName);
    currentName = loadedName;

    if (redraw) {
        Layout();
        if (redrawWindow_) redrawWindow_();
    }
    return true;
}

}  // namespace zelk
