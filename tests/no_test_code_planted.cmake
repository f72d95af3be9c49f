# The check of the shipped program, run on a copy with test code planted in it: it must fail, and name
# every forbidden name. cmake -DNM=<nm> -DPROGRAM=<planted program> -P no_test_code_planted.cmake
include("${CMAKE_CURRENT_LIST_DIR}/test_code_names.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -DNM=${NM} -DPROGRAM=${PROGRAM}
                        -P "${CMAKE_CURRENT_LIST_DIR}/no_test_code.cmake"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a program with test code planted in it:\n${output}")
endif()
foreach(name IN LISTS SLF_TEST_CODE_NAMES)
  string(FIND "${output}" "carries test code [${name}]" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check missed the planted [${name}]:\n${output}")
  endif()
endforeach()
