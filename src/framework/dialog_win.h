// A dialog built from a template in the program's resources, run modally. One static dialog
// procedure dispatches to the object's typed handlers; the object pointer is cleared when the
// dialog window dies.
#pragma once

#include <windows.h>

#include <string>

#include "framework/message_target_win.h"

namespace zelk {

class Dialog : public MessageTarget {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    ~Dialog() override { DestroyModeless(); }

    // Runs the dialog modally; returns the value given to EndDialog, or -1 when it cannot start.
    INT_PTR RunModal(HWND owner);
    // Creates the dialog modeless (hidden unless its template says visible); it lives until
    // DestroyModeless or the object's end. False when it cannot be created.
    bool CreateModeless(HWND owner);
    void DestroyModeless();
    HWND Hwnd() const { return hwnd_; }
    int TemplateId() const { return templateId_; }

protected:
    // Return false when the handler set the focus itself.
    virtual bool OnInitDialog() { return true; }
    // A key pressed in a modal dialog, system keys (F10, keys held with Alt) included, before the
    // dialog manager acts on it (Escape would cancel, Enter press the default button); true consumes it.
    virtual bool OnKeyDownBeforeDialog(UINT /*virtualKey*/) { return false; }
    // IDOK and IDCANCEL end the dialog with that code unless a subclass handles them.
    virtual void OnOk() { End(IDOK); }
    virtual void OnCancel() { End(IDCANCEL); }
    // The dialog's monitor changed scale (WM_DPICHANGED): called once the system has scaled the
    // template's controls, so that what the dialog draws itself is made anew at the new scale.
    virtual void OnScaleSettled() {}

    void End(INT_PTR result);
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyFilterProc(int code, WPARAM wParam, LPARAM lParam);

    int templateId_;
    HWND hwnd_ = nullptr;
    bool modeless_ = false;
};

}  // namespace zelk
