// The catalogue: the entry sequence (addressed by index from 0) and the ordered category list.
#pragma once

#include <string>
#include <vector>

#include "catalog/app_entry.h"
#include "platform/settings.h"

namespace tinyxml2 {
class XMLElement;
}

namespace zelk {

class AppList final : public ConfigFileSection {
public:
    // Entries.
    int Count() const { return static_cast<int>(entries_.size()); }
    AppEntry& At(int index) { return entries_.at(static_cast<size_t>(index)); }
    const AppEntry& At(int index) const { return entries_.at(static_cast<size_t>(index)); }
    std::vector<AppEntry>& Entries() { return entries_; }
    const std::vector<AppEntry>& Entries() const { return entries_; }
    // Appends and assigns the entry's order; returns its index.
    int Append(AppEntry entry);
    void RemoveAt(int index);
    int AddFromPath(const std::string& path);
    int NextOrder() const { return nextOrder_; }

    bool ReadApps(const tinyxml2::XMLElement* element);
    void WriteApps(tinyxml2::XMLElement* parent) const;

    // Categories.
    std::vector<std::string>& Categories() { return categories_; }
    const std::vector<std::string>& Categories() const { return categories_; }
    bool ReadCategories(const tinyxml2::XMLElement* element);
    void WriteCategories(tinyxml2::XMLElement* parent) const;
    // The category a catalogue without any holds.
    static constexpr const char* kDefaultCategory = "Misc";
    void ResetCategories();
    int IndexOfCategory(const std::string& name) const;

    void ReleaseImages();

    // The catalogue's part of the configuration file: `apps` and `categories` under the root.
    void ReadFrom(const tinyxml2::XMLElement& root) override;
    void WriteTo(tinyxml2::XMLElement& root) const override;
    // A catalogue always has a category.
    void CompleteAfterLoad() override {
        if (categories_.empty()) ResetCategories();
    }

    // The launcher window, once it exists: owner of the shell's dialogs while resolving shortcuts.
    void SetOwnerWindow(void* window) { ownerWindow_ = window; }
    void* OwnerWindow() const { return ownerWindow_; }

private:
    void AssignOrder(AppEntry& entry);

    std::vector<AppEntry> entries_;
    std::vector<std::string> categories_;
    int nextOrder_ = 0;
    void* ownerWindow_ = nullptr;
};

}  // namespace zelk
