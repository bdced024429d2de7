; The Windows installer, built by scripts/package-windows.sh with makensis:
;
;   makensis -DVERSION=1.6.0 -DPUBLISHER=... -DHOMEPAGE=...
;            -DFILES=files.nsh -DOUTFILE=setup.exe [-DWINDOW=quovara.exe]
;            installer.nsi
;
; FILES defines the macros InstallPayload and RemovePayload, which name each
; file to install, so that the uninstaller removes exactly what was
; installed. WINDOW, when given, is the program that the Start menu starts
; and whose icon the list of installed programs shows.
;
; The program goes to Program Files\Quovara for all users. A program there
; keeps its settings in the user's %APPDATA%\Quovara, which the uninstaller
; leaves alone: the user's settings outlive the program, as Windows expects.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "${FILES}"

!define NAME "Quovara"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define UNINSTALLER "uninstall.exe"
!define CLI_SHORTCUT "$SMPROGRAMS\${NAME} command line.lnk"
!ifdef WINDOW
  !define WINDOW_SHORTCUT "$SMPROGRAMS\${NAME}.lnk"
  !define DISPLAY_ICON "$INSTDIR\${WINDOW}"
!else
  !define DISPLAY_ICON "$INSTDIR\${UNINSTALLER}"
!endif

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}, MIT licence"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef WINDOW
  !define MUI_FINISHPAGE_RUN "$INSTDIR\${WINDOW}"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  !insertmacro InstallPayload
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The command line opens in a console of its own at the install folder,
  ; with its help on screen: a console program started from the Start menu
  ; would close its window at once.
  CreateShortcut "${CLI_SHORTCUT}" "$SYSDIR\cmd.exe" '/k "quovara-cli.exe --help"'
!ifdef WINDOW
  CreateShortcut "${WINDOW_SHORTCUT}" "$INSTDIR\${WINDOW}"
!endif

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${DISPLAY_ICON}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size in KiB, as the list of installed programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  !insertmacro RemovePayload
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Gone only when empty: a file that the user put there stays.
  RMDir "$INSTDIR"
  Delete "${CLI_SHORTCUT}"
!ifdef WINDOW
  Delete "${WINDOW_SHORTCUT}"
!endif
  ; The entry goes last: once it is gone, the uninstall is complete.
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
