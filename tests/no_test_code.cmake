# Fails when the program carries test code: a probe, a recorder, a backend stand-in, synthetic input, or
# an accessor or counter kept only for tests. Every name found is reported, not only the first.
# cmake -DNM=<nm> -DPROGRAM=<program> -P no_test_code.cmake
include("${CMAKE_CURRENT_LIST_DIR}/test_code_names.cmake")
execute_process(COMMAND "${NM}" -C "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${PROGRAM}")
endif()
# Without its own symbols the check below would pass for nothing.
if(NOT symbols MATCHES "ui::Window::")
  message(FATAL_ERROR "${PROGRAM} has no symbols of the window layer to look through")
endif()
set(carried 0)
foreach(name IN LISTS SLF_TEST_CODE_NAMES)
  string(REGEX MATCH "[^\n]*${name}[^\n]*" found "${symbols}")
  if(found)
    message(STATUS "carries test code [${name}]: ${found}")
    math(EXPR carried "${carried} + 1")
  endif()
endforeach()
if(carried GREATER 0)
  message(FATAL_ERROR "${PROGRAM} carries ${carried} kinds of test code, listed above")
endif()
