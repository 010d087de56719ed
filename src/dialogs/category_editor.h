// The edits of the categories dialog, made on copies: the category names in their order and
// each entry's category. The catalogue changes only when the edits are applied.
#pragma once

#include <string>
#include <vector>

#include "framework/messenger.h"

namespace zelk {

class AppList;
class LanguageTable;

class CategoryEditor {
public:
    explicit CategoryEditor(const AppList& apps);

    const std::vector<std::string>& Categories() const { return categories_; }
    const std::vector<std::string>& EntryCategories() const { return entryCategories_; }

    // Moves the category at `index` one place up (step -1) or down (step +1); returns its new
    // position, or -1 when it cannot move that way.
    int Move(int index, int step);
    // Appends the name as typed (a name may repeat); false for an empty name.
    bool Add(const std::string& name);
    // Renames the category at `index`; entries that used exactly the old name follow it. False
    // for an empty name or an index outside the list.
    bool Rename(int index, const std::string& name);
    // Removes the category at `index`; its entries keep their category text.
    bool Remove(int index);
    // What removing the category at `index` would do to its entries: how many it holds (none when
    // another category of the same name stays to hold them) and the category they would show in,
    // the first one left (the default one when none is left).
    struct Removal {
        int movingEntries = 0;
        std::string movesTo;
    };
    Removal EffectOfRemoving(int index) const;
    // The name an entry filed under `category` has after the renames made so far, in the order they
    // were made: the entries' way, so only exactly the same spelling follows a rename.
    std::string Renamed(const std::string& category) const;

    // The catalogue takes the names and the entries' categories. A catalogue always keeps a
    // category, so removing every name leaves the default one.
    void ApplyTo(AppList& apps) const;

private:
    bool Contains(int index) const { return index >= 0 && index < static_cast<int>(categories_.size()); }

    std::vector<std::string> categories_;
    std::vector<std::string> entryCategories_;
    struct RenameStep {
        std::string from;
        std::string to;
    };
    std::vector<RenameStep> renames_;
};

// The question before a category is deleted: its name, and how many entries move where.
MessageRequest CategoryRemovalQuestion(const std::string& name, const CategoryEditor::Removal& removal,
                                       LanguageTable& texts, void* owner);

}  // namespace zelk
