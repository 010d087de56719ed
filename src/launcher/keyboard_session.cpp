/*
 * Turns keys and text into KeyActions and owns the filter text, the name matcher and the focused
 * entry. Each change to the filter passes through FilterChanged, which sets filterChanged_ so that
 * the next LayOut moves the focus to the best match. During a composition, the Relayout waits
 * until EndComposition. After a Relayout the window must call LayOut, which rebuilds the grid that
 * OnKey, FocusOn and EntryRemoved then read.
 */
#include "launcher/keyboard_session.h"

#include "catalog/app_list.h"

namespace zelk {

KeyAction KeyboardSession::OnCharacter(char32_t code) {
    // While the filter is held, the character is consumed, so the system does not act on it, but
    // the text stays unchanged.
    if (filterHeld_) return KeyAction::Handled;
    // A refused character gives None, leaving it to the system.
    if (!filter_.Append(code)) return KeyAction::None;
    return FilterChanged();
}

KeyAction KeyboardSession::OnText(std::string_view text) {
    if (filterHeld_) return KeyAction::Handled;
    if (!filter_.AppendText(text)) return KeyAction::None;
    return FilterChanged();
}

KeyAction KeyboardSession::FilterChanged() {
    filterChanged_ = true;
    if (!composing_) return KeyAction::Relayout;
    changedWhileComposing_ = true;
    return KeyAction::Handled;
}

KeyAction KeyboardSession::EndComposition() {
    // Relayout only when text was taken during this composition. Without StartComposition the
    // result is Handled.
    const bool changed = composing_ && changedWhileComposing_;
    composing_ = false;
    changedWhileComposing_ = false;
    return changed ? KeyAction::Relayout : KeyAction::Handled;
}

KeyAction KeyboardSession::OnKey(const KeyPress& key, const CategoryItems& items) {
    // Every Alt combination goes to the system.
    if (key.alt) return KeyAction::None;
    const auto move = [&](FocusMove where) {
        const int next = MoveFocus(items, focusedEntry_, where);
        // An unchanged focus, including -1 on an empty grid with nothing focused, needs no
        // repaint.
        if (next == focusedEntry_) return KeyAction::Handled;
        focusedEntry_ = next;
        return KeyAction::MoveFocus;
    };
    const auto onFocused = [&](KeyAction action) {
        // Enter with no focused cell is consumed and launches nothing.
        return FindCellOfEntry(items, focusedEntry_) ? action : KeyAction::Handled;
    };
    const auto menu = [&] {
        return FindCellOfEntry(items, focusedEntry_) ? KeyAction::EntryMenu : KeyAction::LauncherMenu;
    };
    switch (key.virtualKey) {
        case keys::kLeft: return move(FocusMove::Left);
        case keys::kRight: return move(FocusMove::Right);
        case keys::kUp: return move(FocusMove::Up);
        case keys::kDown: return move(FocusMove::Down);
        case keys::kHome: return move(FocusMove::First);
        case keys::kEnd: return move(FocusMove::Last);
        case keys::kTab: {
            // From category to category; Ctrl+Tab is left to the system.
            if (key.ctrl) return KeyAction::None;
            const int next = StepCategory(items, focusedEntry_, !key.shift);
            if (next == -1 || next == focusedEntry_) return KeyAction::Handled;
            focusedEntry_ = next;
            return KeyAction::MoveFocus;
        }
        case keys::kReturn: return onFocused(key.ctrl ? KeyAction::LaunchNewCopy : KeyAction::Launch);
        // The menu key and Shift+F10: the focused entry's menu, or without a focused cell (an empty
        // grid, nothing focused yet) the launcher's own, the keyboard's way to add a program.
        case keys::kApps: return menu();
        // Plain F10 is left to the system.
        case keys::kF10: return key.shift ? menu() : KeyAction::None;
        case keys::kBack:
        case keys::kEscape: return filterHeld_ ? KeyAction::Handled : OnFilterKey(key.virtualKey);
        default: return KeyAction::None;
    }
}

KeyAction KeyboardSession::FocusOn(int entry, const CategoryItems& items) {
    if (!FindCellOfEntry(items, entry)) return KeyAction::None;
    if (entry == focusedEntry_) return KeyAction::Handled;
    focusedEntry_ = entry;
    return KeyAction::MoveFocus;
}

KeyAction KeyboardSession::OnFilterKey(int virtualKey) {
    if (virtualKey == keys::kBack) {
        // Backspace on empty text is consumed without a relayout.
        if (!filter_.RemoveLast()) return KeyAction::Handled;
    } else {
        // The first Escape clears the text and the second hides the launcher.
        if (filter_.Empty()) return KeyAction::Hide;
        filter_.Clear();
    }
    return FilterChanged();
}

int KeyboardSession::LayOut(const LayoutTheme& theme, const AppList& apps, const LayoutRequest& request,
                            CategoryItems& items) {
    int height = 0;
    std::vector<ShownEntry> shown;
    if (filter_.Empty()) {
        height = BuildLayout(theme, apps, request, items);
        // While the grid is whole, so that the first keystroke finds the names ready.
        matcher_.Remember(apps.Entries());
    } else {
        shown = matcher_.Match(apps.Entries(), filter_.Text());
        height = BuildLayout(theme, apps, request, shown, items);
    }
    if (filterChanged_) {
        // The flag is cleared here, so only the first layout after a change moves the focus; later
        // layouts keep it on its entry.
        filterChanged_ = false;
        // Enter right after typing starts what the text matches best, even where a category
        // above holds weaker matches.
        focusedEntry_ = filter_.Empty() ? FirstCellEntry(items) : BestRankedCellEntry(items, shown);
    } else if (!FindCellOfEntry(items, focusedEntry_)) {
        focusedEntry_ = -1;
    }
    return height;
}

void KeyboardSession::EntryRemoved(int index, const CategoryItems& grid) {
    if (index < 0) return;
    // The replacement is looked up in the old grid, whose indices predate the removal. The
    // decrement below then corrects it too. For example, if focused entry 3 is removed and the
    // next cell is 5, the focus becomes 4. A replacement of -1 stays -1.
    if (focusedEntry_ == index) focusedEntry_ = CellEntryReplacing(grid, index);
    if (focusedEntry_ > index) --focusedEntry_;
}

void KeyboardSession::Reset() {
    // filterHeld_ is left as it is.
    filter_.Clear();
    focusedEntry_ = -1;
    filterChanged_ = false;
    composing_ = false;
    changedWhileComposing_ = false;
}

}  // namespace zelk
