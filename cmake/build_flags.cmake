# slf_build_flags: the flags that every target of the build is compiled and linked with, in one interface
# target. slf_link_build_flags(), called once after every folder, links it into each target that compiles
# or links anything, so that a target added later cannot be built without them.
# Include after project() and the options SLF_SANITIZE, SLF_FUZZ and SLF_WARNINGS_AS_ERRORS.
# Sets SLF_HARDENED when all of the hardening applies, so that the check of the binary knows what to expect.

add_library(slf_build_flags INTERFACE)

target_compile_options(slf_build_flags INTERFACE -Wall -Wextra)
if(SLF_WARNINGS_AS_ERRORS)
  target_compile_options(slf_build_flags INTERFACE -Werror)
endif()

# Fees are IEEE binary64 on every target: no fused multiply-add, and on i686 SSE2 instead of x87,
# whose wider intermediates give other doubles.
target_compile_options(slf_build_flags INTERFACE -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  target_compile_options(slf_build_flags INTERFACE -msse2 -mfpmath=sse)
endif()

if(WIN32)
  # One .exe that needs nothing but Windows itself.
  target_link_options(slf_build_flags INTERFACE -static -static-libgcc -static-libstdc++ -Wl,--dynamicbase
                      -Wl,--nxcompat)
  # Debian's i686 runtime, from_chars and printf included, is built for the x87 unit, and mingw-w64's own
  # start-up leaves that at 64-bit precision, which rounds some numbers twice. Its CRT_fp8.o makes the
  # start-up (and every new thread) reset the unit through msvcrt to 53-bit precision, as binary64 wants.
  # Here, not at the top of a main, so that no executable of the build can be without it.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=CRT_fp8.o OUTPUT_VARIABLE SLF_CRT_FP8
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${SLF_CRT_FP8}" OR NOT EXISTS "${SLF_CRT_FP8}")
    message(FATAL_ERROR "mingw-w64's CRT_fp8.o not found; it sets the x87 unit to 53-bit precision")
  endif()
  cmake_path(NORMAL_PATH SLF_CRT_FP8)
  target_link_options(slf_build_flags INTERFACE ${SLF_CRT_FP8})
endif()

# Each function and object in a section of its own, so that the check of what only tests use can follow
# what the programs reach (tests/test_only_symbols.py).
if(NOT EMSCRIPTEN AND NOT SLF_FUZZ)
  target_compile_options(slf_build_flags INTERFACE -ffunction-sections -fdata-sections)
endif()

if(SLF_SANITIZE)
  target_compile_options(slf_build_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(slf_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz preset: libFuzzer's coverage and the sanitizers on all code.
if(SLF_FUZZ)
  target_compile_options(slf_build_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(slf_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# The web page: an overflow must reach the report, so exceptions are on: WebAssembly's own, smaller and
# quicker to start than emscripten's JavaScript ones; they unwind main's frame when it returns into the
# browser, so the page's window is not main's local. Compiled for size: the page's work is a few fees a
# click, and its bytes are what every visitor waits for (wasm has no fused multiply-add, so the bits do
# not change).
if(EMSCRIPTEN)
  target_compile_options(slf_build_flags INTERFACE -fwasm-exceptions -Oz)
  target_link_options(slf_build_flags INTERFACE -fwasm-exceptions)
endif()

# The programs are hardened as Debian hardens its own packages: stack protector and fortified libc calls;
# on Linux also a position-independent executable and read-only relocations resolved at start. On Windows
# the checks of both come from libssp, which -static links into the .exe, so that it still needs nothing
# but Windows; ASLR and DEP are the link options --dynamicbase and --nxcompat. Not the page's or the fuzz
# targets'.
set(SLF_HARDENED OFF)
if(NOT EMSCRIPTEN AND NOT SLF_FUZZ)
  target_compile_options(slf_build_flags INTERFACE -fstack-protector-strong -Wformat -Werror=format-security)
  if(WIN32)
    # On the link line too: it is what makes the compiler driver link libssp.
    target_link_options(slf_build_flags INTERFACE -fstack-protector-strong)
  else()
    include(CheckPIESupported)
    check_pie_supported(OUTPUT_VARIABLE _slf_pie_output LANGUAGES CXX)
    if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
      message(FATAL_ERROR "The linker cannot make a position-independent executable: ${_slf_pie_output}")
    endif()
    set_target_properties(slf_build_flags PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
    target_link_options(slf_build_flags INTERFACE -Wl,-z,relro,-z,now)
    unset(_slf_pie_output)
  endif()
  # Fortification needs the optimiser and fights the sanitizers' own checks of the same calls.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _slf_build_type)
  if(NOT SLF_SANITIZE AND NOT _slf_build_type STREQUAL "DEBUG")
    # -U first: some compilers already define it, at another level.
    target_compile_options(slf_build_flags INTERFACE -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    set(SLF_HARDENED ON)
  endif()
  unset(_slf_build_type)
endif()

# Links slf_build_flags into every target below dir that compiles or links, GoogleTest's included.
function(slf_link_build_flags dir)
  get_directory_property(targets DIRECTORY "${dir}" BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE slf_build_flags)
    endif()
  endforeach()
  get_directory_property(subdirs DIRECTORY "${dir}" SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    slf_link_build_flags("${subdir}")
  endforeach()
endfunction()
