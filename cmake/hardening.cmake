# The Linux program is hardened as Debian hardens its own packages: stack protector, fortified libc
# calls, a position-independent executable and read-only relocations resolved at start.
# Include after project() and the SLF_SANITIZE option; not for the Windows build.
# Sets SLF_HARDENED when all of it applies, so that the check of the binary knows what to expect.

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE _slf_pie_output LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "The linker cannot make a position-independent executable: ${_slf_pie_output}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro,-z,now)

# Fortification needs the optimiser and fights the sanitizers' own checks of the same calls.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _slf_build_type)
if(NOT SLF_SANITIZE AND NOT _slf_build_type STREQUAL "DEBUG")
  # -U first: some compilers already define it, at another level.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  set(SLF_HARDENED ON)
else()
  set(SLF_HARDENED OFF)
endif()
unset(_slf_build_type)
unset(_slf_pie_output)
