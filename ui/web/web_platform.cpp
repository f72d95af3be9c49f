// The platform calls in the browser: opening an address opens a new tab that has no reference back to the
// page (noopener); the hand is the page's pointer cursor, given to the element under the pointer.
#include <string>

#include "ui/platform.h"
#include "ui/web/web_widgets.h"

namespace ui::platform {

namespace {

// Two distinct handles that stand for the page's two shapes.
char kHand = 0, kArrow = 0;

Handle HandleOf(const char& shape) {
    return reinterpret_cast<Handle>(&shape);
}

}  // namespace

bool OpenAddress(std::string_view address) {
    if (address.empty()) return false;
    // The address is only ever a value handed to window.open, never page markup or script.
    slf_open_address(std::string(address).c_str());
    return true;
}

Handle LoadHandCursor() {
    return HandleOf(kHand);
}

Handle SetCursor(Handle cursor) {
    const int shape = cursor == HandleOf(kHand) ? 1 : cursor == HandleOf(kArrow) ? 0 : -2;
    const int previous = slf_set_cursor(shape);
    if (previous < 0) return 0;
    return previous == 1 ? HandleOf(kHand) : HandleOf(kArrow);
}

}  // namespace ui::platform
