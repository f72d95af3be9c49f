# Fails when the program imports a DLL that Windows does not always take from its own folder: a DLL of
# that name beside the program (a download folder, a share) would be loaded in its place and run.
# cmake -DOBJDUMP=<objdump> -DPROGRAM=<exe> -DMANIFEST=<program.manifest> -P check_imports.cmake
cmake_policy(SET CMP0057 NEW)
# The known DLLs of Windows 7 to 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs),
# which the loader maps from the system folder whatever the search order.
set(known_dlls advapi32 clbcatq comdlg32 difxapi gdi32 imagehlp imm32 kernel32 msctf msvcrt normaliz nsi
    ole32 oleaut32 psapi sechost setupapi shell32 shlwapi user32 wldap32 ws2_32)
# Common Controls 6 comes from the side-by-side store, named by the manifest, ahead of the program's folder.
file(READ "${MANIFEST}" manifest)
if(manifest MATCHES "name=\"Microsoft.Windows.Common-Controls\" version=\"6")
  list(APPEND known_dlls comctl32)
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
foreach(line ${names})
  string(REGEX REPLACE "DLL Name: ([^.]+)\\.[dD][lL][lL].*" "\\1" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST known_dlls)
    message(FATAL_ERROR "${PROGRAM} imports ${dll}.dll, which Windows may take from the program's folder: "
                        "load it at run time from the system folder")
  endif()
  message(STATUS "imports ${dll}.dll")
endforeach()
