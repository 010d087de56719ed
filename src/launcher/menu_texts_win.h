// The launcher's menus show their items in the user's language: each listed command's text is
// replaced by its language text when the language file has one.
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>

#include "resources/resource_ids.h"

namespace zelk {

struct MenuText {
    int command;
    const char* textId;
};

inline constexpr MenuText kTrayMenuTexts[] = {
    {IDM_OPTIONS, "ID_OPTIONS"}, {IDM_ABOUT, "ID_ABOUT"}, {IDM_EXIT, "ID_EXIT"}};

inline constexpr MenuText kCellMenuTexts[] = {
    {IDM_DELETE, "ID_DELETE"},
    {IDM_PROPERTIES, "ID_PROPERTIES"},
    {IDM_LAUNCH, "ID_LAUNCH"},
    {IDM_SWITCH_TO_EXISTING, "ID_SWITCHTOEXISTINGINSTANCE"},
    {IDM_OPTIONS, "ID_OPTIONS"},
    {IDM_EXIT, "ID_EXIT"},
    {IDM_NEW_SHORTCUT, "ID_NEWSHORTCUT"},
    {IDM_ADD_PROGRAMS, "ID_ADDPROGRAMS"},
    {IDM_MANAGE_CATEGORIES, "ID_MANAGE_CATEGORIES"},
    {IDM_HELP, "ID_HELP"},
};

// `text` gives a text ID's language text; an empty answer keeps the item's own text. Commands
// the menu lacks are skipped.
void ReplaceMenuTexts(HMENU menu, std::span<const MenuText> texts, const std::function<std::string(const char*)>& text);

}  // namespace zelk
