// Two players of the social network against one game service, in runs one
// after the other: one sends gifts and a help request, the other's inbox
// takes each in once, collects what the day allows once (also across a
// restart before the network saw the requests deleted), and the rest stays
// listed for a later day.
#include <filesystem>

#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/social/ShellSocial.h"
#include "app/profile/ShellCollections.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/PopupKit.h"
#include "app/StartupShell.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "service/LoginSettings.h"
#include "service/Session.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SocialTokenVerifier.h"

namespace {

namespace fs = std::filesystem;

std::string gameAppId() {
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    return flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
}

// The players' social network (a file each run loads and saves) and the one
// service both play against, on one loop.
struct TwoPlayers {
    TwoPlayers() : folder(apptest::caseFolder("social-two-players")), network(rt::EpochClock::source()) {
        for (const char* id : {"8001", "8002"}) {
            standin::SocialUser u;
            u.id = id;
            u.name = std::string("Player ") + id;
            u.firstName = "Player";
            u.appUser = true;
            network.addUser(u);
            tokens[id] = network.issueToken(id, gameAppId(), 24LL * 3600 * 1000).token;
        }
        network.addFriendship("8001", "8002");
        EXPECT_TRUE(network.save(folder / "social.json"));
        gs::ServiceSettings s;
        s.databasePath = (folder / "gameservice.sqlite").string();
        s.contentBase = std::string("file://") + BINGO_DATA_DIR;
        s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.nowMs = rt::EpochClock::source();
        verifier = std::make_unique<standin::SocialTokenVerifier>(network, gameAppId());
        service = std::make_unique<gs::Service>(loop, s, verifier.get());
    }

    // A web run of one player; the network file goes in and comes out of its home.
    struct Run {
        std::unique_ptr<bingo::StartupShell> shell;
        std::unique_ptr<rt::RepaintCheck> repaints; // every screen drawn both ways and compared
        fs::path home;
        Run() = default;
        Run(Run&&) = default;
        ~Run() {
            if (repaints) apptest::expectDrawnAlike(*repaints, shell != nullptr);
        }
    };
    Run start(const std::string& id) {
        Run run;
        run.home = folder / ("home-" + id);
        fs::create_directories(run.home);
        fs::copy_file(folder / "social.json", run.home / "social.json", fs::copy_options::overwrite_existing);
        EXPECT_TRUE(network.load(folder / "social.json")); // the service checks tokens against it
        bingo::ShellOptions o;
        o.dataHome = run.home;
        o.headless = true;
        o.profile = *standin::findHostProfile("web");
        o.pageParameters = {{"guest", "false"}, {"userId", id}, {"fb_access_token", tokens[id]}};
        o.runningService = service.get();
        std::string error;
        run.shell = bingo::StartupShell::start(loop, o, &error);
        EXPECT_TRUE(run.shell) << error;
        if (run.shell) run.repaints = std::make_unique<rt::RepaintCheck>(run.shell->stage(), loop, 12);
        return run;
    }
    bool ready(Run& run) {
        // Players who met the lobby's news and announcement on an earlier run.
        bool newsMet = false;
        return loop.runUntil([&] {
            if (!newsMet) newsMet = apptest::markNewsMet(*run.shell, BINGO_DATA_DIR);
            auto* economy = run.shell->economy();
            return run.shell->inLobby() && run.shell->social() && economy && economy->session() &&
                   economy->session()->connected();
        }, 3000);
    }
    // Ends a run; its network is what the next run starts from.
    void end(Run& run, bool keepNetwork = true) {
        EXPECT_TRUE(run.shell->saveBeforeQuit(300));
        apptest::expectDrawnAlike(*run.repaints, true);
        run.repaints.reset();
        run.shell.reset();
        if (keepNetwork)
            fs::copy_file(run.home / "social.json", folder / "social.json", fs::copy_options::overwrite_existing);
    }
    std::vector<social::WrpMessage> messages(Run& run) { return run.shell->social()->messages().messages(); }

    fs::path folder;
    rt::Loop loop{true};
    standin::MemorySocialNetwork network;
    std::map<std::string, std::string> tokens;
    std::unique_ptr<standin::SocialTokenVerifier> verifier;
    std::unique_ptr<gs::Service> service;
};

TEST(SocialFlow, GiftsAndAHelpRequestReachTheFriendsInboxOnceAndPayOnceWithinTheDay) {
    TwoPlayers p;
    {
        auto ann = p.start("8001");
        ASSERT_TRUE(p.ready(ann));
        bingo::ShellSocial& social = *ann.shell->social();
        int answered = 0;
        social.sender().sendGiftTo("power_ups", {"8002"}, [&] { ++answered; });
        // 1000 coins a day at 100 a gift: ten gifts pay, the eleventh waits.
        for (int i = 0; i < 11; ++i) social.sender().sendGiftTo("coins", {"8002"}, [&] { ++answered; });
        social.sender().sendRequestTo("power_ups", {"8002"}, [&] { ++answered; });
        ASSERT_TRUE(p.loop.runUntil([&] { return answered == 13; }, 600)) << answered << " sends answered";
        EXPECT_TRUE(social.gifts().wasSentToday("8002"));
        EXPECT_TRUE(social.gifts().wasSentTodayRequest("8002"));
        EXPECT_EQ(ann.shell->platform().socialNetwork().requestsTo("8002").size(), 13u);
        p.loop.advanceFrames(10);
        p.end(ann);
    }
    std::int64_t powerUpsBefore = 0, coinsBefore = 0, powerUpsAfter = 0, coinsAfter = 0;
    fs::path bobHome;
    {
        auto bob = p.start("8002");
        bobHome = bob.home;
        ASSERT_TRUE(p.ready(bob));
        bingo::ShellSocial& social = *bob.shell->social();
        ASSERT_TRUE(p.loop.runUntil([&] { return p.messages(bob).size() == 13; }, 600))
            << p.messages(bob).size() << " messages";
        const auto all = p.messages(bob);
        EXPECT_EQ(all.front().type, "help") << "help requests come in first";
        EXPECT_EQ(all.front().data, "power_ups");
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& m) { return m.type == "gift"; }), 12);
        for (const auto& m : all) EXPECT_EQ(m.from, "8001");
        powerUpsBefore = bob.shell->economy()->powerUps();
        coinsBefore = bob.shell->economy()->coins();
        // Every gift collected before the network has seen a delete.
        std::vector<social::CollectOutcome> outcomes;
        for (const auto& m : all)
            if (m.type == "gift") social.collect().collect(m, [&](social::CollectOutcome o) { outcomes.push_back(o); });
        ASSERT_TRUE(p.loop.runUntil([&] { return outcomes.size() == 12; }, 600));
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), social::CollectOutcome::Collected), 11);
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), social::CollectOutcome::MaximumReached), 1);
        ASSERT_TRUE(p.loop.runUntil([&] { return bob.shell->economy()->coins() == coinsBefore + 1000; }, 600))
            << bob.shell->economy()->coins();
        EXPECT_EQ(bob.shell->economy()->powerUps(), powerUpsBefore + 1);
        EXPECT_EQ(p.service->gifts().paidToday("fb8002", "coins", rt::EpochClock::source()()), 10);
        EXPECT_EQ(p.service->vault().coins("fb8002"), coinsBefore + 1000) << "the service paid the coins itself";
        // The player quits; the network never saw the deletes (the requests are all pending again).
        p.end(bob, false);
    }
    {
        auto bob = p.start("8002");
        ASSERT_TRUE(p.ready(bob));
        p.loop.advanceMs(5000);
        const auto all = p.messages(bob);
        EXPECT_EQ(all.size(), 13u) << "no request became a second message";
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& m) { return m.read; }), 11);
        powerUpsAfter = bob.shell->economy()->powerUps();
        coinsAfter = bob.shell->economy()->coins();
        EXPECT_EQ(powerUpsAfter, powerUpsBefore + 1) << "the power-up was kept by the service";
        EXPECT_EQ(coinsAfter, coinsBefore + 1000) << "and so were the coins, once";
        // The unpaid gift still waits; collecting again today still pays nothing.
        const auto waiting = std::find_if(all.begin(), all.end(), [](const auto& m) { return m.type == "gift" && !m.read; });
        ASSERT_NE(waiting, all.end());
        std::optional<social::CollectOutcome> outcome;
        bob.shell->social()->collect().collect(*waiting, [&](social::CollectOutcome o) { outcome = o; });
        ASSERT_TRUE(p.loop.runUntil([&] { return outcome.has_value(); }, 300));
        EXPECT_EQ(*outcome, social::CollectOutcome::MaximumReached);
        // This time the deletes reach the network.
        ASSERT_TRUE(p.loop.runUntil([&] { return bob.shell->platform().socialNetwork().requestsTo("8002").empty(); }, 600));
        p.end(bob);
    }
}

// Collection items sent from a spare copy: an item that is no free gift
// costs the sender a copy, a free gift costs none, and the friend's claim
// pays each once even when collect is pressed twice before the answer.
TEST(SocialFlow, CollectionItemsCostTheSenderACopyUnlessFreeAndPayTheFriendOnce) {
    struct Case {
        std::string item;
        std::int64_t senderKeeps;
    };
    const std::vector<Case> cases = {{"panda_1_1", 1}, {"megacard_1", 2}};
    TwoPlayers p;
    {
        auto ann = p.start("8001");
        ASSERT_TRUE(p.ready(ann));
        eco::Collections& mine = ann.shell->summary()->collections().collections();
        for (const auto& c : cases) {
            // Two copies the service gave her before.
            gs::allowCollectionItems(p.service->ledger().database(), ann.shell->login().connectionUserId(), c.item, 2);
            mine.add(c.item);
            mine.add(c.item);
        }
        // The copies are the player's, saved at the service, before any is sent.
        EXPECT_TRUE(ann.shell->saveBeforeQuit(300));
        int answered = 0;
        for (const auto& c : cases)
            ann.shell->social()->sender().sendGiftTo("collection_" + c.item, {"8002"}, [&] { ++answered; });
        ASSERT_TRUE(p.loop.runUntil([&] { return answered == 2; }, 600));
        p.loop.advanceFrames(10);
        for (const auto& c : cases) EXPECT_EQ(mine.count(c.item), c.senderKeeps) << c.item;
        p.end(ann);
    }
    {
        auto bob = p.start("8002");
        ASSERT_TRUE(p.ready(bob));
        ASSERT_TRUE(p.loop.runUntil([&] { return p.messages(bob).size() == 2; }, 600));
        eco::Collections& theirs = bob.shell->summary()->collections().collections();
        std::vector<social::CollectOutcome> outcomes;
        for (const auto& m : p.messages(bob))
            for (int i = 0; i < 2; ++i)
                bob.shell->social()->collect().collect(m, [&](social::CollectOutcome o) { outcomes.push_back(o); });
        ASSERT_TRUE(p.loop.runUntil([&] { return outcomes.size() == 4; }, 600));
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), social::CollectOutcome::Collected), 2);
        for (const auto& c : cases) EXPECT_EQ(theirs.count(c.item), 1) << c.item;
        p.end(bob);
    }
}

// The reward popups' story posts reach the social network from the running
// game, and the game's links carry the build's analytics app id.
TEST(SocialFlow, ALevelUpStoryAndAGiftsLinkCarryTheAnalyticsAppId) {
    TwoPlayers p;
    auto ann = p.start("8001");
    ASSERT_TRUE(p.ready(ann));
    const standin::MemorySocialNetwork& network = ann.shell->platform().socialNetwork();
    ASSERT_TRUE(eco::PopupKit::installed());
    ASSERT_TRUE(eco::PopupKit::i().post) << "the summary fills the popups' post hook";
    eco::PopupKit::i().post("reachLevel", {{"level", 5}, {"explicit", true}});
    ASSERT_TRUE(p.loop.runUntil([&] { return !network.posts().empty(); }, 300));
    const standin::Post& post = network.posts().back();
    EXPECT_EQ(post.kind, "action");
    EXPECT_EQ(post.userId, "8001");
    EXPECT_TRUE(post.explicitlyShared);
    EXPECT_NE(post.link.find("num=5"), std::string::npos) << post.link;
    EXPECT_NE(post.link.find("&app_id=2102"), std::string::npos) << post.link;
    int answered = 0;
    ann.shell->social()->sender().sendGiftTo("coins", {"8002"}, [&] { ++answered; });
    ASSERT_TRUE(p.loop.runUntil([&] { return answered == 1; }, 300));
    ASSERT_FALSE(network.objects().empty());
    EXPECT_NE(network.objects().back().object.find("pfbid=8001&app_id=2102"), std::string::npos)
        << network.objects().back().object;
    p.end(ann);
}

// Without the session room a claim cannot be asked: it fails at once and
// the gift waits, unread, for a later try.
TEST(SocialFlow, AClaimWithoutTheSessionRoomFailsAtOnceAndTheGiftStaysUnread) {
    TwoPlayers p;
    auto bob = p.start("8002");
    ASSERT_TRUE(p.ready(bob));
    social::WrpMessage gift;
    gift.uid = "77", gift.from = "8001", gift.type = "gift", gift.data = "collection_panda_1_1";
    bingo::ShellSocial& social = *bob.shell->social();
    social.messages().add(gift);
    bob.shell->economy()->session()->disconnect();
    ASSERT_FALSE(bob.shell->economy()->session()->connected());
    std::optional<social::CollectOutcome> outcome;
    social.collect().collect(gift, [&](social::CollectOutcome o) { outcome = o; });
    ASSERT_TRUE(outcome.has_value()) << "answered at once";
    EXPECT_EQ(*outcome, social::CollectOutcome::Failed);
    const auto all = p.messages(bob);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all.front().read);
}

} // namespace
