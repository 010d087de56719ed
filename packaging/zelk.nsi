; Zelk's per-user installer: no administrator, everything under the user's own profile and
; HKEY_CURRENT_USER. Built by scripts/package.sh, which passes:
;   VERSION  the version the update check compares (src/update/update_check.h)
;   DIST     the release's program folder (Zelk.exe, HookDLL.dll, languages\, themes\)
;   ICON     Zelk's program icon
;   OUTFILE  the installer to write
;   SIGN     (optional) a command that signs the file it is given in place: the uninstaller the
;            installer writes is signed with the programs
; Switches: /S installs silently and leaves the sign-in start off unless /AUTOSTART is given too.
; The uninstaller takes /S as well; it keeps the user's catalogue unless asked, interactively, to
; remove it.

!ifndef VERSION | DIST | ICON | OUTFILE
!error "scripts/package.sh defines VERSION, DIST, ICON and OUTFILE"
!endif

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define PRODUCT "Zelk"
!define PUBLISHER "Tovira Software"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelk"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define OPTIONS_KEY "Software\Tovira Software\Zelk"
!define COMPANY_KEY "Software\Tovira Software"
!define CLASSES_KEY "Software\Classes"
!define UNINSTALLER "Uninstall.exe"

!ifdef SIGN
!uninstfinalize '"${SIGN}" "%1"' = 0
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zelk"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

Var AutostartBox
Var Autostart
Var RemoveDataBox
Var RemoveData

Page custom SignInPage SignInPageLeave
!insertmacro MUI_PAGE_INSTFILES
UninstPage custom un.RemoveDataPage un.RemoveDataPageLeave
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString SIGNIN_TITLE ${LANG_ENGLISH} "Start"
LangString SIGNIN_TITLE ${LANG_GERMAN} "Start"
LangString SIGNIN_SUBTITLE ${LANG_ENGLISH} "How Zelk starts"
LangString SIGNIN_SUBTITLE ${LANG_GERMAN} "Wie Zelk startet"
LangString SIGNIN_TEXT ${LANG_ENGLISH} "Zelk installs for you alone, into $INSTDIR. Press Alt+Escape to call it up once it runs."
LangString SIGNIN_TEXT ${LANG_GERMAN} "Zelk wird nur für Sie installiert, nach $INSTDIR. Wenn es läuft, rufen Sie es mit Alt+Escape auf."
; The same words as the options window's check box (languages\*.zelklang, ID_AUTOSTART).
LangString AUTOSTART ${LANG_ENGLISH} "Start Zelk when I sign in"
LangString AUTOSTART ${LANG_GERMAN} "Zelk bei der Anmeldung starten"
LangString REMOVE_TITLE ${LANG_ENGLISH} "Your shortcuts"
LangString REMOVE_TITLE ${LANG_GERMAN} "Ihre Verknüpfungen"
LangString REMOVE_SUBTITLE ${LANG_ENGLISH} "Zelk is removed from this computer"
LangString REMOVE_SUBTITLE ${LANG_GERMAN} "Zelk wird von diesem Computer entfernt"
LangString REMOVE_TEXT ${LANG_ENGLISH} "Your shortcuts and categories stay in $APPDATA\Zelk, so a later Zelk finds them again, unless you remove them too."
LangString REMOVE_TEXT ${LANG_GERMAN} "Ihre Verknüpfungen und Kategorien bleiben in $APPDATA\Zelk, damit ein späteres Zelk sie wiederfindet, außer Sie entfernen sie ebenfalls."
LangString REMOVE_DATA ${LANG_ENGLISH} "Also remove my shortcuts and categories"
LangString REMOVE_DATA ${LANG_GERMAN} "Auch meine Verknüpfungen und Kategorien entfernen"
LangString STILL_RUNNING ${LANG_ENGLISH} "Zelk is still running and could not be closed. Close its open windows and try again."
LangString STILL_RUNNING ${LANG_GERMAN} "Zelk läuft noch und konnte nicht beendet werden. Schließen Sie seine offenen Fenster und versuchen Sie es erneut."

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

; Waits up to five seconds until an existing file can be opened for writing.
!macro WAIT_UNTIL_WRITABLE file
    ${If} ${FileExists} "${file}"
        StrCpy $1 0
        ${Do}
            ClearErrors
            FileOpen $2 "${file}" a
            ${IfNot} ${Errors}
                FileClose $2
                ${Break}
            ${EndIf}
            IntOp $1 $1 + 1
            ${IfThen} $1 >= 50 ${|} ${Break} ${|}
            Sleep 100
        ${Loop}
    ${EndIf}
!macroend

; Asks a running Zelk to end as its Exit command does, so it saves the catalogue and the options,
; and waits for it. `program` is a Zelk.exe that knows "-exit": the installer brings its own, the
; uninstaller uses the installed one.
!macro CLOSE_RUNNING_ZELK program
    ${Do}
        ClearErrors
        ExecWait '"${program}" -exit' $0
        ${If} ${Errors}
        ${OrIf} $0 == 0
            ${Break}
        ${EndIf}
        ; Silently there is nobody to close it: end without touching the files.
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(STILL_RUNNING)" /SD IDCANCEL IDRETRY zelk_ask_again
        SetErrorLevel 3
        Quit
        zelk_ask_again:
    ${Loop}
    ; The answer comes as Zelk lets go of its running mark, a moment before its process is gone;
    ; until then Windows keeps its program files from being written or deleted.
    !insertmacro WAIT_UNTIL_WRITABLE "$INSTDIR\Zelk.exe"
    !insertmacro WAIT_UNTIL_WRITABLE "$INSTDIR\HookDLL.dll"
!macroend

; Removes a file type Zelk registered (HKCU\Software\Classes) when its open command still starts
; this Zelk; another copy's registration stays.
!macro REMOVE_FILE_TYPE extension programId
    ReadRegStr $0 HKCU "${CLASSES_KEY}\${programId}\shell\open\command" ""
    StrLen $1 '"$INSTDIR\Zelk.exe"'
    StrCpy $2 $0 $1
    ${If} $2 == '"$INSTDIR\Zelk.exe"'
        DeleteRegKey HKCU "${CLASSES_KEY}\${programId}"
        ReadRegStr $0 HKCU "${CLASSES_KEY}\${extension}" ""
        ${If} $0 == "${programId}"
            DeleteRegKey HKCU "${CLASSES_KEY}\${extension}"
        ${EndIf}
    ${EndIf}
!macroend

Function .onInit
    ; On unless the user turned it off in an earlier install: the Run value is gone then.
    StrCpy $Autostart ${BST_CHECKED}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        ReadRegStr $1 HKCU "${RUN_KEY}" "Zelk"
        ${If} $1 == ""
            StrCpy $Autostart ${BST_UNCHECKED}
        ${EndIf}
    ${EndIf}
    ${If} ${Silent}
        StrCpy $Autostart ${BST_UNCHECKED}
        ${GetParameters} $0
        ClearErrors
        ${GetOptions} $0 "/AUTOSTART" $1
        ${IfNot} ${Errors}
            StrCpy $Autostart ${BST_CHECKED}
        ${EndIf}
    ${EndIf}
FunctionEnd

Function SignInPage
    !insertmacro MUI_HEADER_TEXT "$(SIGNIN_TITLE)" "$(SIGNIN_SUBTITLE)"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 36u "$(SIGNIN_TEXT)"
    Pop $0
    ${NSD_CreateCheckbox} 0 44u 100% 12u "$(AUTOSTART)"
    Pop $AutostartBox
    ${NSD_SetState} $AutostartBox $Autostart
    nsDialogs::Show
FunctionEnd

Function SignInPageLeave
    ${NSD_GetState} $AutostartBox $Autostart
FunctionEnd

Section "Zelk"
    SetShellVarContext current
    InitPluginsDir
    File "/oname=$PLUGINSDIR\Zelk.exe" "${DIST}/Zelk.exe"
    !insertmacro CLOSE_RUNNING_ZELK "$PLUGINSDIR\Zelk.exe"

    SetOutPath "$INSTDIR"
    File "${DIST}/Zelk.exe"
    File "${DIST}/HookDLL.dll"
    SetOutPath "$INSTDIR\languages"
    File "${DIST}/languages/*.zelklang"
    SetOutPath "$INSTDIR\themes"
    File "${DIST}/themes/*.zelktheme"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortCut "$SMPROGRAMS\Zelk.lnk" "$INSTDIR\Zelk.exe" "" "$INSTDIR\Zelk.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Zelk.exe",0'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    ; The same value the options window's check box writes.
    ${If} $Autostart == ${BST_CHECKED}
        WriteRegStr HKCU "${RUN_KEY}" "Zelk" '"$INSTDIR\Zelk.exe"'
    ${ElseIfNot} ${Silent}
        ReadRegStr $0 HKCU "${RUN_KEY}" "Zelk"
        ${If} $0 == '"$INSTDIR\Zelk.exe"'
            DeleteRegValue HKCU "${RUN_KEY}" "Zelk"
        ${EndIf}
    ${EndIf}
SectionEnd

Function .onInstSuccess
    ${IfNot} ${Silent}
        Exec '"$INSTDIR\Zelk.exe"'
    ${EndIf}
FunctionEnd

Function un.onInit
    StrCpy $RemoveData ${BST_UNCHECKED}
FunctionEnd

; The uninstaller runs from a copy of itself in a folder ~nsu*.tmp of the temporary folder, which
; the system would remove only at the next restart and only for an administrator. A hidden
; command removes that folder once the copy has ended: a few seconds after this, and once more
; later if the copy was still there. Started as the copy's last step: once its window is gone
; (also after a cancelled uninstall), or at the end of a silent uninstall.
Function un.RemoveOwnCopyLater
    ${GetFileName} "$EXEDIR" $0
    StrCpy $0 $0 4
    ${If} $0 == "~nsu"
    ${AndIf} $EXEDIR != $INSTDIR
        ; The command's working folder, which it could not remove: not the copy's.
        SetOutPath "$TEMP"
        ExecShell "" "$SYSDIR\cmd.exe" '/d /q /c ping -n 3 127.0.0.1 >nul & rd /s /q "$EXEDIR" 2>nul & if exist "$EXEDIR" (ping -n 15 127.0.0.1 >nul & rd /s /q "$EXEDIR")' SW_HIDE
    ${EndIf}
FunctionEnd

Function un.onUninstSuccess
    ${If} ${Silent}
        Call un.RemoveOwnCopyLater
    ${EndIf}
FunctionEnd

Function un.onGUIEnd
    Call un.RemoveOwnCopyLater
FunctionEnd

Function un.RemoveDataPage
    !insertmacro MUI_HEADER_TEXT "$(REMOVE_TITLE)" "$(REMOVE_SUBTITLE)"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 36u "$(REMOVE_TEXT)"
    Pop $0
    ${NSD_CreateCheckbox} 0 44u 100% 12u "$(REMOVE_DATA)"
    Pop $RemoveDataBox
    ${NSD_SetState} $RemoveDataBox $RemoveData
    nsDialogs::Show
FunctionEnd

Function un.RemoveDataPageLeave
    ${NSD_GetState} $RemoveDataBox $RemoveData
FunctionEnd

Section "Uninstall"
    SetShellVarContext current
    ${If} ${FileExists} "$INSTDIR\Zelk.exe"
        !insertmacro CLOSE_RUNNING_ZELK "$INSTDIR\Zelk.exe"
    ${EndIf}

    ; The folder holds only what the installer put there and the packages Zelk installed into it.
    Delete "$INSTDIR\Zelk.exe"
    Delete "$INSTDIR\HookDLL.dll"
    RMDir /r "$INSTDIR\languages"
    RMDir /r "$INSTDIR\themes"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ; Made by the installer when no other program of the user's had made it; left when it holds any.
    RMDir "$LOCALAPPDATA\Programs"
    Delete "$SMPROGRAMS\Zelk.lnk"

    ReadRegStr $0 HKCU "${RUN_KEY}" "Zelk"
    ${If} $0 == '"$INSTDIR\Zelk.exe"'
        DeleteRegValue HKCU "${RUN_KEY}" "Zelk"
    ${EndIf}
    !insertmacro REMOVE_FILE_TYPE ".zelktheme" "Zelk.ThemeFile"
    !insertmacro REMOVE_FILE_TYPE ".zelklang" "Zelk.LanguageFile"
    DeleteRegKey HKCU "${OPTIONS_KEY}"
    DeleteRegKey /ifempty HKCU "${COMPANY_KEY}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ${If} $RemoveData == ${BST_CHECKED}
        RMDir /r "$APPDATA\Zelk"
    ${EndIf}
SectionEnd
