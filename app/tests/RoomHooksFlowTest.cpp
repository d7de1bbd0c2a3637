// What the room hands its world, seen in the running game: a played round
// is heard (its ball calls, one voice at a time, and the player's place)
// and the collection item it wins is reported; art the cards cannot be
// drawn with takes the player back to the lobby with a notice; and a popup
// open over the room, or over the mega card's screen, which has no round of
// its own, goes with it when the player leaves; the purchase panel builds
// its ok/cancel box on its art and keeps it out of the player's way.
#include <gtest/gtest.h>

#include <string>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/specialrooms/ShellMegaCard.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/Collections.h"
#include "framework/assets/Assets.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/Notices.h"
#include "lobby/MainMenu.h"
#include "profile/Profile.h"
#include "round/cards/BingoBall.h"
#include "round/controls/BuyCardPanel.h"
#include "round/controls/ConfirmPopup.h"
#include "rooms/megacard/MegaCardRoom.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
constexpr int kFrames = apptest::kRoundFrames;
constexpr int kFirstRoom = 1;

int timesPlayed(const std::string& id) {
    const fw::SfxSound* sound = fw::SfxMgr::i()->getSfxSound(id);
    return sound ? sound->timesCalled() : 0;
}

// A player of the first room, one card short of its "PlayCards,10" charm.
// No card hides an item (a round whose cards hid one finds none by its
// conditions), so the round's item is the charm its conditions find.
bingo::ShellOptions roundOptions(const std::string& name) {
    bingo::ShellOptions o = apptest::slowBotsOptions("web", name, 20270164);
    o.embeddedBingo->achievementOnCardProbability = 0;
    return o;
}

struct RoundWorld {
    explicit RoundWorld(const std::string& name) : w(name, roundOptions(name)) {
        w.passGate = true;
        ok = w.start() && w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48);
        if (!ok) return;
        w.giveTickets(50);
        w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
        w.shell->save()->setAttribute("gotFreeSpins", 1);
    }
    apptest::StartupWorld w;
    bool ok = false;
};

TEST(RoomHooksFlow, ARoundIsHeardAndTheItemItWinsIsReported) {
    RoundWorld t("room-round-heard");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    eco::Collections& collections = w.shell->summary()->collections().collections();
    const std::string charm = "r1_item2";
    ASSERT_EQ(collections.count(charm), 0);
    // The service counts the cards its rounds charged, and judges the charm.
    w.shell->summary()->achievements().set(eco::Achievements::PLAY_CARDS, kFirstRoom, 9);
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    gs::setRoundCounter(w.shell->embeddedService()->ledger().database(), w.shell->login().connectionUserId(),
                        "playCards_1", 9);
    std::vector<int> calledBefore(76, 0);
    for (int n = 1; n <= 75; ++n) calledBefore[static_cast<std::size_t>(n)] = timesPlayed(bingo::round::BingoBall::voiceOf(n));
    const int placeBefore = timesPlayed("place_bingo_1");
    rt::TestDriver driver(w.shell->stage());
    std::vector<int> balls;
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) { balls = world.allBalls(); },
                                                   kFirstRoom));
    ASSERT_FALSE(balls.empty());

    // What the round said aloud, through the room's sound player.
    int calls = 0;
    for (int n : balls) calls += timesPlayed(bingo::round::BingoBall::voiceOf(n)) - calledBefore[static_cast<std::size_t>(n)];
    struct Heard {
        const char* what;
        int times;
    };
    const Heard heard[] = {{"the called balls", calls}, {"the player's first place", timesPlayed("place_bingo_1") - placeBefore}};
    for (const Heard& h : heard) EXPECT_GT(h.times, 0) << h.what;

    // The round's cards made the tenth: the charm is won and reported as an in-game achievement.
    EXPECT_EQ(collections.count(charm), 1);
    const nlohmann::json fields = w.shell->trackedFields("GAME_ACHIEVEMENT");
    ASSERT_TRUE(fields.is_object()) << "no in-game achievement reported";
    EXPECT_EQ(fields.value("achievement_id", ""), charm) << fields.dump();
    EXPECT_EQ(fields.value("achievment_type", ""), "INGAME");
}

// The balls' voices never talk over each other: while one is still being
// heard the next ball comes silently, and once it is over the balls are
// called aloud again.
TEST(RoomHooksFlow, ABallIsNotCalledAloudOverAVoiceStillPlaying) {
    RoundWorld t("room-voice-waits");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(kFirstRoom);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world(); }, 4000));
    bingo::round::BingoWorld* world = link->world();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->allBalls().size() >= 2; }, kFrames * 120));
    // A voice that goes on (looping), as if a call were still heard: one
    // not called yet, so that its one stop ends it.
    std::string held;
    for (int ball = 1; ball <= 75 && held.empty(); ++ball)
        if (timesPlayed(bingo::round::BingoBall::voiceOf(ball)) == 0) held = bingo::round::BingoBall::voiceOf(ball);
    ASSERT_FALSE(held.empty());
    const auto othersCalled = [&held] {
        int n = 0;
        for (int ball = 1; ball <= 75; ++ball)
            if (bingo::round::BingoBall::voiceOf(ball) != held) n += timesPlayed(bingo::round::BingoBall::voiceOf(ball));
        return n;
    };
    const auto ballsAfter = [&](std::size_t more) {
        const std::size_t target = world->allBalls().size() + more;
        return w.runUntil([&] { return world->allBalls().size() >= target; }, kFrames * 120);
    };
    fw::SfxMgr::i()->playSound(held, true);
    ASSERT_TRUE(fw::SfxMgr::i()->getSfxSound(held)->isPlaying());
    const int before = othersCalled();
    ASSERT_TRUE(ballsAfter(3));
    EXPECT_EQ(othersCalled(), before) << "a ball was called aloud over the voice still heard";
    fw::SfxMgr::i()->stopSound(held);
    const int after = othersCalled();
    ASSERT_TRUE(ballsAfter(2));
    EXPECT_GT(othersCalled(), after) << "the balls are called aloud again once the voice is over";
}

TEST(RoomHooksFlow, CardsThatCannotBeDrawnTakeThePlayerBackToTheLobby) {
    RoundWorld t("room-cards-undrawn");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(kFirstRoom);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    // The room's art goes before the round deals the cards.
    fw::Assets::disposeLibrary("ingameUI");
    ASSERT_TRUE(w.runUntil([] { return popupOf<lobby::AssetFail>() != nullptr; }, kFrames * 120)) << screenName();
    EXPECT_EQ(driver.text("text"), "Error loading Cards");
    EXPECT_TRUE(w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 40)) << "the player is not left in a room without cards";
}

TEST(RoomHooksFlow, APopupOpenOverTheRoomDoesNotFollowIntoTheLobby) {
    RoundWorld t("room-popup-left");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(kFirstRoom);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    auto profile = w.shell->profile()->open();
    ASSERT_TRUE(w.runUntil([&] { return profile->built(); }, kFrames * 20));
    ASSERT_NE(popupOf<profile::Profile>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(apptest::leaveByTopBar(w));
    w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(popupOf<profile::Profile>(), nullptr) << "the room's profile popup is still open over the lobby";
}

// The mega card's screen is left through the top bar's way out with no
// round behind it: what the shell opened over the screen closes on the way
// to the lobby all the same.
TEST(RoomHooksFlow, APopupOpenOverTheMegaCardDoesNotFollowIntoTheLobby) {
    RoundWorld t("mega-popup-left");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    w.giveXp(300);
    ASSERT_TRUE(w.shell->summary()->megaCard().unlock());
    w.shell->tutorialState()->setFlag("megacard", true);
    w.shell->megaCardRoom()->open();
    auto mega = [] { return dynamic_cast<rooms::MegaCardRoom*>(fw::UIManager::i()->screen().get()); };
    ASSERT_TRUE(w.runUntil([&] { return mega() && mega()->built(); }, kFrames * 10)) << screenName();
    ASSERT_EQ(w.shell->roomLink()->world(), nullptr);
    auto profile = w.shell->profile()->open();
    ASSERT_TRUE(w.runUntil([&] { return profile->built(); }, kFrames * 20));
    ASSERT_NE(popupOf<profile::Profile>(), nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    mega()->content()->getChildByName("closeBtn")->dispatchEvent(click);
    ASSERT_TRUE(w.runUntil([] { return screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered(); }, kFrames * 40))
        << screenName();
    w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(popupOf<profile::Profile>(), nullptr) << "the profile opened over the mega card is still open over the lobby";
}

TEST(RoomHooksFlow, ThePurchasePanelBuildsItsConfirmBoxHidden) {
    RoundWorld t("room-confirm-box");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(kFirstRoom);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world(); }, 4000));
    bingo::round::BuyCardPanel* panel = link->world()->purchasePanel();
    ASSERT_NE(panel, nullptr);
    const bingo::round::ConfirmPopup* box = panel->confirmPopup();
    ASSERT_NE(box, nullptr) << "the panel builds its confirm box";
    ASSERT_NE(box->content(), nullptr) << "on the panel art's own box";
    EXPECT_EQ(box->content()->parent(), panel->content().get());
    EXPECT_FALSE(box->content()->visible()) << "nothing asks the box to show";
    EXPECT_NE(box->okButton(), nullptr);
    EXPECT_NE(box->cancelButton(), nullptr);
    // The hidden box takes no press meant for the options under it.
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] { return link->world() && link->world()->boughtCards() == 2; }, kFrames * 10)) << "two cards bought";
}

} // namespace
