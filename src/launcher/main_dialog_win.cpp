#include "launcher/main_dialog_win.h"

#include <objbase.h>

#include "dialogs/hotkey_control_win.h"
#include "framework/text.h"
#include "launcher/hand_over_queue_win.h"
#include "platform/hook_library_win.h"
#include "platform/language_table.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/windows_version_win.h"
#include "catalog/app_list.h"
#include "launch/process_list_win.h"
#include "launcher/monitors_win.h"
#include "launcher/outside_mouse.h"
#include "resources/resource_ids.h"
#include "imaging/paint_surface_win.h"
#include "theme/theme_manager.h"

namespace zelk {

// The snapshot of running programs stays empty until the window is first shown: every show takes
// a fresh one (a fade-in right after its first frame), and a snapshot at start would only delay
// the hotkey.
CMainDlg::CMainDlg(AppContext& context)
    : CTrayDialog(IDD_LAUNCHER),
      context_(context),
      themes_(*context.themes),
      processes(MakeSystemProcessList()),
      accessibility([this] {
          LauncherAccessibilityArgs args;
          args.buildTree = [this] { return BuildAccessibleTree(); };
          args.doDefaultAction = [this](int entry) { OnAccessibleDefaultAction(entry); };
          args.takeFocus = [this](int entry) { return OnAccessibleTakeFocus(entry); };
          return args;
      }()) {}

CMainDlg::~CMainDlg() = default;

bool CMainDlg::OnInitDialog() {
    CTrayDialog::OnInitDialog();
    accessibility.Attach(Hwnd());
    contrastMode.Refresh();
    // Handled once the start is over, before anything posted later and before any input.
    PostMessageA(Hwnd(), StartOverMessage(), 0, 0);
    context_.apps.SetOwnerWindow(Hwnd());
    // A theme loaded with redrawing asked for repaints the whole window.
    themes_.SetRedrawWindow([this] {
        NoteUnseenChange();
        RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        UpdateWindow(Hwnd());
    });

    triggerWindow = std::make_unique<CTriggerWindow>(themes_, [this] { ToggleLauncher(); });
    if (triggerWindow->Create()) {
        triggerWindow->ConfigureTriggerWindow(StoredTriggerSettings());
    } else {
        triggerWindow.reset();
    }
    // A transparent theme makes the still hidden window fully transparent.
    ApplyTransparency(0);
    AddTrayIconAtStart();
    RegisterActivationHotKey(context_.settings.GetInt("hotkey"), context_.settings.GetInt("hotkeymodifyer"));
    LayoutAtCursor();
    ShowWindow(Hwnd(), SW_HIDE);
    SetTimer(Hwnd(), RUNNING_TIMER, kRunningTickMs, nullptr);
    SetTimer(Hwnd(), HOVER_TIMER, kHoverTickMs, nullptr);

    // Command lines of later starts that arrived while the program was starting are handled now.
    context_.instance.AttachWindow(Hwnd());
    if (!context_.hook.Install(Hwnd())) ShowLastError(context_.messenger);
    StartUpdateCheckAtStartup();
    return true;
}

UINT StartOverMessage() {
    static const UINT message = RegisterWindowMessageA("Zelk_StartOver");
    return message;
}

void CMainDlg::OnStartOver() {
    // Launching through the shell and the file dialogs need the thread's COM apartment; making it
    // costs tens of milliseconds under Wine, which the hotkey need not wait for.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The entry images are started once the start is over, so nothing competes with it.
    StartEntryImages();
    AskForNextFrame();
}

void CMainDlg::AddTrayIconAtStart() {
    Settings& settings = context_.settings;
    SetTrayIcon(IDI_ZELK);
    SetTrayMenu(IDR_TRAY_MENU);
    SetTrayTooltip(context_.texts.Text("ID_TRAY_TOOLTIP"));
    if (settings.GetBool("firststart")) {
        settings.SetInt("firststart", 0);
        const std::string hotkey = HotkeyTextOf(settings.GetInt("hotkey"), settings.GetInt("hotkeymodifyer"));
        SetTrayBalloon(context_.texts.Text("ID_TRAYSTARTTITLE"),
                       FormatText(context_.texts.Text("ID_TRAYSTARTMESSAGE"), hotkey), NIIF_INFO);
    }
    AddTrayIcon();
    // Later adds of the icon (a new language, a restarted Explorer) show no balloon.
    ClearTrayBalloon();
}

std::string CMainDlg::TrayMenuText(const char* textId) const { return context_.texts.Text(textId); }

void CMainDlg::ConfigureTriggerWindow(const TriggerSettings& settings) {
    if (triggerWindow) triggerWindow->ConfigureTriggerWindow(settings);
}

void CMainDlg::DestroyTriggerWindow() {
    if (!triggerWindow) return;
    triggerWindow->Destroy();
    triggerWindow.reset();
}

bool CMainDlg::RegisterActivationHotKey(int key, int modifiers) {
    return RegisterHotKey(Hwnd(), kActivationHotKeyId, static_cast<UINT>(modifiers), static_cast<UINT>(key)) != FALSE;
}

void CMainDlg::UnregisterActivationHotKey() { UnregisterHotKey(Hwnd(), kActivationHotKeyId); }

bool CMainDlg::OnHotKey(int id) {
    if (id != kActivationHotKeyId) return false;
    ToggleLauncher();
    return true;
}

bool CMainDlg::OnTimer(UINT_PTR id) {
    switch (id) {
        case FADE_TIMER: FadeStep(); return true;
        case RUNNING_TIMER:
            if (!fade.Running() && visible) RefreshRunningMarks();
            return true;
        case HOVER_TIMER:
            if (!fade.Running()) RepaintHoveredCells();
            // No message says when the pointer left for another window.
            if (cellTip.Entry() != -1 && EntryUnderPointer() != cellTip.Entry()) cellTip.Hide();
            return true;
        case EDGE_SCROLL_TIMER: EdgeScrollStep(); return true;
        case TIP_TIMER: ShowDueTip(); return true;
        case IMAGE_SIZE_TIMER:
            KillTimer(Hwnd(), IMAGE_SIZE_TIMER);
            RequestImagesOfCellSize();
            return true;
        default: return false;
    }
}

void CMainDlg::RepaintHoveredCells() {
    // Painting looks at the cursor itself, so these cells follow it even when no mouse message
    // reached the window.
    for (int entry : {hoverEntry, previousHoverEntry}) {
        if (const LayoutItem* cell = FindCellOfEntry(categoryItems, entry)) {
            const RECT r = ToRECT(cell->rect);
            InvalidateRect(Hwnd(), &r, FALSE);
        }
    }
}

bool CMainDlg::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == context_.mouseMoveMessage) {
        OnOutsideMouse(HookMessagePoint(static_cast<std::int64_t>(lParam)));
        lastHookMouseMessage = static_cast<int>(wParam);
        return true;
    }
    if (message == StartOverMessage()) {
        OnStartOver();
        return true;
    }
    if (message == RunningMarksDueMessage()) {
        if (visible) RefreshRunningMarks();
        return true;
    }
    if (message == NextFrameDueMessage()) {
        PaintNextFrameAhead();
        return true;
    }
    if (message == WM_GETOBJECT) return accessibility.OnGetObject(wParam, lParam, result);
    if (message == LauncherAccessibility::DefaultActionMessage()) {
        accessibility.OnDefaultActionMessage(wParam);
        return true;
    }
    if (message == LauncherAccessibility::FocusBackMessage()) {
        if (visible) accessibility.KeyboardBack(FocusForReaders());
        return true;
    }
    // Text may be drawn otherwise after these.
    if (message == WM_FONTCHANGE || message == WM_SETTINGCHANGE || message == WM_THEMECHANGED) NoteUnseenChange();
    // High contrast switched on or off, or its colours changed: the launcher follows at once.
    if (SystemContrast::MayChange(message, wParam) && contrastMode.Refresh()) RepaintForUnseenChange();
    // A taskbar moved or resized changes the work area a long grid scrolls in.
    if (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA) knownMonitors.Forget();
    if (message == EntryImagesMessage()) {
        DeliverEntryImages();
        return true;
    }
    if (message == WM_DPICHANGED) {
        // The tray's part first: its icon is loaded again at the new scale.
        LRESULT trayResult = 0;
        CTrayDialog::OnOtherMessage(message, wParam, lParam, trayResult);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        OnDpiChanged(HIWORD(wParam), suggested ? ToRect(*suggested) : Rect{});
        result = 0;
        return true;
    }
    if (message == context_.instance.AnnounceMessage()) {
        context_.instance.DeliverPending();
        return true;
    }
    // The tray icon's callback and the shell's restart notice.
    return CTrayDialog::OnOtherMessage(message, wParam, lParam, result);
}

bool CMainDlg::OnDisplayChange() {
    CTrayDialog::OnDisplayChange();
    knownMonitors.Forget();
    paintBuffer.ForgetScreen();
    NoteUnseenChange();
    return false;
}

bool CMainDlg::OnDestroy() {
    // A check under way must not keep the process alive for as long as the site takes.
    if (updateService) updateService->AbortForExit();
    entryImages.reset();
    DestroyTriggerWindow();
    UnregisterActivationHotKey();
    context_.hook.Uninstall();
    KillTimer(Hwnd(), FADE_TIMER);
    KillTimer(Hwnd(), RUNNING_TIMER);
    KillTimer(Hwnd(), HOVER_TIMER);
    KillTimer(Hwnd(), EDGE_SCROLL_TIMER);
    KillTimer(Hwnd(), TIP_TIMER);
    KillTimer(Hwnd(), IMAGE_SIZE_TIMER);
    cellTip.Destroy();
    accessibility.Detach();
    context_.instance.DetachWindow();
    context_.apps.SetOwnerWindow(nullptr);
    themes_.SetRedrawWindow(nullptr);
    // Removes the tray icon.
    CTrayDialog::OnDestroy();
    context_.settings.Save();
    return false;
}

}  // namespace zelk
