// The notification gift and daily event popups over the game's own art: the
// gift's line and kind, one redemption however often its buttons are
// pressed, the service's amount credited, and the daily event's game data.
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "lobby/DailyEventPopUp.h"
#include "lobby/NotificationGiftPopup.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

class LobbyGiftPopupsTest : public lobbytest::LobbyWorld {
protected:
    void SetUp() override {
        // The base set-up runs first because loadDataLibrary works on the loop and loads that the
        // base fixture provides; ui_extras then joins the ui and world libraries.
        LobbyWorld::SetUp();
        loadDataLibrary("ui_extras", "content/ui_extras/library.xml");
    }
    std::shared_ptr<lobby::GiftServices> gifts() {
        auto g = std::make_shared<lobby::GiftServices>();
        // Redemption answers inside the call, with type 1 and an amount of 250. The redeem test's
        // record says 5, so a credit of 250 can only have come from this answer. The callbacks
        // hold the fixture's this and must not be called after the test has ended.
        g->redeem = [this](const std::string& id, std::function<void(bool, int, long long)> done) {
            redeemed.push_back(id);
            done(true, 1, 250);
        };
        g->credit = [this](int type, long long amount) { credits.emplace_back(type, amount); };
        g->lobbyContinue = [this] { ++continued; };
        return g;
    }
    std::string line(const lobby::NotificationGiftPopup& popup) {
        auto info = popup.content()->getChildByNameAs<rt::MovieClip>("text_info");
        return info->getChildByNameAs<rt::TextField>("txt_1")->text();
    }
    std::vector<std::string> redeemed;
    std::vector<std::pair<int, long long>> credits;
    int continued = 0;
};

TEST_F(LobbyGiftPopupsTest, GiftLineAndKindComeFromTheRecord) {
    // An amount of 1 is left out of the line, while 25 is written after the article. The kind is a
    // label chosen by the type's text: "1" gives coins, "0" gives tickets further down, and "7"
    // gives no kind.
    EXPECT_EQ(lobby::giftLine(1), "Here's a ");
    EXPECT_EQ(lobby::giftLine(25), "Here's a 25");
    EXPECT_EQ(lobby::giftKind("1"), "coins");
    EXPECT_FALSE(lobby::giftKind("7"));
    auto popup = lobby::NotificationGiftPopup::show({{"giftId", "push_7"}, {"rewardType", "0"}, {"rewardAmount", "25"}},
                                                    gifts());
    ASSERT_TRUE(popup);
    EXPECT_EQ(line(*popup), "Here's a 25");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::MovieClip>("text_info")->currentLabel(), "tickets");
}

TEST_F(LobbyGiftPopupsTest, BothButtonsCollectAndTheGiftIsRedeemedOnceForTheServicesAmount) {
    auto popup = lobby::NotificationGiftPopup::show({{"giftId", "push_7"}, {"rewardType", "1"}, {"rewardAmount", "5"}},
                                                    gifts());
    ASSERT_TRUE(popup);
    popup->collect();
    // By this second press the first has already had its answer, since the fake redeem calls done
    // before it returns.
    popup->collect();
    loop.advanceFrames(30);
    EXPECT_EQ(redeemed, std::vector<std::string>{"push_7"});
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0], (std::pair<int, long long>{1, 250}));
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->hasPopupScreen());
}

TEST_F(LobbyGiftPopupsTest, AnUnknownRewardTypeIsNotRedeemed) {
    auto popup = lobby::NotificationGiftPopup::show({{"giftId", "push_8"}, {"rewardType", "9"}, {"rewardAmount", "5"}},
                                                    gifts());
    ASSERT_TRUE(popup);
    popup->collect();
    loop.advanceFrames(30);
    // Type 9 stops the redemption but not the flow: lobbyContinue still runs once, so the lobby
    // goes on after the popup.
    EXPECT_TRUE(redeemed.empty());
    EXPECT_EQ(continued, 1);
}

TEST_F(LobbyGiftPopupsTest, DailyEventShowsTheGameDataAndGoesOnWhenClosed) {
    lobby::DailyEventServices d;
    // One element has a value and the rest come back empty, so the test covers a filled field and
    // a blank one, text_dis, in the same popup.
    d.gameData = [](const std::string& element, const std::string&) {
        return element == "DailyEventRoomName" ? std::string("Ruby Room") : std::string();
    };
    d.lobbyContinue = [this] { ++continued; };
    auto popup = lobby::DailyEventPopUp::show(d);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("Title")->text(), "Today's Event");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("txt_roomname")->text(), "Ruby Room");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("text_dis")->text(), "");
    popup->close();
    // Closing again must not run lobbyContinue again, or the lobby's next step would start twice.
    popup->close();
    EXPECT_EQ(continued, 1);
}

} // namespace
