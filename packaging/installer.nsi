; The Windows installer of 计算受理费: the program in Program Files, one Start-menu entry, and an
; uninstaller registered with Add/Remove Programs. makensis -INPUTCHARSET UTF8 -DSLF_DEFINES=<file>;
; that file, made by CMake, gives the version, the names and the paths of the files to pack.
;
; Both directions either finish or report the failure with a non-zero exit code (2, as NSIS's own aborts):
; a silent run that cannot finish must never look like one that did.
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file that cannot be written is a failed install, never one to skip.
AllowSkipFiles off

!include "${SLF_DEFINES}"
!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${SLF_APP_ID}"
!define SHORTCUT "$SMPROGRAMS\${SLF_NAME}.lnk"
!define PROGRAM "$INSTDIR\shoulifei.exe"
!define UNINSTALLER "$INSTDIR\uninstall.exe"

Name "${SLF_NAME}"
OutFile "${SLF_OUTFILE}"
InstallDir "$PROGRAMFILES\${SLF_NAME}"
; A reinstall goes where the first one went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${SLF_NAME} ${SLF_VERSION}"

!define MUI_ICON "${SLF_ICON}"
!define MUI_UNICON "${SLF_ICON}"
!define MUI_ABORTWARNING
; No "run it now" box: the installer runs as administrator, and so would the program it started.

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${SLF_VERSION_DOTTED}"
VIFileVersion "${SLF_VERSION_DOTTED}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${SLF_NAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${SLF_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${SLF_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${SLF_NAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${SLF_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© ${SLF_COPYRIGHT_YEAR} ${SLF_PUBLISHER}"

; Set when this run made the folder, the program or the registration: what a failed run takes back.
Var MadeFolder
Var MadeInstall

; Windows keeps the file of a running program from being written, so a copy running from $INSTDIR shows as
; a program file that cannot be opened for writing. Interactively the user may close it and retry; a silent
; run, or a user who cancels, ends before anything is changed.
!macro WAIT_UNTIL_CLOSED UN
Function ${UN}WaitUntilClosed
  ${DoWhile} ${FileExists} "${PROGRAM}"
    ClearErrors
    FileOpen $0 "${PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${SLF_NAME}正在运行，或 ${PROGRAM} 无法写入。$\r$\n请关闭${SLF_NAME}，然后单击“重试”。" \
      /SD IDCANCEL IDRETRY retry
    DetailPrint "${SLF_NAME}正在运行：没有做任何改动。"
    SetErrorLevel 2
    Abort "${SLF_NAME}正在运行：没有做任何改动。"
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED ""
!insertmacro WAIT_UNTIL_CLOSED "un."

; $R9 names the step that failed. A first install is taken back whole; over an earlier one, what is
; there stays, as the earlier uninstaller still removes it.
Function Failed
  ${If} $MadeInstall == 1
    Delete "${SHORTCUT}"
    Delete "${PROGRAM}"
    Delete "${UNINSTALLER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
  ${If} $MadeFolder == 1
    ; Not while it is the working folder, which Windows does not remove.
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
  ${EndIf}
  DetailPrint "安装失败：$R9"
  MessageBox MB_OK|MB_ICONSTOP "安装失败：$R9" /SD IDOK
  SetErrorLevel 2
  Abort "安装失败：$R9"
FunctionEnd

Function un.Failed
  DetailPrint "卸载失败：$R9"
  MessageBox MB_OK|MB_ICONSTOP "卸载失败：$R9" /SD IDOK
  SetErrorLevel 2
  Abort "卸载失败：$R9"
FunctionEnd

; After a step run with the error flag cleared: hands its failure to Failed (un.Failed in the uninstaller).
!macro CHECKED UN WHAT
  ${If} ${Errors}
    StrCpy $R9 "${WHAT}"
    Call ${UN}Failed
  ${EndIf}
!macroend
!define Checked "!insertmacro CHECKED ''"
!define un.Checked "!insertmacro CHECKED 'un.'"

; The size of a file in KiB, rounded up: $0 = path, result in $1.
Function AddFileSize
  ClearErrors
  FileOpen $2 "$0" r
  ${Checked} "无法读取 $0"
  FileSeek $2 0 END $3
  FileClose $2
  IntOp $3 $3 + 1023
  IntOp $3 $3 / 1024
  IntOp $1 $1 + $3
FunctionEnd

; Shortcuts and the registration are for every user, as the program is in Program Files.
Function .onInit
  SetShellVarContext all
  ${If} ${Silent}
    Call RefuseUnusableFolder
  ${EndIf}
FunctionEnd

; NSIS replaces a /D= folder it cannot use, such as a file's name, with the default one without a word. A
; silent install that was told where to go goes there or nowhere. NSIS cuts /D= off its own copy of the
; command line, so the process's own is read.
Function RefuseUnusableFolder
  System::Call 'kernel32::GetCommandLineW() t .r0'
  StrLen $1 $0
  StrCpy $2 -1
  ${For} $3 0 $1
    StrCpy $4 $0 4 $3
    ${If} $4 S== " /D="
      StrCpy $2 $3
    ${EndIf}
  ${Next}
  ${If} $2 >= 0
    IntOp $2 $2 + 4
    StrCpy $5 $0 "" $2
    ; The folder as NSIS keeps it: without a closing backslash.
    ${If} $5 != "$INSTDIR"
    ${AndIf} $5 != "$INSTDIR\"
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  Call WaitUntilClosed
  StrCpy $MadeFolder 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $MadeFolder 1
  ${EndIf}
  StrCpy $MadeInstall 1
  ${If} ${FileExists} "${PROGRAM}"
    StrCpy $MadeInstall 0
  ${EndIf}
  ClearErrors
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "UninstallString"
  ${IfNot} ${Errors}
    StrCpy $MadeInstall 0
  ${EndIf}

  ClearErrors
  SetOutPath "$INSTDIR"
  ${Checked} "无法创建文件夹 $INSTDIR"
  ClearErrors
  File "${SLF_EXE}"
  ${Checked} "无法写入 ${PROGRAM}"
  ClearErrors
  WriteUninstaller "${UNINSTALLER}"
  ${Checked} "无法写入 ${UNINSTALLER}"
  ClearErrors
  CreateShortcut "${SHORTCUT}" "${PROGRAM}"
  ${Checked} "无法创建“开始”菜单项 ${SHORTCUT}"

  ; Only the files this installer wrote: the folder may hold the user's own.
  StrCpy $1 0
  StrCpy $0 "${PROGRAM}"
  Call AddFileSize
  StrCpy $0 "${UNINSTALLER}"
  Call AddFileSize

  ClearErrors
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${SLF_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${SLF_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${SLF_PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${SLF_HOME_PAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${PROGRAM},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
  ${Checked} "无法写入注册表 HKLM\${UNINSTALL_KEY}"
SectionEnd

; Only what the installer put there: the folder may be one the user chose and share with other files,
; so it is removed only when it is left empty, never recursively. The program goes first: if it cannot
; be removed, nothing else has been.
Section "Uninstall"
  Call un.WaitUntilClosed
  ${If} ${FileExists} "${UNINSTALLER}"
    ClearErrors
    FileOpen $0 "${UNINSTALLER}" a
    ${un.Checked} "无法删除 ${UNINSTALLER}"
    FileClose $0
  ${EndIf}
  ClearErrors
  Delete "${PROGRAM}"
  ${un.Checked} "无法删除 ${PROGRAM}"
  ClearErrors
  Delete "${UNINSTALLER}"
  ${un.Checked} "无法删除 ${UNINSTALLER}"
  ClearErrors
  Delete "${SHORTCUT}"
  ${un.Checked} "无法删除“开始”菜单项 ${SHORTCUT}"
  RMDir "$INSTDIR"
  ClearErrors
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${un.Checked} "无法删除注册表项 HKLM\${UNINSTALL_KEY}"
SectionEnd
