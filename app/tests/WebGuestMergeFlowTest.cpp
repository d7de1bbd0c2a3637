// The web guest's progress carried over to the account it registered, in the
// running game on the web page against the embedded service: a web guest
// plays and opens the registration (its amounts kept in the browser), the
// page comes back as a site account, and the first start that the service
// authenticates as that account grants the guest's amounts once. A page
// that names an account the service did not vouch for grants nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <map>
#include <ostream>
#include <string>

#include "StartupWorld.h"
#include "app/lobby/LobbyChain.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "runtime/display/Event.h"
#include "app/economy/ShellEconomy.h"
#include "economy/PowerUps.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/Crypto.h"
#include "service/GuestMerge.h"
#include "service/GuestWeb.h"
#include "service/LoginSettings.h"
#include "service/Session.h"
#include "framework/dev/BuildFlags.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"

namespace {

namespace fs = std::filesystem;

const std::string kSiteSecret = "site-login-secret-of-the-tests";

bool sessionUp(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected();
    }, 600);
}

standin::SocialUser socialUser(const std::string& id) {
    standin::SocialUser u;
    u.id = id;
    u.name = "Web Player " + id;
    u.firstName = "Web";
    u.appUser = true;
    return u;
}

std::string gameAppId() {
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    return flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
}

// One start of the web page on the shared data home, with these page
// parameters; a social id given signs the page in through the social
// network as that user.
struct WebStart {
    std::map<std::string, std::string> page;
    std::string socialId;
    // Runs once the start has begun, before the lobby.
    std::function<void(apptest::StartupWorld&)> begun;
};

// What a start ended with: the player at the service, its coins, and the
// browser's merge state.
struct Ended {
    std::string connectedAs;
    std::int64_t coins = -1;
    bool firstTimeQOR = false;
    std::int32_t storedMoney = 0;
    int powerUps = -1;
};

class WebWorlds {
public:
    explicit WebWorlds(std::string name) : m_name(std::move(name)) {}

    // Runs one start to a settled lobby.
    Ended run(const WebStart& start) {
        Ended ended;
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile("web");
        options.pageParameters = start.page;
        options.siteLoginSecret = kSiteSecret;
        if (!start.socialId.empty()) {
            // The page comes signed in: the network (kept in the data home)
            // issued the page's token to the game.
            standin::MemorySocialNetwork network(rt::EpochClock::source());
            const fs::path file = m_home / "social.json";
            EXPECT_TRUE(network.load(file));
            network.addUser(socialUser(start.socialId));
            options.pageParameters["fb_access_token"] =
                network.issueToken(start.socialId, gameAppId(), 24LL * 3600 * 1000).token;
            EXPECT_TRUE(network.save(file));
        }
        apptest::StartupWorld w(m_name + "-" + std::to_string(m_starts), options);
        if (m_starts > 0) w.shellOptions.dataHome = m_home;
        else m_home = w.shellOptions.dataHome;
        ++m_starts;
        w.passGate = false;
        EXPECT_TRUE(w.start()) << w.error;
        if (!w.shell) return ended;
        if (start.begun) start.begun(w);
        EXPECT_TRUE(w.reachLobby());
        EXPECT_TRUE(sessionUp(w));
        // A merge reads the guest's record over its own connection first.
        w.runUntil([] { return !svc::GuestWeb::firstTimeQOR(); }, 300);
        EXPECT_TRUE(apptest::economySettled(w));
        if (m_starts == 1) {
            // The web guest wins some coins, then opens the registration: its
            // amounts are kept in the browser, as the register popup's
            // buttons keep them.
            w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
            w.shell->economy()->coinMirror().addCoins(500, "weekly", true); // the weekly bar's coins
            EXPECT_TRUE(apptest::economySettled(w));
            m_guestCoins = w.shell->economy()->coins();
            svc::GuestWebMerge::saveGuest(0, 0, m_guestCoins);
            // And power-ups: packs bought (the service's record of the kinds
            // it drew for them stands in for the store).
            eco::PowerUps& stock = w.shell->economy()->powerUpInventory();
            gs::Ledger& ledger = w.shell->embeddedService()->ledger();
            ledger.record(w.shell->login().connectionUserId(), "buy_powerups",
                          gs::Ledger::powerUp(eco::PowerUps::SINGLE_COVER), 9);
            ledger.record(w.shell->login().connectionUserId(), "buy_powerups",
                          gs::Ledger::powerUp(eco::PowerUps::DOUBLE_COVER), 4);
            stock.add(eco::PowerUps::SINGLE_COVER, 9);
            stock.add(eco::PowerUps::DOUBLE_COVER, 4);
            EXPECT_TRUE(apptest::economySettled(w));
            m_guestPowerUps = stock.totalCount();
            EXPECT_GE(m_guestPowerUps, 13);
        }
        ended.connectedAs = w.shell->login().connectionUserId();
        ended.coins = w.shell->economy()->coins();
        ended.firstTimeQOR = svc::GuestWeb::firstTimeQOR();
        ended.storedMoney = svc::GuestWeb::money();
        ended.powerUps = w.shell->economy()->powerUpInventory().totalCount();
        EXPECT_TRUE(w.shell->saveBeforeQuit(120));
        return ended;
    }
    std::int64_t guestCoins() const { return m_guestCoins; }
    int guestPowerUps() const { return m_guestPowerUps; }

private:
    std::string m_name;
    fs::path m_home;
    int m_starts = 0;
    std::int64_t m_guestCoins = 0;
    int m_guestPowerUps = 0;
};

std::map<std::string, std::string> siteAccountPage(const std::string& id) {
    return {{"guest", "false"}, {"userId", id}, {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, id)}};
}

struct MergeCase {
    const char* name;
    // The account the registration made, and the social user who signs in
    // with it afterwards.
    std::string account;
    std::string socialId;
    bool granted;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class WebGuestMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(WebGuestMerge, GrantsTheGuestsAmountsOnceToTheAccountTheServiceAuthenticated) {
    const auto& c = GetParam();
    WebWorlds worlds(std::string("web-merge-") + c.name);
    const Ended guest = worlds.run({{{"guest", "true"}}, ""});
    ASSERT_EQ(guest.connectedAs.rfind("GW", 0), 0u) << "the first start is a web guest: " << guest.connectedAs;
    ASSERT_GT(worlds.guestCoins(), 0) << "the web guest won coins";

    // Back from the registration as the site account: recorded as new to
    // this browser, not merged yet (the page is not signed in through the
    // social network).
    const Ended site = worlds.run({siteAccountPage(c.account), ""});
    ASSERT_EQ(site.connectedAs, c.account);
    EXPECT_TRUE(site.firstTimeQOR);
    EXPECT_EQ(site.storedMoney, worlds.guestCoins());

    // The next start signs in through the social network; a new player
    // starts with the coins the site account started with.
    const std::map<std::string, std::string> social = {{"guest", "false"}, {"userId", c.account}};
    const Ended merged = worlds.run({social, c.socialId});
    ASSERT_EQ(merged.connectedAs, "fb" + c.socialId);
    const Ended again = worlds.run({social, c.socialId});
    EXPECT_EQ(again.coins, merged.coins) << "a second start grants nothing";
    EXPECT_EQ(again.powerUps, merged.powerUps) << "the merged stock survives the restart";
    if (c.granted) {
        EXPECT_EQ(merged.coins, site.coins + worlds.guestCoins()) << "the guest's coins, granted once";
        EXPECT_FALSE(merged.firstTimeQOR) << "the merge closed";
        EXPECT_EQ(merged.storedMoney, 0) << "the browser forgets what it granted";
        EXPECT_EQ(merged.powerUps, site.powerUps + worlds.guestPowerUps()) << "the guest's stock, saved by the service";
    } else {
        EXPECT_EQ(merged.coins, site.coins);
        EXPECT_EQ(merged.powerUps, site.powerUps);
        EXPECT_TRUE(again.firstTimeQOR) << "nothing merged";
        EXPECT_EQ(again.storedMoney, worlds.guestCoins()) << "the amounts wait for their own account";
    }
}

// The merge's end over the lobby runs the lobby's popup sequence again:
// what the merged record owes the player (its bonus dates) is offered now,
// not at the next visit. The service answers slowly while the start-up
// reaches the merge, so the guest's record arrives over the lobby.
TEST(WebFlow, TheMergesEndOverTheLobbyRunsItsPopupsAgain) {
    WebWorlds worlds("web-merge-restart");
    ASSERT_EQ(worlds.run({{{"guest", "true"}}, "", {}}).connectedAs.rfind("GW", 0), 0u);
    ASSERT_EQ(worlds.run({siteAccountPage("7101"), "", {}}).connectedAs, "7101");
    // Frame by frame: whether the lobby was on show as the merge closed, and
    // the passes of its popup sequence in that frame.
    rt::Lifetime life;
    bool closed = false, overLobby = false;
    std::size_t passesAtClose = 0;
    const auto watch = [&](apptest::StartupWorld& w) {
        auto was = std::make_shared<std::pair<bool, std::size_t>>(svc::GuestWeb::firstTimeQOR(), 0);
        auto lobbyShown = std::make_shared<bool>(false);
        auto slowed = std::make_shared<bool>(false);
        w.shell->stage().addEventListener(rt::Event::ENTER_FRAME, life, [&, was, lobbyShown, slowed, world = &w](rt::Event&) {
            gs::Service* service = world->shell->embeddedService();
            const bingo::LobbyChain* steps = world->shell->lobbyChain();
            if (!*slowed && service && steps && steps->stage() >= bingo::LobbyChain::Stage::WaitingSession) {
                service->faults().answerDelayMs = 4000;
                *slowed = true;
            }
            const lobby::EntryChain* chain = world->shell->entryChain();
            const std::size_t passes = chain ? chain->journal().size() : 0;
            const bool open = svc::GuestWeb::firstTimeQOR();
            if (was->first && !open && !closed) {
                closed = true;
                overLobby = *lobbyShown;
                passesAtClose = passes - was->second;
            }
            *was = {open, passes};
            *lobbyShown = world->shell->inLobby() && apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
            if (*lobbyShown && service) service->faults().answerDelayMs = 0;
        });
    };
    const Ended merged = worlds.run({{{"guest", "false"}, {"userId", "7101"}}, "7101", watch});
    ASSERT_EQ(merged.connectedAs, "fb7101");
    ASSERT_TRUE(closed) << "the merge closed in this start";
    ASSERT_TRUE(overLobby) << "the record answered once the lobby was on show";
    EXPECT_GE(passesAtClose, 1u) << "the popup sequence ran again as the merge closed";
}

// On the portal the site account's own start merges: the service accepted
// its login proof in that run.
TEST(WebFlow, OnThePortalTheSiteAccountsFirstStartTakesTheGuestsCoinsOnce) {
    WebWorlds worlds("web-merge-portal");
    const Ended guest = worlds.run({{{"guest", "true"}, {"doruzozidaza", "true"}}, ""});
    ASSERT_EQ(guest.connectedAs.rfind("GW", 0), 0u) << guest.connectedAs;
    ASSERT_GT(worlds.guestCoins(), 0);
    auto page = siteAccountPage("qor9");
    page["doruzozidaza"] = "true";
    const Ended site = worlds.run({page, ""});
    ASSERT_EQ(site.connectedAs, "qor9");
    EXPECT_EQ(site.coins, worlds.guestCoins()) << "a new account, given the guest's coins";
    EXPECT_FALSE(site.firstTimeQOR);
    const Ended again = worlds.run({page, ""});
    EXPECT_EQ(again.coins, site.coins) << "a second start grants nothing";
}

INSTANTIATE_TEST_SUITE_P(
    WebFlow, WebGuestMerge,
    ::testing::Values(MergeCase{"SameAccount", "7001", "7001", true},
                      MergeCase{"PageNamesAnotherAccount", "7001", "7002", false}),
    [](const ::testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

} // namespace
