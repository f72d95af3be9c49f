; The Windows installer of 计算受理费: the program in a folder of its own, one Start-menu entry, and an
; uninstaller registered with Add/Remove Programs; for every user (Program Files, HKLM) or for the
; current user alone, without administrator rights (the user's own programs folder, HKCU).
; makensis -INPUTCHARSET UTF8 -DSLF_DEFINES=<file>; that file, made by CMake, gives the version, the
; names and the paths of the files to pack.
;
; Both directions either finish or change nothing and exit with 2 (as NSIS's own aborts): a silent run
; that cannot finish must never look like one that did, nor leave a working install broken.
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
; An administrator is asked to raise the installer's rights, which an install for every user needs;
; anyone else runs it as they are and installs for themselves.
RequestExecutionLevel highest
; A file that cannot be written is a failed install, never one to skip.
AllowSkipFiles off

!include "${SLF_DEFINES}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "nsDialogs.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${SLF_APP_ID}"
!define SHORTCUT "$SMPROGRAMS\${SLF_NAME}.lnk"
!define DESKTOP_SHORTCUT "$DESKTOP\${SLF_NAME}.lnk"
!define PROGRAM "$INSTDIR\shoulifei.exe"
!define CONSOLE "$INSTDIR\shoulifei-fee.exe"
!define UNINSTALLER "$INSTDIR\uninstall.exe"
; The longest install folder: its files under their temporary names stay within MAX_PATH (260), and
; Windows makes no folder longer than 248.
!define LONGEST_FOLDER 240

Name "${SLF_NAME}"
OutFile "${SLF_OUTFILE}"
InstallDir "$PROGRAMFILES\${SLF_NAME}"
BrandingText "${SLF_NAME} ${SLF_VERSION}"

!define MUI_ICON "${SLF_ICON}"
!define MUI_UNICON "${SLF_ICON}"
!define MUI_ABORTWARNING
; MUI gives each of its pages the caption " ", which would end the title with a blank: every page's show
; sets the title itself. A files page that stays open once done takes a blank caption of its own after its
; last callback, so each files page moves on to a finish page.
Caption "${SLF_NAME} 安装"
UninstallCaption "${SLF_NAME} 卸载"

Page custom ModePage ModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_INSTFILES
; The program runs as the user who is logged in, never with the rights of an elevated installer; the
; desktop shortcut only when asked for.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunProgram
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "在桌面上创建快捷方式(&D)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "SimpChinese"

Function ShowTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${SLF_NAME} 安装"
FunctionEnd
Function un.ShowTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${SLF_NAME} 卸载"
FunctionEnd

VIProductVersion "${SLF_VERSION_DOTTED}"
VIFileVersion "${SLF_VERSION_DOTTED}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${SLF_NAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${SLF_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${SLF_VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${SLF_NAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${SLF_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© ${SLF_COPYRIGHT_YEAR} ${SLF_PUBLISHER}"

Var IsAdmin       ; 1 when the installer may write for every user
Var AllUsers      ; 1: Program Files and HKLM; 0: the user's own programs folder and HKCU
Var FolderGiven   ; 1 when /D= named the folder
Var ModeGiven     ; 1 when /AllUsers or /CurrentUser chose the mode
Var Stage         ; how far the install got: what a failure takes back (see TakeBack)
Var MadeTop       ; the outermost folder this run made, or empty
Var HadShortcut
Var WantDesktop   ; 1 when /DesktopShortcut asked a silent install for the desktop shortcut
; The registration as it was, for a failed reinstall to put back.
Var OldKey
Var OldName
Var OldVersion
Var OldPublisher
Var OldAbout
Var OldIcon
Var OldLocation
Var OldUninstall
Var OldQuiet
Var OldSize
Var ModeAllUsersButton
Var ModeCurrentUserButton

; Refuses: silent, or after the message, nothing has changed and the exit code is 2.
!macro REFUSE TEXT
  MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
  SetErrorLevel 2
  Quit
!macroend
!define Refuse "!insertmacro REFUSE"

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

; Whether the file $0 can be deleted now: opened for deletion beside every other handle that allows it.
; A file held open by another program without that sharing (an open Start-menu entry) cannot. $1 = 1 or 0.
!macro CAN_DELETE UN
Function ${UN}CanDelete
  StrCpy $1 1
  ${If} ${FileExists} "$0"
    ; DELETE access; FILE_SHARE_READ | WRITE | DELETE; OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w r0, i 0x10000, i 7, p 0, i 3, i 0x80, p 0) p .r2'
    ${If} $2 == -1
      StrCpy $1 0
    ${Else}
      System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CAN_DELETE ""
!insertmacro CAN_DELETE "un."

; Moves $0 to $1, over a file already there; $2 = 1 when $1 is there afterwards and $0 is not, as seen
; by looking: Wine may answer success for a move or a delete it did not do.
!macro MOVE_OVER UN
Function ${UN}MoveOver
  ; MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH
  System::Call 'kernel32::MoveFileExW(w r0, w r1, i 0xB) i'
  StrCpy $2 0
  ${If} ${FileExists} "$1"
  ${AndIfNot} ${FileExists} "$0"
    StrCpy $2 1
  ${EndIf}
FunctionEnd
!macroend
!insertmacro MOVE_OVER ""

; Puts $0 in the place of $1 in one step, on the same drive: at every moment $1 is the old file or the
; new one, never missing. $2 = 1 when it was done, as seen by looking.
Function ReplaceInOneStep
  ; MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
  System::Call 'kernel32::MoveFileExW(w r0, w r1, i 0x9) i'
  StrCpy $2 0
  ${If} ${FileExists} "$1"
  ${AndIfNot} ${FileExists} "$0"
    StrCpy $2 1
  ${EndIf}
FunctionEnd

; What a killed run leaves: the new files under their temporary names and the copies of the old ones.
; A run that was killed never got as far as its registration's last step, or it had finished; either way
; the files in place work, and these go. The next installer or uninstaller run starts with it.
!macro CLEAR_LEFTOVERS UN
Function ${UN}ClearLeftovers
  Delete "${PROGRAM}.new"
  Delete "${CONSOLE}.new"
  Delete "${UNINSTALLER}.new"
  Delete "${PROGRAM}.old"
  Delete "${CONSOLE}.old"
  Delete "${UNINSTALLER}.old"
  Delete "${SHORTCUT}.new"
  Delete "${DESKTOP_SHORTCUT}.new"
FunctionEnd
!macroend
!insertmacro CLEAR_LEFTOVERS ""
!insertmacro CLEAR_LEFTOVERS "un."

; Deletes $0 if it is there; $1 = 1 when it is gone, as seen by looking.
!macro DELETE_CHECKED UN
Function ${UN}DeleteChecked
  Delete "$0"
  StrCpy $1 1
  ${If} ${FileExists} "$0"
    StrCpy $1 0
  ${EndIf}
FunctionEnd
!macroend

!insertmacro DELETE_CHECKED "un."

; ---------------------------------------------------------------------------------------------------------
; Installer

; Adds the size of the file $0 in KiB, rounded up, to $1.
Function AddFileSize
  ClearErrors
  FileOpen $2 "$0" r
  ${If} ${Errors}
    StrCpy $R9 "无法读取 $0"
    Call Failed
  ${EndIf}
  FileSeek $2 0 END $3
  FileClose $2
  IntOp $3 $3 + 1023
  IntOp $3 $3 / 1024
  IntOp $1 $1 + $3
FunctionEnd

; Sets the shell folders and the registry root for $AllUsers, and the folder unless /D= gave one: where
; this mode's install is registered, else its default.
Function UseMode
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $0 "$PROGRAMFILES\${SLF_NAME}"
  ${Else}
    SetShellVarContext current
    ; The user's own programs folder (FOLDERID_UserProgramFiles), which needs no administrator.
    StrCpy $0 "$LOCALAPPDATA\Programs\${SLF_NAME}"
  ${EndIf}
  ${If} $FolderGiven != 1
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 != ""
      StrCpy $0 $1
    ${EndIf}
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; The /D= of the process's own command line, as it arrived: NSIS takes only an unquoted one, and only
; last, and replaces a folder it cannot use with the default one without a word; it also cuts its copy
; of the command line at 1024 characters. So a /D= in any other form is read here, and a folder given
; is used exactly or refused.
Function ReadFolderArgument
  StrCpy $FolderGiven 0
  System::Call 'kernel32::GetCommandLineW() p .r9'
  System::Call 'kernel32::lstrlenW(p r9) i .r8'
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrLen $1 $0
  ${If} $1 != $8
    ${Refuse} "命令行太长。"
  ${EndIf}
  StrCpy $5 ""
  StrCpy $6 0  ; how many
  ${For} $3 0 $1
    StrCpy $4 $0 4 $3
    ${If} $4 S== " /D="
      ; The rest of the line, as NSIS reads it.
      IntOp $2 $3 + 4
      StrCpy $5 $0 "" $2
      IntOp $6 $6 + 1
    ${EndIf}
    StrCpy $4 $0 5 $3
    ${If} $4 S== ' "/D='
      IntOp $2 $3 + 5
      StrCpy $5 $0 "" $2
      ; Up to the closing quote, which must be there.
      StrLen $7 $5
      StrCpy $9 -1
      ${For} $8 0 $7
        StrCpy $4 $5 1 $8
        ${If} $4 == '"'
          StrCpy $9 $8
          ${Break}
        ${EndIf}
      ${Next}
      ${If} $9 < 0
        ${Refuse} "命令行中 /D= 的引号没有结束。"
      ${EndIf}
      StrCpy $5 $5 $9
      IntOp $6 $6 + 1
    ${EndIf}
  ${Next}
  ${If} $6 > 1
    ${Refuse} "命令行中有多个 /D=。"
  ${ElseIf} $6 == 1
    ; NSIS keeps a folder without its closing backslash.
    StrCpy $4 $5 1 -1
    ${If} $4 == "\"
      StrCpy $5 $5 -1
    ${EndIf}
    ; Checked as given: NSIS drops from $INSTDIR the characters a name cannot have.
    StrCpy $R0 $5
    Call CheckFolder
    ${If} $R1 != ""
      ${Refuse} "$R1"
    ${EndIf}
    StrCpy $INSTDIR $R0
    ${If} $INSTDIR != $R0
      ${Refuse} "无法使用文件夹 $R0"
    ${EndIf}
    StrCpy $FolderGiven 1
  ${EndIf}
FunctionEnd

; $R0 = the folder to check; $R1 = "" when Windows can have it, else why not.
Function CheckFolder
  StrCpy $R1 ""
  StrLen $0 $R0
  StrCpy $1 $R0 3
  StrCpy $2 $R0 2
  StrCpy $3 $R0 1 1
  ${If} $0 > ${LONGEST_FOLDER}
    StrCpy $R1 "文件夹路径太长（最多 ${LONGEST_FOLDER} 个字符）：$R0"
    Return
  ${EndIf}
  ${IfNot} $2 == "\\"
  ${AndIfNot} $3 == ":"
    StrCpy $R1 "不是完整的文件夹路径：$R0"
    Return
  ${EndIf}
  ; Beyond the drive's colon, none of the characters Windows forbids in a name.
  StrCpy $4 $R0 "" 2
  StrLen $5 $4
  ${For} $6 0 $5
    StrCpy $7 $4 1 $6
    ${If} $7 == ":"
    ${OrIf} $7 == "*"
    ${OrIf} $7 == "?"
    ${OrIf} $7 == '"'
    ${OrIf} $7 == "<"
    ${OrIf} $7 == ">"
    ${OrIf} $7 == "|"
    ${OrIf} $7 == "/"
      StrCpy $R1 "文件夹名中不能有 $7：$R0"
      Return
    ${EndIf}
  ${Next}
  ${If} ${FileExists} "$R0"
  ${AndIfNot} ${FileExists} "$R0\*.*"
    StrCpy $R1 "这是一个文件，不是文件夹：$R0"
  ${EndIf}
FunctionEnd

Function .onInit
  StrCpy $Stage 0
  StrCpy $IsAdmin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}
  ${GetParameters} $R0
  StrCpy $ModeGiven 0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $0
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
    StrCpy $ModeGiven 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $0
  ${IfNot} ${Errors}
    ${If} $ModeGiven == 1
      ${Refuse} "/AllUsers 和 /CurrentUser 只能选一个。"
    ${EndIf}
    StrCpy $AllUsers 0
    StrCpy $ModeGiven 1
  ${EndIf}
  ${If} $ModeGiven != 1
    StrCpy $AllUsers $IsAdmin
  ${EndIf}
  StrCpy $WantDesktop 0
  ClearErrors
  ${GetOptions} $R0 "/DesktopShortcut" $0
  ${IfNot} ${Errors}
    StrCpy $WantDesktop 1
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin != 1
    ${Refuse} "为所有用户安装需要管理员权限；只为自己安装请用 /CurrentUser。"
  ${EndIf}
  Call ReadFolderArgument
  Call UseMode
FunctionEnd

Function .onVerifyInstDir
  StrCpy $R0 $INSTDIR
  Call CheckFolder
  ${If} $R1 != ""
    Abort
  ${EndIf}
FunctionEnd

Function ModePage
  ${If} $ModeGiven == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "选择安装方式" "为这台电脑的所有用户安装，或者只为您自己安装。"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "为所有用户安装（需要管理员权限，安装到 Program Files）"
  Pop $ModeAllUsersButton
  ${NSD_CreateRadioButton} 0 30u 100% 12u "只为我安装（不需要管理员权限，安装到您自己的程序文件夹）"
  Pop $ModeCurrentUserButton
  ${If} $IsAdmin != 1
    EnableWindow $ModeAllUsersButton 0
  ${EndIf}
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeAllUsersButton
  ${Else}
    ${NSD_Check} $ModeCurrentUserButton
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeAllUsersButton $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseMode
FunctionEnd

; Before anything is written: one install, the registered one, not over a newer version, and room for it.
Function CheckBeforeInstall
  ; The other mode's install, for this user's Start menu too, would be a second one.
  ${If} $AllUsers == 1
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 "已经为当前用户安装在 $0"
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 "已经为所有用户安装在 $0"
  ${EndIf}
  ${If} $0 != ""
    StrCpy $R9 "${SLF_NAME}$1。请先卸载它。"
    Call Failed
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
    StrCpy $R9 "${SLF_NAME}已经安装在 $0。请先卸载它，或者安装到同一个文件夹。"
    Call Failed
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} $0 "${SLF_VERSION}" $1
    ${If} $1 == 1
      MessageBox MB_YESNO|MB_ICONQUESTION \
        "已经安装了较新的版本 $0。要用版本 ${SLF_VERSION} 替换它吗？" /SD IDNO IDYES downgrade
      StrCpy $R9 "已经安装了较新的版本 $0：没有做任何改动。"
      Call Failed
      downgrade:
    ${EndIf}
  ${EndIf}
FunctionEnd

; The space the files need on the drive of $INSTDIR, beside the ones they replace (kept until the
; new ones are written): checked on the innermost folder of the path that exists.
Function CheckSpace
  StrCpy $0 $INSTDIR
  ${DoUntil} ${FileExists} "$0\*.*"
    ${GetParent} $0 $0
    ${If} $0 == ""
      ${Break}
    ${EndIf}
  ${Loop}
  System::Call 'kernel32::GetDiskFreeSpaceExW(w r0, *l .r1, *l .r2, *l .r3) i .r4'
  ${If} $4 == 0
    Return  ; unknown: the writes themselves are checked
  ${EndIf}
  System::Int64Op $1 / 1024
  Pop $9
  StrCpy $1 64  ; room for the folder and the clusters' ends
  StrCpy $0 "$PLUGINSDIR\shoulifei.exe"
  Call AddFileSize
  StrCpy $0 "$PLUGINSDIR\shoulifei-fee.exe"
  Call AddFileSize
  StrCpy $0 "$PLUGINSDIR\uninstall.exe"
  Call AddFileSize
  ; and a copy of each file it replaces, kept until the install is done
  ${If} ${FileExists} "${PROGRAM}"
    StrCpy $0 "${PROGRAM}"
    Call AddFileSize
  ${EndIf}
  ${If} ${FileExists} "${CONSOLE}"
    StrCpy $0 "${CONSOLE}"
    Call AddFileSize
  ${EndIf}
  ${If} ${FileExists} "${UNINSTALLER}"
    StrCpy $0 "${UNINSTALLER}"
    Call AddFileSize
  ${EndIf}
  StrCpy $5 $1
  StrCpy $2 $9
  System::Int64Op $2 < $5
  Pop $3
  ${If} $3 != 0
    StrCpy $R9 "磁盘空间不足：需要 $5 KB，只有 $2 KB 可用。"
    Call Failed
  ${EndIf}
FunctionEnd

; $R9 names the step that failed. Takes back what this run did, then ends with 2.
Function Failed
  DetailPrint "安装失败：$R9"
  MessageBox MB_OK|MB_ICONSTOP "安装失败：$R9" /SD IDOK
  Call TakeBack
  SetErrorLevel 2
  Abort "安装失败：$R9"
FunctionEnd

; NSIS's own aborts (a file it cannot extract) end here.
Function .onInstFailed
  Call TakeBack
  SetErrorLevel 2
FunctionEnd

; Undoes the steps in the reverse order: the registration, the Start-menu entry, the files, the folders.
; Each old file comes back from its copy in one step, as it went. Once: Stage is 0 afterwards.
Function TakeBack
  ${If} $Stage >= 5
    ${If} $OldKey == 1
      Call WriteOldRegistration
    ${Else}
      DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${EndIf}
  ${EndIf}
  ${If} $Stage >= 4
    ${If} $HadShortcut == 1
      StrCpy $0 "$PLUGINSDIR\old.lnk"
      StrCpy $1 "${SHORTCUT}"
      Call MoveOver
    ${Else}
      Delete "${SHORTCUT}"
    ${EndIf}
  ${EndIf}
  ${If} $Stage >= 3
    !macro TAKE_BACK_FILE PATH
      ${If} ${FileExists} "${PATH}.old"
        StrCpy $0 "${PATH}.old"
        StrCpy $1 "${PATH}"
        Call ReplaceInOneStep
      ${Else}
        Delete "${PATH}"
      ${EndIf}
    !macroend
    !insertmacro TAKE_BACK_FILE "${PROGRAM}"
    !insertmacro TAKE_BACK_FILE "${CONSOLE}"
    !insertmacro TAKE_BACK_FILE "${UNINSTALLER}"
  ${EndIf}
  ${If} $Stage >= 1
    Call ClearLeftovers
  ${EndIf}
  ${If} $MadeTop != ""
    ; Not while it is the working folder, which Windows does not remove; never recursively.
    SetOutPath "$TEMP"
    StrCpy $0 $INSTDIR
    ${Do}
      RMDir "$0"
      ${If} $0 == $MadeTop
        ${Break}
      ${EndIf}
      ${GetParent} $0 $0
    ${LoopUntil} $0 == ""
  ${EndIf}
  StrCpy $Stage 0
  StrCpy $MadeTop ""
FunctionEnd

Function ReadOldRegistration
  StrCpy $OldKey 0
  ClearErrors
  ReadRegStr $OldUninstall SHCTX "${UNINSTALL_KEY}" "UninstallString"
  ${IfNot} ${Errors}
    StrCpy $OldKey 1
  ${EndIf}
  ReadRegStr $OldName SHCTX "${UNINSTALL_KEY}" "DisplayName"
  ReadRegStr $OldVersion SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $OldPublisher SHCTX "${UNINSTALL_KEY}" "Publisher"
  ReadRegStr $OldAbout SHCTX "${UNINSTALL_KEY}" "URLInfoAbout"
  ReadRegStr $OldIcon SHCTX "${UNINSTALL_KEY}" "DisplayIcon"
  ReadRegStr $OldLocation SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $OldQuiet SHCTX "${UNINSTALL_KEY}" "QuietUninstallString"
  ReadRegDWORD $OldSize SHCTX "${UNINSTALL_KEY}" "EstimatedSize"
FunctionEnd

Function WriteOldRegistration
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "$OldName"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "$OldVersion"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "$OldPublisher"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "$OldAbout"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$OldIcon"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$OldLocation"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$OldUninstall"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$OldQuiet"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$OldSize"
FunctionEnd

; Copies $PLUGINSDIR\$0 to $1 and checks the copy by its size. $2 = 1 when it is whole.
Function CopyWhole
  System::Call 'kernel32::CopyFileW(w "$PLUGINSDIR\$0", w r1, i 0) i .r2'
  ${If} $2 != 0
    ${GetSize} "$PLUGINSDIR" "/M=$0 /S=0B /G=0" $3 $4 $5
    ClearErrors
    FileOpen $4 "$1" r
    ${If} ${Errors}
      StrCpy $2 0
      Return
    ${EndIf}
    FileSeek $4 0 END $5
    FileClose $4
    ${If} $5 != $3
      StrCpy $2 0
    ${EndIf}
  ${EndIf}
FunctionEnd

Section
  StrCpy $Stage 0
  StrCpy $MadeTop ""
  Call CheckBeforeInstall
  Call WaitUntilClosed
  ; What a killed run left in this folder goes first: the files in place are whole.
  Call ClearLeftovers

  ; Everything to install, first where a failure costs nothing.
  SetOutPath "$PLUGINSDIR"
  File "${SLF_EXE}"
  File "${SLF_CONSOLE_EXE}"
  ClearErrors
  WriteUninstaller "$PLUGINSDIR\uninstall.exe"
  ${If} ${Errors}
    StrCpy $R9 "无法写入临时文件夹 $PLUGINSDIR"
    Call Failed
  ${EndIf}
  Call CheckSpace

  ; The folder, and every parent this run makes.
  StrCpy $0 $INSTDIR
  ${DoUntil} ${FileExists} "$0\*.*"
    StrCpy $MadeTop $0
    ${GetParent} $0 $0
  ${LoopUntil} $0 == ""
  CreateDirectory "$INSTDIR"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $R9 "无法创建文件夹 $INSTDIR"
    Call Failed
  ${EndIf}

  ; The new files under temporary names, beside the old ones.
  StrCpy $Stage 1
  !macro WRITE_NEW NAME PATH
    StrCpy $0 "${NAME}"
    StrCpy $1 "${PATH}.new"
    Call CopyWhole
    ${If} $2 != 1
      StrCpy $R9 "无法写入 ${PATH}（磁盘已满？）"
      Call Failed
    ${EndIf}
  !macroend
  !insertmacro WRITE_NEW "shoulifei.exe" "${PROGRAM}"
  !insertmacro WRITE_NEW "shoulifei-fee.exe" "${CONSOLE}"
  !insertmacro WRITE_NEW "uninstall.exe" "${UNINSTALLER}"
  StrCpy $0 "${SHORTCUT}"
  Call CanDelete
  ${If} $1 != 1
    StrCpy $R9 "无法替换“开始”菜单项 ${SHORTCUT}"
    Call Failed
  ${EndIf}
  ${If} ${FileExists} "${SHORTCUT}\*.*"
    StrCpy $R9 "无法创建“开始”菜单项 ${SHORTCUT}：那里是一个文件夹"
    Call Failed
  ${EndIf}
  ; The shortcut starts in the output folder of the moment: the install folder. It is made beside the
  ; entry it replaces, so that it goes in by a rename on the same drive.
  CreateDirectory "$SMPROGRAMS"
  SetOutPath "$INSTDIR"
  ClearErrors
  CreateShortcut "${SHORTCUT}.new" "${PROGRAM}"
  ${If} ${Errors}
    StrCpy $R9 "无法创建“开始”菜单项 ${SHORTCUT}"
    Call Failed
  ${EndIf}
  Call ReadOldRegistration

  ; A copy of each old file, for a failure to put back; the old file itself stays in place.
  StrCpy $Stage 2
  !macro KEEP_OLD PATH
    ${If} ${FileExists} "${PATH}"
      System::Call 'kernel32::CopyFileW(w "${PATH}", w "${PATH}.old", i 0) i .r2'
      ${If} $2 == 0
        StrCpy $R9 "无法保留 ${PATH} 的副本（磁盘已满？）"
        Call Failed
      ${EndIf}
    ${EndIf}
  !macroend
  !insertmacro KEEP_OLD "${PROGRAM}"
  !insertmacro KEEP_OLD "${CONSOLE}"
  !insertmacro KEEP_OLD "${UNINSTALLER}"

  ; Each new file replaces the old one in one step: killed at any moment, each file is whole.
  StrCpy $Stage 3
  !macro PUT_IN_PLACE PATH
    StrCpy $0 "${PATH}.new"
    StrCpy $1 "${PATH}"
    Call ReplaceInOneStep
    ${If} $2 != 1
      StrCpy $R9 "无法写入 ${PATH}"
      Call Failed
    ${EndIf}
  !macroend
  !insertmacro PUT_IN_PLACE "${PROGRAM}"
  !insertmacro PUT_IN_PLACE "${CONSOLE}"
  !insertmacro PUT_IN_PLACE "${UNINSTALLER}"

  StrCpy $Stage 4
  StrCpy $HadShortcut 0
  ${If} ${FileExists} "${SHORTCUT}"
    System::Call 'kernel32::CopyFileW(w "${SHORTCUT}", w "$PLUGINSDIR\old.lnk", i 0) i .r2'
    ${If} $2 == 0
      StrCpy $R9 "无法保留“开始”菜单项 ${SHORTCUT} 的副本"
      Call Failed
    ${EndIf}
    StrCpy $HadShortcut 1
  ${EndIf}
  StrCpy $0 "${SHORTCUT}.new"
  StrCpy $1 "${SHORTCUT}"
  Call ReplaceInOneStep
  ${If} $2 != 1
    StrCpy $R9 "无法创建“开始”菜单项 ${SHORTCUT}"
    Call Failed
  ${EndIf}

  ; Only the files this installer wrote: the folder may hold the user's own.
  StrCpy $1 0
  StrCpy $0 "${PROGRAM}"
  Call AddFileSize
  StrCpy $0 "${CONSOLE}"
  Call AddFileSize
  StrCpy $0 "${UNINSTALLER}"
  Call AddFileSize
  StrCpy $5 $1

  ; The folder first: with it, the uninstaller of a first install killed from here on accepts the folder.
  StrCpy $Stage 5
  ClearErrors
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"${UNINSTALLER}" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${SLF_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${SLF_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${SLF_PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${SLF_HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "${PROGRAM},0"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $5
  ${If} ${Errors}
    StrCpy $R9 "无法写入注册表 ${UNINSTALL_KEY}"
    Call Failed
  ${EndIf}

  ; Done: the copies of what the new files replaced go.
  StrCpy $Stage 6
  Call ClearLeftovers
  ${If} ${FileExists} "${PROGRAM}.old"
  ${OrIf} ${FileExists} "${CONSOLE}.old"
  ${OrIf} ${FileExists} "${UNINSTALLER}.old"
    DetailPrint "旧文件将在重新启动后删除。"
    Delete /REBOOTOK "${PROGRAM}.old"
    Delete /REBOOTOK "${CONSOLE}.old"
    Delete /REBOOTOK "${UNINSTALLER}.old"
  ${EndIf}
  StrCpy $Stage 0
  ${If} $WantDesktop == 1
    Call MakeDesktopShortcut
  ${EndIf}
SectionEnd

; The desktop shortcut, made beside its place and put there in one step; a shortcut already there is
; replaced. Asked for on the finish page, or silently by /DesktopShortcut.
Function MakeDesktopShortcut
  SetOutPath "$INSTDIR"
  ClearErrors
  CreateShortcut "${DESKTOP_SHORTCUT}.new" "${PROGRAM}"
  StrCpy $0 "${DESKTOP_SHORTCUT}.new"
  StrCpy $1 "${DESKTOP_SHORTCUT}"
  Call ReplaceInOneStep
  ${If} $2 != 1
    Delete "${DESKTOP_SHORTCUT}.new"
    DetailPrint "无法在桌面上创建快捷方式 ${DESKTOP_SHORTCUT}"
    MessageBox MB_OK|MB_ICONEXCLAMATION "无法在桌面上创建快捷方式 ${DESKTOP_SHORTCUT}。" /SD IDOK
  ${EndIf}
FunctionEnd

; 1 in $0 when this process has an administrator's full rights (TokenElevation), else 0.
Function IsElevated
  StrCpy $0 0
  System::Call 'kernel32::GetCurrentProcess() p .r1'
  System::Call 'advapi32::OpenProcessToken(p r1, i 8, *p .r2) i .r3'
  ${If} $3 != 0
    System::Call 'advapi32::GetTokenInformation(p r2, i 20, *i .r4, i 4, *i .r5) i .r3'
    ${If} $3 != 0
    ${AndIf} $4 != 0
      StrCpy $0 1
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
FunctionEnd

; The finish page's 运行: an elevated installer has the desktop's shell start the program, which runs it
; as the user who is logged in with that user's own rights; an installer that is not elevated starts it
; itself, in the install folder.
Function RunProgram
  Call IsElevated
  SetOutPath "$INSTDIR"
  ${If} $0 == 1
    Exec '"$WINDIR\explorer.exe" "${PROGRAM}"'
  ${Else}
    Exec '"${PROGRAM}"'
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------------------------------------------------
; Uninstaller

Function un.Failed
  DetailPrint "卸载失败：$R9"
  MessageBox MB_OK|MB_ICONSTOP "卸载失败：$R9" /SD IDOK
  SetErrorLevel 2
  Abort "卸载失败：$R9"
FunctionEnd

; Only the registered install: a copy of the uninstaller elsewhere, or one left from another install,
; would otherwise remove the Start-menu entry and the registration of the one that is there.
Function un.onInit
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    SetShellVarContext all
  ${ElseIf} $1 != ""
  ${AndIf} $1 == $INSTDIR
    SetShellVarContext current
  ${Else}
    MessageBox MB_OK|MB_ICONSTOP \
      "$INSTDIR 不是${SLF_NAME}登记的安装文件夹：这个卸载程序不能卸载它。没有做任何改动。" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; Only what the installer put there: the folder may be one the user chose and share with other files,
; so it is removed only when it is left empty, never recursively. Everything is checked before anything
; goes; the registration goes last, so that while any file is left it still leads to the uninstaller.
Section "Uninstall"
  Call un.WaitUntilClosed
  ClearErrors
  ; The same value again: proves the key can be written, and so deleted.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ${If} ${Errors}
    StrCpy $R9 "无法修改注册表项 ${UNINSTALL_KEY}"
    Call un.Failed
  ${EndIf}
  ${If} ${FileExists} "${UNINSTALLER}"
    ClearErrors
    FileOpen $0 "${UNINSTALLER}" a
    ${If} ${Errors}
      StrCpy $R9 "无法删除 ${UNINSTALLER}"
      Call un.Failed
    ${EndIf}
    FileClose $0
  ${EndIf}
  ; A running program's file opens for deletion and still cannot be deleted; it cannot be opened for writing.
  ${If} ${FileExists} "${CONSOLE}"
    ClearErrors
    FileOpen $0 "${CONSOLE}" a
    ${If} ${Errors}
      StrCpy $R9 "无法删除 ${CONSOLE}（它正在运行？）：没有做任何改动。"
      Call un.Failed
    ${EndIf}
    FileClose $0
  ${EndIf}
  !macro UN_CHECK_DELETABLE PATH WHAT
    StrCpy $0 "${PATH}"
    Call un.CanDelete
    ${If} $1 != 1
      StrCpy $R9 "无法删除${WHAT} ${PATH}（它正被使用？）：没有做任何改动。"
      Call un.Failed
    ${EndIf}
  !macroend
  !insertmacro UN_CHECK_DELETABLE "${SHORTCUT}" "“开始”菜单项"
  !insertmacro UN_CHECK_DELETABLE "${DESKTOP_SHORTCUT}" "桌面快捷方式"
  !insertmacro UN_CHECK_DELETABLE "${PROGRAM}" ""
  !insertmacro UN_CHECK_DELETABLE "${CONSOLE}" ""
  !insertmacro UN_CHECK_DELETABLE "${UNINSTALLER}" ""

  !macro UN_DELETE PATH WHAT
    StrCpy $0 "${PATH}"
    Call un.DeleteChecked
    ${If} $1 != 1
      StrCpy $R9 "无法删除${WHAT} ${PATH}"
      Call un.Failed
    ${EndIf}
  !macroend
  ; What a killed install left goes with the rest.
  Call un.ClearLeftovers
  !insertmacro UN_DELETE "${SHORTCUT}" "“开始”菜单项"
  !insertmacro UN_DELETE "${DESKTOP_SHORTCUT}" "桌面快捷方式"
  !insertmacro UN_DELETE "${PROGRAM}" ""
  !insertmacro UN_DELETE "${CONSOLE}" ""
  !insertmacro UN_DELETE "${UNINSTALLER}" ""
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ClearErrors
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${Errors}
    StrCpy $R9 "无法删除注册表项 ${UNINSTALL_KEY}"
    Call un.Failed
  ${EndIf}
SectionEnd
