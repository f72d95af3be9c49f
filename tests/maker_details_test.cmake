# The build's one message about placeholder maker's details: all four named when none is set, only the
# one left when the others are set, and nothing when all are real. cmake -DMODULE=... -P this file.
function(run out)
  execute_process(COMMAND "${CMAKE_COMMAND}" ${ARGN} -P "${MODULE}" ERROR_VARIABLE said RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the module failed: ${said}")
  endif()
  set(${out} "${said}" PARENT_SCOPE)
endfunction()
function(expect_count text needle count)
  string(REGEX MATCHALL "${needle}" found "${text}")
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "'${needle}' said ${n} times, not ${count}:\n${text}")
  endif()
endfunction()

set(real -DSLF_HOME_PAGE_ADDRESS=https://www.example.cn "-DSLF_MAKER_FIRM_NAME=北京某律师事务所"
    "-DSLF_MAKER_AUTHOR_NAME=张三" -DSLF_MAKER_TELEPHONE=010-12345678)

run(said)
expect_count("${said}" "CMake Warning" 1)
foreach(named "SLF_HOME_PAGE_ADDRESS=https://www.lawfirm.example" "SLF_MAKER_FIRM_NAME=某某律师事务所"
              "SLF_MAKER_AUTHOR_NAME=某某" "SLF_MAKER_TELEPHONE=010-00000000")
  expect_count("${said}" "${named}" 1)
endforeach()

run(said ${real})
expect_count("${said}" "CMake Warning" 0)

list(REMOVE_AT real 3)
run(said ${real})
expect_count("${said}" "CMake Warning" 1)
expect_count("${said}" "SLF_MAKER_TELEPHONE=010-00000000" 1)
expect_count("${said}" "SLF_MAKER_FIRM_NAME=某某律师事务所" 0)
message(STATUS "maker_details: the placeholder message as expected")
