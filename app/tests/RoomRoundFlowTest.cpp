// A whole classic round as a player plays it, from the lobby's play button
// and back: cards bought by clicking, the called numbers daubed by clicking
// cells, the bingo button's claim confirmed by the service and booked on the
// winners board, the round-over overlay, the summary, the purchase panel for
// the next round, and the way back to the lobby. A second run loses the
// connection mid-round and leaves through the lost-connection popup with the
// tickets given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "economy/PowerUps.h"
#include "framework/assets/Assets.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/time/TimeStamp.h"
#include "framework/ui/Button.h"
#include "content/RoomRoles.h"
#include "lobby/MainMenu.h"
#include "lobby/NetworkError.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "round/cards/FourCards.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Session.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;
using bingo::round::FourCards;

constexpr int kStartTickets = 50;
constexpr int kFrames = 24; // frames per second of the virtual clock
constexpr double kWebTopBarHeight = 62;

std::string screenshotPath(const std::string& profile, const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("round-" + profile + "-" + moment + ".png")).string();
}

using apptest::screenName;

// The embedded service in its repeatable mode, with two bots slow to claim,
// so the player's first bingo is the round's.
gs::BingoSettings repeatableRooms() {
    gs::BingoSettings s;
    s.seed = 20261231;
    s.botsPerInstance = 2;
    s.botClaimMinMs = s.botClaimMaxMs = 10 * 60 * 1000;
    return s;
}

// One player in the room of the lobby's centre door, with a ticket wallet.
struct RoundPlayer {
    explicit RoundPlayer(const std::string& profileName, const std::string& caseName)
        : w(caseName + "-" + profileName, options(profileName)) {}

    static bingo::ShellOptions options(const std::string& profileName) {
        bingo::ShellOptions o;
        if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
        if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
        o.embeddedBingo = repeatableRooms();
        return o;
    }

    // Start, reach the lobby, press the centre door's play button and wait
    // for the world's purchase panel.
    void enterRoom() {
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        ASSERT_NE(menu, nullptr);
        link = w.shell->roomLink();
        ASSERT_NE(link, nullptr);
        // The room charges the cards from the service's stored record: the
        // player holds the wallet's tickets there too.
        w.giveTickets(tickets);
        bingo::round::BuyCardHooks wallet;
        wallet.balance = [this] { return tickets; };
        wallet.addTickets = [this](int delta) { tickets += delta; };
        wallet.recordRefund = [this](int price) { refund = price; };
        wallet.clearRefund = [this] { refund = 0; };
        link->setWallet(wallet);
        link->setSummary([this](BingoWorld& world, const std::vector<std::string>&) {
            ++summaries;
            summaryAtGameStarted = world.gameStarted();
            // The summary's chain ends on a later turn and resets the world.
            w.loop.setTimeout(0, [this, &world] {
                if (link->world() == &world) world.reset();
            });
        });
        auto play = menu->entry()->playButton();
        ASSERT_NE(play, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        play->clip()->dispatchEvent(event);
        ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
        ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
        world = link->world();
        ASSERT_NE(world, nullptr);
        driver = std::make_unique<rt::TestDriver>(w.shell->stage());
    }

    // Two cards bought by clicking once the panel has faded in.
    void buyTwo() {
        ASSERT_TRUE(w.runUntil([&] { return driver->find("buy_2") && driver->click("buy_2"); }, 600))
            << driver->lastError();
        ASSERT_EQ(world->boughtCards(), 2);
        price = world->room().allPrices.at(1);
    }

    // Clicks every called number on the cards once and, when a card is
    // ready, its bingo button.
    void daubAndClaim() {
        FourCards* h = world->fourCards();
        if (!h) return;
        for (std::size_t c = 0; c < h->cards().size(); ++c) {
            auto& card = *h->cards()[c];
            for (int ball : world->allBalls()) {
                CardNumber* cell = card.getCardNumberByNumber(ball);
                if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                const std::string path = h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                         std::to_string(cell->row());
                if (driver->click(path)) ++daubed;
            }
            if (card.bingoReady() && !card.bingoPressed() && !card.ends() && driver->click(h->slots()[c] + "/bingoBtn"))
                ++claimed;
        }
    }

    apptest::StartupWorld w;
    bingo::RoomLink* link = nullptr;
    BingoWorld* world = nullptr;
    std::unique_ptr<rt::TestDriver> driver;
    int tickets = kStartTickets, refund = -1, price = 0;
    int summaries = 0, daubed = 0, claimed = 0;
    bool summaryAtGameStarted = true;
    std::set<std::pair<std::size_t, int>> clicked;
};

class RoomRoundFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(RoomRoundFlow, WholeClassicRoundFromTheLobbyAndBack) {
    RoundPlayer p(GetParam(), "round");
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    BingoWorld& world = *p.world;
    // The centre door leads to a classic room of the catalogue, priced and
    // with its own pattern description.
    EXPECT_EQ(world.room().type, bingo::round::Room::TYPE_CLASSIC);
    ASSERT_EQ(world.room().allPrices.size(), 4u);
    EXPECT_GT(world.room().allPrices[0], 0) << "room " << world.room().roomId << " has its catalogue record";
    // A pro copy of a first room shows that room's art, its daub covers too.
    if (world.room().roomId > 1000) {
        EXPECT_EQ(world.room().getArtId(), world.room().roomId - 1000);
    }

    ASSERT_NO_FATAL_FAILURE(p.buyTwo());
    EXPECT_GT(p.price, 0);
    EXPECT_EQ(p.tickets, kStartTickets - p.price);
    EXPECT_EQ(p.refund, p.price) << "the price is kept for a refund until the round runs";

    ASSERT_TRUE(p.w.runUntil([&] { return world.gameStarted() && world.cardsView(); }, kFrames * 120));
    ASSERT_EQ(world.fourCards()->cards().size(), 2u);
    if (std::string(GetParam()) == "web") {
        // The lobby's top bar stays over the room: the world's columns begin
        // below it, inside the page, and a pair of cards leaves the winners
        // board free, as the chat leaves the board of called numbers.
        const rt::Rect bar(0, 0, 760, kWebTopBarHeight);
        const auto onStage = [](const rt::DisplayObject& o) { return o.getRect(o.stage()); };
        const rt::DisplayObject& cards = *world.cardsView()->content();
        const rt::DisplayObject& chat = *world.layer(BingoWorld::CHAT);
        const rt::DisplayObject& board = *world.layer(BingoWorld::WINNERS);
        for (const rt::DisplayObject* o : {&cards, &chat, &board}) {
            const rt::Rect r = onStage(*o);
            EXPECT_FALSE(r.intersects(bar)) << o->name() << " at y " << r.y;
            EXPECT_LE(r.right(), 760) << o->name();
            EXPECT_LE(r.bottom(), 580) << o->name();
        }
        EXPECT_FALSE(onStage(cards).intersects(onStage(board)));
        EXPECT_FALSE(onStage(chat).intersects(onStage(*world.layer(BingoWorld::RESUME))));
        // The power-up panel sits between the chat and the winners board.
        auto panelArt = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            world.layer(BingoWorld::POWER_UP_PANEL)->getChildAt(0));
        ASSERT_TRUE(panelArt && panelArt->getChildByName("bg"));
        const rt::Rect powerUps = onStage(*panelArt->getChildByName("bg"));
        for (const rt::DisplayObject* o : {&cards, &chat, &board})
            EXPECT_FALSE(powerUps.intersects(onStage(*o))) << "the power-up panel covers " << o->name();
        EXPECT_LE(powerUps.bottom(), 580);
        // The bar's daily-bonus line hangs under the ticket counter.
        lobby::TopBar* topBar = p.w.shell->topBar();
        ASSERT_TRUE(topBar && topBar->content() && topBar->content()->stage()) << "the bar stays over the web room";
        auto tickets = topBar->content()->getChildByNameAs<rt::DisplayObjectContainer>("bingoBar");
        auto timer = tickets ? tickets->getChildByName("textTimer") : nullptr;
        ASSERT_TRUE(timer);
        EXPECT_FALSE(onStage(*timer).intersects(onStage(cards))) << "timer at y " << onStage(*timer).y;
    } else {
        // Phones: the room has its own header and profile box; the lobby's
        // bar is off the display until the lobby is built again.
        lobby::TopBar* bar = p.w.shell->topBar();
        ASSERT_TRUE(bar && bar->content());
        EXPECT_EQ(bar->content()->stage(), nullptr);
    }

    bool playShot = false;
    ASSERT_TRUE(p.w.runUntil([&] {
        p.daubAndClaim();
        if (!playShot && world.allBalls().size() >= 5) {
            playShot = true;
            EXPECT_TRUE(p.driver->screenshot(screenshotPath(GetParam(), "play")));
        }
        return world.winners().isWinner() || !world.gameStarted();
    }, kFrames * 400)) << "balls " << world.allBalls().size() << ", daubed " << p.daubed;
    EXPECT_GT(p.daubed, 0);
    // Which cards complete first depends on the deal of the instance the
    // room chose (its name follows the service clock): one or both cards.
    EXPECT_GE(p.claimed, 1) << "a card claimed with its bingo button";
    EXPECT_LE(p.claimed, 2) << "each card claims once";
    ASSERT_TRUE(world.winners().isWinner()) << "the service confirmed the claim";
    ASSERT_FALSE(world.winners().myPos().empty());
    EXPECT_EQ(world.winners().myPos().front(), 1) << "the first bingo of the round";
    EXPECT_GE(world.currentBingos(), 1);
    EXPECT_GT(world.compensation().tickets + world.compensation().money + world.compensation().xp, 0)
        << "the winners board booked the prize";

    // The service ends the round: the overlay, then the summary.
    ASSERT_TRUE(p.w.runUntil([&] { return world.roundOver().clipPlaying(); }, kFrames * 20));
    EXPECT_EQ(world.displayOrder().back(), BingoWorld::ROUND_OVER) << "the overlay plays above the cards";
    if (FourCards* h = world.fourCards()) {
        for (const auto& card : h->cards()) {
            if (card->isBingo()) {
                EXPECT_NE(card->bingoLabel(), "IDS_TAVI_WAIT_BINGO") << "a confirmed bingo waits no more";
            }
        }
    }
    // A few frames in, the banner has grown in.
    (void)p.w.runUntil([] { return false; }, 8);
    EXPECT_TRUE(p.driver->screenshot(screenshotPath(GetParam(), "roundover")));
    ASSERT_TRUE(p.w.runUntil([&] { return p.summaries > 0; }, kFrames * 20));
    EXPECT_EQ(p.summaries, 1);
    EXPECT_TRUE(world.endsByServer());

    // Back at the purchase panel for the next round, no cards on show.
    ASSERT_TRUE(p.w.runUntil([&] { return world.shown(BingoWorld::BUY_CARDS) && !world.fourCards(); }, kFrames * 10));
    EXPECT_FALSE(world.gameStarted());
    EXPECT_EQ(world.boughtCards(), 0);
    EXPECT_TRUE(p.w.runUntil([&] { return p.driver->find("buy_2") != nullptr; }, kFrames * 10));
    EXPECT_EQ(p.tickets, kStartTickets - p.price) << "a played round is not refunded";

    // The in-room sounds are decoded as the room plays them (here: measured,
    // which decodes them as playing does); the room left, they are let go
    // until the next room plays them.
    const auto inRoomSound = [](const bingo::InRoomSound& entry) {
        const fw::LibraryClass cls = fw::Assets::getLibraryClass("inGameSounds", entry.className, false);
        return cls ? cls.sound() : std::nullopt;
    };
    const auto decodedInRoomSounds = [&] {
        int n = 0;
        for (const auto& entry : bingo::RoomLink::inRoomSounds())
            if (const auto sound = inRoomSound(entry); sound && sound->isDecoded()) ++n;
        return n;
    };
    for (const auto& entry : bingo::RoomLink::inRoomSounds()) {
        if (entry.id != "Vo_bingo" && entry.id != "Vo_round_over" && entry.id != "Vo_7") continue;
        const auto sound = inRoomSound(entry);
        ASSERT_TRUE(sound) << entry.id;
        EXPECT_GT(sound->lengthMs(), 0) << entry.id;
    }
    EXPECT_GE(decodedInRoomSounds(), 3);

    // And out to the lobby, as the top bar's way back does.
    p.link->destroyGameToNull();
    EXPECT_EQ(decodedInRoomSounds(), 0) << "the left room's sounds are freed";
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    EXPECT_TRUE(p.w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 5));
    EXPECT_EQ(p.link->world(), nullptr);
    EXPECT_EQ(p.link->room().roomId, 0) << "the room is left";
    lobby::TopBar* bar = p.w.shell->topBar();
    EXPECT_TRUE(p.w.runUntil([&] { return bar && bar->content() && bar->content()->stage(); }, kFrames * 5))
        << "the lobby has its top bar again";
}

TEST_P(RoomRoundFlow, ThePowerUpStoreGetsTheNextRoundReminderForAPlayerWhoPaid) {
    RoundPlayer p(GetParam(), "reminder");
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    BingoWorld& world = *p.world;
    ASSERT_NO_FATAL_FAILURE(p.buyTwo());
    // The player goes into the power-up store, a popup over the room.
    auto* manager = fw::UIManager::i();
    auto store = fw::create<fw::BingoUIScreen>(
        fw::fromLibrary("ui_extras", "AutoModeHowItWorksPanels", manager->popupContainer));
    manager->addPopUpScreen(store);
    p.w.shell->economy()->powerUpInventory().powerShopShow = true;

    ASSERT_TRUE(p.w.runUntil([&] { return p.driver->find("msgTxt_number") != nullptr; }, kFrames * 120))
        << "the reminder opens at 5 seconds left";
    EXPECT_FALSE(world.gameStarted());
    EXPECT_EQ(p.driver->text("msgTxt_number"), "5");
    EXPECT_EQ(p.driver->text("seconsTxt"), "seconds.");
    EXPECT_FALSE(p.driver->find("roundTxt")->visible());
    EXPECT_TRUE(p.driver->screenshot(screenshotPath(GetParam(), "reminder")));
    ASSERT_TRUE(p.w.runUntil([&] { return p.driver->text("msgTxt_number") == "1"; }, kFrames * 6));
    EXPECT_EQ(p.driver->text("seconsTxt"), "second.");
    ASSERT_TRUE(p.w.runUntil([&] { return p.driver->find("roundTxt")->visible(); }, kFrames * 3));
    EXPECT_FALSE(p.driver->find("msgTxt_number")->visible());
    EXPECT_NE(p.driver->text("roundTxt"), "IDS_TAVI_NEXTROUND_STARTED") << "the locale's text";

    // Its close takes only the reminder off; the store stays.
    auto art = p.driver->find("msgTxt_number")->parent();
    ASSERT_NE(art, nullptr);
    auto close = art->getChildByName("closeBtn");
    ASSERT_NE(close, nullptr);
    const rt::Rect r = close->getRect(close->stage());
    p.driver->clickAt(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_TRUE(p.w.runUntil([&] { return p.driver->find("msgTxt_number") == nullptr; }, kFrames));
    EXPECT_TRUE(manager->hasPopupScreen()) << "the store is still open";
    manager->removeAllPopupScreens();
}

// One popup at a time: a purchase's "Please wait" in the power-up store
// stays alone while the reminder's five seconds come, and so does the
// refusal that answers it; the reminder shows, counting on, once both have
// gone.
TEST_P(RoomRoundFlow, TheNextRoundReminderWaitsForAPurchasesPleaseWait) {
    RoundPlayer p(GetParam(), "reminder-wait");
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    ASSERT_NO_FATAL_FAILURE(p.buyTwo());
    auto* manager = fw::UIManager::i();
    auto store = fw::create<fw::BingoUIScreen>(
        fw::fromLibrary("ui_extras", "AutoModeHowItWorksPanels", manager->popupContainer));
    manager->addPopUpScreen(store);
    p.w.shell->economy()->powerUpInventory().powerShopShow = true;
    bingo::Main::game()->openWaitingServer();
    ASSERT_EQ(apptest::popupsOnShow().back(), "WaitingServer");
    // Two seconds past the reminder's five.
    ASSERT_TRUE(p.w.runUntil([&] { return p.driver->text("timeNumber_txt") == "3 sec."; }, kFrames * 120))
        << p.driver->text("timeNumber_txt");
    EXPECT_EQ(p.driver->find("msgTxt_number"), nullptr) << "no reminder over the wait";
    EXPECT_EQ(apptest::popupsOnShow().back(), "WaitingServer");
    // The answer is a refusal: its notice too stays alone.
    bingo::Main::game()->closeWaitingServer();
    bingo::Main::game()->openErrorPopup(std::string("The purchase was not made."));
    p.w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(p.driver->find("msgTxt_number"), nullptr) << "no reminder over the refusal";
    const auto refusal = manager->popupScreens()->back();
    ASSERT_NE(std::string(refusal->className()), "NextRoundPopup");
    manager->removePopupScreen(refusal);
    ASSERT_TRUE(p.w.runUntil([&] { return p.driver->find("msgTxt_number") != nullptr; }, kFrames))
        << "the reminder comes once the purchase's popups have gone";
    EXPECT_EQ(apptest::popupsOnShow(), (std::vector<std::string>{"BingoUIScreen", "NextRoundPopup"}));
    EXPECT_LT(std::stoi(p.driver->text("msgTxt_number")), 5) << "its count went on meanwhile";
    manager->removeAllPopupScreens();
}

TEST_P(RoomRoundFlow, APaidPhoneRoundThatEndsInTheBackgroundTakesThePlayerOutOfTheRoom) {
    RoundPlayer p(GetParam(), "background");
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    if (!bingo::Platform::isMobile()) GTEST_SKIP() << "only the device builds leave the room";
    BingoWorld& world = *p.world;
    ASSERT_NO_FATAL_FAILURE(p.buyTwo());
    ASSERT_TRUE(p.w.runUntil([&] { return world.gameStarted(); }, kFrames * 120));
    ASSERT_NE(p.w.shell->activation(), nullptr);
    p.w.shell->activation()->deactivateHandler();
    // Only rooms below the special ones leave: the centre door's pro copy
    // (id above 1000) counts here as the first room it copies.
    if (p.link->room().roomId >= BingoWorld::FIRST_SPECIAL_ROOM_ID) p.link->room().roomId -= 1000;
    // The room ends the round while the player is away.
    world.endGame(true);
    ASSERT_TRUE(p.w.runUntil([&] { return p.link->lostConnection() != nullptr; }, kFrames))
        << "room " << world.room().roomId;
    EXPECT_EQ(p.link->world(), nullptr) << "the world is dropped";
    auto* popup = p.link->lostConnection();
    EXPECT_EQ(popup->text(), fw::Locale::i()->getString("IDS_TAVI_ROOM_DISCONNECT").value_or(""));
    EXPECT_TRUE(popup->closeShown());
    EXPECT_FALSE(popup->closeRefundShown()) << "no world is left to refund";
    EXPECT_EQ(p.summaries, 0);

    p.w.shell->activation()->activateHandler();
    ASSERT_TRUE(p.driver->click("closeBtn")) << p.driver->lastError();
    EXPECT_FALSE(popup->open()) << "its close only closes it: the session was never lost";
    EXPECT_TRUE(p.w.runUntil([&] { return p.link->lostConnection() == nullptr; }, kFrames));
    EXPECT_TRUE(p.w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 5));
}

TEST_P(RoomRoundFlow, LostConnectionMidRoundRefundsAndReturnsToTheLobby) {
    RoundPlayer p(GetParam(), "lost");
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    BingoWorld& world = *p.world;
    ASSERT_NO_FATAL_FAILURE(p.buyTwo());
    ASSERT_TRUE(p.w.runUntil([&] { return world.gameStarted() && world.allBalls().size() >= 3; }, kFrames * 160));
    ASSERT_EQ(p.link->lostConnection(), nullptr);

    // The service drops the player's connections in mid-round.
    ASSERT_NE(p.w.shell->embeddedService(), nullptr);
    p.w.shell->embeddedService()->dropConnections(p.w.shell->login().connectionUserId());
    ASSERT_TRUE(p.w.runUntil([&] { return p.link->lostConnection() != nullptr; }, kFrames * 30));
    auto* popup = p.link->lostConnection();
    EXPECT_FALSE(popup->waitShown()) << "the room is gone: nothing to wait for";
    EXPECT_TRUE(popup->closeRefundShown()) << "the round was paid for";
    EXPECT_FALSE(popup->closeShown());

    // The player sees the popup and leaves with the refund button.
    ASSERT_NE(p.link->lostConnectionPopup(), nullptr) << "the popup is drawn";
    auto wait = p.driver->find("waitBtn");
    EXPECT_TRUE(!wait || !wait->visible()) << "nothing to wait for: the wait button is hidden";
    EXPECT_TRUE(p.driver->screenshot(screenshotPath(GetParam(), "lost")));
    ASSERT_TRUE(p.driver->click("closeRefundBtn")) << p.driver->lastError();
    // The whole connection was dropped, so no new session can start on it:
    // the popup lets the player out at once instead of waiting for a join.
    EXPECT_FALSE(popup->open());
    EXPECT_EQ(p.tickets, kStartTickets) << "the interrupted round's tickets come back";
    EXPECT_EQ(p.refund, 0) << "the stored refund is spent";
    EXPECT_TRUE(p.w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 25));
    EXPECT_TRUE(p.w.runUntil([&] { return p.link->lostConnection() == nullptr; }, kFrames));
    EXPECT_FALSE(p.world->content()->parent()) << "the world left the game layer";
    EXPECT_EQ(p.link->room().roomId, 0);
    EXPECT_EQ(p.summaries, 0) << "no summary for an interrupted round";
}

// The room takes what the app knows: the catalogue's special rooms, the
// bootstrap's instance choice, game.xml's bingos-left delay; and a broken
// round from the service ends in the teleporter notice and the lobby.
TEST_P(RoomRoundFlow, RoomUsesTheAppSettingsAndTheTeleporterFailureLeavesTheRoom) {
    RoundPlayer p(GetParam(), "settings");
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    const bingo::round::Room& room = p.link->room();
    const content::RoomRoles& roles = p.w.shell->roomRoles();
    ASSERT_FALSE(roles.blackOutIds.empty()) << "the catalogue has blackout rooms";
    ASSERT_NE(roles.puppyRoomId, -1) << "and a puppies room";
    EXPECT_EQ(room.puppyRoomId, roles.puppyRoomId);
    EXPECT_EQ(room.patternRoomId, roles.patternRoomId);
    EXPECT_EQ(room.caterpillarRoomId, roles.caterpillarRoomId);
    EXPECT_EQ(room.pandaJamId, roles.pandaJamId);
    EXPECT_EQ(room.blackOutId, roles.blackOutId);
    for (const auto id : roles.blackOutIds) EXPECT_TRUE(room.isBlackOutRoom(id)) << id;
    EXPECT_FALSE(room.isBlackOutRoom(room.roomId)) << "the centre door's room is a classic one";

    // "mode=allRooms": the instance was chosen from the listing, not joined
    // as the service's own.
    EXPECT_TRUE(room.roomReduce);
    EXPECT_NE(room.roomInstanceTrack, "$service-room$");
    // The room reads the service's clock: a new instance is named by it.
    const double now = fw::TimeStamp::utcTime();
    EXPECT_GT(now, 1e9) << "the start-up set the service's time";
    EXPECT_NEAR(static_cast<double>(p.link->room().host().serverTimeMs()) / 1000.0, now, 1.0);
    const std::string prefix = "Bingo_R" + std::to_string(room.roomId) + "_";
    ASSERT_EQ(room.roomInstanceTrack.rfind(prefix, 0), 0u) << room.roomInstanceTrack << ": the service had no instance to offer";
    EXPECT_NEAR(std::stod(room.roomInstanceTrack.substr(prefix.size())), now, 600) << room.roomInstanceTrack;
    EXPECT_DOUBLE_EQ(p.link->room().host().bingosLeftDelaySeconds(), 3.0);
    EXPECT_FALSE(p.link->room().host().roomDownloaded(room.roomId)) << "the built-in libraries hold this room";

    ASSERT_EQ(p.link->teleporterFailure(), nullptr);
    p.link->room().host().showTeleporterFailure(2);
    auto* notice = p.link->teleporterFailure();
    ASSERT_NE(notice, nullptr) << "the notice has its art";
    EXPECT_TRUE(p.w.runUntil([&] { return notice->shown(); }, 2)) << "no delay";
    EXPECT_EQ(p.driver->text("txt_title"), "TELEPORTER FAILURE!") << p.driver->lastError();
    EXPECT_EQ(p.driver->text("txt"),
              "Server Teleporter failure. Two Pandas can't coexist in the same physical space at card 2");
    EXPECT_FALSE(p.world->content()->parent()) << "the game is ended";
    ASSERT_NE(notice->retryButton(), nullptr);
    notice->retry();
    EXPECT_TRUE(p.w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 25));
    EXPECT_FALSE(notice->shown());
}

INSTANTIATE_TEST_SUITE_P(Profiles, RoomRoundFlow, ::testing::Values("desktop", "web"),
                         [](const auto& p) { return std::string(p.param); });

} // namespace
