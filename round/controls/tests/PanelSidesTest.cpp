// What stands around the purchase panel's options, on the panel's art: the
// phone profile box (balances, picture, name and level) and the hostess with
// the side buttons (the hostess class per room, the slot machine's prize,
// the low-ticket placement).
#include <gtest/gtest.h>

#include "OptionArtFixture.h"
#include "round/controls/PanelHostess.h"
#include "round/controls/ProfileBox.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

std::string textIn(const std::shared_ptr<rt::DisplayObjectContainer>& box, const char* bar, const char* name) {
    auto b = box->getChildByNameAs<rt::DisplayObjectContainer>(bar);
    auto f = b ? b->getChildByNameAs<rt::TextField>(name) : nullptr;
    return f ? f->text() : "<none>";
}

// Puts the panel art on the stage and stands in for the game behind both helpers. The hooks
// capture the fixture and read its fields when they are called, so a test changes a field, calls
// reset() or an update method and looks at the result. What the helpers ask for is collected in
// the vectors at the end of the class.
class PanelSides : public OptionArtFixture {
protected:
    // The base fixture is set up before art() and the stage are used. A failed ASSERT_TRUE in
    // SetUp makes gtest skip the test body, so the tests may use panel without checking it.
    void SetUp() override {
        OptionArtFixture::SetUp();
        panel = art("buyCard");
        ASSERT_TRUE(panel);
        stage->addChild(panel);
    }
    ProfileBoxHooks profileHooks() {
        ProfileBoxHooks h;
        h.socialConnected = [this] { return social; };
        h.pictureUrl = [] { return std::string("https://pictures.example/me.jpg"); };
        h.firstName = [this] { return name; };
        h.level = [this] { return level; };
        h.coins = [this] { return coins; };
        h.tickets = [this] { return tickets; };
        h.openCoinStore = [this] { opened.push_back("coins"); };
        h.openTicketStore = [this] { opened.push_back("tickets"); };
        // Each request is recorded as "url width", with the width cut to a whole number, so one
        // string comparison covers both which picture was asked for and its size.
        h.loadPicture = [this](const std::string& url, const std::shared_ptr<rt::DisplayObjectContainer>& holder, double w,
                               double) {
            pictures.push_back(url + " " + std::to_string(static_cast<int>(w)));
            auto picture = std::make_shared<rt::Sprite>();
            holder->addChild(picture);
            // The loader takes its picture with it when it is dropped.
            return std::shared_ptr<void>(new int(0), [holder, picture](int* p) {
                // The deleter owns both the holder and the sprite, so they live as long as the
                // handle. The parent check covers a sprite that was already taken out of its
                // holder. The int is a dummy: what matters about this handle is the moment it is
                // released.
                if (picture->parent()) holder->removeChild(*picture);
                delete p;
            });
        };
        return h;
    }
    std::shared_ptr<rt::DisplayObjectContainer> boxClip() {
        return panel->getChildByNameAs<rt::DisplayObjectContainer>(ProfileBox::CHILD);
    }
    // Leaves the store, ad, mobile and amazon members at their defaults; a test that needs one
    // sets it on the returned struct before handing it to PanelHostess.
    PanelHostessHooks hostessHooks() {
        PanelHostessHooks h;
        h.room = [this] { return room; };
        h.log = [this](const std::string& l) { logs.push_back(l); };
        h.level = [this] { return level; };
        h.tickets = [this] { return tickets; };
        h.tutorialShowing = [this] { return tutorial; };
        h.payTable = [this] { return payTable; };
        h.slotRoomLevel = [] { return 8; };
        h.contentRequest = [this](const std::string& p) { placements.push_back(p); };
        // Records the bare path, unlike loadPicture, which writes into the same vector with a
        // width added. Nothing is put in the holder, so the tests check the request and not an
        // image.
        h.loadImage = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>&, double, double) {
            pictures.push_back(path);
            return std::make_shared<int>(0);
        };
        return h;
    }

    std::shared_ptr<rt::Sprite> panel;
    bool social = false, tutorial = false;
    std::string name = "Ada";
    int level = 7;
    std::int64_t coins = 999, tickets = 12345;
    // Filled by position, here and in the tests, so a field inserted in the middle of HostessRoom
    // would shift the meaning of every one of these lists.
    HostessRoom room{7, "classic", "7", false, false, false, "", false, false};
    // The cherry row is a decoy with the amounts 1 to 5: a lookup that took the wrong icon would
    // show up at once, because the expected prizes stand in the coins4 row.
    rt::XmlDocumentPtr payTable = rt::XmlDocument::parseOrThrow(
        R"(<paytable><levels level1="10" level2="20" level3="30" level4="40" level5="50"/>)"
        R"(<icon symbol="cherry" amount1="1" amount2="2" amount3="3" amount4="4" amount5="5"/>)"
        R"(<icon symbol="coins4" amount1="500" amount2="2000" amount3="7500" amount4="15000" amount5="30000"/></paytable>)");
    std::vector<std::string> opened, pictures, logs, placements;
};

} // namespace

// Covers the grouping of digits with no comma (999), one (12,345) and two (1,234,567). The balance
// changed halfway is read again through the coins hook by doUpdateMoney().
TEST_F(PanelSides, TheProfileBoxShowsTheBalancesWithCommasAndOpensTheStores) {
    ProfileBox box(boxClip(), profileHooks());
    ASSERT_TRUE(box.content());
    EXPECT_EQ(textIn(box.content(), "ticketsBar", "textTickets"), "12,345");
    EXPECT_EQ(textIn(box.content(), "moneyBar", "textCoin"), "999");
    EXPECT_EQ(textIn(box.content(), "xpBar", "name_text"), "Ada");
    EXPECT_EQ(textIn(box.content(), "xpBar", "textLevel"), "7");
    auto tickets = box.content()->getChildByNameAs<rt::MovieClip>("ticketsBar");
    EXPECT_EQ(tickets->currentFrame(), ProfileBox::TICKETS_FRAME);
    coins = 1234567;
    box.doUpdateMoney();
    EXPECT_EQ(textIn(box.content(), "moneyBar", "textCoin"), "1,234,567");
    send(*box.coinButton()->content(), MouseEvent::CLICK);
    send(*box.ticketButton()->content(), MouseEvent::CLICK);
    EXPECT_EQ(opened, (std::vector<std::string>{"coins", "tickets"}));
}

// The connection is noticed at a reset and not by an event, so the test flips the flag and then
// calls reset(). The width in the recorded string tells the two pictures apart as well: 250 for
// the placeholder, 150 for the player.
TEST_F(PanelSides, ConnectingToTheSocialNetworkReplacesThePlaceholderAtTheNextReset) {
    ProfileBox box(boxClip(), profileHooks());
    EXPECT_TRUE(box.hasPlaceholder());
    EXPECT_EQ(pictures, std::vector<std::string>{"content/botPictures/GuyshapeBratwurst.png 250"});
    box.reset();
    EXPECT_EQ(pictures.size(), 1u) << "the placeholder loads once";
    social = true;
    box.reset();
    EXPECT_FALSE(box.hasPlaceholder());
    EXPECT_TRUE(box.hasPlayerPicture());
    EXPECT_EQ(pictures.back(), "https://pictures.example/me.jpg 150");
    // The fake loader takes a sprite away when its handle is released, so a placeholder handle
    // that was kept after the switch would leave its sprite behind in the holder it was given.
    auto holder = box.content()->getChildByNameAs<rt::DisplayObjectContainer>("xpBar")->getChildByNameAs<
        rt::DisplayObjectContainer>("imageHolder");
    EXPECT_EQ(holder->numChildren(), 1) << "only the player's picture";
}

// Connected from the start, the box loads the player's picture at construction, and that one
// request is still the total after the reset. Name and level keep their first texts although the
// hooks already return new values; updateXP() is what reads the level again.
TEST_F(PanelSides, OnceThePictureIsLoadedResetsChangeNothingAndTheLevelFollowsUpdateXP) {
    social = true;
    ProfileBox box(boxClip(), profileHooks());
    name = "Grace";
    level = 9;
    box.reset();
    EXPECT_EQ(pictures.size(), 1u);
    EXPECT_EQ(textIn(box.content(), "xpBar", "name_text"), "Ada");
    EXPECT_EQ(textIn(box.content(), "xpBar", "textLevel"), "7");
    box.updateXP();
    EXPECT_EQ(textIn(box.content(), "xpBar", "textLevel"), "9");
    // A box built on a null clip is valid: it has no content, and its resets and updates do
    // nothing.
    ProfileBox none(nullptr, profileHooks());
    none.reset();
    none.updateTickets();
    none.doUpdateMoney();
    EXPECT_FALSE(none.content());
}

// Walks one PanelHostess through several rooms, since reset() has to replace the hostess and not
// just build the first one. The room is changed before each reset because the room hook is read
// during it.
TEST_F(PanelSides, TheHostessIsTheRoomsClassAlsoAfterAResetInAnotherRoom) {
    room = {1, "classic", "1", false, false, false, "", false, false};
    PanelHostess hostess(*panel, loop, hostessHooks());
    EXPECT_EQ(hostess.hostessClass(), "hostess_1");
    ASSERT_TRUE(hostess.hostess());
    // A room whose art id is not its id takes the art's hostess.
    room = {1004, "classic", "4", false, false, false, "", false, false};
    hostess.reset();
    EXPECT_EQ(hostess.hostessClass(), "hostess_4");
    ASSERT_TRUE(hostess.hostess());
    // gtest evaluates the streamed message on failure alone, so front() is not called on the empty
    // vector when the check passes.
    EXPECT_TRUE(logs.empty()) << logs.front();
    // The fifth value is what turns the name into hostess_SA_5. When the class can't be created,
    // hostessClass() still gives the name that was tried, hostess() is null and one line is
    // logged.
    room = {5, "classic", "5", false, true, false, "", false, false};
    hostess.reset();
    EXPECT_EQ(hostess.hostessClass(), "hostess_SA_5");
    EXPECT_FALSE(hostess.hostess()) << "library ingameUI_5 is not loaded";
    EXPECT_EQ(logs, std::vector<std::string>{"Error creating hostess: hostess_SA_5"});
    room = {32, "puppies", "32", true, false, false, "", false, false};
    hostess.reset();
    EXPECT_EQ(pictures, std::vector<std::string>{"mobile/hostess/hostess_32.png"});
    // Index 0 is the image from the reset, index 1 the "_2" variant from the first swap, and the
    // last entry the plain image asked for again. Without a new request by the second swap, back()
    // would still be the "_2" path.
    hostess.swapHostessMobile(2);
    hostess.swapHostessMobile(1);
    EXPECT_EQ(pictures.back(), "mobile/hostess/hostess_32.png");
    EXPECT_EQ(pictures[1], "mobile/hostess/hostess_32_2.png");
    tutorial = true;
    room.roomId = 33;
    hostess.reset();
    EXPECT_FALSE(hostess.frameShown()) << "the tutorial's own guide shows";
}

// The day kind is appended to the class name, so "saturday" and "week" give two different classes,
// and both exist in the loaded art.
TEST_F(PanelSides, TheDiscoHostessFollowsTheDayKindAtEveryResetAndThePandaStopsOnItsFirstFrame) {
    room = {30, "disco", "30", false, false, true, "saturday", false, false};
    PanelHostess hostess(*panel, loop, hostessHooks());
    EXPECT_EQ(hostess.hostessClass(), "hostess_30_saturday");
    ASSERT_TRUE(hostess.hostess());
    room.discoDayKind = "week";
    hostess.reset();
    EXPECT_EQ(hostess.hostessClass(), "hostess_30_week");
    ASSERT_TRUE(hostess.hostess());

    room = {34, "pandaJam", "34", false, false, false, "", true, false};
    hostess.reset();
    auto clip = hostess.getHostessWeb();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    // Moves the clip off frame 1 by hand, so that the return to frame 1 is the work of
    // optionsShown(true) and not a leftover of the reset.
    clip->gotoAndStop("sad");
    hostess.optionsShown(true);
    EXPECT_EQ(clip->currentFrame(), 1) << "back to normal when the options show again";
    hostess.hostessVisibility(false);
    EXPECT_FALSE(clip->visible());
    auto frame = panel->getChildByName(PanelHostess::FRAME);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->visible()) << "an empty frame stays where the hostess was hidden";
    hostess.hostessVisibility(true);
    EXPECT_TRUE(clip->visible());
    EXPECT_TRUE(frame->visible());
}

// The threshold's position picks the amount: level 25 is first covered by 30, the third threshold,
// and takes amount3, 7500. Level 30 still belongs to 30, while 31 moves on to 40 and 15000. Level
// 60 is above all five, so it gets 1000, a figure outside the coins4 row.
TEST_F(PanelSides, TheSlotPrizeIsTheAmountOfTheLowestThresholdNotBelowTheLevel) {
    const std::array<int, 5> thresholds{10, 20, 30, 40, 50};
    struct Case {
        int level;
        int prize;
        const char* text;
    };
    const Case table[] = {
        {25, 7500, "7,500"}, {30, 7500, "7,500"}, {31, 15000, "15,000"}, {1, 500, "500"}, {60, 1000, "1,000"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.level);
        const int prize = PanelHostess::prizeFor(c.level, thresholds, payTable.get());
        EXPECT_EQ(prize, c.prize);
        EXPECT_EQ(PanelHostess::prizeText(prize), c.text);
    }
    EXPECT_EQ(PanelHostess::thresholdsOf(payTable.get()), thresholds);
    EXPECT_EQ(PanelHostess::prizeFor(5, thresholds, nullptr), PanelHostess::DEFAULT_PRIZE);
    // The panel works it out again at every reset, with the thresholds read at its build.
    level = 25;
    PanelHostess hostess(*panel, loop, hostessHooks());
    EXPECT_EQ(hostess.slotPrizeText(), "7,500");
    // 45 is first covered by 50, the fifth threshold, so the reset has to arrive at amount5,
    // 30000.
    level = 45;
    hostess.reset();
    EXPECT_EQ(hostess.slotPrize(), 30000);
}

// The limits exclude their own number: 15 counts as less than 20, but 20 asks for nothing. With 5
// tickets just the narrower placement is requested, not both. The amazon flag turns the offer off
// even on mobile.
TEST_F(PanelSides, APhonePlayerLowOnTicketsIsOfferedAPlacement) {
    struct Case {
        long long tickets;
        bool amazon;
        std::vector<std::string> placements;
    };
    const Case table[] = {
        {5, false, {"tickets_lessthan10"}},
        {15, false, {"tickets_lessthan20"}},
        {20, false, {}},
        {5, true, {}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.tickets);
        placements.clear();
        // The balance is set before the hostess is built, because the request is made during
        // construction. The hooks are made anew for each case since the constructor call moves
        // them away.
        tickets = c.tickets;
        auto h = hostessHooks();
        h.mobile = true;
        h.amazon = c.amazon;
        PanelHostess hostess(*panel, loop, std::move(h));
        EXPECT_EQ(placements, c.placements);
    }
    placements.clear();
    tickets = 5;
    PanelHostess web(*panel, loop, hostessHooks());
    EXPECT_TRUE(placements.empty()) << "the web build asks for none";
}

// The delay and the options work together: showing the options can't bring the button out early,
// and once the delay is over the button follows them. Both clicks open the store, but the callback
// is used up by the first.
TEST_F(PanelSides, TheStoreButtonShowsThreeSecondsAfterTheBuildAndCallsTheStoreCallbackOnce) {
    auto h = hostessHooks();
    int stores = 0, callbacks = 0;
    h.openPowerUpStore = [&] { ++stores; };
    h.storeCallback = [&] { ++callbacks; };
    PanelHostess hostess(*panel, loop, std::move(h));
    auto store = panel->getChildByName("storeBtn");
    EXPECT_FALSE(store->visible());
    hostess.optionsShown(true);
    EXPECT_FALSE(store->visible()) << "not before its delay";
    loop.advanceMs(PanelHostess::STORE_BUTTON_AFTER_MS);
    EXPECT_TRUE(store->visible());
    hostess.optionsShown(false);
    EXPECT_FALSE(store->visible()) << "hidden with the options";
    hostess.optionsShown(true);
    send(*store, MouseEvent::CLICK);
    send(*store, MouseEvent::CLICK);
    EXPECT_EQ(stores, 2);
    EXPECT_EQ(callbacks, 1);
}

// The page's rewarded ad: its button stands with the options while the page
// has one; a click hides it and asks for the ad once.
TEST_F(PanelSides, TheIncentiveAdButtonShowsWithTheOptionsWhileThePageHasAnAd) {
    auto h = hostessHooks();
    bool available = false;
    int asked = 0;
    h.adAvailable = [&] { return available; };
    h.showIncentiveAd = [&] { ++asked; };
    PanelHostess hostess(*panel, loop, std::move(h));
    auto ad = panel->getChildByName("incentiveAd");
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(hostess.adButtonShown()) << "no ad announced";
    available = true;
    // A changed availability is picked up when the conditions are checked, so the test calls the
    // check itself after flipping the flag.
    hostess.checkConditionsForAdIcon();
    EXPECT_TRUE(hostess.adButtonShown());
    hostess.optionsShown(false);
    EXPECT_FALSE(hostess.adButtonShown()) << "hidden while the cards play";
    hostess.optionsShown(true);
    EXPECT_TRUE(hostess.adButtonShown());
    send(*ad, MouseEvent::CLICK);
    EXPECT_EQ(asked, 1);
    // The page still has its ad at this point, so it is the click that hides the button and not
    // the availability hook.
    EXPECT_FALSE(hostess.adButtonShown()) << "the click hides it";
    available = false;
    hostess.reset();
    EXPECT_FALSE(hostess.adButtonShown()) << "a withdrawn ad takes it away";
}
