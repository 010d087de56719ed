/*
 * Keeps the full list of Start menu programs, and for each one a folded search text and a check
 * flag, all three indexed by the program's position. It also keeps the list of positions that
 * match the current filter. Check flags are always addressed by program position, never by
 * position in the shown list, so a filter change leaves them as they are.
 */
#include "dialogs/program_choice.h"

#include <algorithm>

#include "framework/text_fold.h"

namespace zelk {

ProgramChoice::ProgramChoice(std::vector<StartMenuProgram> programs)
    : programs_(std::move(programs)), checked_(programs_.size(), false) {
    // The name and the folder are searched apart, so no match spans the two.
    for (const StartMenuProgram& program : programs_)
        lowerTexts_.push_back(FoldForSearch(program.name) + '\n' + FoldForSearch(program.folder));
    // An empty folded filter is found in every text, so the list starts with all programs shown.
    SetFilter("");
}

void ProgramChoice::SetFilter(const std::string& text) {
    const std::string wanted = FoldForSearch(text);
    shown_.clear();
    for (size_t i = 0; i < programs_.size(); ++i) {
        // Stores the program's index into programs_, not its index among the shown entries.
        if (lowerTexts_[i].find(wanted) != std::string::npos) shown_.push_back(static_cast<int>(i));
    }
}

bool ProgramChoice::IsChecked(int program) const {
    // An index out of range reads as unchecked; SetChecked ignores one in the same way.
    return program >= 0 && static_cast<size_t>(program) < checked_.size() && checked_[static_cast<size_t>(program)];
}

void ProgramChoice::SetChecked(int program, bool checked) {
    if (program >= 0 && static_cast<size_t>(program) < checked_.size()) checked_[static_cast<size_t>(program)] = checked;
}

void ProgramChoice::CheckShown(bool checked) {
    for (int program : shown_) SetChecked(program, checked);
}

std::vector<StartMenuProgram> ProgramChoice::Checked() const {
    std::vector<StartMenuProgram> chosen;
    for (size_t i = 0; i < programs_.size(); ++i) {
        if (checked_[i]) chosen.push_back(programs_[i]);
    }
    return chosen;
}

int ProgramChoice::CheckedCount() const { return static_cast<int>(std::count(checked_.begin(), checked_.end(), true)); }

}  // namespace zelk
