// The purchase panel's options and confirm box on the "ingameUI" art.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "OptionArtFixture.h"
#include "round/controls/ConfirmPopup.h"

namespace bingo::round {
namespace {

using test::OptionArtFixture;
using OptionCardTest = OptionArtFixture;
using rt::MouseEvent;

// What an option shows, as the player sees it.
struct Look {
    bool price;       // the price text is on the option and visible
    bool free;        // the free text is on the option and visible
    // The price and free texts are tracked separately because they replace each other: in the
    // table below exactly one of the two shows.
    bool ticketIcon;
    std::string pay;  // the payment texts
    std::string word;
    // The label at which the background clip stands, "normal" or "over".
    std::string bg;
    bool buyButton;
    bool green;
};

TEST_F(OptionCardTest, EachKindOfOptionShowsItsPriceFreeTextAndHighlight) {
    struct Case {
        const char* what;
        OptionCardSetup setup;
        unsigned price;
        // Run on the finished option before its look is compared; the none step leaves it as
        // constructed.
        std::function<void(OptionCard&)> steps;
        Look look;
    };
    const OptionCardSetup web{}, tournament{.tournament = true}, tutorial{.tutorialRoom = true};
    auto none = [](OptionCard&) {};
    const Case cases[] = {
        {"one ticket", web, 1, none, {true, false, true, "-1", "Ticket", "normal", false, false}},
        {"three tickets", web, 3, none, {true, false, true, "-3", "Tickets", "normal", false, false}},
        {"free option", web, 0, none, {false, true, false, "0", "Tickets", "normal", false, false}},
        {"tournament room", tournament, 3, none, {false, true, false, "-3", "Tickets", "normal", false, false}},
        {"tournament keeps its texts", tournament, 3,
         [](OptionCard& o) {
             // A tournament option has to ignore a new price, a new payment and a reset: it was
             // made with 3, and "-3" must remain.
             o.setPrice(5);
             o.setPay(-5);
             o.reset();
         },
         {false, true, false, "-3", "Tickets", "normal", false, false}},
        {"tutorial one-ticket option after the pointer leaves", tutorial, 1,
         [](OptionCard& o) {
             // The pointer enters and leaves both the option and its button, yet the one-ticket
             // tutorial option must stay highlighted with its green background.
             send(*o.content(), MouseEvent::ROLL_OVER);
             send(*o.content(), MouseEvent::ROLL_OUT);
             send(*o.content()->getChildByName("buyBtn"), MouseEvent::MOUSE_OUT);
         },
         {true, false, true, "-1", "Ticket", "over", true, true}},
        {"tutorial two-ticket option", tutorial, 2,
         [](OptionCard& o) {
             // The same room with a price of 2 shows that the lasting highlight belongs to the
             // one-ticket option: here the plain look returns.
             send(*o.content(), MouseEvent::ROLL_OVER);
             send(*o.content(), MouseEvent::ROLL_OUT);
         },
         {true, false, true, "-2", "Tickets", "normal", false, false}},
        {"pay on a selected option", web, 3,
         [](OptionCard& o) {
             // Selected with neither a click nor an animation. The later setPay(2) must then be
             // ignored, so the text stays "-3" instead of turning into "+2".
             o.forceSelect(false, true);
             o.setPay(2);
         },
         {true, false, true, "-3", "Tickets", "normal", false, false}},
        {"selecting the selected option again", web, 3,
         [](OptionCard& o) {
             o.forceSelect(false, true);
             // Forces the highlight onto the selected option, so that a second selection that did
             // any work would show as a hidden button.
             o.forceOver();
             o.forceSelect(true); // would hide the button and start the payment
             EXPECT_FALSE(o.paying());
         },
         {true, false, true, "-3", "Tickets", "over", true, false}},
        {"pay shows a refund with a plus", web, 3, [](OptionCard& o) { o.setPay(2); },
         {true, false, true, "+2", "Tickets", "normal", false, false}},
        {"pay of one ticket taken", web, 3, [](OptionCard& o) { o.setPay(-1); },
         {true, false, true, "-1", "Ticket", "normal", false, false}},
        {"new price", web, 3, [](OptionCard& o) { o.setPrice(1); },
         {true, false, true, "-1", "Ticket", "normal", false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = option(c.price, c.setup);
        c.steps(*o);
        auto price = child(*o, "priceTxt");
        auto free = child(*o, "freeTxt");
        // A text can be missing from the option or present but invisible. Both count as not shown,
        // and the null check has to come first.
        EXPECT_EQ(price && price->visible(), c.look.price);
        EXPECT_EQ(free && free->visible(), c.look.free);
        if (c.look.free) {
            EXPECT_EQ(text(*o, "freeTxt"), "Free");
        }
        if (c.look.price) {
            // Compared with the option's current price, not the table's, because a step may change
            // it: the last case starts at 3 and ends at 1.
            EXPECT_EQ(text(*o, "priceTxt"), std::to_string(o->price()));
        }
        // Read through lastPay, which keeps the animation reachable while it is off the option. A
        // price of 3 starts as "-3", since the text shows the change in tickets and not the price.
        EXPECT_EQ(payText(lastPay, "payTxt"), c.look.pay);
        EXPECT_EQ(payText(lastPay, "ticketTxt"), c.look.word);
        EXPECT_EQ(child(*o, "ticketMc")->visible(), c.look.ticketIcon);
        EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(child(*o, "bg"))->currentLabel(), c.look.bg);
        EXPECT_EQ(child(*o, "buyBtn")->visible(), c.look.buyButton);
        EXPECT_EQ(child(*o, "bgGreen")->visible(), c.look.green);
    }
}

TEST_F(OptionCardTest, PaymentTextsFollowPriceAndPay) {
    // The payment animation's texts sit in a clip that is off the option
    // until it plays; read them through a selection with the animation.
    auto o = option(3);
    o->setPay(-3);
    o->forceSelect(true);
    // Looked up on the option itself, so finding it also proves that the selection put the
    // animation there.
    auto pay = std::dynamic_pointer_cast<rt::MovieClip>(child(*o, "payMc"));
    ASSERT_TRUE(pay) << "a click's selection plays the payment";
    EXPECT_EQ(payText(pay, "payTxt"), "-3");
    EXPECT_EQ(payText(pay, "ticketTxt"), "Tickets");
}

TEST_F(OptionCardTest, SelectingPlaysCheckAndPaymentOnceAndASecondSelectChangesNothing) {
    auto o = option(2);
    // Highlights the option first; otherwise the button would already be hidden and its
    // disappearance on selection would prove nothing.
    send(*o->content(), MouseEvent::ROLL_OVER);
    ASSERT_TRUE(child(*o, "buyBtn")->visible());
    o->forceSelect(true);
    EXPECT_TRUE(o->selected());
    EXPECT_FALSE(o->enabled());
    EXPECT_FALSE(child(*o, "buyBtn")->visible());
    auto check = std::dynamic_pointer_cast<rt::MovieClip>(child(*o, "check"));
    ASSERT_TRUE(check);
    EXPECT_TRUE(o->paying());
    // The last child index is drawn on top, so the payment has to be the final child.
    EXPECT_EQ(o->content()->getChildAt(o->content()->numChildren() - 1)->name(), "payMc") << "the payment plays on top";

    loop.advanceFrames(4);
    // Taken part-way through the check, past frame 1, so that a restart by the second selection
    // would show as a different frame.
    const int checkFrame = check->currentFrame();
    EXPECT_GT(checkFrame, 1);
    o->forceSelect(true); // the option already selected
    EXPECT_EQ(check->currentFrame(), checkFrame) << "a second select does not restart the check";

    // Enough frames for both animations to finish. They end differently: the payment leaves the
    // option, while the check stays on it.
    loop.advanceFrames(40);
    EXPECT_FALSE(o->paying()) << "the payment takes itself off at its end";
    EXPECT_EQ(check->currentFrame(), check->totalFrames()) << "the check stays at its last frame";
    // It must be the same clip object as before, not a replacement created by the second
    // selection.
    EXPECT_EQ(child(*o, "check"), check);

    // A selected option keeps its plain look under the pointer.
    send(*o->content(), MouseEvent::ROLL_OVER);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(child(*o, "bg"))->currentLabel(), "normal");
    EXPECT_FALSE(child(*o, "buyBtn")->visible());

    o->reset();
    EXPECT_FALSE(child(*o, "check")) << "the check comes off at a reset";
    EXPECT_FALSE(o->selected());
    EXPECT_TRUE(o->enabled());
    // Selecting disabled the option, so this confirms that a reset makes it react to the pointer
    // again, not merely look unselected.
    send(*o->content(), MouseEvent::ROLL_OVER);
    EXPECT_TRUE(child(*o, "buyBtn")->visible()) << "its own pointer events are connected again";
}

TEST_F(OptionCardTest, PaymentPlaysForClicksOnTheWebForEveryChoiceOnPhonesAndNeverInTournaments) {
    struct Case {
        const char* what;
        OptionCardSetup setup;
        // The payment plays when the room is no tournament, the animation is not suppressed, and
        // the choice is either a click or made on a phone. A phone choice with both flags false
        // therefore plays, while the same choice on the web does not.
        bool fromClick, withoutAnimation, plays;
    } const cases[] = {
        {"web click", {}, true, false, true},
        {"web choice without a click", {}, false, false, false},
        {"web click without animation", {}, true, true, false},
        {"phone choice without a click", {.phone = true}, false, false, true},
        {"phone carried-over purchase", {.phone = true}, false, true, false},
        {"tournament click", {.tournament = true}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = option(4, c.setup);
        o->forceSelect(c.fromClick, c.withoutAnimation);
        EXPECT_EQ(o->paying(), c.plays);
        // Selection does not depend on the animation: the option counts as selected in the cases
        // that play nothing too.
        EXPECT_TRUE(o->selected());
    }
}

TEST_F(OptionCardTest, ResetDuringThePaymentCancelsItAndRewindsIt) {
    auto o = option(4);
    o->forceSelect(true);
    auto pay = std::dynamic_pointer_cast<rt::MovieClip>(child(*o, "payMc"));
    ASSERT_TRUE(pay);
    // Moves the payment off its first frame, so that the check for frame 1 after the reset proves
    // a rewind.
    loop.advanceFrames(3);
    o->reset();
    EXPECT_FALSE(o->paying());
    EXPECT_EQ(pay->currentFrame(), 1);
    // Runs past the point where the cancelled animation would have ended, giving any leftover end
    // handler time to act.
    loop.advanceFrames(40);
    EXPECT_FALSE(o->paying()) << "no late end of the cancelled play puts it back";
    o->forceSelect(true);
    EXPECT_TRUE(o->paying()) << "the next selection plays it again";
}

TEST_F(OptionCardTest, PointerOnTheStageHighlightsAndEveryClickOnTheOptionReachesThePanel) {
    auto o = option(2);
    int clicks = 0;
    // Listens on the option as a whole, so clicks that start on its button are counted as well as
    // those on the background.
    o->content()->addEventListener(MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
    // A point on the option's background, away from the buy button.
    stage->pointerMove(20, 20);
    EXPECT_TRUE(child(*o, "buyBtn")->visible()) << "the pointer over the option highlights it";
    stage->pointerDown(20, 20);
    stage->pointerUp(20, 20);
    EXPECT_EQ(clicks, 1) << "a click on the background is a click on the option";

    // On the buy button: the release raises one more click before the click itself.
    auto button = child(*o, "buyBtn");
    // Turns a point inside the button into stage coordinates, so the test does not depend on where
    // the art places the button.
    const auto at = button->localToGlobal({20, 15});
    stage->pointerMove(at.x, at.y);
    stage->pointerDown(at.x, at.y);
    stage->pointerUp(at.x, at.y);
    // One click from the background plus two from the button: the one raised on release and the
    // click itself.
    EXPECT_EQ(clicks, 3);

    stage->pointerMove(600, 600);
    EXPECT_FALSE(child(*o, "buyBtn")->visible()) << "leaving the option gives the plain look";
}

TEST_F(OptionCardTest, OnPhonesAPressHighlightsAndTheReleaseGivesThePlainLook) {
    auto o = option(2, {.phone = true});
    // Sent first to show that entering the option does nothing on a phone, so the highlight seen
    // next can come only from the press.
    send(*o->content(), MouseEvent::ROLL_OVER);
    EXPECT_FALSE(child(*o, "buyBtn")->visible()) << "phones have no hover";
    send(*o->content(), MouseEvent::MOUSE_DOWN);
    EXPECT_TRUE(child(*o, "buyBtn")->visible());
    send(*o->content(), MouseEvent::MOUSE_UP);
    EXPECT_FALSE(child(*o, "buyBtn")->visible());
}

TEST_F(OptionCardTest, AnOptionWithoutItsPartsIsLoggedAndStillSelects) {
    auto bare = rt::make<rt::Sprite>();
    bare->setName("buy_2");
    OptionCard o(bare, 2, {});
    // The missing payment clip is reported exactly once, when the option is built. The calls that
    // follow have to cope without it.
    EXPECT_EQ(logCount("has no \"payMc\""), 1);
    o.setPay(-2);
    o.forceSelect(true);
    // The selection itself must still go through; only the payment has nothing to play.
    EXPECT_TRUE(o.selected());
    EXPECT_FALSE(o.paying());
}

TEST_F(OptionCardTest, ConfirmBoxIsMadeHiddenWithItsButtonsAndIsOptional) {
    auto panel = rt::make<rt::Sprite>();
    auto box = art("buyCardConfirmPopup");
    // The popup finds its box by this name among the panel's children, so the box must be named
    // and added before the popup is built.
    box->setName(ConfirmPopup::CHILD);
    panel->addChild(box);
    ConfirmPopup confirm(*panel);
    EXPECT_EQ(confirm.content(), box);
    EXPECT_FALSE(box->visible());
    // Stops the test here if a button is missing, because its content is dereferenced further
    // down.
    ASSERT_TRUE(confirm.okButton());
    ASSERT_TRUE(confirm.cancelButton());
    EXPECT_EQ(confirm.okButton()->content()->name(), "okBtn");

    // A panel without the named child is allowed: the popup is still built, but its content and
    // its OK button are null, so callers have to check before using them.
    ConfirmPopup absent(*rt::make<rt::Sprite>());
    EXPECT_FALSE(absent.content());
    EXPECT_FALSE(absent.okButton());
}

} // namespace
} // namespace bingo::round
