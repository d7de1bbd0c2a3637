// Auto mode's and the extra-balls offer's art as the libraries hold it: the
// checkbox children, the offer's clips, and the paged information popup.
#include <gtest/gtest.h>

#include "OptionArtFixture.h"
#include "round/controls/AutoModeCheckboxWithLabel.h"
#include "round/controls/AutoModePopup.h"
#include "round/controls/LotteryArt.h"
#include "runtime/display/Event.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Checks the checkbox, the offer and the popup against real art, so a child that is renamed or
// missing fails here. SetUp loads the ui_extras library through a loader queue into the fixture's
// loads, which the tests rely on afterwards. The tests then build a control, send mouse events to
// its art and read the outcome from child clips, text fields and the control's own getters.
class AutoModeArt : public OptionArtFixture {
protected:
    void SetUp() override {
        OptionArtFixture::SetUp();
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ui_extras", "content/ui_extras/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // The wait also ends on a failed item, so a broken library stops here at once and the
        // assertion below can print the item's error. A fatal failure in SetUp keeps the test body
        // from running without its art.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ui_extras")) << queue.item("ui_extras")->error();
    }
};

// A null target fails the test but returns only from this helper, so the calling test goes on.
// Dispatch is direct, so callers can check the result on the next line.
void click(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    rt::Event e(rt::MouseEvent::CLICK);
    target->dispatchEvent(e);
}

} // namespace

TEST_F(AutoModeArt, TheLibraryCheckboxTogglesOnClickAndShowsItsPrices) {
    auto art = this->art("autoModeCheckboxWithLabel");
    ASSERT_TRUE(art);
    for (const char* name : {"checkmark", "checkmarkBg", "normalPriceTxt", "salePriceTxt", "normalTicketMc", "saleTicketMc",
                             "autoDaubPriceSlash"})
        EXPECT_TRUE(art->getChildByName(name)) << name;
    AutoModeCheckboxWithLabel box;
    int toggles = 0;
    rt::Lifetime life;
    // Listening starts before the art and price are set, so the final count of 2 also shows that
    // neither of those, nor the roll over, announces a toggle.
    box.addToggledListener(life, [&](const AutoModeCheckboxWithLabelEvent&) { ++toggles; });
    box.setArt(art);
    box.setNormalPrice(20);
    EXPECT_EQ(art->getChildByNameAs<rt::TextField>("normalPriceTxt")->text(), "20");
    EXPECT_FALSE(box.isChecked());
    rt::Event over(rt::MouseEvent::ROLL_OVER);
    // The event goes to the whole checkbox art, yet the label that changes is on its checkmarkBg
    // child.
    art->dispatchEvent(over);
    EXPECT_EQ(art->getChildByNameAs<rt::MovieClip>("checkmarkBg")->currentLabel(), "over");
    click(art);
    EXPECT_TRUE(box.isChecked());
    click(art);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggles, 2);
}

TEST_F(AutoModeArt, TheOfferClipsHoldWhatTheOfferLooksUp) {
    rt::Sprite container;
    LotteryArt art(loop, container, 1024, 768);
    ASSERT_TRUE(art.ok()) << art.error();
    EXPECT_TRUE(art.noBingosError().empty()) << art.noBingosError();
    for (const char* name : {"txt1", "lotteryBtn", "closeBtn", "aguja"}) EXPECT_TRUE(art.panel()->getChildByName(name)) << name;
    // One LotteryArt is opened twice, so the second pass also shows that a new opening replaces
    // the title of the one before. Five balls still sit in the clip named threeBalls, as daub1 to
    // daub5.
    for (int balls : {3, 5}) {
        art.open(balls, 4);
        ASSERT_TRUE(art.animation()) << art.error();
        EXPECT_GE(art.animation()->totalFrames(), 20);
        auto threeBalls = art.animation()->getChildByNameAs<rt::MovieClip>("threeBalls");
        ASSERT_TRUE(threeBalls);
        for (int k = 1; k <= balls; ++k) {
            art.showBall(k, "g", 46);
            auto ball = threeBalls->getChildByNameAs<rt::MovieClip>("daub" + std::to_string(k));
            ASSERT_TRUE(ball) << k;
            EXPECT_EQ(ball->currentLabel(), "g");
            EXPECT_EQ(ball->getChildByNameAs<rt::TextField>("number_txt")->text(), "46");
        }
        EXPECT_EQ(art.panel()->getChildByNameAs<rt::TextField>("txt1")->text(), balls == 5 ? "5 Extra Balls" : "3 Extra Balls");
    }
    EXPECT_GT(art.needleMs(), 5000) << "the player has several seconds";
    EXPECT_GT(art.playBalls(), 0);
    EXPECT_GT(art.playDaubing(), 0);
    // The loop is not run after playDaubing, so this reads the frame that call left the animation
    // on. It has to come before playNoBingos.
    EXPECT_EQ(art.animation()->currentFrame(), LotteryArt::DAUB_FROM_FRAME);
    EXPECT_GT(art.playNoBingos(), 0);
}

TEST_F(AutoModeArt, TheInformationPopupShowsGreatOnlyOnItsLastPanel) {
    for (const char* set : {AutoModePopup::HOW_IT_WORKS, AutoModePopup::FREE_FOR_WEEK}) {
        AutoModePopup popup(set);
        ASSERT_TRUE(popup.content()) << popup.error();
        EXPECT_TRUE(AutoModePopup::data().count(set));
        auto next = popup.content()->getChildByName("nextBtn");
        auto prev = popup.content()->getChildByName("prevBtn");
        auto action = popup.content()->getChildByName("playNowBtn");
        // With a single panel the first would also be the last, and the checks below for a hidden
        // action button and a working next arrow would contradict each other.
        ASSERT_GE(popup.panelCount(), 2);
        EXPECT_EQ(popup.panel(), 1);
        EXPECT_FALSE(action->visible());
        EXPECT_TRUE(next->visible());
        // Each arrow takes clicks (and looks it) exactly when there is a panel its way.
        auto live = [](const std::shared_ptr<rt::DisplayObject>& arrow) {
            auto sprite = std::dynamic_pointer_cast<rt::Sprite>(arrow);
            return sprite && sprite->mouseEnabled() && sprite->buttonMode() && arrow->alpha() == 1.0;
        };
        // This is stricter than the opposite of live: mouse, button mode and alpha must all have
        // changed. An arrow that only looks faded, or only ignores clicks, satisfies neither.
        auto dimmed = [](const std::shared_ptr<rt::DisplayObject>& arrow) {
            auto sprite = std::dynamic_pointer_cast<rt::Sprite>(arrow);
            return sprite && !sprite->mouseEnabled() && !sprite->buttonMode() && arrow->alpha() < 1.0;
        };
        EXPECT_TRUE(prev->visible());
        EXPECT_TRUE(dimmed(prev)) << "no panel before the first";
        EXPECT_TRUE(live(next));
        click(next);
        EXPECT_EQ(popup.panel(), 2);
        EXPECT_TRUE(live(prev));
        click(prev);
        EXPECT_EQ(popup.panel(), 1) << "back to the first";
        EXPECT_TRUE(dimmed(prev));
        // p only counts clicks; the popup keeps its own position. With three panels it runs for 2
        // and 3, two clicks that lead from panel 1 to 3, and the action button is checked before
        // each click, so never on the last panel.
        for (int p = 2; p <= popup.panelCount(); ++p) {
            EXPECT_FALSE(action->visible()) << "panel " << popup.panel();
            click(next);
        }
        EXPECT_EQ(popup.panel(), popup.panelCount());
        EXPECT_TRUE(action->visible());
        EXPECT_FALSE(next->visible());
        // On the last panel the back arrow is hidden, not dimmed as on the first, which leaves the
        // action button as the way on.
        EXPECT_FALSE(prev->visible());
        auto title = popup.content()->getChildByNameAs<rt::TextField>("title_txt");
        EXPECT_EQ(title->text(), AutoModePopup::titleFor(set));
        int closed = 0;
        popup.closed = [&] { ++closed; };
        click(action);
        EXPECT_EQ(closed, 1);
    }
    EXPECT_EQ(AutoModePopup::titleFor(AutoModePopup::HOW_IT_WORKS), "It's So Easy!");
    EXPECT_EQ(AutoModePopup::titleFor(AutoModePopup::FREE_FOR_WEEK), "AUTO MODE");
}
