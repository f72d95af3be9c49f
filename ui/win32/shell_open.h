// The one shell call of the Windows program: ShellExecuteA with the default verb, no window, parameters
// or folder, shown normally, after the COM set-up the shell asks of its callers. OpenAddress is it with
// the address's ANSI copy.
#pragma once

#include <cstdint>

namespace ui::win32 {

// The shell's answer: above 32 is success.
std::intptr_t ShellOpen(const char* file);

}  // namespace ui::win32
