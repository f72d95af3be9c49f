# Fails when the program carries test code: a probe, the error recorder or synthetic input.
# cmake -DNM=<nm> -DPROGRAM=<program> -P no_test_code.cmake
execute_process(COMMAND "${NM}" -C "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${PROGRAM}")
endif()
# Without its own symbols the check below would pass for nothing.
if(NOT symbols MATCHES "ui::Window::")
  message(FATAL_ERROR "${PROGRAM} has no symbols of the window layer to look through")
endif()
foreach(name "ui::[A-Za-z0-9_:]*Probe" "MakeProbe" "ErrorRecorder" "TypeText" "PressKey" "DragThumb"
             "KeepErrorReports" "TakeErrorReports")
  string(REGEX MATCH "[^\n]*${name}[^\n]*" found "${symbols}")
  if(found)
    message(FATAL_ERROR "${PROGRAM} carries test code: ${found}")
  endif()
endforeach()
