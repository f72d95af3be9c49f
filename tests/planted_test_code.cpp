// The program with test code planted in it, one symbol for each name that tests/test_code_names.cmake
// forbids: the check of the shipped program must find every one.
#include "app/main_window.h"

namespace ui::planted {
void QtProbe() {}
void ErrorRecorder() {}
void MessageBoxAnswerer() {}
void AnswerMessageBoxes() {}
void BackendStandIn() {}
void TypeText() {}
void PressKey() {}
void DragThumb() {}
void HoverToolTip() {}
void GrabClient() {}
void BackendObject() {}
namespace 光标变手 {
int LinkCursorLoads() {
    return 0;
}
}  // namespace 光标变手
namespace ScrollBar {
void StyleOption() {}
}  // namespace ScrollBar
namespace Window {
int Loads() {
    return 0;
}
}  // namespace Window
}  // namespace ui::planted

int main() {
    计算受理费 window(ui::MakeBackend());
    window.Run();
    return 0;
}
