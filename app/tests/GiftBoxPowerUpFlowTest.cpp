// A gift box power-up used in a round of the running game: the room draws
// what each of the round's gift boxes holds and tells it, the summary's gift
// popup shows and credits those boxes, and the service takes the save and
// the coin change that write them in: after the boxes are opened the
// client's balance is the service's vault. Boxes whose summary the player
// left before they opened are kept by the service and open at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "economy/PowerUps.h"
#include "economy/popups/GiftScreen.h"
#include "round/controls/AutoModeFeature.h"
#include "round/controls/PowerUpPanel.h"
#include "runtime/data/XmlNode.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/gameservice/service/GiftBoxes.h"
#include "standins/gameservice/service/Service.h"

namespace {

using bingo::round::AutoModeFeature;
using bingo::round::BingoWorld;

// The count of a power-up id in the service's stored record (-1 for none).
double storedPowerUps(gs::Service& service, const std::string& user, const std::string& id) {
    const auto record = service.objects().load("PlayerObjects", user);
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    const gs::DbObject* counts = data ? data->getObject("powerUps") : nullptr;
    const gs::Value* v = counts ? counts->find(id) : nullptr;
    return v ? v->asNumber().value_or(-1) : -1;
}

// A round in room 1 played to its summary with a gift box power-up used:
// only gift boxes in the stock, so the room grants one; the boxes the room
// told (and their power-ups' ids) are kept as the round found them.
void playWithAGiftBox(apptest::StartupWorld& w, std::vector<bingo::round::Room::GiftBox>& told,
                      std::vector<std::string>& toldIds) {
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    eco::PowerUps& stock = w.shell->economy()->powerUpInventory();
    service->ledger().record(user, "the test's stock", gs::Ledger::powerUp("gift_box"), 3);
    stock.removeAll();
    stock.add("gift_box", 3);
    svc::Save::i()->save();
    ASSERT_TRUE(w.runUntil([&] { return storedPowerUps(*service, user, "gift_box") == 3; }, 48));
    // The popup's own table would open every box into a power-up: the boxes
    // it shows are the room's, whatever its table says.
    auto table = rt::XmlDocument::parseOrThrow("<giftBox><reward id=\"powerup\" chances=\"1\"/></giftBox>");
    eco::GiftScreen::setTable(table->root(), [](std::vector<std::string>&) {});

    rt::TestDriver driver(w.shell->stage());
    bool fired = false;
    apptest::playToSummary(w, driver, [&](BingoWorld& world) {
        if (!fired && world.gameStarted() && !world.allBalls().empty() && world.powerUpPanel()) {
            fired = true;
            AutoModeFeature::i().powerUpper().enable();
            world.powerUpPanel()->getPowerUpServer();
        }
        if (!world.room().giftBoxes.empty()) {
            AutoModeFeature::i().powerUpper().disable();
            told = world.room().giftBoxes;
            toldIds = world.room().giftPowerUps;
            // The gift's cells may be called after the bingo: the round found them.
            world.compensation().setGifts(std::max(world.compensation().gifts(), static_cast<int>(told.size())));
        }
    });
    AutoModeFeature::i().powerUpper().disable();
}

TEST(GiftBoxPowerUpFlow, TheSummarysGiftGivesThePowerUpTheRoomDrewAndTheServiceTakesIt) {
    apptest::StartupWorld w("gift-box-power-up", apptest::slowBotsOptions("desktop", "GWgiftpowerup", 20270103));
    ASSERT_TRUE(w.start()) << w.error;
    std::vector<bingo::round::Room::GiftBox> told;
    std::vector<std::string> toldIds;
    playWithAGiftBox(w, told, toldIds);
    if (HasFatalFailure()) return;
    gs::Service* service = w.shell->embeddedService();
    const std::string user = w.shell->login().connectionUserId();
    eco::PowerUps& stock = w.shell->economy()->powerUpInventory();
    ASSERT_FALSE(told.empty()) << "the room told the gift box's boxes";
    std::string kinds;
    for (const auto& box : told) kinds += box.kind + " " + std::to_string(box.amount) + " " + box.powerUp + ";";
    RecordProperty("boxes", kinds);
    std::map<std::string, int> drawn, before;
    std::vector<std::string> toldPowerUps;
    for (const auto& box : told)
        if (box.kind == "powerup") {
            ++drawn[box.powerUp];
            toldPowerUps.push_back(box.powerUp);
        }
    EXPECT_EQ(toldIds, toldPowerUps) << "the power-ups' ids are kept as an older client kept them";
    std::int64_t coins = 0;
    for (const auto& box : told) coins += box.kind == "coins" ? box.amount : 0;
    EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::kGiftCoins), coins) << "the boxes' coins, exactly";
    for (const auto& [id, n] : drawn) {
        EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::powerUp(id)), n) << id << " paid for its id";
        before[id] = stock.count(id);
    }

    auto* summary = w.shell->summary()->current();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, apptest::kRoundFrames * 60));
    summary->press(eco::summary::GameResume::Button::BackToLobby);
    std::shared_ptr<eco::GiftScreen> gifts;
    ASSERT_TRUE(w.runUntil([&] { return (gifts = apptest::popupOf<eco::GiftScreen>()) != nullptr; },
                           apptest::kRoundFrames * 10));
    // Each box shows what the room drew for it, in order, and no box more.
    ASSERT_EQ(gifts->draw().prizes.size(), told.size());
    for (std::size_t i = 0; i < gifts->draw().prizes.size(); ++i) {
        const eco::GiftPrize& prize = gifts->draw().prizes[i];
        EXPECT_EQ(prize.kind, told[i].kind) << i;
        EXPECT_EQ(prize.amount, told[i].amount) << i;
        if (prize.kind == "powerup") {
            EXPECT_EQ(prize.key, told[i].powerUp) << i;
        }
    }
    for (const auto& [id, n] : drawn) EXPECT_EQ(stock.count(id), before[id] + n) << id;
    gifts->close();
    // The save that writes the gifts in is taken: the stored counts follow
    // the client's and the ids' allowances are used up.
    for (const auto& entry : drawn) {
        const auto& id = entry.first;
        const auto n = entry.second;
        EXPECT_TRUE(w.runUntil([&] {
            return storedPowerUps(*service, user, id) == stock.count(id) &&
                   service->ledger().allowance(user, gs::Ledger::powerUp(id)) == 0;
        }, apptest::kRoundFrames * 20))
            << id << ": stored " << storedPowerUps(*service, user, id) << ", client " << stock.count(id);
        EXPECT_EQ(stock.count(id), before[id] + n) << id << ": the service did not take the gift back";
    }
    // The coin boxes' change is paid exactly: the client's balance is the
    // vault, and nothing of the boxes' coins is left to claim.
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
    EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::kGiftCoins), 0);
    EXPECT_TRUE(w.runUntil([&] { return w.shell->economy()->tickets() == w.storedTickets(); }, apptest::kRoundFrames * 20))
        << "client " << w.shell->economy()->tickets() << ", stored " << w.storedTickets();
    // The summary told the service it opened the round's boxes: none is left for a later start.
    EXPECT_TRUE(gs::openGiftBoxes(service->ledger().database(), user, "").empty());
    eco::GiftScreen::setTable({});
}

// A player who closes the game at the summary, before its gift boxes
// opened: the service kept the boxes the room drew, and the next start opens
// them in the gift popup, each as drawn, and credits them; the service takes
// the coins and power-ups once, and a start after that opens none.
TEST(GiftBoxPowerUpFlow, TheBoxesOfASummaryLeftBeforeTheyOpenedOpenAtTheNextStart) {
    apptest::StartupWorld w("gift-box-left", apptest::slowBotsOptions("desktop", "GWgiftleft", 20270104));
    ASSERT_TRUE(w.start()) << w.error;
    std::vector<bingo::round::Room::GiftBox> told;
    std::vector<std::string> toldIds;
    playWithAGiftBox(w, told, toldIds);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(told.empty()) << "the room told the gift box's boxes";
    ASSERT_NE(w.shell->summary()->current(), nullptr) << "the summary, its gifts not opened yet";
    const std::string user = w.shell->login().connectionUserId();
    std::int64_t coins = 0;
    std::map<std::string, int> drawn;
    for (const auto& box : told) {
        coins += box.kind == "coins" ? box.amount : 0;
        if (box.kind == "powerup") ++drawn[box.powerUp];
        EXPECT_FALSE(box.round.empty()) << "each box is kept under its round";
    }
    // The game closes at the summary.
    w.shell.reset();
    eco::GiftScreen::setTable({});

    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << "the next start reaches the lobby";
    std::shared_ptr<eco::GiftScreen> gifts;
    ASSERT_TRUE(w.runUntil([&] { return (gifts = apptest::popupOf<eco::GiftScreen>()) != nullptr; }, 600))
        << "the boxes left unopened open at the start";
    ASSERT_EQ(gifts->draw().prizes.size(), told.size());
    for (std::size_t i = 0; i < told.size(); ++i) {
        const eco::GiftPrize& prize = gifts->draw().prizes[i];
        EXPECT_EQ(prize.kind, told[i].kind) << i;
        EXPECT_EQ(prize.amount, told[i].amount) << i;
        if (prize.kind == "powerup") {
            EXPECT_EQ(prize.key, told[i].powerUp) << i;
        }
        if (prize.kind == "smiley" && !told[i].smiley.empty()) {
            EXPECT_EQ(prize.key, told[i].smiley) << i;
        }
    }
    gifts->close();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    eco::PowerUps& stock = w.shell->economy()->powerUpInventory();
    for (const auto& entry : drawn) {
        const std::string id = entry.first;
        EXPECT_TRUE(w.runUntil([&] {
            return storedPowerUps(*service, user, id) == stock.count(id) &&
                   service->ledger().allowance(user, gs::Ledger::powerUp(id)) == 0;
        }, apptest::kRoundFrames * 20))
            << id << ": stored " << storedPowerUps(*service, user, id) << ", client " << stock.count(id);
    }
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
    EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::kGiftCoins), 0) << coins << " coins of the boxes, paid";

    // Opened once: the start after that opens none.
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 300);
    EXPECT_EQ(apptest::popupOf<eco::GiftScreen>(), nullptr) << "no box is opened twice";
}

} // namespace
