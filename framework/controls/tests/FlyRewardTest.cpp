/*
 * Plays reward fly-ins in the popup layer and checks when they end, how often the callback runs
 * and what is left behind. open() creates a fly-in and then lists it as a popup; its callback
 * counts calls and notes whether a popup was still open at that moment. The UI manager must exist
 * before a fly-in is made, so SetUp() creates it.
 */
#include "framework/controls/FlyReward.h"
#include "framework/controls/tests/ControlsFixture.h"
#include "framework/screens/UIManager.h"

namespace {

using fw::FlyReward;

class FlyRewardTest : public fwtest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        fw::UIManager::create(*stage);
    }
    void TearDown() override {
        fw::UIManager::destroyInstance();
        ControlsFixture::TearDown();
    }
    std::shared_ptr<FlyReward> open(int coins, int tickets, int powerUps) {
        auto fly = fw::create<FlyReward>(coins, tickets, powerUps, [this] {
            ++calls;
            // Read inside the callback, as afterwards the popup is already closed; this proves
            // that the callback comes first.
            openWhenCalled = fw::UIManager::i()->hasPopupScreen();
        });
        fw::UIManager::i()->addPopUpScreen(fly);
        return fly;
    }
    int calls = 0;
    bool openWhenCalled = false;
};

TEST_F(FlyRewardTest, TheShortestAnimationEndsThemAllAndClosesTheFlyIn) {
    auto fly = open(100, 2, 0);
    auto content = fly->content();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->parent(), fw::UIManager::i()->popupContainer.get());
    EXPECT_FALSE(content->getChildByName("gettingPowerUp"));
    EXPECT_TRUE(content->getChildByName("gettingTicket"));
    // 14 frames are past the coin clip's end but short of the ticket clip's, so a missing ticket
    // clip was ended early.
    loop.advanceFrames(14); // the coin clip has 12 frames, the ticket clip 18
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(openWhenCalled);
    EXPECT_FALSE(content->getChildByName("gettingCoin"));
    EXPECT_FALSE(content->getChildByName("gettingTicket"));
    EXPECT_FALSE(fw::UIManager::i()->hasPopupScreen());
    // Goes on to frame 24, past the ticket clip's 18, where a second call would show up.
    loop.advanceFrames(10);
    EXPECT_EQ(calls, 1);
}

// A fly-in that was made but never listed as a popup still sits in the
// popup layer; when it ends it must leave it.
TEST_F(FlyRewardTest, AnUnlistedFlyInLeavesThePopupLayerWhenItEnds) {
    auto fly = fw::create<FlyReward>(100, 0, 0, [this] { ++calls; });
    auto content = fly->content();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->parent(), fw::UIManager::i()->popupContainer.get());
    loop.advanceFrames(14);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(content->parent(), nullptr);
    EXPECT_EQ(fw::UIManager::i()->popupContainer->numChildren(), 0);
}

TEST_F(FlyRewardTest, WithoutArtTheCallbackStillRunsOnTheNextFrame) {
    loads.dispose("ui");
    auto fly = open(100, 0, 0);
    EXPECT_FALSE(fly->content());
    // The call waits a frame, so open() can list the popup before the fly-in ends and closes it.
    EXPECT_EQ(calls, 0);
    loop.advanceFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fw::UIManager::i()->hasPopupScreen());
}

} // namespace
