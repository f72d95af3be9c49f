// 超级链接: opens a web address through the shell, which chooses and starts the browser.
// The program never learns whether the page was shown.
#pragma once

#include <string_view>

namespace 超级链接 {

// Asks the desktop to open address in the browser (on Windows ShellExecuteA with the default verb).
void OpenLink(std::string_view address);

}  // namespace 超级链接
