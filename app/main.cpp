// The program: the window 计算受理费, shown and run until it is closed. On Linux a command line of
// --help or --version is answered, and any other refused, before a window system is touched.
#include "app/main_window.h"

// iostream's static initialiser brings every locale facet into a static link (about 800 KB of the
// Windows program), so only the program that writes to a terminal includes it.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#endif

int main(int argc, char** argv) {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const auto answered = AnswerCommandLine(args, std::cout, std::cerr)) return *answered;
#else
    (void)argc;
    (void)argv;
#endif
#ifdef __EMSCRIPTEN__
    // The page's loop runs after main has returned into the browser: the window lives as long as the page.
    static 计算受理费 window(ui::MakeBackend());
#else
    计算受理费 window(ui::MakeBackend());
#endif
    window.SetOtherFeesBackendMaker([] { return ui::MakeBackend(); });
    window.Run();
    return 0;
}
