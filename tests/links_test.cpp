#include <gtest/gtest.h>

#include "links/hyperlink.h"
#include "links/link_cursor.h"
#include "tests/recording_platform.h"

namespace {

using recording_platform::shellCalls;

TEST(OpenLink, AsksTheShellWithTheDefaultVerb) {
    shellCalls.clear();
    超级链接::OpenLink("https://www.lawfirm.example/Topic.aspx?Id=15600");
    超级链接::OpenLink("https://www.lawfirm.example/Topic.aspx?Id=15600");
    ASSERT_EQ(shellCalls.size(), 2u);  // every click asks again
    for (const auto& call : shellCalls) {
        EXPECT_EQ(call.window, 0u);
        EXPECT_FALSE(call.hasOperation);
        EXPECT_FALSE(call.hasParameters);
        EXPECT_FALSE(call.hasDirectory);
        EXPECT_EQ(call.showCommand, 1);
        // The narrow copy, not the program's own UTF-8 text, reaches the shell.
        EXPECT_EQ(call.file, "ansi:https://www.lawfirm.example/Topic.aspx?Id=15600");
    }
}

TEST(LinkCursor, LoadedOnceAtTheFirstMoveThenSetAtEveryMove) {
    EXPECT_EQ(光标变手::LinkCursor, 0u);
    EXPECT_TRUE(recording_platform::cursorLoads.empty());
    for (int move = 0; move < 3; ++move) 光标变手::SetLinkCursor();
    ASSERT_EQ(recording_platform::cursorLoads.size(), 1u);
    EXPECT_EQ(recording_platform::cursorLoads[0].instance, 0u);
    EXPECT_EQ(recording_platform::cursorLoads[0].name, 32649u);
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
