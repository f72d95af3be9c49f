#include "links/link_cursor.h"

namespace 光标变手 {

ui::platform::Handle LinkCursor = 0;

void LoadLinkCursor() {
    LinkCursor = ui::platform::LoadHandCursor();
}

void SetLinkCursor() {
    static const bool loaded = (LoadLinkCursor(), true);
    (void)loaded;
    // SetCursor(0) would take the pointer off the screen: without a hand, the pointer stays as it is.
    if (LinkCursor != 0) ui::platform::SetCursor(LinkCursor);
}

}  // namespace 光标变手
