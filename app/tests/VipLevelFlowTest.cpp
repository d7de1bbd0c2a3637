// The VIP level in the running game, headless: the service raises it from
// what it recorded (the player's XP level, a purchase of this week, two play
// days), the lobby's entry popups greet the first level with the VIP popup,
// whose button opens the ticket shop, and a ticket pack bought on the page
// then brings its VIP bonus, which the service pays as well: the save that
// adds it is accepted and kept over a restart.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "economy/XP.h"
#include "framework/screens/UIManager.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "service/Session.h"
#include "service/SessionError.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "store/VipPopUp.h"

namespace {

const std::string kVipSecret = "site-login-secret-of-the-vip-tests";

bingo::ShellOptions page() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = kVipSecret;
    o.pageParameters = {{"guest", "false"}, {"userId", "vipper1"},
                        {"qor_login_proof", rt::hmacSha256Hex(kVipSecret, "vipper1")}};
    return o;
}

bool settledOn(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900);
}

bool startOn(apptest::StartupWorld& w) { return w.start() && w.reachLobby() && settledOn(w); }

TEST(VipLevelFlow, TheServicesLevelIsGreetedAndItsBonusIsPaidOnTheNextTicketPack) {
    bingo::ShellOptions first;
    std::int64_t ticketsBefore = 0;
    {
        apptest::StartupWorld w("vip-level-1", page());
        ASSERT_TRUE(startOn(w)) << w.error;
        first = w.shellOptions;
        EXPECT_EQ(w.shell->offers()->vips().vipLevel(), 0);
        // Spared the wheel's introduction, as in the shop flows.
        w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
        w.shell->save()->setAttribute("gotFreeSpins", 1);
        // What the service records of the player: the experience of level 5
        // (a cause it pays), a verified purchase of this week and two play days.
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        const std::string user = w.shell->login().connectionUserId();
        const auto& starts = service->grants().levelStartXp;
        ASSERT_GT(starts.size(), 5u);
        const std::int64_t xp = starts[4];
        service->ledger().record(user, "vip flow", gs::Ledger::kXp, xp);
        w.shell->economy()->experience().setXP(static_cast<std::uint32_t>(xp));
        w.shell->save()->save();
        ASSERT_TRUE(settledOn(w));
        ASSERT_GE(w.shell->economy()->level(), 5);
        const std::int64_t now = service->nowMs();
        const std::int64_t monday = gs::VipLevels::weekStartMs(now);
        service->vipLevels().recordPurchase(user, "vip-flow-1", now);
        service->vipLevels().recordPlayDay(user, monday);
        service->vipLevels().recordPlayDay(user, monday + gs::VipLevels::kDayMs);
        ticketsBefore = w.shell->economy()->tickets();
        EXPECT_EQ(apptest::popupOf<store::VipPopUp>(), nullptr) << "no level was told in this lobby";
    }

    bingo::ShellOptions second;
    {
        apptest::StartupWorld w("vip-level-2", page());
        w.shellOptions = first;
        ASSERT_TRUE(startOn(w)) << w.error;
        second = w.shellOptions;
        // The lobby asks the service, which raises the level; the first level is greeted.
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::VipPopUp>() != nullptr; }, 1200))
            << "the VIP popup opens from the lobby's entry popups";
        auto popup = apptest::popupOf<store::VipPopUp>();
        EXPECT_EQ(popup->kind(), store::VipPopUpKind::Update);
        EXPECT_EQ(w.shell->offers()->vips().vipLevel(), 1) << "the level the service told is kept";
        EXPECT_EQ(w.shell->offers()->vips().vipLevelXP(), w.shell->economy()->level());
        rt::TestDriver driver(w.shell->stage());
        // A site account has no first name: the greeting is the mark alone.
        ASSERT_EQ(w.shell->login().firstName(), "");
        EXPECT_EQ(driver.text("dear_name_vip"), "!");
        // Drawn for the phones' stage, it stands in the middle of the page's.
        {
            const rt::Stage& stage = w.shell->stage();
            const auto panel = popup->content()->getChildByName("background");
            ASSERT_NE(panel, nullptr);
            const rt::Rect box = panel->getBounds(&stage);
            EXPECT_NEAR(box.x + box.width / 2, stage.stageWidth() / 2.0, 1.0);
            EXPECT_NEAR(box.y + box.height / 2, stage.stageHeight() / 2.0, 1.0);
            const auto shade = popup->content()->getChildByName("shade");
            ASSERT_NE(shade, nullptr);
            const rt::Rect dimmed = shade->getBounds(&stage);
            EXPECT_LE(dimmed.x, 0);
            EXPECT_LE(dimmed.y, 0);
            EXPECT_GE(dimmed.x + dimmed.width, stage.stageWidth());
            EXPECT_GE(dimmed.y + dimmed.height, stage.stageHeight());
        }
        EXPECT_TRUE(driver.screenshot((w.folder / "vip_popup.png").string()));
        // To the store: the ticket shop opens in its place.
        ASSERT_TRUE(driver.click("GreatToTheStore")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 60));
        EXPECT_EQ(apptest::popupOf<store::VipPopUp>(), nullptr);
        auto shop = apptest::popupOf<store::BundleShop>();
        EXPECT_EQ(shop->kind(), store::BundleKind::Tickets);
        ASSERT_EQ(shop->tiles(), 5u);
        EXPECT_EQ(shop->tileText(4, "text_tickets"), "1,100");
        // The largest pack, 1,100 tickets with 10 % at level 1: 1,210.
        ASSERT_TRUE(driver.click("ticket5")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() == nullptr; }, 600));
        ASSERT_TRUE(settledOn(w));
        EXPECT_EQ(w.shell->economy()->tickets() - ticketsBefore, 1210);
        w.runUntil([] { return false; }, 120);
        EXPECT_EQ(apptest::popupOf<store::VipPopUp>(), nullptr) << "one VIP popup per run";
    }

    // The save that added the bonus was the service's to accept: it is kept.
    apptest::StartupWorld again("vip-level-3", page());
    again.shellOptions = second;
    ASSERT_TRUE(startOn(again)) << again.error;
    again.runUntil([] { return false; }, 120);
    EXPECT_EQ(again.shell->economy()->tickets() - ticketsBefore, 1210);
    EXPECT_EQ(again.shell->offers()->vips().vipLevel(), 1);
    EXPECT_EQ(apptest::popupOf<store::VipPopUp>(), nullptr) << "the level did not rise again";
}

} // namespace

// The service out of reach as the lobby comes (its session room cannot be
// joined): the lobby tries once, then after a minute, two more, four more,
// rather than every second; the connection that comes at last asks at once,
// and a later pass of the same lobby asks no more.
TEST(VipLevelFlow, AnUnreachableServiceIsAskedAgainOnlyAfterABackOffOrTheNextConnection) {
    apptest::StartupWorld w("vip-level-down");
    ASSERT_TRUE(w.start()) << w.error;
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    service->faults().failNextCalls["room.join"] = 1'000'000;
    ASSERT_TRUE(w.reachLobby());
    w.endRepaintCheck(); // minutes of frames: the drawings are not what this case checks
    bingo::ShellOffers& offers = *w.shell->offers();
    ASSERT_TRUE(w.runUntil([&] { return offers.vipTries() > 0; }, 600)) << "the lobby tries to ask";
    ASSERT_FALSE(svc::Session::instance() && svc::Session::instance()->connected());
    const int first = offers.vipTries();
    EXPECT_EQ(first, 1);
    // Seven minutes without a service: tries at one, three and seven minutes.
    w.loop.advanceMs(7 * 60'000 - 2000);
    EXPECT_EQ(offers.vipTries() - first, 2) << "tried again only after a minute, then two more";
    w.loop.advanceMs(4000);
    EXPECT_EQ(offers.vipTries() - first, 3) << "and four more";

    // The service is back and the player tries the session again.
    service->faults().failNextCalls["room.join"] = 0;
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<svc::SessionError>() != nullptr; }, 24 * 120))
        << "the player is told the session room could not be opened";
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("retryBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return svc::Session::instance() && svc::Session::instance()->connected(); }, 600));
    const int joined = offers.vipTries();
    EXPECT_EQ(joined - first, 4) << "the new connection asks at once";
    w.loop.advanceMs(20 * 60'000);
    EXPECT_EQ(offers.vipTries(), joined) << "answered: this lobby asks no more";
}
