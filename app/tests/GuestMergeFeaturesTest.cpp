// The guests' merges over the other features' neighbours, as the start-up's
// module holds them: each neighbour left out is listed by name while the
// module or a lobby chain step it filled holds the set, none once both let
// go; the web guest's steps reach the economy, the tutorial, tracking and
// the root through them (the merges themselves are played by the flows:
// WebGuestMergeFlowTest, GuestSwitchFlowTest).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeftOutNeighbours.h"
#include "app/lobby/LobbyChain.h"
#include "app/startup/GuestMergeFeatures.h"

namespace {

using bingo::GuestMergeFeatures;

// Every neighbour over one object, noting what the steps ask of it.
class MergeFakes final : public bingo::GuestMergeEconomy,
                         public bingo::GuestMergeBonus,
                         public bingo::GuestMergeTutorial,
                         public bingo::GuestMergeTracking,
                         public bingo::GuestMergeLobby,
                         public bingo::GuestMergeRootServices,
                         public eco::CollectionSource {
public:
    svc::MergeTarget* mergeTarget() override { return nullptr; }
    std::int64_t coins() override { return held; }
    void addCoins(std::int64_t amount, const std::string&) override { held += amount; }
    void setTickets(std::int64_t t) override { tickets = t; }
    void resetProgress() override { asked.push_back("resetProgress"); }
    bool hasReceivedTodayBonus() override { return false; }
    bool hasReceivedWeekly(const std::string&) override { return false; }
    void startDailyClock() override {}
    bool basicTutorialDone() override { return true; }
    void forgetBasicTutorial() override { asked.push_back("forgetBasicTutorial"); }
    bool welcomeOwed() override { return false; }
    bool startWelcome(bool) override { return false; }
    void dailyUserReport() override { asked.push_back("dailyUserReport"); }
    void checkInfoUpsell() override {}
    void soundSwitched(bool) override {}
    void refreshTopBar(const std::string& kind) override { asked.push_back("refresh " + kind); }
    void continueLobbyPopups() override {}
    eco::Collections& itemCollections() override { std::abort(); }

    std::int64_t held = 500;
    std::int64_t tickets = 30;
    std::vector<std::string> asked;
};

GuestMergeFeatures allOf(const std::shared_ptr<MergeFakes>& fakes, const std::unique_ptr<MergeFakes>& summary) {
    return {.economy = fakes,
            .bonus = fakes,
            .tutorial = fakes,
            .tracking = fakes,
            .lobby = fakes,
            .collections = bingo::LateNeighbour<eco::CollectionSource>::of(summary),
            .root = fakes};
}

TEST(GuestMergeFeatures, EachLeftOutIsListedWhileTheSetIsHeld) {
    const std::vector<apptest::LeftOut<GuestMergeFeatures>> cases = {
        {"economy", [](GuestMergeFeatures& n) { n.economy.reset(); }},
        {"bonus", [](GuestMergeFeatures& n) { n.bonus.reset(); }},
        {"tutorial", [](GuestMergeFeatures& n) { n.tutorial.reset(); }},
        {"tracking", [](GuestMergeFeatures& n) { n.tracking.reset(); }},
        {"lobby", [](GuestMergeFeatures& n) { n.lobby.reset(); }},
        {"collections", [](GuestMergeFeatures& n) { n.collections = {}; }},
        {"root", [](GuestMergeFeatures& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<MergeFakes>();
    const auto summary = std::make_unique<MergeFakes>();
    apptest::expectEachLeftOutListed(
        "guest merge neighbours: ", cases, [&] { return allOf(fakes, summary); },
        [](bingo::StartupModule& startup, GuestMergeFeatures n) { startup.wireGuestMerges(std::move(n)); },
        [](bingo::StartupModule& startup, const std::string& slot) {
            {
                // The chain's steps hold the set after the module let go.
                bingo::LobbyChainSteps steps;
                startup.addWebGuestSteps(steps);
                startup.release();
                EXPECT_TRUE(apptest::wiringListed(slot)) << slot << ": the chain's steps still hold the set";
            }
            EXPECT_FALSE(apptest::wiringListedWith("guest merge neighbours:")) << slot << ": the set is let go";
        });
}

TEST(GuestMergeFeatures, AMergeAskedBeforeItsNeighboursNamesEveryOne) {
    apptest::StartUpOnly w;
    bingo::LobbyChainSteps steps;
    w.startup.addWebGuestSteps(steps);
    for (const char* name : {"economy", "bonus", "tutorial", "tracking", "lobby", "collections", "root"})
        EXPECT_TRUE(apptest::wiringListed(std::string("guest merge neighbours: ") + name)) << name;
    // No economy: the wallet reads none and is left as it is.
    EXPECT_EQ(steps.coins(), 0);
    steps.emptyWallet();
}

TEST(GuestMergeFeatures, AWebGuestsFreshVisitResetsThroughItsNeighbours) {
    apptest::StartUpOnly w;
    const auto fakes = std::make_shared<MergeFakes>();
    const auto summary = std::make_unique<MergeFakes>();
    w.startup.wireGuestMerges(allOf(fakes, summary));
    EXPECT_FALSE(apptest::wiringListedWith("guest merge neighbours:"));
    bingo::LobbyChainSteps steps;
    w.startup.addWebGuestSteps(steps);
    steps.resetWebGuest();
    EXPECT_EQ(fakes->asked, (std::vector<std::string>{"forgetBasicTutorial", "dailyUserReport", "resetProgress",
                                                       "refresh XP", "refresh PowerUps"}));
    fakes->asked.clear();
    EXPECT_EQ(steps.coins(), 500);
    steps.emptyWallet();
    EXPECT_EQ(fakes->held, 0);
    EXPECT_EQ(fakes->tickets, 0);
    EXPECT_EQ(fakes->asked, std::vector<std::string>{"refresh Tickets"});
}

} // namespace
