#include "theme/theme_manager.h"

#include <tinyxml2.h>

#include "platform/package.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "framework/messenger.h"
#include "theme/config_reader.h"
#include "theme/placement.h"
#include "theme/xml_encoding.h"
#include "theme/xml_prefix.h"

namespace zelk {
namespace {

void ShowError(Messenger& messenger, const std::string& text, const std::string& caption) {
    messenger.Show(MessageRequest{text, caption, MessageIcon::Error, MessageButtons::Ok, nullptr});
}

}  // namespace

bool ThemeManager::LoadPackage(const std::string& path) {
    std::unique_ptr<PackageArchive> opened;
    return LoadPackage(path, opened);
}

bool ThemeManager::LoadPackage(const std::string& path, std::unique_ptr<PackageArchive>& opened) {
    ++generation_;
    themes.clear();
    overBounds_ = false;
    // The old package's title must not name a theme of this one: a paint during one of the
    // messages below would otherwise give it an empty theme that could become current.
    currentTitle.clear();
    Messenger& messenger = *binding_.messenger;
    if (!CanReadFile(path)) {
        ShowError(messenger, "Theme file not found", "Error");
        return false;
    }
    opened = std::make_unique<PackageArchive>(path);
    const std::optional<std::string> config = opened->Read("config.xml", kMaxPackageEntrySize);
    if (!config) {
        ShowError(messenger, "Theme config.xml file not found", "Error");
        return false;
    }
    const std::string& content = *config;
    packagePath = path;

    // A document that is not well-formed is not reported: what was read before the error is used.
    // The parser refuses nesting deeper than its own limit, so no document can exhaust the stack.
    // The declaration names the file's encoding; the parser reads UTF-8.
    tinyxml2::XMLDocument document;
    ParseKeepingPrefix(document, XmlTextToUtf8(content));
    const tinyxml2::XMLElement* root = document.RootElement();
    PartBudget budget;
    for (const tinyxml2::XMLElement* source = root ? root->FirstChildElement("theme") : nullptr; source;
         source = source->NextSiblingElement("theme")) {
        const char* title = source->Attribute("title");
        if (!title) ShowError(messenger, "Theme has no title!", "ERROR");
        Theme theme;
        const ThemeReadResult read = ReadTheme(*source, theme, budget);
        if (read == ThemeReadResult::TooManyParts) overBounds_ = true;
        if (read != ThemeReadResult::Read) return false;
        themes[title ? title : ""] = std::move(theme);
    }
    // A package that yields no theme at all has nothing to make current: the load fails and
    // LoadTheme says so.
    if (themes.empty()) return false;

    const std::string wanted = binding_.settings->GetString("subtheme");
    if (HasTheme(wanted)) {
        currentTitle = wanted;
    } else {
        currentTitle = themes.begin()->first;
        binding_.settings->SetString("subtheme", currentTitle);
    }
    return true;
}

void ThemeManager::UnloadAll() {
    ++generation_;
    for (auto& [title, theme] : themes)
        for (auto& [name, element] : theme.elements)
            for (BitmapPrimitive& bitmap : element.bitmaps) bitmap.image.reset();
    themes.clear();
}

Theme& ThemeManager::GetCurrentTheme() {
    if (themes.find(currentTitle) == themes.end()) ++generation_;
    return themes[currentTitle];
}

const Theme* ThemeManager::GetActiveTheme() const {
    auto current = themes.find(currentTitle);
    if (current != themes.end()) return &current->second;
    return themes.empty() ? nullptr : &themes.begin()->second;
}

std::vector<std::string> ThemeManager::GetThemeNames() const {
    std::vector<std::string> names;
    names.reserve(themes.size());
    for (const auto& [title, theme] : themes) names.push_back(title);
    return names;
}

bool ThemeManager::HasTheme(const std::string& title) const { return themes.count(title) != 0; }

const LabelStyle& ThemeManager::GetLabelStyle(const std::string& name) {
    const auto& styles = GetCurrentTheme().labelStyles;
    auto found = styles.find(name);
    return found != styles.end() ? found->second : defaultLabelStyle_;
}

void ThemeManager::Layout() {
    for (auto& [name, rect] : GetCurrentTheme().rects) {
        rect.resolved = ResolveRect(ScalePlacement(rect.placement, layoutScale), layoutRect, rect.placement.flags);
        rect.resolvedPercent = rect.placement.percent;
    }
}

bool ThemeManager::GetRect(const std::string& name, Rect& out, const std::optional<Rect>& parent) {
    const auto& rects = GetCurrentTheme().rects;
    auto found = rects.find(name);
    if (found == rects.end()) return false;
    const ThemeRect& rect = found->second;
    out = parent ? ResolveRect(ScalePlacement(rect.placement, layoutScale), *parent, rect.placement.flags) : rect.resolved;
    return true;
}

}  // namespace zelk
