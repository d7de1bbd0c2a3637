/*
 * Loads a small clip library, puts pop-ups on a sprite attached to the stage and checks what they
 * show, what they book and when they leave the display. The library has to be loaded before a
 * pop-up is constructed, because content and bookings are read straight after the constructor.
 * Bookings land in the fixture's one Compensation, and load failures are gathered as strings in
 * the fixture.
 */
#include <gtest/gtest.h>

#include "framework/tests/display/DisplayFixture.h"
#include "round/cards/SpecialPoints.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;

namespace {
// The tests look children up by these names, for example coinsReward, then coinsMc, then cointTxt,
// so a rename here breaks the lookups. The single frame lasts 20, which bounds how long the pop-up
// plays.
constexpr const char* kLibrary = R"(<library name="ingameUI">
  <shape name="Dot"><fill color="#FF0000"/><rect x="0" y="0" width="4" height="4"/></shape>
  <text name="Label" width="80" height="20" text=""/>
  <clip name="Flash"><frame duration="6"><child class="Dot"/></frame></clip>
  <clip name="specialPoints">
    <frame duration="20">
      <child name="xpMc"><sprite><child name="xpMc"><sprite><child name="xpTxt" class="Label"/></sprite></child></sprite></child>
      <child name="coinsReward"><sprite><child name="coinsMc"><sprite><child name="cointTxt" class="Label"/></sprite></child></sprite></child>
      <child name="dobleMc" class="Flash"/><child name="giftMc" class="Flash"/><child name="thunderMc" class="Flash"/>
      <child name="extraXpMc" class="Flash"/><child name="tournament" class="Flash"/><child name="path_puppies" class="Dot"/>
    </frame>
  </clip>
</library>)";

class SpecialPointsPopUpTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        container = rt::make<rt::Sprite>();
        stage.addChild(container);
    }
    // The failure handler cuts the milliseconds to an int, so 5000.0 is recorded as "/5000". It
    // captures the fixture, so a setup must not outlive its test.
    SpecialPointsSetup setup(const std::string& roomType, int cards = 1) {
        SpecialPointsSetup s;
        s.daub.roomType = roomType;
        s.daub.xpPerNumber = 20;
        s.daub.coinsPerNumber = 5;
        s.cardsBought = cards;
        s.assetFailure = [this](const std::string& text, double ms) { failures.push_back(text + "/" + std::to_string(int(ms))); };
        return s;
    }
    // Names come in child index order, so comparing the list checks the stacking as well as the
    // presence of children.
    std::vector<std::string> shownChildren(const rt::DisplayObjectContainer& clip) const {
        std::vector<std::string> names;
        for (int i = 0; i < clip.numChildren(); ++i) names.push_back(clip.getChildAt(i)->name());
        return names;
    }
    std::shared_ptr<rt::Sprite> container;
    Compensation compensation;
    std::vector<std::string> failures;
};
} // namespace

TEST_F(SpecialPointsPopUpTest, ShowsWhatTheDaubBookedAndGoesAtItsLastFrame) {
    loadLibrary("ingameUI", kLibrary);
    SpecialPoints pop(*container, "coins_reward", 2, 30, 40, compensation, setup("tournament"));
    ASSERT_TRUE(pop.content());
    // Four of the clip's eight children remain, and in another order than the library's, where
    // xpMc stands first.
    EXPECT_EQ(shownChildren(*pop.content()), (std::vector<std::string>{"path_puppies", "coinsReward", "tournament", "xpMc"}));
    auto coins = pop.content()->getChildByNameAs<rt::DisplayObjectContainer>("coinsReward")
                     ->getChildByNameAs<rt::DisplayObjectContainer>("coinsMc")
                     ->getChildByNameAs<rt::TextField>("cointTxt");
    // The reward pays the full coinsPerNumber of 5, not the single coin of an ordinary tournament
    // daub.
    EXPECT_EQ(coins->text(), "+5coins");
    EXPECT_EQ(compensation.money, 5);
    EXPECT_EQ(compensation.xp, 20);
    EXPECT_EQ(pop.content()->x(), 30);
    EXPECT_FALSE(pop.content()->mouseEnabled());
    EXPECT_EQ(container->numChildren(), 1);
    // 30 frames run past the clip's 20 while pop is still in scope, so the removal comes from
    // playback and not from the destructor.
    loop.advanceFrames(30);
    EXPECT_FALSE(pop.content());
    EXPECT_EQ(container->numChildren(), 0);
}

TEST_F(SpecialPointsPopUpTest, ShrinksWithTheCardsOnlyOnWebAndTablets) {
    loadLibrary("ingameUI", kLibrary);
    const struct {
        int cards;
        bool webOrTablet, scaleFlag;
        // Only the second row has more than one card, a web or tablet build and the flag together,
        // giving 1/2 = 0.5; the others each lack one of the three.
        double scale;
    } cases[] = {{1, true, true, 1}, {2, true, true, 0.5}, {4, false, true, 1}, {4, true, false, 1}};
    for (const auto& c : cases) {
        SpecialPointsSetup s = setup("classic", c.cards);
        s.webOrTablet = c.webOrTablet;
        // The pop-up dies at the end of each pass without a frame being played, which is what the
        // empty container after the loop relies on.
        SpecialPoints pop(*container, "normal", 1, 0, 0, compensation, s, c.scaleFlag);
        EXPECT_EQ(pop.content()->scaleX(), c.scale) << c.cards << " cards";
    }
    EXPECT_EQ(container->numChildren(), 0) << "a pop-up dropped early leaves the display";
}

TEST_F(SpecialPointsPopUpTest, AMissingClipBooksNothingAndSaysSoForFiveSeconds) {
    loadLibrary("ingameUI", R"(<library name="ingameUI"><shape name="Other"/></library>)");
    SpecialPoints pop(*container, "gift_Box", 1, 0, 0, compensation, setup("tournament"));
    EXPECT_FALSE(pop.content());
    EXPECT_EQ(failures, (std::vector<std::string>{"Error loading Tournament point/5000"}));
    // A booked daub would have left at least the setup's 20 xp here, so a zero sum shows that
    // booking is skipped when the clip is absent.
    EXPECT_EQ(compensation.money + compensation.xp + compensation.gifts(), 0);
}
