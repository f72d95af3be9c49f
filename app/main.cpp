// The program: the window 计算受理费, shown and run until it is closed.
#include "app/main_window.h"

int main() {
#ifdef __EMSCRIPTEN__
    // The page's loop runs after main has returned into the browser: the window lives as long as the page.
    static 计算受理费 window(ui::MakeBackend());
#else
    计算受理费 window(ui::MakeBackend());
#endif
    window.Run();
    return 0;
}
