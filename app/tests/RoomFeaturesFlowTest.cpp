// The room's features in the running game, on the player's own economy: the
// power-up panel buys packs with coins, auto mode fires a granted power-up
// and the room's acceptance takes it from the stock, the hostess's slot
// machine opens at its room's level,
// auto mode takes the catalogue's prices and the stored choice,
// and on phones the profile box follows the balances and the device's Back
// key leaves the room.
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "content/Rooms.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "round/controls/AutoModeFeature.h"
#include "round/controls/PanelHostess.h"
#include "round/controls/PowerUpPanel.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/Host.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::AutoModeFeature;
using bingo::round::BingoWorld;
using bingo::round::PowerUpPanel;

using apptest::screenName;

gs::BingoSettings repeatableRooms() {
    gs::BingoSettings s;
    s.seed = 20261231;
    s.botsPerInstance = 2;
    s.botClaimMinMs = s.botClaimMaxMs = 10 * 60 * 1000;
    return s;
}

// A player of one host profile in the room of the lobby's centre door,
// paying with the economy made over the save.
struct FeaturePlayer {
    FeaturePlayer(const std::string& profileName, const std::string& caseName)
        : w(caseName + "-" + profileName, options(profileName)) {}

    static bingo::ShellOptions options(const std::string& profileName) {
        bingo::ShellOptions o;
        if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
        o.embeddedBingo = repeatableRooms();
        return o;
    }

    void reachLobby() {
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        link = w.shell->roomLink();
        economy = w.shell->economy();
        ASSERT_NE(link, nullptr);
        ASSERT_NE(economy, nullptr) << "the economy is made over the loaded save";
    }

    void enterRoom() {
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        ASSERT_NE(menu, nullptr);
        auto play = menu->entry()->playButton();
        ASSERT_NE(play, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        play->clip()->dispatchEvent(event);
        ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
        ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
        world = link->world();
        ASSERT_NE(world, nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) w.loop.runFrame();
    }
    void setCoins(std::int64_t coins) { economy->coinMirror().incrementCoins(coins - economy->coins()); }
    // The vault's balance, and the mirror's after it.
    void setVaultCoins(std::int64_t coins) {
        gs::Service* service = w.shell->embeddedService();
        const std::string user = w.shell->login().connectionUserId();
        const std::int64_t now = service->vault().coins(user);
        if (coins > now) service->vault().credit(user, coins - now, "test", 0);
        if (coins < now) service->vault().debit(user, now - coins, "test", 0);
        setCoins(coins);
    }

    apptest::StartupWorld w;
    bingo::RoomLink* link = nullptr;
    bingo::ShellEconomy* economy = nullptr;
    BingoWorld* world = nullptr;
};

TEST(RoomFeaturesFlow, PowerUpPacksArePaidWithCoins) {
    FeaturePlayer p("desktop", "powerups");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    PowerUpPanel* panel = p.world->powerUpPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->content()) << "the panel's art is in the library";

    // game.xml's first pack: 5 power-ups for 500 coins.
    struct Purchase {
        std::int64_t coins;
        bool bought;
    };
    for (const Purchase& c : {Purchase{499, false}, Purchase{500, true}, Purchase{2000, true}}) {
        SCOPED_TRACE(c.coins);
        p.setVaultCoins(c.coins);
        const int stock = p.economy->powerUpInventory().totalCount();
        panel->buyPowerUps();
        // The vault sells the pack at its own price and consumes the unit.
        const int expected = stock + (c.bought ? 5 : 0);
        // The writes sent up to the frame before the pack arrives.
        int writesBefore = p.w.shell->save()->writesSent();
        p.w.runUntil(
            [&] {
                if (p.economy->powerUpInventory().totalCount() == expected) return true;
                writesBefore = p.w.shell->save()->writesSent();
                return false;
            },
            48);
        // The pack is written to the player record at once, not a second later.
        if (c.bought) {
            EXPECT_GT(p.w.shell->save()->writesSent(), writesBefore);
        }
        p.frames(24);
        EXPECT_EQ(p.economy->powerUpInventory().totalCount(), expected);
        EXPECT_EQ(p.economy->coins(), c.bought ? c.coins - 500 : c.coins);
        const std::string user = p.w.shell->login().connectionUserId();
        EXPECT_EQ(p.w.shell->embeddedService()->vault().coins(user), c.bought ? c.coins - 500 : c.coins);
        EXPECT_EQ(p.w.shell->embeddedService()->vault().state(user).items.size(), 0u) << "the unit is consumed";
    }
}

// Fired by the auto power-upper, with and without the auto mode box ticked:
// the accepted use leaves the stock either way; with the box ticked the
// granted cover plays its intro over the cards, as the auto mode's do.
class GrantedPowerUp : public ::testing::TestWithParam<bool> {};

TEST_P(GrantedPowerUp, FiredByAutoModeLeavesTheStockOnceAccepted) {
    const bool ticked = GetParam();
    FeaturePlayer p("desktop", ticked ? "granted-ticked" : "granted");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    // The service reads the stock from the stored save (three a pack the
    // service drew paid).
    p.w.shell->embeddedService()->ledger().record(p.w.shell->login().connectionUserId(), "a pack",
                                                  gs::Ledger::powerUp("double_cover"), 3);
    p.economy->powerUpInventory().add("double_cover", 3);
    p.w.giveTickets(200);
    svc::Save::i()->setAttribute(bingo::round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, ticked);
    svc::Save::i()->save();
    p.frames(24);
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    ASSERT_TRUE(p.w.runUntil([&] { return AutoModeFeature::i().checkbox().isChecked() == ticked; }, 24 * 10));
    rt::TestDriver driver(p.w.shell->stage());
    ASSERT_TRUE(p.w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(p.w.runUntil([&] { return p.world->gameStarted() && p.world->cardsView(); }, 24 * 120));

    PowerUpPanel* panel = p.world->powerUpPanel();
    ASSERT_NE(panel, nullptr);
    const int stock = p.economy->powerUpInventory().totalCount();
    AutoModeFeature::i().powerUpper().enable();
    panel->getPowerUpServer();
    EXPECT_TRUE(p.w.runUntil([&] { return panel->useCount() == 1; }, 24 * 10)) << "auto mode fired the grant";
    EXPECT_TRUE(p.w.runUntil([&] { return p.economy->powerUpInventory().totalCount() == stock - 1; }, 24 * 10))
        << "the accepted use is taken from the stock";
    EXPECT_EQ(panel->curAnimation() != nullptr, ticked) << "the granted cover's intro over the cards";
    AutoModeFeature::i().powerUpper().disable();
}

INSTANTIATE_TEST_SUITE_P(AutoModeBox, GrantedPowerUp, ::testing::Bool(),
                         [](const auto& c) { return c.param ? std::string("ticked") : std::string("unticked"); });

// The hostess's slot machine opens at the level of the catalogue's
// slot-machine room: a new player finds its button disabled, one who has
// reached that level finds it enabled when the panel is reset.
TEST(RoomFeaturesFlow, TheHostessSlotMachineOpensAtItsRoomsLevel) {
    FeaturePlayer p("desktop", "hostess-slots");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    const content::Rooms* catalogue = p.w.shell->catalogue();
    ASSERT_NE(catalogue, nullptr);
    int slotLevel = 0;
    for (const auto* rooms : {&catalogue->roomsData(), &catalogue->specialRoomsData()})
        if (auto it = rooms->find(400); it != rooms->end()) slotLevel = it->second.level;
    ASSERT_GT(slotLevel, 0) << "the catalogue has the slot-machine room";
    ASSERT_GT(slotLevel, static_cast<int>(p.economy->level()));
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    bingo::round::PanelHostess* hostess = p.world->hostess();
    ASSERT_NE(hostess, nullptr);
    ASSERT_NE(hostess->slotsButton(), nullptr) << "the hostess has the slot machine's button";
    EXPECT_FALSE(hostess->slotsButton()->enabled()) << "below the room's level";
    p.w.giveXp(static_cast<std::uint32_t>(p.economy->experience().getXPByLevel(slotLevel) - p.economy->xp()));
    ASSERT_GE(static_cast<int>(p.economy->level()), slotLevel);
    hostess->reset();
    EXPECT_TRUE(hostess->slotsButton()->enabled()) << "at the room's level";
}

// A player who has just finished the tutorial holds its after-tutorial tickets;
// with auto mode ticked, the first room's one-card option must still be within
// them, or a new player can never try auto mode.
TEST(RoomFeaturesFlow, ANewPlayersTicketsBuyOneCardWithAutoModeInTheFirstRoom) {
    FeaturePlayer p("desktop", "automode_new");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    auto* save = svc::Save::i();
    ASSERT_NE(save, nullptr);
    save->setAttribute(bingo::round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, true);
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    auto& box = AutoModeFeature::i().checkbox();
    ASSERT_TRUE(p.w.runUntil([&] { return box.isChecked(); }, 24 * 10));
    const auto& prices = p.world->room().allPrices;
    ASSERT_FALSE(prices.empty());
    const std::int64_t afterTutorial = bingo::gameDataWhole("tickets", "afterTutorial");
    const int oneCard = prices[0] + box.normalPrice();
    EXPECT_LE(oneCard, afterTutorial) << "one card with auto mode in room " << p.world->room().roomId << " costs "
                                      << oneCard << " tickets; a new player holds " << afterTutorial;
}

TEST(RoomFeaturesFlow, AutoModeTakesTheCataloguePricesAndTheStoredChoice) {
    FeaturePlayer p("desktop", "automode");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    auto* save = svc::Save::i();
    ASSERT_NE(save, nullptr);
    save->setAttribute(bingo::round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, true);
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());

    const auto& rooms = lobby::MainMenu::setup().regularRooms();
    const auto record = rooms.find(p.world->room().roomId);
    ASSERT_NE(record, rooms.end());
    ASSERT_TRUE(record->second.hasAutoMode);
    ASSERT_TRUE(p.world->room().autoDaub.has_value()) << "the catalogue's auto-daub prices reach the room";
    EXPECT_EQ(p.world->room().autoDaub->normalPrice, record->second.autoModeNormalPrice);
    EXPECT_EQ(p.world->room().autoDaub->salePrice, record->second.autoModeSalePrice);
    EXPECT_EQ(p.world->room().autoDaub->onSale, record->second.isAutoModeSaleOn);

    auto& box = AutoModeFeature::i().checkbox();
    ASSERT_TRUE(p.w.runUntil([&] { return box.isChecked(); }, 24 * 10)) << "the stored choice is restored";
    EXPECT_EQ(box.normalPrice(), record->second.autoModeNormalPrice);

    // Unchecking is stored with the player.
    box.toggleAutoMode(false);
    EXPECT_EQ(save->getAttribute(bingo::round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, true), false);
    box.toggleAutoMode(true);
    EXPECT_EQ(save->getAttribute(bingo::round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, false), true);
}

TEST(RoomFeaturesFlow, APhoneProfileBoxFollowsTheEconomyAndTheBackKeyLeaves) {
    FeaturePlayer p("android-phone", "profile");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    ASSERT_NO_FATAL_FAILURE(p.enterRoom());
    auto* box = p.world->profileBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->content());
    auto text = [&](const char* bar, const char* field) -> std::string {
        auto holder = box->content()->getChildByNameAs<rt::DisplayObjectContainer>(bar);
        auto f = holder ? holder->getChildByNameAs<rt::TextField>(field) : nullptr;
        return f ? f->text() : std::string("<none>");
    };

    // A coin change redraws the box through the shell's refresh.
    p.setCoins(12345);
    p.economy->refresh("Money");
    EXPECT_EQ(text("moneyBar", "textCoin"), "12,345");
    p.economy->refresh("XP");
    EXPECT_EQ(text("xpBar", "textLevel"), std::to_string(p.economy->level()));

    // The device's Back key goes back to the lobby as the settings box's
    // lobby button does.
    rt::KeyboardEvent back(rt::KeyboardEvent::KEY_DOWN, standin::kBackKeyCode, 0, {});
    p.w.shell->stage().dispatchEvent(back);
    ASSERT_TRUE(p.w.runUntil([] { return screenName() == "MainMenu"; }, 400));
    // In the lobby, Back is left to the device.
    rt::KeyboardEvent again(rt::KeyboardEvent::KEY_DOWN, standin::kBackKeyCode, 0, {});
    p.w.shell->stage().dispatchEvent(again);
    EXPECT_FALSE(again.isDefaultPrevented());
}

// Auto mode daubs for the player and the cards take no click of theirs: no
// cell shows the hand then. Without it every cell shows the hand and a click
// marks it. On the desktop and on the web page, one card bought from the room.
TEST(RoomFeaturesFlow, ACellShowsTheHandOnlyWhileItsCardTakesThePlayersClicks) {
    for (const char* profile : {"desktop", "web"})
        for (const bool ticked : {true, false}) {
            SCOPED_TRACE(std::string(profile) + (ticked ? " auto mode" : " by hand"));
            FeaturePlayer p(profile, std::string("cell_hand_") + (ticked ? "auto" : "hand"));
            ASSERT_NO_FATAL_FAILURE(p.reachLobby());
            p.w.giveTickets(50);
            svc::Save::i()->setAttribute(bingo::round::AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED, ticked);
            ASSERT_NO_FATAL_FAILURE(p.enterRoom());
            ASSERT_TRUE(p.w.runUntil([&] { return AutoModeFeature::i().checkbox().isChecked() == ticked; }, 24 * 10));
            rt::TestDriver driver(p.w.shell->stage());
            ASSERT_TRUE(p.w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
            ASSERT_TRUE(p.w.runUntil([&] { return p.world->gameStarted() && p.world->cardsView() && p.world->fourCards(); },
                                     24 * 120));
            p.frames(24);
            bingo::round::FourCards* holder = p.world->fourCards();
            ASSERT_FALSE(holder->cards().empty());
            auto& card = *holder->cards()[0];
            EXPECT_EQ(card.interactive(), !ticked);
            int hands = 0, cells = 0;
            for (int c = 1; c <= 5; ++c)
                for (int r = 1; r <= 5; ++r) {
                    auto clip = std::dynamic_pointer_cast<rt::Sprite>(
                        driver.find(holder->slots()[0] + "/number_" + std::to_string(c) + "_" + std::to_string(r)));
                    if (!clip) continue;
                    ++cells;
                    hands += clip->buttonMode() ? 1 : 0;
                }
            EXPECT_EQ(cells, 25);
            EXPECT_EQ(hands, ticked ? 0 : 25);
            if (!ticked) {
                bingo::round::CardNumber* cell = card.cells()[0].get();
                ASSERT_TRUE(driver.click(holder->slots()[0] + "/number_1_1")) << driver.lastError();
                EXPECT_TRUE(cell->selected()) << "a click on a cell that shows the hand marks it";
            }
        }
}

} // namespace
