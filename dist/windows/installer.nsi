; The Windows installer, made by scripts/windows with makensis, which defines VERSION, STAGE
; (the zip's folder), ICON, SIZE_KB, FILES (the uninstaller's list of what it removes) and OUTFILE. It
; installs for the current user alone, without administrator rights, under the user's own
; programs folder, and runs silently with /S, as does its uninstaller.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\org.noughtsandcrosses.TicTacToe"
Name "Tic-Tac-Toe"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tic-Tac-Toe"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tic-Tac-Toe"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Tic-Tac-Toe setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "See LICENSE.txt"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext current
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
  WriteRegStr HKCU "${KEY}" "Publisher" "The Tic-Tac-Toe developers"
  WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\tictactoe.exe"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only what was installed goes, file by file, then each folder if it is empty: a folder the
; player chose that held other files keeps them.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tic-Tac-Toe.lnk"
  Delete "$SMPROGRAMS\Tic-Tac-Toe Classic.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
