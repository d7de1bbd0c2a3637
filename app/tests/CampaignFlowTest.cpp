// Campaigns end to end, headless on the virtual clock, against the campaign
// service the game starts on loopback and reaches over real HTTP: a room
// campaign shows in the lobby on its trigger, its button enters its room,
// the service counts it seen once per showing and stops offering it after
// its lifetime limit across restarts, and a service that hangs delays
// nothing past the fetch's 2.5 s limit; on every stage the popup stands in
// the middle at the host's scale of phone art, over a shade of the whole stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>

#include "CampaignFiles.h"
#include "StartupWorld.h"
#include "platform/Platform.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "framework/console/CoolConsole.h"
#include "lobby/Notices.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "store/PromotionPackScreen.h"
#include "runtime/store/ConfinedPath.h"
#include "standins/crm/CampaignEndpoint.h"
#include "app/store/ShellOffers.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

constexpr const char* kCampaign = "flow-room-news";

// A campaign file of its own, with the shipped pictures beside it.
std::filesystem::path writeCampaigns(const std::filesystem::path& folder, int maxTimesShown, int room = 1) {
    const auto at = apptest::campaignFolder(folder);
    const nlohmann::json campaign = {
        {"_id", kCampaign},
        {"type", "room"},
        {"maxTimesShown", maxTimesShown},
        {"data", {{"room", room}}},
        {"popup",
         {{"bgImg", "$SERVICE/images/room-news.svg"},
          {"width", 480},
          {"height", 320},
          {"assets",
           {{{"type", "text"}, {"text", "Room 1 is open"}, {"x", 20}, {"y", 24}, {"width", 440}, {"height", 44},
             {"format", {{"size", 30}, {"color", 0xFFFFFF}, {"align", "center"}}}},
            {{"type", "button"}, {"id", "play"}, {"x", 170}, {"y", 240}, {"width", 140}, {"height", 48},
             {"url", "$SERVICE/images/button-play.svg"}}}}}}};
    std::ofstream(at / "campaigns.json") << nlohmann::json{{"triggers", {{"GAME_LOAD_2", {campaign}}}}}.dump();
    return at / "campaigns.json";
}

// The default host profile, or the one named.
bingo::ShellOptions onProfile(const std::string& profile) {
    bingo::ShellOptions options;
    if (!profile.empty()) options.profile = *standin::findHostProfile(profile);
    return options;
}

struct CampaignWorld {
    explicit CampaignWorld(const std::string& name, int maxTimesShown = 5, const std::string& profile = "", int room = 1)
        : w(name, onProfile(profile)) {
        w.shellOptions.campaignFile = writeCampaigns(w.folder, maxTimesShown, room);
    }
    bingo::ShellCampaigns& campaigns() { return *w.shell->campaigns(); }
    standin::CampaignEndpoint& service() { return *campaigns().service(); }
    bool popupOpen() {
        auto popup = campaigns().popup();
        return popup && !popup->closed();
    }
    // Started and in the lobby, with the campaigns fetched.
    // A returning player past the starter pack's offer: no campaign shows in
    // a player's first session or while the starter pack is offered.
    bool toLobby() {
        if (!w.start() || !w.reachLobby()) return false;
        if (!w.runUntil([&] { return w.shell->offers() && w.shell->offers()->starterPack().initialised(); }, 600))
            return false;
        w.shell->offers()->starterPack().setSessions(11);
        return w.runUntil([&] { return campaigns().glue().isInitializated(); }, 400);
    }
    // The player's id as the service knows it: the check address's path
    // segment after the game id.
    std::string player() {
        const std::string id = campaigns().client().checkUrl();
        const auto from = id.find("/bingo/") + 7;
        return rt::confined::percentDecoded(id.substr(from, id.find('/', from) - from));
    }
    // The seen count the service keeps for the campaign.
    int seen() { return service().seenCount(player(), kCampaign); }
    // How many times the player's campaigns were fetched.
    int checks() { return service().checks(player()); }
    apptest::StartupWorld w;
};

TEST(CampaignFlow, ARoomCampaignShowsInTheLobbyAndItsButtonEntersItsRoom) {
    CampaignWorld c("campaign-room");
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_NE(c.campaigns().service(), nullptr);
    ASSERT_TRUE(c.campaigns().client().initComplete());
    // The top bar's periodic request finds no GAME_LOAD campaign and shows
    // the GAME_LOAD_2 room campaign through the what's-new popup.
    ASSERT_TRUE(c.w.runUntil([&] { return c.popupOpen(); }, 600));
    ASSERT_TRUE(c.w.runUntil([&] { return c.seen() == 1; }, 600));
    rt::TestDriver(c.w.shell->stage()).screenshot((c.w.folder / "room-campaign.png").string());

    ASSERT_TRUE(c.campaigns().popup()->clickButton("play"));
    ASSERT_TRUE(c.w.runUntil([&] { return !c.popupOpen(); }, 10));
    auto* link = c.w.shell->roomLink();
    ASSERT_TRUE(c.w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    // Shown once, counted once: later requests of the run open nothing.
    c.w.runUntil([] { return false; }, 120);
    EXPECT_EQ(c.seen(), 1);
}

// A campaign popup never lies over a popup the player has open: it waits
// for that one to close, however early its fetch answered.
TEST(CampaignFlow, ACampaignPopupWaitsForTheOpenPopupToClose) {
    CampaignWorld c("campaign-waits");
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    auto notice = lobby::ServerRestart::make(std::string("A popup the player is reading"));
    ASSERT_NE(notice, nullptr);
    fw::UIManager::i()->addPopUpScreen(notice);
    // The popup's pictures come over real loopback HTTP: each frame also
    // gives them real time, so the popup is built while the notice is up.
    const auto withRealTime = [](const std::function<bool()>& done) {
        return [done] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        };
    };
    c.w.runUntil(withRealTime([] { return false; }), 600);
    EXPECT_FALSE(c.popupOpen()) << "the campaign opened over the open popup";
    fw::UIManager::i()->removePopupScreen(notice);
    // Another popup that waited too (the rooms' download notice, whose
    // files finish in real time) may take its turn first: the player
    // closes it, and the campaign follows.
    ASSERT_TRUE(c.w.runUntil(withRealTime([&] {
        if (c.popupOpen()) return true;
        const auto& open = fw::UIManager::i()->popupScreens();
        if (open && !open->empty()) fw::UIManager::i()->removePopupScreen(open->back());
        return false;
    }), 600));
    const auto& open = fw::UIManager::i()->popupScreens();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->size(), 1u) << "the campaign popup alone";
}

// A room campaign for a room above the player's level does not take them
// in: its Play tells them the level, as the room's door does.
TEST(CampaignFlow, ARoomCampaignForALockedRoomShowsTheLock) {
    constexpr int kPuppiesRoom = 32;
    CampaignWorld c("campaign-locked", 5, "", kPuppiesRoom);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_EQ(c.w.shell->economy()->level(), 1);
    ASSERT_TRUE(c.w.runUntil([&] { return c.popupOpen(); }, 600));
    ASSERT_TRUE(c.campaigns().popup()->clickButton("play"));
    ASSERT_TRUE(c.w.runUntil([&] { return !c.popupOpen(); }, 10));
    auto* link = c.w.shell->roomLink();
    EXPECT_TRUE(c.w.runUntil([] { return apptest::popupOf<lobby::ErrorScreen>() != nullptr; }, 60))
        << "no lock notice";
    c.w.runUntil([] { return false; }, 120);
    EXPECT_FALSE(link->entry().loadingGame() || link->world()) << "the locked room was entered";
}

// The campaign popup stands in the stage's middle at the size every other
// popup has on the host (the phones' art twice as large on the retina
// tablet), and its shade dims the whole stage.
struct CampaignHost {
    const char* profile;
    double scale; // of the phones' art on this host's stage
};

class CampaignOnHost : public ::testing::TestWithParam<CampaignHost> {};

TEST_P(CampaignOnHost, ThePopupStandsInTheStagesMiddleAtTheHostsScaleOverAWholeShade) {
    CampaignWorld c(std::string("campaign-host-") + GetParam().profile, 5, GetParam().profile);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_TRUE(c.w.runUntil([&] { return c.popupOpen(); }, 600));
    c.w.runUntil([] { return false; }, 30);
    rt::Stage& stage = c.w.shell->stage();
    rt::TestDriver(stage).screenshot((c.w.folder / "campaign.png").string());
    const double width = stage.stageWidth(), height = stage.stageHeight();
    const auto& popup = c.campaigns().popup()->popup();
    const rt::Rect at = popup->getChildAt(0)->getBounds(&stage);
    EXPECT_NEAR(at.width, 480 * GetParam().scale, 2) << "the popup's background at another scale than the host's";
    EXPECT_NEAR(at.x + at.width / 2, width / 2, 2) << "off the middle across";
    EXPECT_NEAR(at.y + at.height / 2, height / 2, 2) << "off the middle down";
    const auto& content = c.campaigns().popup()->content();
    ASSERT_TRUE(content);
    const rt::Rect shade = content->getChildAt(0)->getBounds(&stage);
    EXPECT_TRUE(shade.x <= 0 && shade.y <= 0 && shade.right() >= width && shade.bottom() >= height)
        << "the shade covers " << shade.x << "," << shade.y << " to " << shade.right() << "," << shade.bottom();
}

INSTANTIATE_TEST_SUITE_P(Hosts, CampaignOnHost,
                         ::testing::Values(CampaignHost{"desktop", 1}, CampaignHost{"iphone5", 1},
                                           CampaignHost{"ios-retina-tablet", 2048.0 / 960}, CampaignHost{"web", 1}),
                         [](const auto& p) {
                             std::string name = p.param.profile;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(CampaignFlow, ACampaignStopsAfterItsLifetimeLimitAcrossRestarts) {
    CampaignWorld c("campaign-limit", 2);
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(c.toLobby()) << "run " << run << ": " << c.w.error;
        // A later start opens its own entry popups first, and the campaign waits
        // its turn behind them: the player closes each, as a player would.
        const bool shows = c.w.runUntil(
            [&] {
                if (c.popupOpen()) return true;
                const auto& open = fw::UIManager::i()->popupScreens();
                if (open && !open->empty()) fw::UIManager::i()->removePopupScreen(open->back());
                return false;
            },
            run <= 2 ? 600 : 300);
        EXPECT_EQ(shows, run <= 2) << "run " << run;
        if (shows) {
            ASSERT_TRUE(c.w.runUntil([&] { return c.seen() == run; }, 600)) << "run " << run;
        }
        EXPECT_EQ(c.seen(), std::min(run, 2)) << "run " << run;
        c.w.endRepaintCheck();
        c.w.shell.reset();
    }
}

TEST(CampaignFlow, AHangingServiceDelaysNothingPastTheFetchLimit) {
    CampaignWorld c("campaign-hanging");
    ASSERT_TRUE(c.w.start()) << c.w.error;
    c.campaigns().service()->setStalled(true);
    // The start-up connection completes (and the fetch starts) in the frame
    // that reports the session data.
    double connectedAt = -1;
    const auto connected = [&] {
        const auto& t = c.w.shell->tracked();
        return std::find(t.begin(), t.end(), "SESSION_DATA") != t.end();
    };
    ASSERT_TRUE(c.w.runUntil([&] {
        if (connectedAt < 0 && connected()) connectedAt = c.w.loop.nowMs();
        return c.campaigns().glue().isInitializated();
    }, 3000));
    ASSERT_GE(connectedAt, 0);
    EXPECT_LE(c.w.loop.nowMs() - connectedAt, 2500 + 100);
    EXPECT_FALSE(c.campaigns().client().initComplete());
    ASSERT_TRUE(c.w.reachLobby());
    c.w.runUntil([] { return false; }, 200);
    EXPECT_FALSE(c.popupOpen());
    c.campaigns().service()->setStalled(false);
}

// On a device, a return from the background within the game data's
// interval (300 s) keeps the campaigns fetched; a longer absence fetches
// them afresh.
TEST(CampaignFlow, ADeviceFetchesCampaignsAfreshOnlyAfterALongAbsence) {
    CampaignWorld c("campaign-return", 5, "ios-phone");
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_TRUE(c.w.runUntil([&] { return c.campaigns().client().initComplete(); }, 600));
    const int fetched = c.checks();
    ASSERT_GE(fetched, 1);
    const auto awayFor = [&](double ms) {
        c.w.shell->hostInput().deactivate();
        c.w.loop.advanceMs(ms);
        c.w.shell->hostInput().activate();
    };
    awayFor(100'000);
    c.w.runUntil([] { return false; }, 150);
    EXPECT_EQ(c.checks(), fetched) << "a short absence fetched the campaigns again";
    awayFor(301'000);
    EXPECT_TRUE(c.w.runUntil([&] { return c.checks() == fetched + 1; }, 600)) << c.checks();
}

// The shipped campaigns: the room announcement on the top bar's request,
// then the ticket sale of the out-of-tickets trigger, each drawn.
// In the lobby with the shipped campaign file, as a returning player past
// the starter pack's offer (see CampaignWorld::toLobby).
bool lobbyWithShippedCampaigns(apptest::StartupWorld& w) {
    w.shellOptions.campaignFile = std::filesystem::path(BINGO_DATA_DIR) / "crm" / "campaigns.json";
    if (!w.start() || !w.reachLobby()) return false;
    if (!w.runUntil([&] { return w.shell->offers() && w.shell->offers()->starterPack().initialised(); }, 600))
        return false;
    w.shell->offers()->starterPack().setSessions(11);
    return true;
}

TEST(CampaignFlow, TheShippedCampaignPopupsRender) {
    apptest::StartupWorld w("campaign-shipped");
    ASSERT_TRUE(lobbyWithShippedCampaigns(w)) << w.error;
    auto& campaigns = *w.shell->campaigns();
    const auto open = [&campaigns] { return campaigns.popup() && !campaigns.popup()->closed(); };
    ASSERT_TRUE(w.runUntil(open, 600));
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / "room-news.png").string());
    ASSERT_TRUE(campaigns.popup()->clickButton("close"));
    ASSERT_TRUE(w.runUntil([&] { return !open(); }, 10));
    // The sale is the promotion screen's, which sells its pack.
    campaigns.loadCRMPopup("OUT_OF_TICKETS", false);
    auto* sales = w.shell->offers()->promotionPopup();
    ASSERT_TRUE(sales);
    ASSERT_TRUE(w.runUntil([&] { return sales->openPopup() != nullptr; }, 600));
    EXPECT_FALSE(open()) << "the sale is not drawn a second time as a plain campaign popup";
    EXPECT_EQ(sales->getTimeLeft().value_or(0), 86400 - 1);
    driver.screenshot((w.folder / "tickets-sale.png").string());
}

// A player who joins a room without the tickets for one card is offered the
// shipped ticket sale; the limiter records the room, so it is not offered there again.
TEST(CampaignFlow, JoiningARoomShortOfACardsPriceOffersTheTicketSaleAndRecordsTheRoom) {
    apptest::StartupWorld w("campaign-out-of-tickets");
    ASSERT_TRUE(lobbyWithShippedCampaigns(w)) << w.error;
    auto& campaigns = *w.shell->campaigns();
    ASSERT_TRUE(w.runUntil([&] { return campaigns.glue().isInitializated(); }, 400));
    const auto saleOpen = [&] {
        auto* popups = w.shell->offers()->promotionPopup();
        const bool sale = popups && popups->openPopup() != nullptr;
        return sale || (campaigns.popup() && !campaigns.popup()->closed());
    };
    // The lobby's own campaign (the room announcement) first.
    ASSERT_TRUE(w.runUntil(saleOpen, 600));
    if (campaigns.popup() && !campaigns.popup()->closed()) {
        ASSERT_TRUE(campaigns.popup()->clickButton("close"));
    }
    ASSERT_TRUE(w.runUntil([&] { return !saleOpen(); }, 30));

    // A sale is offered once the device store is set up, which the lobby's
    // promotions start does.
    ASSERT_TRUE(w.runUntil([] { return bingo::Platform::isPaymentsReady(); }, 600));
    w.shell->economy()->ticketCounter().setTickets(0);
    w.shell->console()->sayCommand("play 1");
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil(saleOpen, 600)) << "the out-of-tickets campaign is offered in the room";
    w.runUntil([] { return false; }, 48);
    rt::TestDriver(w.shell->stage()).screenshot((w.folder / "out-of-tickets-sale.png").string());
    const nlohmann::json record = w.shell->save()->getAttribute("crmTriggerRooms", nlohmann::json());
    EXPECT_EQ(record.value("1", 0), 1) << record.dump();
    EXPECT_EQ(record.value("timesShowed", 0), 1) << record.dump();
}

} // namespace
