# Fails when the page carries test code: the web probe's page functions (slfp_*, SLFP) or the probe's
# names. The page's own functions must be there, or the check would pass for nothing.
# cmake -DPAGE=<page.html> -P no_test_code.cmake
file(READ "${PAGE}" page)
if(NOT page MATCHES "_slf_make_control")
  message(FATAL_ERROR "${PAGE} has none of the web backend's functions to look through")
endif()
foreach(name "slfp_" "SLFP" "WebProbe" "MakeProbe" "ErrorRecorder" "AnswerMessageBoxes")
  string(FIND "${page}" "${name}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${PAGE} carries test code: ${name}")
  endif()
endforeach()
