# Runs the check on the planted build: it must fail, naming the planted accessor and the carried probe
# function, and nothing the planted program uses.
execute_process(COMMAND "${PYTHON}" "${CHECK}" "${NM}" "${OBJDUMP}" --programs "${PROGRAM}" --entries "${ENTRIES}"
                        --product "${PRODUCT}" --tests ${TESTS} --minimum 1
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a planted accessor:\n${output}")
endif()
foreach(expected "used only by tests: ui::planted::HandlesForTests()"
                 "test code in a program: ui::planted::ProbeOnly()")
  string(FIND "${output}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check missed [${expected}]:\n${output}")
  endif()
endforeach()
string(FIND "${output}" "Used(int)" at)
if(at GREATER_EQUAL 0)
  message(FATAL_ERROR "the check named what the program uses:\n${output}")
endif()
