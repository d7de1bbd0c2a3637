// A first four-card purchase on a phone, in the running game: it opens the
// swipe step over demonstration cards, and the player skips the tutorial
// from it at once. The purchase is not lost: either the four cards bought
// play the round with their tickets taken once, or the tickets come back
// whole and the purchase panel offers the cards again; a second purchase
// then plays. One bought while the room waits plays whole after the skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "OtherPlayer.h"
#include "RoundPlay.h"
#include "StartupWorld.h"
#include "SwipeWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/MainMenu.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/controls/AutoModeFeature.h"
#include "round/controls/BuyCard.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/EpochClock.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::popupOf;
constexpr int kSkipFrames = 24;

TEST(SwipeSkipBuy, AFourCardBuySkippedFromTheSwipeStepIsPlayedOrGivenBack) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    gs::BingoSettings rooms;
    rooms.seed = 20270105;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    options.embeddedBingo = rooms;
    apptest::StartupWorld w("swipe-skip-buy", options);
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kSkipFrames);
    ASSERT_TRUE(world) << w.error;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    bingo::ShellEconomy* economy = w.shell->economy();
    rt::TestDriver driver(w.shell->stage());
    const std::int64_t before = economy->tickets();

    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr) << "the first four cards open the swipe step";
    const std::int64_t paid = before - economy->tickets();
    ASSERT_GT(paid, 0) << "the four cards are paid for";
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr) << "the skip ends the swipe step";
    EXPECT_FALSE(state.flags.isShowingSwipeTutorial);

    // The round starts: the purchase plays, or it is given back whole.
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, kSkipFrames * 120));
    w.runUntil([] { return false; }, kSkipFrames * 4);
    const bool played = world->fourCards() && world->fourCards()->cards().size() == 4u && world->cardsView();
    if (played) {
        EXPECT_EQ(economy->tickets(), before - paid) << "the four cards are paid once";
    } else {
        EXPECT_EQ(economy->tickets(), before) << "a purchase that does not play is given back whole";
    }
    RecordProperty("skippedPurchase", played ? "played" : "given back");
}

// The first four cards bought too late for the running round take the swipe
// step too; they wait, paid, for the next round. Skipped from the step, the
// purchase is still the player's: leaving the room before that round gives
// its tickets back, and the service's record holds the count the player had.
TEST(SwipeSkipBuy, AFourCardBuyTooLateForTheRoundSkippedAndLeftComesBackWhole) {
    apptest::StartupWorld w("swipe-skip-late-buy", apptest::slowBotsOptions("android-phone", "", 20270106));
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kSkipFrames);
    ASSERT_TRUE(world) << w.error;
    bingo::ShellEconomy* economy = w.shell->economy();
    rt::TestDriver driver(w.shell->stage());
    apptest::OtherPlayer other;
    ASSERT_TRUE(other.joinAndBuy(w, world->room())) << other.error;
    ASSERT_TRUE(w.runUntil([&] {
        return world->room().state == bingo::round::Room::STATE_PLAYING &&
               static_cast<int>(world->allBalls().size()) > bingo::round::BuyCard::DEFAULT_ENTRY_WINDOW;
    }, kSkipFrames * 400)) << "balls " << world->allBalls().size();
    const std::int64_t before = economy->tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    ASSERT_NE(popupOf<tutorial::TSwipe>(), nullptr) << "the first four cards open the swipe step";
    ASSERT_EQ(world->options().waitCards(), 4) << "carried over to the next round";
    ASSERT_GT(before - economy->tickets(), 0) << "the four cards are paid for";
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr) << "the skip ends the swipe step";
    EXPECT_EQ(world->options().waitCards(), 4) << "the skip dropped the purchase";
    ASSERT_FALSE(world->gameStarted());
    apptest::leaveByTopBar(w);
    EXPECT_EQ(economy->tickets(), before) << "the leave gives the four cards' tickets back";
    ASSERT_TRUE(w.shell->saveBeforeQuit(10 * kSkipFrames));
    EXPECT_EQ(w.storedTickets(), before) << "the service's record holds the count the player had";
}

// The purchase made while the room waits for its round, auto mode too, is
// the player's whatever the lesson does: skipped at once from the lesson, the
// round deals those four cards, auto mode plays them, and the tickets are
// taken once, the same count on the client and in the service's record,
// whether the service is the run's own or one it shares.
struct WaitingBuy {
    const char* profile;
    bool autoMode;
    // Against a running service the player's run does not own, as a
    // standalone service is, else against the run's own.
    bool shared = false;
};

class SwipeSkipWaitingBuy : public ::testing::TestWithParam<WaitingBuy> {};

TEST_P(SwipeSkipWaitingBuy, APurchaseWhileWaitingSurvivesTheSkipAndIsChargedOnce) {
    const WaitingBuy c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    gs::BingoSettings rooms;
    rooms.seed = 20270105;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    options.embeddedBingo = rooms;
    const std::string name = std::string("swipe-skip-waiting-") + c.profile + (c.autoMode ? "-auto" : "") + (c.shared ? "-shared" : "");
    std::unique_ptr<gs::Service> service;
    apptest::StartupWorld w(name, options);
    if (c.shared) {
        const std::filesystem::path folder = apptest::caseFolder(name + "-service");
        gs::ServiceSettings settings;
        settings.databasePath = (folder / "gameservice.sqlite").string();
        settings.contentBase = std::string("file://") + BINGO_DATA_DIR;
        settings.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
        settings.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        settings.nowMs = rt::EpochClock::source();
        settings.bingo = rooms;
        service = std::make_unique<gs::Service>(w.loop, settings, nullptr);
        w.shellOptions.runningService = service.get();
    }
    // The game goes before the service it plays against.
    struct EndFirst {
        apptest::StartupWorld& w;
        ~EndFirst() {
            w.endRepaintCheck();
            w.shell.reset();
        }
    } endFirst{w};
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kSkipFrames);
    ASSERT_TRUE(world) << w.error;
    bingo::ShellEconomy* economy = w.shell->economy();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_FALSE(world->gameStarted()) << "the room waits for its next round";
    auto& feature = bingo::round::AutoModeFeature::i();
    if (c.autoMode) {
        ASSERT_TRUE(w.runUntil([&] { return driver.click("autoModeCheckboxWithLabel"); }, 10 * kSkipFrames)) << driver.lastError();
        w.runUntil([] { return false; }, kSkipFrames / 2);
        ASSERT_TRUE(feature.checkbox().isChecked()) << "the click did not tick auto mode";
    }
    const std::int64_t before = economy->tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    ASSERT_NE(popupOf<tutorial::TSwipe>(), nullptr) << "the first four cards open the swipe step";
    const std::int64_t paid = before - economy->tickets();
    ASSERT_GT(paid, 0) << "the four cards are paid for";
    ASSERT_FALSE(world->gameStarted()) << "bought while the room waits";
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr) << "the skip ends the swipe step";
    EXPECT_EQ(world->boughtCards(), 4) << "the skip dropped the purchase";
    EXPECT_EQ(feature.checkbox().isChecked(), c.autoMode) << "the skip changed auto mode";

    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, kSkipFrames * 120));
    w.runUntil([] { return false; }, kSkipFrames * 4);
    ASSERT_NE(world->fourCards(), nullptr);
    EXPECT_EQ(world->fourCards()->cards().size(), 4u) << "the round plays the cards bought";
    EXPECT_TRUE(world->cardsView());
    // Auto mode daubs every called number on the cards; without it nobody does.
    ASSERT_TRUE(w.runUntil([&] { return world->calledBallCount() >= 12; }, kSkipFrames * 120));
    w.runUntil([] { return false; }, kSkipFrames * 2);
    int onCards = 0, daubed = 0;
    for (const auto& card : world->fourCards()->cards())
        for (const int ball : world->allBalls())
            if (auto* cell = card->getCardNumberByNumber(ball)) {
                ++onCards;
                daubed += cell->selected() ? 1 : 0;
            }
    ASSERT_GT(onCards, 0) << "no called number is on the cards";
    // (A power-up of the round may daub a cell of its own.)
    if (c.autoMode) EXPECT_EQ(daubed, onCards) << "auto mode left called numbers undaubed";
    else EXPECT_LT(daubed, onCards / 2) << "the cards were daubed though auto mode was not bought";
    EXPECT_EQ(economy->tickets(), before - paid) << "the purchase is charged once on the client";
    ASSERT_TRUE(w.shell->saveBeforeQuit(10 * kSkipFrames));
    EXPECT_EQ(w.storedTickets(), economy->tickets()) << "the service's record holds another count";
}

INSTANTIATE_TEST_SUITE_P(Hosts, SwipeSkipWaitingBuy,
                         ::testing::Values(WaitingBuy{"android-phone", false}, WaitingBuy{"android-phone", true},
                                           WaitingBuy{"desktop", true}, WaitingBuy{"desktop", true, true},
                                           WaitingBuy{"android-phone", false, true}),
                         [](const auto& p) {
                             std::string n = p.param.profile;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n + (p.param.autoMode ? "_auto" : "") + (p.param.shared ? "_shared" : "");
                         });

} // namespace
