// Showing and hiding the launcher: the hotkey, the fade, the hook library's reports of mouse
// events elsewhere, and the running marks that are refreshed while it is shown.
#include "platform/settings.h"
#include "catalog/app_list.h"
#include "launcher/main_dialog_win.h"
#include "launcher/monitors_win.h"
#include "launcher/outside_mouse.h"
#include "theme/theme_manager.h"

namespace zelk {

void CMainDlg::ToggleLauncher() {
    allowShow = true;
    if (visible) {
        StartFade(kFadeOut);
        return;
    }
    LayoutAtCursor();
    ShowLauncher();
}

void CMainDlg::CallUp() {
    allowShow = true;
    const bool fadingOut = fade.Running() && fade.State() == kFadeOut;
    if (visible && !fadingOut) {
        SetForegroundWindow(Hwnd());
        return;
    }
    if (!visible) LayoutAtCursor();
    ShowLauncher();
}

void CMainDlg::ShowLauncher() {
    launchGate.Shown();
    StartFade(kFadeIn);
    CTrayDialog::ShowLauncher();
    accessibility.Shown(FocusForReaders());
}

UINT RunningMarksDueMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_RunningMarksDue");
    return message;
}

void CMainDlg::StartFade(FadeKind kind) {
    // A launcher on its way out takes no drop and shows no tip.
    if (kind == kFadeOut) {
        EndPress();
        cellTip.Hide();
    }
    if (context_.settings.GetBool("fadeinout")) {
        // Asking which programs run takes a millisecond under Wine. A fade-in starts faint, so
        // its first frame is painted with the marks last seen and the few that changed follow a
        // moment later; without the fade (or going out) they are asked first.
        if (kind == kFadeIn) {
            runningMarksDue = true;
        } else {
            RefreshRunningMarks();
        }
        fade.Start(kind);
        SetTimer(Hwnd(), FADE_TIMER, kFadeTickMs, nullptr);
        FadeStep();
        return;
    }
    fade.Stop();
    if (kind == kFadeIn) {
        ApplyTransparency(255);
        RefreshRunningMarks();
    } else if (kind == kFadeOut) {
        ApplyTransparency(0);
        HideLauncher();
    }
}

void CMainDlg::FadeStep() {
    const FadeStepResult step = fade.Step();
    switch (step.action) {
        case FadeStepResult::Action::ApplyAlpha: ApplyTransparency(step.alpha); break;
        case FadeStepResult::Action::FinishIn:
            KillTimer(Hwnd(), FADE_TIMER);
            RefreshRunningMarks();
            ApplyTransparency(-1);
            break;
        case FadeStepResult::Action::FinishOut:
            KillTimer(Hwnd(), FADE_TIMER);
            HideLauncher();
            ApplyTransparency(-1);
            break;
        case FadeStepResult::Action::None: break;
    }
}

void CMainDlg::ApplyTransparency(int maximumAlpha) { themes_.ApplyTransparency(Hwnd(), maximumAlpha); }

void CMainDlg::OnOutsideMouse(Point screenPoint) {
    OutsideMouseState state{visible, drag.dragging, fade.Running(), ignoreNextOutsideEvent};
    const bool hides = OutsideMouseHides(state, [this, screenPoint] {
        HWND under = WindowFromPoint(POINT{screenPoint.x, screenPoint.y});
        const DWORD ownThread = GetWindowThreadProcessId(Hwnd(), nullptr);
        return !under || GetWindowThreadProcessId(under, nullptr) != ownThread;
    });
    ignoreNextOutsideEvent = state.ignoreNextOutsideEvent;
    if (hides) StartFade(kFadeOut);
}

void CMainDlg::RefreshRunningMarks() {
    runningMarksDue = false;
    processes.Refresh();
    AppList& apps = context_.apps;
    for (const auto& [index, category] : categoryItems) {
        for (const LayoutItem& cell : category.children) {
            if (cell.entryIndex < 0 || cell.entryIndex >= apps.Count()) continue;
            AppEntry& entry = apps.At(cell.entryIndex);
            const bool running = processes.FirstIndexOf(entry.path) != -1;
            if (running == entry.running) continue;
            entry.running = running;
            const RECT r = ToRECT(cell.rect);
            InvalidateRect(Hwnd(), &r, FALSE);
        }
    }
}

}  // namespace zelk
