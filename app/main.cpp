// The program: the window 计算受理费, shown and run until it is closed.
#include "app/main_window.h"

int main() {
    计算受理费 window(ui::MakeBackend());
    window.Run();
    return 0;
}
