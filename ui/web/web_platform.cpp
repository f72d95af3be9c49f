// The platform calls in the browser: opening an address opens a new tab that has no reference back to the
// page (noopener); the hand is the page's pointer cursor, given to the element under the pointer.
#include <string>

#include "ui/platform.h"
#include "ui/web/web_widgets.h"

namespace ui::platform {

namespace {

constexpr std::intptr_t kShellOk = 42;
constexpr std::intptr_t kFileNotFound = 2;    // SE_ERR_FNF
constexpr std::intptr_t kNoAssociation = 31;  // SE_ERR_NOASSOC
constexpr int kArrowCursorId = 32512;         // IDC_ARROW

// Two distinct handles that stand for the page's two shapes.
char kHand = 0, kArrow = 0;

Handle HandleOf(const char& shape) {
    return reinterpret_cast<Handle>(&shape);
}

}  // namespace

std::intptr_t ShellExecuteA(Handle, const char* operation, const char* file, const char*, const char*, int) {
    if (file == nullptr || *file == '\0') return kFileNotFound;
    if (operation != nullptr && std::string(operation) != "open") return kNoAssociation;
    // The address is only ever a value handed to window.open, never page markup or script.
    slf_open_address(file);
    return kShellOk;
}

Handle LoadCursorA(Handle instance, const char* cursorName) {
    const auto id = reinterpret_cast<std::uintptr_t>(cursorName);
    if (instance != 0 || id > 0xFFFF) return 0;  // only the system's cursors, by identifier
    if (id == kHandCursorId) return HandleOf(kHand);
    if (id == kArrowCursorId) return HandleOf(kArrow);
    return 0;
}

Handle SetCursor(Handle cursor) {
    const int shape = cursor == HandleOf(kHand) ? 1 : cursor == HandleOf(kArrow) ? 0 : -2;
    const int previous = slf_set_cursor(shape);
    if (previous < 0) return 0;
    return previous == 1 ? HandleOf(kHand) : HandleOf(kArrow);
}

std::string ToAnsiCodePage(std::string_view utf8) {
    // A page has no narrow code page: its text is UTF-8 throughout.
    return std::string(utf8);
}

}  // namespace ui::platform
