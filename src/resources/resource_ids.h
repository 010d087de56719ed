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

// Controls of the entry properties, special-link, categories and value dialogs.
#define IDC_ENTRY_NAME 1016
#define IDC_ENTRY_PATH 1018
#define IDC_ENTRY_CMDLINE 1019
#define IDC_ENTRY_WORKINGFOLDER 1020
#define IDC_ENTRY_ICON 1021
#define IDC_BROWSE_WORKINGFOLDER 1022
#define IDC_BROWSE_PATH 1023
#define IDC_BROWSE_ICON 1024
#define IDC_BROWSE_IMAGE 1025
#define IDC_LABEL_NAME 1034
#define IDC_LABEL_PATH 1035
#define IDC_LABEL_CMDLINE 1036
#define IDC_LABEL_WORKINGFOLDER 1037
#define IDC_LABEL_ICON 1038
#define IDC_LABEL_CATEGORY 1042
#define IDC_ENTRY_CATEGORY 1043
#define IDC_MANAGE_CATEGORIES 1044
#define IDC_SELECT_SPECIAL_LINK 1067
#define IDC_SPECIAL_LINK_LIST 1045
#define IDC_CATEGORY_LIST 1045
#define IDC_CATEGORY_UP 1047
#define IDC_CATEGORY_DOWN 1048
#define IDC_CATEGORY_ADD 1049
#define IDC_CATEGORY_EDIT 1050
#define IDC_CATEGORY_DELETE 32780
#define IDC_VALUE_EDIT 1016
#define IDC_VALUE_MESSAGE 1051
#define IDC_SELECT_LIST 1045
