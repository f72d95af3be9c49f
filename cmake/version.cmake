# The program's version, written here and nowhere else: the project, the Windows version record, the
# .deb, the AppStream release and the installer all take it from these variables.
# Include it before project(), which takes SLF_VERSION as its VERSION.

set(SLF_VERSION "1.00")
set(SLF_RELEASE_DATE "2026-12-18")

# Windows wants four numbers (1.00 -> 1,0,0,0); "00" is the number 0, not a string to keep.
string(REPLACE "." ";" _slf_parts "${SLF_VERSION}")
set(SLF_VERSION_NUMBERS "")
foreach(_slf_index RANGE 3)
  list(LENGTH _slf_parts _slf_count)
  if(_slf_index LESS _slf_count)
    list(GET _slf_parts ${_slf_index} _slf_part)
    math(EXPR _slf_part "${_slf_part}")
  else()
    set(_slf_part 0)
  endif()
  list(APPEND SLF_VERSION_NUMBERS ${_slf_part})
endforeach()
list(JOIN SLF_VERSION_NUMBERS "," SLF_VERSION_COMMAS)  # 1,0,0,0 for the VERSIONINFO resource
list(JOIN SLF_VERSION_NUMBERS "." SLF_VERSION_DOTTED)  # 1.0.0.0 for the installer's VIProductVersion

unset(_slf_parts)
unset(_slf_count)
unset(_slf_index)
unset(_slf_part)
