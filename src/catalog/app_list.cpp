/*
 * Holds the catalogue's entries and categories and moves them to and from the configuration file's
 * apps and categories elements. Every entry enters through Append, which gives it an order: an
 * entry without one (-1) takes the next counter value, and a stored order pushes the counter past
 * itself. ReadFrom reads the entries first, then the categories. Entries left without a path or
 * icon source are dropped, and only entries added by path get their image at once.
 */
#include "catalog/app_list.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>

#include "framework/text_fold.h"
#include "framework/utf8.h"

namespace zelk {

int AppList::Append(AppEntry entry) {
    AssignOrder(entry);
    entries_.push_back(std::move(entry));
    return Count() - 1;
}

// An index out of range is ignored. Otherwise every later entry's index drops by one.
void AppList::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return;
    entries_.erase(entries_.begin() + index);
}

// Returns -1 without adding anything when SetPath leaves no path or no icon source.
int AppList::AddFromPath(const std::string& path) {
    AppEntry entry;
    entry.SetPath(path, ownerWindow_);
    if (entry.path.empty() || entry.iconpath.empty()) return -1;
    int index = Append(std::move(entry));
    At(index).LoadEntryImage();
    return index;
}

// Example: with the counter at 3, a stored order of 10 moves it to 11. Then an entry without an
// order gets 11 and the counter becomes 12. A stored 2 leaves the counter at 12. Once at INT_MAX,
// later new entries all share INT_MAX.
void AppList::AssignOrder(AppEntry& entry) {
    // Orders come from a file anyone may edit: the counter stops at the largest int rather than
    // overflowing.
    if (entry.order == -1) {
        entry.order = nextOrder_;
        if (nextOrder_ < INT_MAX) ++nextOrder_;
    } else {
        nextOrder_ = std::max(nextOrder_, entry.order == INT_MAX ? INT_MAX : entry.order + 1);
    }
}

bool AppList::ReadApps(const tinyxml2::XMLElement* element) {
    // A missing element leaves the current entries as they are. Otherwise they are cleared before
    // reading.
    if (!element) return false;
    entries_.clear();
    for (const tinyxml2::XMLElement* app = element->FirstChildElement("app"); app; app = app->NextSiblingElement("app")) {
        AppEntry entry;
        entry.ReadEntry(*app, ownerWindow_);
        if (entry.path.empty() || entry.iconpath.empty()) continue;
        // The images are made later, away from the start (LoadEntryImages, EntryImageLoader).
        Append(std::move(entry));
    }
    return true;
}

void AppList::WriteApps(tinyxml2::XMLElement* parent) const {
    if (!parent) return;
    tinyxml2::XMLElement* apps = parent->InsertNewChildElement("apps");
    for (const AppEntry& entry : entries_) entry.WriteEntry(apps);
}

bool AppList::ReadCategories(const tinyxml2::XMLElement* element) {
    // A missing element, or one with no category children, leaves only the default category. A
    // category without a name attribute is kept as an empty name.
    if (!element) {
        ResetCategories();
        return false;
    }
    categories_.clear();
    for (const tinyxml2::XMLElement* category = element->FirstChildElement("category"); category;
         category = category->NextSiblingElement("category")) {
        const char* name = category->Attribute("name");
        categories_.push_back(name ? ToValidUtf8(name) : std::string());
    }
    if (categories_.empty()) ResetCategories();
    return true;
}

void AppList::WriteCategories(tinyxml2::XMLElement* parent) const {
    if (!parent) return;
    tinyxml2::XMLElement* categories = parent->InsertNewChildElement("categories");
    for (const std::string& name : categories_) categories->InsertNewChildElement("category")->SetAttribute("name", name.c_str());
}

void AppList::ResetCategories() { categories_.assign(1, kDefaultCategory); }

void AppList::ReadFrom(const tinyxml2::XMLElement& root) {
    ReadApps(root.FirstChildElement("apps"));
    ReadCategories(root.FirstChildElement("categories"));
}

void AppList::WriteTo(tinyxml2::XMLElement& root) const {
    WriteApps(&root);
    WriteCategories(&root);
}

// Compares case-folded names. With duplicates the first one wins; -1 when none matches.
int AppList::IndexOfCategory(const std::string& name) const {
    const std::string wanted = FoldCase(name);
    for (size_t i = 0; i < categories_.size(); ++i)
        if (FoldCase(categories_[i]) == wanted) return static_cast<int>(i);
    return -1;
}

void AppList::ReleaseImages() {
    // Drops the list's hold on each image. Any copy of an entry keeps its shared image alive.
    for (AppEntry& entry : entries_) entry.image.reset();
}

}  // namespace zelk
