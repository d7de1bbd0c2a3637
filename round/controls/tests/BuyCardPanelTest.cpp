// The purchase panel on its art: every child the panel looks up is in both
// panel clips, a click on an option buys through the panel's state and shows
// the bought-cards strip, the refund button gives the tickets back, and
// missing art shows the failure popup and leaves the room.
#include <gtest/gtest.h>

#include "OptionArtFixture.h"
#include "framework/controls/ToolTip.h"
#include "round/controls/AutoModeFeature.h"
#include "round/controls/BuyCard.h"
#include "round/controls/BuyCardPanel.h"
#include "round/engine/Room.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace bingo::round {
namespace {

// Runs the purchase panel on its library art over a BuyCard whose hooks write to plain members
// standing for the player's wallet. A click on the art goes through the panel into the BuyCard,
// which changes tickets, refund and sent through the hooks, and the panel then shows the new state
// on its strip. The countdown, auto mode and tournament tests feed the panel from outside instead
// and read its fields. Locale, asset loads and the auto mode feature are shared beyond one panel,
// so tests that change them set up or restore what they need.
class BuyCardPanelTest : public test::OptionArtFixture {
protected:
    void SetUp() override {
        OptionArtFixture::SetUp();
        hooks.balance = [this] { return tickets; };
        hooks.addTickets = [this](int d) { tickets += d; };
        hooks.recordRefund = [this](int price) { refund = price; };
        hooks.clearRefund = [this] { refund = 0; };
        hooks.sendBuy = [this](int cards) { sent.push_back(cards); };
        // A waiting room takes purchases at once, so each successful buy appears in sent right
        // away.
        hooks.roomState = [] { return Room::STATE_WAITING; };
        // The hooks are handed over here, so they must all be filled in first.
        state = std::make_unique<BuyCard>(prices, hooks);
    }
    std::unique_ptr<BuyCardPanel> make(bool slots = true, AutoModeFeature* autoMode = nullptr, bool web = false) {
        BuyCardPanelSetup setup;
        setup.slotsOffered = slots;
        setup.autoMode = autoMode;
        setup.web = web;
        setup.assetFail = [this](const std::string& text, int ms) { failures.push_back(text + " " + std::to_string(ms)); };
        setup.leaveRoom = [this] { ++left; };
        setup.changed = [this] { ++changes; };
        auto panel = std::make_unique<BuyCardPanel>(*state, prices, std::move(setup));
        // A panel without art has no content, and the missing art test still needs the panel
        // object back.
        if (panel->content()) stage->addChild(panel->content());
        return panel;
    }
    // Needs a panel with content; neither the content nor the lookup is checked.
    rt::DisplayObject& strip(BuyCardPanel& panel) { return *panel.content()->getChildByName("boughtCards"); }

    std::vector<int> prices{2, 4, 6, 8};
    BuyCardHooks hooks;
    std::unique_ptr<BuyCard> state;
    // refund starts at -1 so that a cleared refund, 0, can be told from one that was never
    // written.
    int tickets = 5, refund = -1, left = 0, changes = 0;
    std::vector<int> sent;
    std::vector<std::string> failures;
    std::unique_ptr<RoundCountdown> countdown;
};

TEST_F(BuyCardPanelTest, BothPanelClipsHoldEveryChildThePanelLooksUp) {
    const std::vector<std::string> panelChildren = {
        "buy_1", "buy_2", "buy_3", "buy_4", "autoModeCheckboxWithLabel", "autoDaubTooltip", "tooltip1", "storeBtn",
        "howToPlay", "hostessMc", "guaranteedBaner", "pandaGuaranteed", "title_txt", "title_txt2", "rest_txt",
        "rest_number_txt", "tournamentTxt", "popupJota", "confirmPopup", "boughtCards", "incentiveAd"};
    const std::vector<std::string> stripChildren = {"boughtCard", "closeBtn", "time_txt", "timeNumber_txt",
                                                    "starburstAutoMode"};
    for (const bool slots : {true, false}) {
        SCOPED_TRACE(slots ? "buyCard" : "buyCardLimited");
        auto clip = art(slots ? BuyCardPanel::CLIP : BuyCardPanel::CLIP_LIMITED);
        ASSERT_TRUE(clip);
        for (const auto& name : panelChildren) EXPECT_TRUE(clip->getChildByName(name)) << name;
        // Checks both ways: the full clip must have the button and the limited clip must not.
        EXPECT_EQ(clip->getChildByName("playSlotsBtn") != nullptr, slots) << "the slot button only where slots are offered";
        EXPECT_TRUE(clip->getChildByNameAs<rt::DisplayObjectContainer>("hostessMc")->getChildByName("holder"));
        EXPECT_TRUE(clip->getChildByNameAs<rt::DisplayObjectContainer>("storeBtn")->getChildByName("text"));
        auto bought = clip->getChildByNameAs<rt::DisplayObjectContainer>("boughtCards");
        ASSERT_TRUE(bought);
        for (const auto& name : stripChildren) EXPECT_TRUE(bought->getChildByName(name)) << name;
        auto count = bought->getChildByNameAs<rt::MovieClip>("boughtCard");
        ASSERT_TRUE(count);
        // The strip shows the number of cards held by frame number, and the panel sells up to
        // four.
        EXPECT_GE(count->totalFrames(), 4) << "a frame for every count of cards";
    }
}

// A room priced 2, 4, 6, 8 and a balance of 5: clicking the one-card option
// costs 2; the two-card option then costs the difference; the refund button
// gives the whole price back and hides the strip.
TEST_F(BuyCardPanelTest, ClicksBuyAndTheRefundButtonGivesBack) {
    auto panel = make();
    ASSERT_TRUE(panel->content());
    EXPECT_FALSE(strip(*panel).visible());
    auto option = [&](int n) { return panel->content()->getChildByName("buy_" + std::to_string(n)); };

    send(*option(1), rt::MouseEvent::CLICK);
    EXPECT_EQ(tickets, 3);
    EXPECT_EQ(refund, 2);
    EXPECT_EQ(sent, std::vector<int>({1}));
    EXPECT_TRUE(strip(*panel).visible());
    auto count = panel->content()->getChildByNameAs<rt::DisplayObjectContainer>("boughtCards")
                     ->getChildByNameAs<rt::MovieClip>("boughtCard");
    EXPECT_EQ(count->currentFrame(), 1);

    // Two cards cost 4 and 2 is already paid, so the click takes 2 and leaves 1. The refund grows
    // to the whole 4, while sent gets only the one card added, not the new total of 2.
    send(*option(2), rt::MouseEvent::CLICK);
    EXPECT_EQ(tickets, 1);
    EXPECT_EQ(refund, 4);
    EXPECT_EQ(sent, std::vector<int>({1, 1}));
    EXPECT_EQ(count->currentFrame(), 2) << "the strip counts the cards held";

    // Four cards cost 8, of which 4 is paid, so 4 more are due against a balance of 1. The
    // purchase is refused whole and the two cards stay.
    send(*option(4), rt::MouseEvent::CLICK);
    EXPECT_EQ(state->boughtCards(), 2) << "eight tickets are more than the balance covers";

    auto close = panel->content()->getChildByNameAs<rt::DisplayObjectContainer>("boughtCards")->getChildByName("closeBtn");
    // The full 4 paid over both clicks comes back at once: 1 + 4 = 5.
    send(*close, rt::MouseEvent::CLICK);
    EXPECT_EQ(tickets, 5);
    EXPECT_EQ(refund, 0);
    EXPECT_EQ(state->boughtCards(), 0);
    EXPECT_FALSE(strip(*panel).visible());
    EXPECT_GE(changes, 4);
    EXPECT_TRUE(failures.empty());
}

// The countdown reaches the panel's own fields: the localised title, the
// unit and number, the strip's line, and the phone's second title only while
// the player waits alone.
TEST_F(BuyCardPanelTest, TheStatusLineShowsTheCountdownInThePanelsFields) {
    // IDS_TAVI_WAIT_TIME_MOBILE is left out on purpose: the phone pass relies on its title falling
    // back to the bare id.
    fw::Locale::create({}, rt::XmlDocument::parseOrThrow(
                               R"(<locale><lang id="en"><s id="IDS_TAVI_WAIT_TIME" t="Next round starts in"/>)"
                               R"(<s id="IDS_TAVI_WAIT_TIME_ALONE" t="Waiting for players"/>)"
                               R"(<s id="IDS_TAVI_WAIT_TIME_ALONE_MOBILE" t="You are alone"/></lang></locale>)"));
    auto panel = make();
    ASSERT_TRUE(panel->content());
    int roomState = Room::STATE_WAITING;
    auto field = [&](const char* name) {
        auto f = panel->content()->getChildByNameAs<rt::TextField>(name);
        // Some of the fields sit in the strip, not on the panel itself, and the lookup by name
        // does not reach into it. A name found in neither gives a text that no expectation
        // matches.
        if (!f) f = panel->content()->getChildByNameAs<rt::DisplayObjectContainer>("boughtCards")
                        ->getChildByNameAs<rt::TextField>(name);
        return f ? f->text() : std::string("<none>");
    };
    auto second = [&] { return panel->content()->getChildByName("title_txt2")->visible(); };
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "web");
        roomState = Room::STATE_WAITING;
        CountdownHooks h;
        h.roomState = [&] { return roomState; };
        // This keeps answering 10, so the 9 seen a second later comes from the countdown's own
        // ticking and not from asking the room again.
        h.waitTimeLeft = [] { return 10; };
        h.mobile = phone;
        // The member is assigned only after the RoundCountdown constructor returns, so this hook
        // may not fire before then.
        h.changed = [&] { panel->showStatus(*countdown); };
        countdown = std::make_unique<RoundCountdown>(loop, std::move(h));
        countdown->resetTimer();
        countdown->setTitleText();
        countdown->resetTimerOps();
        EXPECT_EQ(field("title_txt"), phone ? "IDS_TAVI_WAIT_TIME_MOBILE" : "Next round starts in")
            << "an id the tables lack shows as it is";
        EXPECT_EQ(field("rest_txt"), " seconds");
        EXPECT_EQ(field("rest_number_txt"), "10");
        EXPECT_EQ(field("time_txt"), "Game will start in:");
        EXPECT_EQ(field("timeNumber_txt"), "10");
        EXPECT_FALSE(second());
        loop.advanceMs(1000);
        EXPECT_EQ(field("rest_number_txt"), "9");
        EXPECT_EQ(field("timeNumber_txt"), "9 sec.");
        // The hook reads this variable by reference, so the running countdown sees the new state
        // at its next tick without being told.
        roomState = Room::STATE_WAITING_ALONE;
        loop.advanceMs(1000);
        EXPECT_EQ(field("title_txt"), "Waiting for players");
        EXPECT_EQ(second(), phone);
        if (phone) {
            EXPECT_EQ(field("title_txt2"), "You are alone");
        }
        // The countdown belongs to the fixture, but its hooks refer to the panel and to locals of
        // this test, so it has to go before they do.
        countdown.reset();
    }
}

TEST_F(BuyCardPanelTest, TheTournamentLineShowsTheRoundsLeftOnlyInTournamentRooms) {
    fw::Locale::create({}, rt::XmlDocument::parseOrThrow(
                               R"(<locale><lang id="en"><s id="IDS_TAVI_WAIT_TOURNAMENT" t="Rounds remaining: "/></lang></locale>)"));
    auto panel = make();
    ASSERT_TRUE(panel->content());
    // Holding the pointer keeps the line reachable while it is off the panel, when a lookup by
    // name would no longer find it.
    auto line = panel->content()->getChildByNameAs<rt::TextField>("tournamentTxt");
    ASSERT_TRUE(line);
    panel->showTournamentRounds(3);
    EXPECT_EQ(line->parent(), panel->content().get());
    EXPECT_EQ(line->text(), "Rounds remaining: 3");
    panel->showTournamentRounds(std::nullopt);
    EXPECT_EQ(line->parent(), nullptr) << "off the panel outside tournament rooms";
    // Zero rounds left is a real count and keeps the line on the panel; only nullopt takes it off.
    panel->showTournamentRounds(0);
    EXPECT_EQ(line->parent(), panel->content().get()) << "and back in the next tournament room";
    EXPECT_EQ(line->text(), "Rounds remaining: 0");
}

// The web panel's auto-mode box has its tooltip exactly while it is not
// ticked; phones never show it.
TEST_F(BuyCardPanelTest, TheAutoModeTooltipShowsOnlyOnTheWebWhileTheBoxIsUnticked) {
    for (const bool web : {true, false}) {
        SCOPED_TRACE(web ? "web" : "phone");
        AutoModeFeature& feature = AutoModeFeature::i();
        {
            // The inner block ends the panel before the feature it was given is released.
            // Releasing after each pass also lets the phone pass start with an unticked box, as
            // the web pass ends with a ticked one.
            auto panel = make(true, &feature, web);
            ASSERT_TRUE(panel->content());
            const auto& box = feature.checkbox().art();
            ASSERT_TRUE(box);
            panel->offerAutoMode(AutoModeOffer{10, 5, false}, false);
            EXPECT_EQ(fw::ToolTip::hasRegisteredTooltip(*box), web);
            feature.checkbox().toggleAutoMode(true);
            EXPECT_FALSE(fw::ToolTip::hasRegisteredTooltip(*box)) << "gone while ticked";
            feature.checkbox().toggleAutoMode(false);
            EXPECT_EQ(fw::ToolTip::hasRegisteredTooltip(*box), web) << "back once unticked";
            // The second argument is the stored tick. Offering again with it set ticks the box as
            // part of the offer, so on the web the tooltip restored just above has to go again.
            panel->offerAutoMode(AutoModeOffer{10, 5, false}, true);
            EXPECT_FALSE(fw::ToolTip::hasRegisteredTooltip(*box)) << "a stored tick starts without it";
        }
        AutoModeFeature::release();
    }
}

// The banners tell of the room and take no press: drawn as a button's pill
// (round ends, bare corners) they read as buttons that do nothing. A ribbon
// fills its corners and cuts its ends in at the middle.
TEST_F(BuyCardPanelTest, TheBannersAreRibbonsWithCutInEndsNotButtonPills) {
    auto clip = art(BuyCardPanel::CLIP);
    ASSERT_TRUE(clip);
    for (const char* name : {"guaranteedBaner", "pandaGuaranteed"}) {
        SCOPED_TRACE(name);
        auto banner = clip->getChildByNameAs<rt::Sprite>(name);
        ASSERT_TRUE(banner);
        EXPECT_FALSE(banner->buttonMode()) << "no hand over a banner";
        banner->setVisible(true);
        banner->setPosition(40, 40);
        // The banner is drawn straight on the stage, without the rest of the panel clip, so no
        // neighbouring art can colour the sampled pixels.
        stage->addChild(banner);
        // On black, so the white outline counts as the banner's.
        rt::Renderer renderer(*stage);
        renderer.setBackgroundColor(0x000000);
        const rt::Surface& frame = renderer.render();
        // Taken in stage coordinates, as they are used below to index pixels of the rendered
        // frame.
        const rt::Rect box = banner->getBounds(stage.get());
        const auto inked = [&](double x, double y) {
            // The mask drops the alpha byte, so a pixel counts as inked as soon as any colour
            // channel differs from the black background.
            return (frame.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF) != 0;
        };
        // The far edges lie one past the last pixel, hence 4 there and 3 at the near ones. A box
        // from 40 to 240 covers pixels 40 to 239 and is sampled at 43 and 236, each three in from
        // its end.
        const double top = box.y + 3, bottom = box.bottom() - 4, middle = box.y + box.height / 2;
        for (const double x : {box.x + 3, box.right() - 4}) {
            EXPECT_TRUE(inked(x, top) && inked(x, bottom)) << "a square corner at x " << x;
            EXPECT_FALSE(inked(x, middle)) << "an end cut in at x " << x;
        }
        // Otherwise the first banner would still be on the stage, at the same position, when the
        // second is rendered.
        stage->removeChild(*banner);
    }
}

TEST_F(BuyCardPanelTest, MissingArtShowsTheFailureAndLeaves) {
    rt::LoadedItems empty;
    fw::Assets::setLoads(&empty);
    auto panel = make();
    // Put back right after the panel is built, because the asset lookup is shared and would
    // otherwise keep pointing at a local that ends with this test.
    fw::Assets::setLoads(&loads);
    EXPECT_EQ(panel->content(), nullptr);
    // The fake joins the message and its duration in milliseconds, so this one string checks both,
    // and the single entry shows that the failure is reported once.
    EXPECT_EQ(failures, std::vector<std::string>({"Error loading PreGame 5000"}));
    EXPECT_EQ(left, 1);
    panel->refresh(); // without art every later call does nothing
    // One card costs 2 of the 5 tickets. The panel still hears of the change and has to cope with
    // having nothing to draw on.
    state->optionBuyClick(1);
    EXPECT_EQ(tickets, 3) << "the state still buys without the art";
}

} // namespace
} // namespace bingo::round
