; The Windows installer, made by scripts/windows with makensis, which defines VERSION, STAGE
; (the zip's folder), ICON, SIZE_KB, FILES (the uninstaller's list of what it removes) and OUTFILE. It
; installs for the current user alone, without administrator rights, under the user's own
; programs folder, and runs silently with /S, as does its uninstaller.
;
; It never half-installs: while the game runs (its programs hold the mutex below) it asks the
; player to close it, and in silent mode ends with status 2 having changed nothing; it installs
; only into an empty folder or its own earlier install, else into a Tic-Tac-Toe folder inside the
; one chosen; and it first removes an earlier install, wherever that is, with the earlier
; version's own uninstaller, so that one install per user remains and nothing an earlier version
; installed stays behind.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\org.noughtsandcrosses.TicTacToe"
!define PUBLISHER "The Tic-Tac-Toe developers"
; As src/platform/windows/Entry.cpp names it.
!define RUNNING "Local\org.noughtsandcrosses.TicTacToe.Running"
Name "Tic-Tac-Toe"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tic-Tac-Toe"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tic-Tac-Toe"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Tic-Tac-Toe setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tictactoe.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Tic-Tac-Toe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Status 2, changing nothing, when the game is running and the player does not close it.
!macro WaitForTheGame un
Function ${un}waitForTheGame
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING}") p .r0'
    ${If} $0 P= 0
      Return
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Tic-Tac-Toe is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitForTheGame ""
!insertmacro WaitForTheGame "un."

; $0: true when the folder $1 holds nothing, or is not there.
Function isEmptyFolder
  StrCpy $0 true
  ClearErrors
  FindFirst $2 $3 "$1\*.*"
  ${DoUntil} ${Errors}
    ${If} $3 != "."
    ${AndIf} $3 != ".."
      StrCpy $0 false
    ${EndIf}
    FindNext $2 $3
  ${Loop}
  FindClose $2
FunctionEnd

; $0: true when the folder $1 is an install of this game: its uninstaller and its program there.
Function isOurInstall
  StrCpy $0 false
  ${If} ${FileExists} "$1\uninstall.exe"
  ${AndIf} ${FileExists} "$1\tictactoe.exe"
    StrCpy $0 true
  ${EndIf}
FunctionEnd

; The folder the game goes into: the one chosen when it is empty or an install of the game, else
; a Tic-Tac-Toe folder inside it, which must be so too.
Function chooseFolder
  StrCpy $1 "$INSTDIR"
  Call isEmptyFolder
  ${If} $0 == false
    Call isOurInstall
  ${EndIf}
  ${If} $0 == true
    Return
  ${EndIf}
  StrCpy $INSTDIR "$INSTDIR\Tic-Tac-Toe"
  StrCpy $1 "$INSTDIR"
  Call isEmptyFolder
  ${If} $0 == false
    Call isOurInstall
  ${EndIf}
  ${If} $0 == false
    MessageBox MB_OK|MB_ICONSTOP "$INSTDIR holds other files: choose an empty folder." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; The earlier install, wherever it is, removed by its own uninstaller, which knows what it put
; there; then its uninstaller itself, which cannot remove itself when run in place.
Function removeEarlierInstall
  ReadRegStr $1 HKCU "${KEY}" "InstallLocation"
  ${If} $1 == ""
  ${OrIfNot} ${FileExists} "$1\uninstall.exe"
    Return
  ${EndIf}
  ClearErrors
  ExecWait '"$1\uninstall.exe" /S _?=$1' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    MessageBox MB_OK|MB_ICONSTOP "The earlier Tic-Tac-Toe in $1 could not be removed." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "$1\uninstall.exe"
  RMDir "$1"
FunctionEnd

Function .onInit
  Call waitForTheGame
FunctionEnd

Function un.onInit
  Call un.waitForTheGame
FunctionEnd

Section
  SetShellVarContext current
  Call waitForTheGame
  Call chooseFolder
  Call removeEarlierInstall
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; A shortcut starts its program in the folder the output path names: the install folder, where
  ; the game finds its pictures, sounds and font.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Tic-Tac-Toe.lnk" "$INSTDIR\tictactoe.exe" "" "$INSTDIR\tictactoe.exe" 0
  CreateShortcut "$SMPROGRAMS\Tic-Tac-Toe Classic.lnk" "$INSTDIR\tictactoe-classic.exe" "" \
      "$INSTDIR\tictactoe-classic.exe" 0
  WriteRegStr HKCU "${KEY}" "DisplayName" "Tic-Tac-Toe"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\tictactoe.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only what was installed goes, file by file, then each folder if it is empty: a folder that
; holds other files keeps them.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tic-Tac-Toe.lnk"
  Delete "$SMPROGRAMS\Tic-Tac-Toe Classic.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
