// NewVersion, dialog 137: says that the site publishes another version, shows its change log as
// plain text and asks whether to open the download page ("Yes" ends it with IDOK).
#pragma once

#include <string>

#include "framework/dialog_win.h"
#include "platform/control_libraries_win.h"

namespace zelk {

class LanguageTable;

class CNewVersion final : public Dialog {
public:
    CNewVersion(LanguageTable& texts, std::string changeLog);

protected:
    bool OnInitDialog() override;

private:
    ScopedModule richEdit_ = LoadRichEditLibrary();
    LanguageTable& texts_;
    std::string changeLog_;
};

}  // namespace zelk
