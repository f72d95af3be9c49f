#include "links/hyperlink.h"

#include <string>

#include "ui/platform.h"

namespace 超级链接 {

void OpenLink(std::string_view address) {
    const std::string narrow = ui::platform::ToAnsiCodePage(address);
    // The shell's answer is its own to show: the program has nothing to add to it.
    ui::platform::ShellExecuteA(0, nullptr, narrow.c_str(), nullptr, nullptr, ui::platform::kShowNormal);
}

}  // namespace 超级链接
