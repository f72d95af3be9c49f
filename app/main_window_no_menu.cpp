// The page's fee boxes have the browser's own menu, so it wires none of the window's commands, and
// neither the window 其他诉讼费用 nor the capital numerals are linked into the page.
#include "app/main_window.h"

void 计算受理费::WireMenuCommands() {}
