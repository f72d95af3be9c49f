#include "links/hyperlink.h"

#include "ui/platform.h"

namespace 超级链接 {

void OpenLink(std::string_view address) {
    // The shell's answer is its own to show: the program has nothing to add to it.
    ui::platform::OpenAddress(address);
}

}  // namespace 超级链接
