// 光标变手: the link cursor, the system's hand, loaded once per process and never destroyed
// (a system cursor is shared by all programs). Clear leaves it alone.
#pragma once

#include "ui/platform.h"

namespace 光标变手 {

// 0 until LoadLinkCursor has run.
extern ui::platform::Handle LinkCursor;

void LoadLinkCursor();

// Gives the pointer the link cursor's shape; loads the cursor at the first call.
void SetLinkCursor();

}  // namespace 光标变手
