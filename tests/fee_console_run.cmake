# The console program as a user runs it: arguments, a file on standard input with a bad line, a GBK list
# and a case list in CSV, a failed read and write, the exit codes.
# cmake -DPROGRAM=<shoulifei-fee> [-DEMULATOR=<wine>] -DWORK=<dir> -DFIXTURES=<dir> -P fee_console_run.cmake
set(run ${PROGRAM})
if(EMULATOR)
  set(run ${EMULATOR} ${PROGRAM})
endif()
file(MAKE_DIRECTORY "${WORK}")

function(check what expected actual)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n[${actual}]\nexpected\n[${expected}]")
  endif()
endfunction()

# Arguments in UTF-8, 万 and a document's form among them.
execute_process(COMMAND ${run} --csv 50万 1000000 RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("exit code for two good amounts" 0 "${code}")
# execute_process hands CR LF on as LF; the row ends themselves are the core test's.
string(REPLACE "\r" "" rows "${out}")
string(REPLACE "\n" "|" rows "${rows}")
string(REGEX MATCH "50万,500000,8800,4400,[^|]*\\|1000000,1000000,13800,6900,[^|]*\\|$" found "${rows}")
if(NOT found)
  message(FATAL_ERROR "--csv over the arguments wrote [${rows}]")
endif()
string(SUBSTRING "${out}" 0 3 bom)
string(HEX "${bom}" bom)
check("a byte-order mark first" "efbbbf" "${bom}")

# A file of amounts with a line that names none: reported on stderr by its number, the rest written.
file(WRITE "${WORK}/amounts.txt" "100000\nnot an amount\n\n20000\n")
execute_process(COMMAND ${run} --csv INPUT_FILE "${WORK}/amounts.txt" RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
check("exit code with a bad line" 1 "${code}")
string(FIND "${err}" "第 2 行：读不出标的额：not an amount" at)
if(at LESS 0)
  message(FATAL_ERROR "the bad line is not reported: [${err}]")
endif()
string(REGEX MATCHALL "\n" ends "${out}")
list(LENGTH ends rows)
check("rows written: header and two amounts" 3 "${rows}")

execute_process(COMMAND ${run} --version RESULT_VARIABLE code OUTPUT_VARIABLE out)
check("--version" "0:shoulifei-fee ${VERSION}\n" "${code}:${out}")
execute_process(COMMAND ${run} --nonsense RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
check("exit code for a wrong option" 2 "${code}")

# Files byte for byte: a list saved in GBK, and a case list in UTF-8 with quoted fields over two lines, a row
# without an amount and formulas, whose every column comes back beside its fees, neutralised where a
# spreadsheet would run it.
foreach(case "amounts_gbk.txt;--csv;amounts_gbk.expected.csv" "cases.csv;--csv --column 标的额;cases.expected.csv")
  list(GET case 0 input)
  list(GET case 1 options)
  list(GET case 2 expected)
  separate_arguments(options)
  execute_process(COMMAND ${run} ${options} INPUT_FILE "${FIXTURES}/${input}" OUTPUT_FILE "${WORK}/${expected}"
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  check("exit code for ${input}, with its one unreadable line" 1 "${code}")
  string(FIND "${err}" "第 4 行：读不出标的额：" at)
  if(at LESS 0)
    message(FATAL_ERROR "${input}: the unreadable line 4 is not reported: [${err}]")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${expected}" "${FIXTURES}/${expected}"
                  RESULT_VARIABLE differ)
  if(differ)
    file(READ "${WORK}/${expected}" written)
    message(FATAL_ERROR "${input} gave\n[${written}]\nnot the bytes of ${expected}")
  endif()
endforeach()

# A read that fails (a folder for a file) and a write that fails (a full disk) are said, with exit code 1.
execute_process(COMMAND ${run} --csv INPUT_FILE "${FIXTURES}" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
check("exit code and message when the input cannot be read" "1:shoulifei-fee：读标准输入失败\n" "${code}:${err}")
if(EXISTS /dev/full)
  foreach(options "--version" "--csv 500000")
    separate_arguments(options)
    execute_process(COMMAND ${run} ${options} OUTPUT_FILE /dev/full RESULT_VARIABLE code ERROR_VARIABLE err)
    check("exit code and message for ${options} to a full disk" "1:shoulifei-fee：写出失败\n" "${code}:${err}")
  endforeach()
endif()
