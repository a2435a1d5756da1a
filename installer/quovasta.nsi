; The Windows installer, built on Linux with makensis from the mingw build:
;   makensis -DPROGRAM=<quovasta.exe> -DVERSION=<x.y.z> -DOUTFILE=<setup.exe> installer/quovasta.nsi
; It installs for the user alone or for every user of the machine, adds a Start-menu shortcut and
; an uninstaller. The uninstaller removes the program and leaves each user's settings in the
; registry, so that a new installation finds them.
; The program is a 64-bit one, and so is its installer: a 32-bit one would need the system's
; 32-bit layer just to put a 64-bit program in place.
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Brenvale在线进销存"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quovasta"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "Brenvale"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Brenvale\Quovasta"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "Quovasta"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${NAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "Brenvale"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "Brenvale"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Quovasta"
  SetOutPath "$INSTDIR"
  File "/oname=quovasta.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\quovasta.exe"
  WriteRegStr SHCTX "${KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${KEY}" "Publisher" "Brenvale"
  WriteRegStr SHCTX "${KEY}" "DisplayIcon" "$INSTDIR\quovasta.exe"
  WriteRegStr SHCTX "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\quovasta.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The maker's folder above it goes too, unless something else is left in it.
  ${un.GetParent} "$INSTDIR" $0
  RMDir "$0"
  DeleteRegKey SHCTX "${KEY}"
SectionEnd
