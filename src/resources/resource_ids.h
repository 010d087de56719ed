// Numbers of Zelk's resources and menu commands. Plain macros, because the resource compiler reads
// this file as well as the C++ compiler.
#pragma once

// Dialog templates.
#define IDD_LAUNCHER 131
#define IDD_ABOUT 132
#define IDD_APP_PROPERTIES 135
#define IDD_NEW_VERSION 137
#define IDD_CATEGORIES 143
#define IDD_ENTER_VALUE 144
#define IDD_SPECIAL_LINK 146
#define IDD_OPTIONS 147
#define IDD_PAGE_WINDOW 148
#define IDD_PAGE_USABILITY 149
#define IDD_PAGE_UPDATES 150
#define IDD_PAGE_CATEGORIES 151
#define IDD_SELECT_VALUE 156
#define IDD_PAGE_ACTIVATION 157
#define IDD_TRIGGER 159

// Menus.
#define IDR_CELL_MENU 129
#define IDR_TRAY_MENU 130

// Icons: the program's own, and the ones on the options sheet's tabs.
#define IDI_ZELK 134
#define IDI_TAB_UPDATES 152
#define IDI_TAB_USABILITY 153
#define IDI_TAB_WINDOW 154
#define IDI_TAB_CATEGORIES 155
#define IDI_TAB_ACTIVATION 158

// Bitmaps.
#define IDB_ABOUT 140
#define IDB_MONITOR 160

// Menu commands of the launcher window's menus.
#define IDM_EXIT 32774
#define IDM_OPTIONS 32776
#define IDM_ABOUT 32778
#define IDM_MANAGE_CATEGORIES 1044
#define IDM_DELETE 32780
#define IDM_PROPERTIES 32781
#define IDM_NEW_SHORTCUT 32782
#define IDM_LAUNCH 32800
#define IDM_SWITCH_TO_EXISTING 32801
#define IDM_HELP 57670
