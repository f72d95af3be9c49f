# The names that test code goes by, as regular expressions over `nm -C` lines: none of them may be in a
# shipped program. tests/planted_test_code.cpp plants one symbol for each, so that a name added here
# without a plant fails the check of the check.
set(SLF_TEST_CODE_NAMES
    "ui::[A-Za-z0-9_:]*Probe"     # TestProbe, QtProbe, Win32Probe and MakeProbe
    "ErrorRecorder"
    "MessageBoxAnswerer"
    "AnswerMessageBoxes"
    "BackendStandIn"
    "TypeText"
    "PressKey"
    "DragThumb"
    "HoverToolTip"
    "GrabClient"
    "LinkCursorLoads"
    "ScrollBar::StyleOption"
    "Window::Loads"
    "BackendObject")
