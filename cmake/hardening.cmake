# The programs are hardened as Debian hardens its own packages: stack protector and fortified libc calls;
# on Linux also a position-independent executable and read-only relocations resolved at start. On Windows
# the checks of both come from libssp, which -static links into the .exe, so that it still needs nothing
# but Windows; ASLR and DEP are the link options --dynamicbase and --nxcompat.
# Include after project() and the SLF_SANITIZE option.
# Sets SLF_HARDENED when all of it applies, so that the check of the binary knows what to expect.

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(WIN32)
  # On the link line too: it is what makes the compiler driver link libssp.
  add_link_options(-fstack-protector-strong)
else()
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE _slf_pie_output LANGUAGES CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The linker cannot make a position-independent executable: ${_slf_pie_output}")
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(-Wl,-z,relro,-z,now)
endif()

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
