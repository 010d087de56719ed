// The special links on Windows: the shell's folders and icons, the power and session calls, and
// the one table the program builds on first use and keeps until it exits.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "framework/handles_win.h"
#include "launch/system_links.h"

namespace zelk {

class Messenger;

// The program's table, built from the shell and the language texts on its first use.
const SpecialItems& TheSpecialItems(LanguageTable& texts);

// What running a link talks to the user through: questions and errors, in the language's texts,
// owned by the window the user clicked in.
struct SpecialLinkContext {
    Messenger& messenger;
    LanguageTable& texts;
    HWND owner = nullptr;
};

// Runs the link `key` (without the "#") for real: the action, then the shell.
void DispatchSpecialLink(const std::string& key, const SpecialLinkContext& context);

// The item's icon handle; null when it has none. The item keeps the icon.
HICON SpecialItemIcon(const SpecialItem& item);
// The item's icon drawn `side` pixels large from its icon library; none when it cannot be made.
ScopedIcon SpecialItemIconAtSide(const SpecialItem& item, int side);

// Adds every item that has an icon to the image list (drawn at the list's icon size) and to the
// icon-view list control, in key order; each list item's data is the address of its SpecialItem, which the table keeps alive.
void FillSpecialLinkList(const SpecialItems& items, HIMAGELIST images, HWND list);

// The shell behind the table.
class ShellSpecialLinks final : public SpecialLinkShell {
public:
    std::string FolderDisplayName(int folder) override;
    std::string FolderPath(int folder) override;
    LinkIconPtr ExtractLargeIcon(const std::string& file, int index) override;
};

// The platform calls of the five actions, replaceable so that the choice of call and flags can be
// checked without calling them.
struct PowerCalls {
    std::function<BOOL(UINT flags, DWORD reason)> exitWindows = ExitWindowsEx;
    std::function<BOOLEAN(BOOLEAN hibernate, BOOLEAN force, BOOLEAN wakeupEventsDisabled)> suspend;
    std::function<BOOL(BOOL suspend, BOOL force)> setPowerState = SetSystemPowerState;
    PowerCalls();
};

// The real system: the actions through `calls`, questions and errors through the context's
// messenger, the shell's open.
class WindowsSpecialLinkSystem final : public SpecialLinkSystem {
public:
    explicit WindowsSpecialLinkSystem(const SpecialLinkContext& context, PowerCalls calls = {})
        : context_(context), calls_(std::move(calls)) {}
    bool RunAction(SystemAction action) override;
    bool ConfirmAction(const SpecialItem& item) override;
    void ReportLastError() override;
    long long OpenWithShell(const std::string& path, const std::string& parameters) override;
    void WriteOutput(const std::string& text) override;

private:
    SpecialLinkContext context_;
    PowerCalls calls_;
};

}  // namespace zelk
