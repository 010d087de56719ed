/*
 * Keeps copies of the catalogue's category names and of each entry's category, matched by entry
 * position, and changes only these copies. Rename changes both copies and records the step so
 * Renamed can replay it. Remove touches only the names. EffectOfRemoving predicts a removal for
 * the question that CategoryRemovalQuestion words, and ApplyTo writes both copies back.
 */
#include "dialogs/category_editor.h"

#include <algorithm>

#include "catalog/app_list.h"
#include "framework/text.h"
#include "platform/language_table.h"

namespace zelk {

CategoryEditor::CategoryEditor(const AppList& apps) : categories_(apps.Categories()) {
    entryCategories_.reserve(apps.Entries().size());
    // Position i holds entry i's category; ApplyTo writes them back by the same position.
    for (const AppEntry& entry : apps.Entries()) entryCategories_.push_back(entry.category);
}

int CategoryEditor::Move(int index, int step) {
    const int target = index + step;
    // Both ends must lie in the list. For example, index 0 with step -1 gives target -1 and so -1.
    if (!Contains(index) || !Contains(target) || (step != -1 && step != 1)) return -1;
    std::swap(categories_[static_cast<size_t>(index)], categories_[static_cast<size_t>(target)]);
    return target;
}

bool CategoryEditor::Add(const std::string& name) {
    if (name.empty()) return false;
    categories_.push_back(name);
    return true;
}

bool CategoryEditor::Rename(int index, const std::string& name) {
    if (name.empty() || !Contains(index)) return false;
    // A copy, because the old name is needed after the slot has been overwritten.
    const std::string oldName = categories_[static_cast<size_t>(index)];
    categories_[static_cast<size_t>(index)] = name;
    // Only entries whose category is spelled exactly like the old name follow.
    std::replace(entryCategories_.begin(), entryCategories_.end(), oldName, name);
    renames_.push_back({oldName, name});
    return true;
}

std::string CategoryEditor::Renamed(const std::string& category) const {
    std::string name = category;
    for (const RenameStep& rename : renames_)
        if (name == rename.from) name = rename.to;
    return name;
}

bool CategoryEditor::Remove(int index) {
    if (!Contains(index)) return false;
    categories_.erase(categories_.begin() + index);
    return true;
}

CategoryEditor::Removal CategoryEditor::EffectOfRemoving(int index) const {
    Removal removal;
    if (!Contains(index)) return removal;
    std::vector<std::string> left = categories_;
    const std::string name = left[static_cast<size_t>(index)];
    left.erase(left.begin() + index);
    // The entries would show in the first remaining category, or in the default one when none
    // remains.
    removal.movesTo = left.empty() ? AppList::kDefaultCategory : left.front();
    // Another category with the same name still holds the entries, so movingEntries stays 0.
    if (std::find(left.begin(), left.end(), name) != left.end()) return removal;
    removal.movingEntries = static_cast<int>(std::count(entryCategories_.begin(), entryCategories_.end(), name));
    return removal;
}

void CategoryEditor::ApplyTo(AppList& apps) const {
    apps.Categories() = categories_;
    // An empty list is replaced by the default category.
    if (categories_.empty()) apps.ResetCategories();
    std::vector<AppEntry>& entries = apps.Entries();
    // Writes only as many entries as both lists have.
    const size_t count = std::min(entries.size(), entryCategories_.size());
    for (size_t i = 0; i < count; ++i) entries[i].category = entryCategories_[i];
}

MessageRequest CategoryRemovalQuestion(const std::string& name, const CategoryEditor::Removal& removal,
                                       LanguageTable& texts, void* owner) {
    MessageRequest question;
    question.text = FormatText(texts.Text("ID_DELETE_CATEGORY_MSG"), name);
    // One entry and several entries use different texts; with no entries no line is added.
    if (removal.movingEntries == 1)
        question.text += "\n" + FormatText(texts.Text("ID_DELETE_CATEGORY_MOVES_ONE"), removal.movesTo);
    else if (removal.movingEntries > 1)
        question.text += "\n" + FormatTextWith(texts.Text("ID_DELETE_CATEGORY_MOVES"),
                                               {std::to_string(removal.movingEntries), removal.movesTo});
    question.caption = texts.Text("DIALOG_CONFIRMATION");
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::YesNo;
    question.owner = owner;
    return question;
}

}  // namespace zelk
