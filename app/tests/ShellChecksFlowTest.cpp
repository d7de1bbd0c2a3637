// The lobby's last checks and the deferred start-up work in the running
// game on the web page: promotions start once the session room is up, the
// like reward for a player who likes the game's page, the lobby's sound
// library released, and the message timer's fetch of pending requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/store/ShellOffers.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "app/economy/ShellEconomy.h"
#include "framework/assets/Assets.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "service/GuestWeb.h"
#include "service/LoginSettings.h"
#include "service/Session.h"
#include "service/Updates.h"
#include "standins/hostfacts/HostProfile.h"
#include "app/social/ShellSocial.h"
#include "standins/social/MemorySocialNetwork.h"

namespace {

namespace fs = std::filesystem;

// The subsystems the chain hands work to, as a record.
struct RecordedNeighbours : bingo::LobbyChainNeighbours {
    std::vector<nlohmann::json> inboxes;
    void addMessages(const nlohmann::json& requests) override { inboxes.push_back(requests); }
};

std::string gameAppId() {
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    return flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
}

// A web page signed in through the social network as user 8001, who likes
// the pages `likes`; the network lives in the data home as the game keeps it.
struct SocialWebStart {
    SocialWebStart(const std::string& name, std::vector<std::string> likes, std::optional<fs::path> home = {})
        : w(name) {
        if (home) w.shellOptions.dataHome = *home;
        neighbours = std::make_shared<RecordedNeighbours>();
        w.shellOptions.profile = *standin::findHostProfile("web");
        w.shellOptions.likePageId = "9001";
        w.shellOptions.chainNeighbours = neighbours;
        w.passGate = false;
        standin::MemorySocialNetwork network(rt::EpochClock::source());
        standin::SocialUser u;
        u.id = "8001";
        u.name = "Web Player";
        u.firstName = "Web";
        u.appUser = true;
        w.shellOptions.pageParameters = {{"guest", "false"}, {"userId", "8001"}};
        fs::create_directories(w.shellOptions.dataHome);
        const fs::path file = w.shellOptions.dataHome / "social.json";
        if (home) {
            EXPECT_TRUE(network.load(file));
        }
        network.addUser(u);
        for (const auto& page : likes) network.addLike("8001", page);
        w.shellOptions.pageParameters["fb_access_token"] = network.issueToken("8001", gameAppId(), 24LL * 3600 * 1000).token;
        EXPECT_TRUE(network.save(file));
    }
    bool sessionUp() {
        return w.runUntil([&] {
            auto* economy = w.shell->economy();
            return economy && economy->session() && economy->session()->connected();
        }, 600);
    }
    apptest::StartupWorld w;
    std::shared_ptr<RecordedNeighbours> neighbours;
};

TEST(ShellChecksFlow, ALikedPageEarnsThePackOnceAndTheSessionStartsThePromotions) {
    fs::path home;
    {
        // A first run ends its checks before the likes are asked for.
        SocialWebStart first("checks-like-first", {"12", "9001"});
        home = first.w.shellOptions.dataHome;
        ASSERT_TRUE(first.w.start()) << first.w.error;
        svc::GuestWeb::setFirstTime(false); // the page's visitor, not its guest
        ASSERT_TRUE(first.w.reachLobby());
        ASSERT_TRUE(first.sessionUp());
        first.w.loop.advanceMs(3000);
        EXPECT_FALSE(svc::Updates::likes());
        ASSERT_TRUE(first.w.shell->saveBeforeQuit(120));
    }
    {
        // Meanwhile a friend invited and nudged the player and sent a gift.
        standin::MemorySocialNetwork network(rt::EpochClock::source());
        ASSERT_TRUE(network.load(home / "social.json"));
        standin::SocialUser friendUser;
        friendUser.id = "8002";
        friendUser.name = "Friend";
        friendUser.appUser = true;
        network.addUser(friendUser);
        for (const char* data : {"gift", "invite", "nudge_1", "invite"})
            network.sendAppRequest("8002", "8001", gameAppId(), "hello", data);
        ASSERT_TRUE(network.save(home / "social.json"));
    }
    SocialWebStart s("checks-like", {}, home);
    ASSERT_TRUE(s.w.start()) << s.w.error;
    ASSERT_TRUE(s.w.reachLobby());
    ASSERT_TRUE(s.w.shell->login().fbConneted());
    ASSERT_TRUE(s.sessionUp());
    ASSERT_TRUE(s.w.runUntil([] { return svc::Updates::likes(); }, 300)) << "the likes answer named the page";
    // A pack of 3 power-ups, the ids the service drew, which its record takes.
    ASSERT_TRUE(s.w.runUntil([&] { return s.w.shell->economy()->powerUps() == 3; }, 120)) << "a pack of 3 power-ups";
    EXPECT_TRUE(apptest::stockSaved(s.w)) << "the service's record took each told id";
    EXPECT_EQ(fw::Assets::getLibraryContent("sounds"), nullptr) << "the lobby's sound library is released on the web";
    // The first invite and the first nudge are used up, here and on the network.
    std::vector<std::string> left;
    svc::AppRequests* requests = s.w.shell->login().appRequests();
    ASSERT_NE(requests, nullptr);
    requests->callAppRequestsBackGround([&] {
        for (const auto& r : requests->pending()) left.push_back(r.value("data", ""));
    });
    ASSERT_TRUE(s.w.runUntil([&] { return !left.empty(); }, 120));
    EXPECT_EQ(left, (std::vector<std::string>{"gift", "invite"}));
    ASSERT_TRUE(s.w.runUntil([&] { return s.w.shell->offers() && s.w.shell->offers()->promotionStarts() > 0; }, 300));
    EXPECT_TRUE(s.w.shell->lobbyChain()->promotionsStarted());
    s.w.loop.advanceMs(5000);
    EXPECT_EQ(s.w.shell->offers()->promotionStarts(), 1);
}

TEST(ShellChecksFlow, TheMessageTimerFetchesASocialPlayersPendingRequestsForTheInbox) {
    SocialWebStart s("checks-messages", {});
    ASSERT_TRUE(s.w.start()) << s.w.error;
    ASSERT_TRUE(s.w.reachLobby());
    ASSERT_TRUE(s.sessionUp());
    EXPECT_EQ(s.w.shell->economy()->powerUps(), 0) << "no like, no reward";
    EXPECT_FALSE(svc::Updates::likes());
    auto& network = s.w.shell->platform().socialNetwork();
    standin::SocialUser friendUser;
    friendUser.id = "8002";
    friendUser.name = "Friend";
    friendUser.appUser = true;
    network.addUser(friendUser);
    network.sendAppRequest("8002", "8001", gameAppId(), "a gift", "tag|gift|coins|a_gift|3.4");
    social::Messages& inbox = s.w.shell->social()->messages();
    ASSERT_EQ(inbox.count(), 0u);
    s.w.loop.advanceMs(bingo::Activation::kMessagesMs + 1000);
    ASSERT_TRUE(s.w.runUntil([&] { return inbox.count() == 1; }, 120)) << "the inbox holds the friend's gift";
    const auto message = inbox.messages().front();
    EXPECT_EQ(message.from, "8002");
    EXPECT_EQ(message.data, "coins");
    EXPECT_TRUE(s.neighbours->inboxes.empty()) << "the inbox is the game's own now";
}

} // namespace
