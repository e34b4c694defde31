; SPDX-License-Identifier: MIT
; The Windows installer: a per-user installation into the local programs folder, with a
; Start-menu entry and an uninstaller listed among the installed apps. scripts/package-windows.sh
; defines VERSION, FILES and REMOVE (include files that name every installed file and folder),
; LICENSE, ICON, PUBLISHER, SIZE_KB and OUTPUT.
; A 64-bit installer for the 64-bit program (and for a Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include "MUI2.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Huespotter"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

; $0: 1 while the installed program runs. Windows keeps the file of a running program from
; being opened for writing.
Function un.ProgramRuns
    StrCpy $0 0
    IfFileExists "$INSTDIR\huespotter.exe" 0 done
    ClearErrors
    FileOpen $1 "$INSTDIR\huespotter.exe" a
    IfErrors 0 +3
    StrCpy $0 1
    Goto done
    FileClose $1
  done:
FunctionEnd

; Removing a running program would remove all but it and the uninstaller would be gone: the
; user closes it first, or nothing is removed (also when uninstalling silently).
Function un.onInit
    SetShellVarContext current
  retry:
    Call un.ProgramRuns
    ${If} $0 == 1
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
    ${EndIf}
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    ; The shortcut starts the program in the folder last set out.
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\huespotter.exe" "" "$INSTDIR\huespotter.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\huespotter.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only what the installer put there goes: the user's settings live elsewhere, and a file the
; user added to the folder stays, and with it the folder.
Section "Uninstall"
    ; The program first: should it have started since, the rest stays, the uninstaller with it.
    Delete "$INSTDIR\huespotter.exe"
    ${If} ${FileExists} "$INSTDIR\huespotter.exe"
        SetErrorLevel 2
        Abort "${PRODUCT} is running. Close it, then uninstall again."
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
