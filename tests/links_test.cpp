#include <gtest/gtest.h>

#include "links/hyperlink.h"
#include "links/link_cursor.h"
#include "tests/recording_platform.h"

namespace {

using recording_platform::addressesOpened;

// How the shell is asked (the default verb, the ANSI copy) is the Windows platform's: see its tests.
TEST(OpenLink, AsksTheDesktopToOpenTheAddressAtEveryClick) {
    addressesOpened.clear();
    超级链接::OpenLink("https://www.lawfirm.example/Topic.aspx?Id=15600");
    超级链接::OpenLink("https://www.lawfirm.example/Topic.aspx?Id=15600");
    EXPECT_EQ(addressesOpened,
              std::vector<std::string>(2, "https://www.lawfirm.example/Topic.aspx?Id=15600"));
}

TEST(LinkCursor, LoadedOnceAtTheFirstMoveThenSetAtEveryMove) {
    EXPECT_EQ(光标变手::LinkCursor, 0u);
    EXPECT_EQ(recording_platform::cursorLoads, 0);
    for (int move = 0; move < 3; ++move) 光标变手::SetLinkCursor();
    EXPECT_EQ(recording_platform::cursorLoads, 1);
    EXPECT_EQ(光标变手::LinkCursor, recording_platform::cursorToLoad);
    EXPECT_EQ(recording_platform::cursorsSet,
              (std::vector<ui::platform::Handle>(3, recording_platform::cursorToLoad)));
}

}  // namespace

#include "app/maker.h"

namespace {

TEST(MakerAddresses, LegalBasisIsAPageAtTheRootOfTheHomePage) {
    EXPECT_EQ(LegalBasisAddress(), std::string(HomePageAddress) + "/Topic.aspx?Id=15600");
    EXPECT_NE(HomePageAddress.back(), '/');
    EXPECT_EQ(LegalBasisAddress().find("//Topic.aspx"), std::string::npos);
    EXPECT_EQ(HomePageHost.find("://"), std::string_view::npos);
    EXPECT_EQ(std::string(HomePageAddress).substr(HomePageAddress.size() - HomePageHost.size()),
              HomePageHost);
}

}  // namespace
