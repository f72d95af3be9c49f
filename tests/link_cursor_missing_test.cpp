// A program of its own: the link cursor is loaded once per process, and here that load finds no cursor.
#include <gtest/gtest.h>

#include "links/link_cursor.h"
#include "tests/recording_platform.h"

namespace {

TEST(LinkCursor, WithNoCursorLoadedThePointerIsLeftAlone) {
    recording_platform::cursorToLoad = 0;
    for (int move = 0; move < 3; ++move) 光标变手::SetLinkCursor();
    EXPECT_EQ(recording_platform::cursorLoads, 1);
    EXPECT_EQ(光标变手::LinkCursor, 0u);
    // SetCursor(0) would take the pointer off the screen.
    EXPECT_TRUE(recording_platform::cursorsSet.empty());
}

}  // namespace
