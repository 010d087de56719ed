// What the Add Programs dialog shows and what the user checked: the Start menu's programs, a
// filter over their names and folders, and a check mark for each. A mark stays while the filter
// hides its program.
#pragma once

#include <string>
#include <vector>

#include "catalog/start_menu.h"

namespace zelk {

class ProgramChoice {
public:
    explicit ProgramChoice(std::vector<StartMenuProgram> programs);

    const std::vector<StartMenuProgram>& Programs() const { return programs_; }
    // The programs whose name or folder contains the text (in any letter case), in list order.
    void SetFilter(const std::string& text);
    const std::vector<int>& Shown() const { return shown_; }

    bool IsChecked(int program) const;
    void SetChecked(int program, bool checked);
    // Select all and Select none act on the programs shown.
    void CheckShown(bool checked);
    // The checked programs in list order, shown or not.
    std::vector<StartMenuProgram> Checked() const;
    int CheckedCount() const;

private:
    std::vector<StartMenuProgram> programs_;
    std::vector<std::string> lowerTexts_;  // name and folder, for the filter
    std::vector<bool> checked_;
    std::vector<int> shown_;
};

}  // namespace zelk
