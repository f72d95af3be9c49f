# Fails when an executable of the build resets the x87 unit with mingw-w64's own fninit, which leaves it at
# 64-bit precision, rather than through msvcrt's _fpreset, which sets 53-bit precision. The start-up calls
# __fpreset before main; it must be a jump through the import of _fpreset. The program is checked beside
# every other .exe the build linked, so that tests run as the program does.
# cmake -DOBJDUMP=<objdump> -DNM=<nm> -DPROGRAM=<exe> -DBUILD_DIR=<dir> -P check_fpreset.cmake
file(GLOB_RECURSE executables LIST_DIRECTORIES false "${BUILD_DIR}/*.exe")
# Not ours: the compiler checks of the configure step and the installer that makensis makes.
list(FILTER executables EXCLUDE REGEX "/CMakeFiles/|/packaging/")
list(FIND executables "${PROGRAM}" program_index)
if(program_index EQUAL -1)
  list(APPEND executables "${PROGRAM}")
endif()
list(LENGTH executables count)
if(count LESS 2)
  message(FATAL_ERROR "found no test executables beside ${PROGRAM} in ${BUILD_DIR}")
endif()

foreach(exe IN LISTS executables)
  execute_process(COMMAND "${NM}" "${exe}" OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${exe}")
  endif()
  if(NOT symbols MATCHES "(^|\n)([0-9a-f]+) [A-Za-z] __imp___fpreset\n")
    message(FATAL_ERROR "${exe} does not import msvcrt's _fpreset: its start-up leaves 64-bit precision")
  endif()
  string(REGEX REPLACE "^0+" "" import_slot "${CMAKE_MATCH_2}")
  execute_process(COMMAND "${OBJDUMP}" -d "--disassemble=__fpreset" "${exe}" OUTPUT_VARIABLE code
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${exe}")
  endif()
  if(NOT code MATCHES "<__fpreset>:\n[^\n]*\t[^\n]*\t([^\n]*)")
    message(FATAL_ERROR "${exe} has no __fpreset")
  endif()
  set(first "${CMAKE_MATCH_1}")
  if(NOT first MATCHES "^jmp +\\*0x0*${import_slot}( |$)")
    message(FATAL_ERROR "${exe}: __fpreset begins with \"${first}\", not a jump through its import at 0x${import_slot}")
  endif()
  message(STATUS "${exe}: __fpreset jumps to msvcrt's")
endforeach()
