// The top bar's buttons that come and go with the lobby's state: the offer
// button and its countdown, the slot-machine button, the room buttons with
// the store and the team board, the incentive-ad button and the store button.
#include <gtest/gtest.h>

#include "TopBarWorld.h"

namespace {

using lobbytest::TopBarWorld;

// The offer button: shown only in the lobby, outside the store, to players
// who are not guests of the standalone page, while the pack is on offer; a
// countdown only for a timed promotion.
TEST_F(TopBarWorld, TheOfferButtonShowsOnlyWhereAndWhileThePackIsOnOffer) {
    struct Case {
        const char* name;
        bool exists, shown, lobby, store, guest, visible;
    };
    const Case cases[] = {
        {"on offer in the lobby", true, true, true, false, false, true},
        {"no pack", false, true, true, false, false, false},
        {"not to be shown (expired, popup not rendered)", true, false, true, false, false, false},
        {"outside the lobby", true, true, false, false, false, false},
        {"store open", true, true, true, true, false, false},
        {"web guest", true, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        services.offer.exists = [&c] { return c.exists; };
        services.offer.shown = [&c] { return c.shown; };
        services.offer.label = [] { return std::string("50% MORE"); };
        services.inLobby = [&c] { return c.lobby; };
        services.storeOpen = [&c] { return c.store; };
        services.webGuest = [&c] { return c.guest; };
        auto bar = makeBar();
        auto offer = bar->part("starterPackBtn");
        EXPECT_EQ(offer && offer->visible(), c.visible) << c.name;
        if (c.visible) {
            EXPECT_EQ(bar->text("starterPackBtn.mcText.text"), "50% MORE") << c.name;
        }
    }
}

TEST_F(TopBarWorld, OnlyATimedPromotionShowsItsCountdownAndAClickWaitsForNoPopup) {
    bool timed = false, popupOpen = false;
    int opens = 0;
    services.offer.exists = [] { return true; };
    services.offer.shown = [] { return true; };
    services.offer.timed = [&timed] { return timed; };
    services.offer.open = [&opens] { ++opens; };
    services.noPopupOpen = [&popupOpen] { return !popupOpen; };
    services.inLobby = [] { return true; };
    auto bar = makeBar();
    EXPECT_EQ(bar->part("starterPackBtn.txt_timeLeft")->scaleX(), 0);
    timed = true;
    bar->showStarterPackButton();
    EXPECT_EQ(bar->part("starterPackBtn.txt_timeLeft")->scaleX(), 1);
    popupOpen = true;
    press(bar->part("starterPackBtn"));
    EXPECT_EQ(opens, 0);
    popupOpen = false;
    press(bar->part("starterPackBtn"));
    EXPECT_EQ(opens, 1);
    // The open settings box covers it; closing the box brings it back.
    press(bar->part("topSettings.settingsOnBtn"));
    EXPECT_FALSE(bar->part("starterPackBtn")->visible());
    press(bar->part("topSettings.settingsOffBtn"));
    EXPECT_TRUE(bar->part("starterPackBtn")->visible());
    EXPECT_EQ(events, std::vector<std::string>{"APP_ITEM_SHOWED"});
}

TEST_F(TopBarWorld, TheSlotButtonIsOnTheBarOnlyForAPlayerWhoMayPlayAndOpensTheMachine) {
    bool allowed = false;
    int slots = 0;
    services.slotMachineAllowed = [&allowed] { return allowed; };
    services.openers.slotMachine = [&slots] { ++slots; };
    services.offer.exists = [] { return true; };
    services.offer.shown = [] { return true; };
    services.inLobby = [] { return true; };
    auto bar = makeBar();
    EXPECT_FALSE(bar->onBar("slots_btn"));
    bar->showSlotStarterPackButton();
    EXPECT_FALSE(bar->onBar("slots_btn"));
    allowed = true;
    bar->showSlotStarterPackButton();
    ASSERT_TRUE(bar->onBar("slots_btn"));
    press(bar->part("slots_btn"));
    EXPECT_EQ(slots, 1);
    // Taken off with the offer button, and both stay off across a rebuild.
    bar->hideSlotStarterPackButton();
    EXPECT_FALSE(bar->onBar("slots_btn"));
    EXPECT_FALSE(bar->onBar("starterPackBtn"));
    bar->changeRoom(0);
    EXPECT_TRUE(bar->starterPackHidden());
    EXPECT_FALSE(bar->onBar("slots_btn"));
    EXPECT_FALSE(bar->onBar("starterPackBtn"));
    bar->showButtonRooms();
    EXPECT_TRUE(bar->onBar("slots_btn"));
    EXPECT_TRUE(bar->onBar("starterPackBtn"));
}

TEST_F(TopBarWorld, TheRoomButtonsLeaveAndComeBackWithTheStoreAndTheTeamBoard) {
    bool store = false;
    std::vector<bool> board;
    services.storeOpen = [&store] { return store; };
    services.inLobby = [this] { return !world; }; // a room's world over the bar hides the lobby
    services.teamBoardVisible = [&board](bool v) { board.push_back(v); };
    auto bar = makeBar();
    ASSERT_TRUE(bar->onBar("tournamentRoom"));
    bar->hideButtonRooms();
    EXPECT_FALSE(bar->onBar("tournamentRoom"));
    store = true;
    bar->showButtonRooms();
    EXPECT_FALSE(bar->onBar("tournamentRoom"));  // not while the store is open
    bar->showButtonRooms(true);
    EXPECT_TRUE(bar->onBar("tournamentRoom"));
    EXPECT_EQ(board, (std::vector<bool>{false, true, true}));
    // Never over a room, forced or not: the web's bar stays over the room.
    bar->hideButtonRooms();
    world = true;
    bar->showButtonRooms(true);
    EXPECT_FALSE(bar->onBar("tournamentRoom"));
    world = false;
    // The team board's own pass: the button bar hides, the settings stay.
    store = false;
    bar->hideNoTeamButton(true);
    EXPECT_FALSE(bar->part("buttonBar")->visible());
    EXPECT_TRUE(bar->part("topSettings")->visible());
    bar->showNoTeamButton();
    EXPECT_TRUE(bar->part("buttonBar")->visible());
    store = true;
    bar->hideNoTeamButton();
    bar->showNoTeamButton(true);
    EXPECT_TRUE(bar->part("buttonBar")->visible());
    bar->hiddenTopSettings();
    EXPECT_TRUE(bar->part("topSettings")->visible());  // the store keeps it
}

TEST_F(TopBarWorld, TheIncentiveAdButtonShowsWhileThePageHasAnAdOutsideRoundsAndAsksForIt) {
    bool available = true;
    int asked = 0;
    std::int64_t since = 3600, left = 0;
    services.ad.available = [&available] { return available; };
    services.ad.playing = [this] { return world; };
    services.ad.show = [&asked] { ++asked; };
    services.ad.sinceStart = [&since] { return since; };
    services.ad.timeLeft = [&left] { return left; };
    auto bar = makeBar();
    bar->startTimers();
    EXPECT_FALSE(bar->adButtonShown());  // hidden until the page's announcement is looked at
    bar->checkConditionsForAdIcon();
    EXPECT_TRUE(bar->adButtonShown());
    // The wheel collection's text follows the room's age and time left.
    struct Case {
        std::int64_t since, left;
        const char* text;  // nullptr: hidden
    };
    for (const Case& c : {Case{3600, 99999, "NEW Exclusive Collection!"},
                          Case{86400, 2 * 86400 + 5 * 3600, "Collection expires in 2d 5h"},
                          Case{90000, 0, nullptr}}) {
        since = c.since;
        left = c.left;
        loop.advanceFrames(1);
        auto field = bar->part("incentiveAd.text_collection_expires");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->visible(), c.text != nullptr) << c.since;
        if (c.text) {
            EXPECT_EQ(bar->text("incentiveAd.text_collection_expires"), c.text);
        }
    }
    // A click hides it and asks the page once.
    press(bar->part("incentiveAd"));
    EXPECT_FALSE(bar->adButtonShown());
    EXPECT_EQ(asked, 1);
    // Not during a round, not once the ad is withdrawn, not with the room buttons gone.
    world = true;
    bar->checkConditionsForAdIcon();
    EXPECT_FALSE(bar->adButtonShown());
    world = false;
    bar->checkConditionsForAdIcon();
    bar->hideButtonRooms();
    EXPECT_FALSE(bar->adButtonShown());
    bar->checkConditionsForAdIcon();
    available = false;
    bar->checkConditionsForAdIcon();
    EXPECT_FALSE(bar->adButtonShown());
    // A rebuild starts it hidden again.
    available = true;
    bar->checkConditionsForAdIcon();
    bar->changeRoom(0);
    EXPECT_FALSE(bar->adButtonShown());
}

TEST_F(TopBarWorld, TheIncentiveAdButtonComesBackWithTheRoomButtonsWhileThePageStillHasItsAd) {
    bool available = true;
    services.ad.available = [&available] { return available; };
    services.ad.playing = [this] { return world; };
    auto bar = makeBar();
    bar->checkConditionsForAdIcon();
    ASSERT_TRUE(bar->adButtonShown());
    // A popup or the store takes the room buttons away and gives them back:
    // the page announced its ad once and does not again.
    bar->hideButtonRooms();
    EXPECT_FALSE(bar->adButtonShown());
    bar->showButtonRooms();
    EXPECT_TRUE(bar->adButtonShown());
    // Not once the ad is withdrawn.
    bar->hideButtonRooms();
    available = false;
    bar->showButtonRooms();
    EXPECT_FALSE(bar->adButtonShown());
}

// The lobby's rebuilt bar looks again at the ad the page announced once:
// only where the room buttons stand, outside the store and the rounds.
TEST_F(TopBarWorld, ARebuiltBarShowsTheAdsButtonAgainOnlyWhereTheRoomButtonsStand) {
    struct Case {
        const char* name;
        bool ad, store, roomButtonsTaken, round, shown;
    };
    const Case cases[] = {
        {"the lobby with the page's ad", true, false, false, false, true},
        {"no ad", false, false, false, false, false},
        {"the store open", true, true, false, false, false},
        {"the room buttons taken away", true, false, true, false, false},
        {"a round on", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        bool ad = c.ad, store = false;
        world = false;
        services.ad.available = [&ad] { return ad; };
        services.ad.playing = [this] { return world; };
        services.storeOpen = [&store] { return store; };
        auto bar = makeBar();
        if (c.roomButtonsTaken) bar->hideButtonRooms();
        store = c.store;
        world = c.round;
        bar->changeRoom(0);
        EXPECT_FALSE(bar->adButtonShown()) << c.name << ": the new art starts it hidden";
        bar->recheckAdButton();
        EXPECT_EQ(bar->adButtonShown(), c.shown) << c.name;
    }
}

TEST_F(TopBarWorld, TheStoreButtonClearsTheRoomButtonsAndTheButtonBarBeforeTheShop) {
    int stores = 0;
    services.openers.powerUpStore = [&] { ++stores; };
    auto bar = makeBar();
    ASSERT_TRUE(bar->onBar("tournamentRoom"));
    press(bar->part("buttonBar.storeBtn"));
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(bar->onBar("tournamentRoom"));
    EXPECT_FALSE(bar->part("buttonBar")->visible());
    EXPECT_TRUE(bar->part("topSettings")->visible());
}

} // namespace
