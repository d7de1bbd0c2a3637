// The lobby chain's steps over the other features' neighbours: each
// neighbour left out is listed by name while the steps live; a step whose
// owner is not made yet goes to the chain's fallback, which reports it, and
// to the owner once it is made; sharing starts once, after the content or
// with the late services as the login's switch says; only the web loads the
// stand-alone rooms; only a confirmed tester gets the cheats; the
// application's focus reaches the activation and the campaigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::LobbyChainFeatures;

// Every neighbour over one object, with what the steps asked of it.
class LateStepFakes final : public bingo::LobbyChainStartUp,
                            public bingo::LobbyChainCampaigns,
                            public bingo::LobbyChainRoomContent,
                            public bingo::LobbyChainStore,
                            public bingo::LobbyChainSocial,
                            public bingo::LobbyChainEconomy,
                            public bingo::LobbyChainTracking,
                            public bingo::LobbyChainRootServices {
public:
    bool pageVersionMismatch() override { return false; }
    std::optional<std::string> outdatedNotice() override { return std::nullopt; }
    bool banned() override { return false; }
    bool confirmedTester() override { return tester; }
    // The start-up's side; the campaigns' is CampaignsFocus below.
    void appActivated() override { note("activation activated"); }
    void appDeactivated() override { note("activation deactivated"); }
    void stageDeactivated() override { note("stage deactivated"); }
    void stampFirstRun() override { note("stamp"); }
    bool saveLoaded() override { return true; }
    double serverTime() override { return 0; }
    bool newSharingCheck() override { return sharingAfterContent; }
    void savePlatformDetails() override { note("platform count"); }
    void clearNotificationBadge() override { note("badge"); }
    bool holdAfterSwitch() override { return false; }
    void loadStandAloneRooms(const content::Rooms*, std::function<void()> done) override {
        note("stand-alone rooms");
        done();
    }
    void reconcileTransactions(std::function<std::string()> status) override { note("registry " + status()); }
    bool initAds() override { return made("ads"); }
    bool createOnLoadInterstitial() override { return made("interstitial"); }
    void gameLoad() override { note("game load"); }
    void recoverBackUps() override { note("journal"); }
    void repairCounters() override { note("counters"); }
    bool sessionExists() override { return true; }
    void checkDownload() override { note("download check"); }
    void startXmlCache() override { note("xml cache"); }
    bool recoverItemsFromVault() override { return made("vault"); }
    bool startPromotions() override { return made("promotions"); }
    bool initMessages() override { return made("inbox"); }
    bool startSharing() override { return made("sharing"); }
    std::string playerStatus() override { return "25T 1500C 340X"; }
    void refundAtNextLoad() override { note("refund armed"); }
    void dailyUserReport() override { note("daily report"); }
    void trackPageView() override { note("page view"); }
    void printNextPercentage() override {}
    void openSplashGate() override {}
    void hideLoading() override {}
    void forceFirstTimeInterstitial() override {}
    void switchToLobby() override {}
    void showStopNotice(const std::string&) override {}
    void openErrorPopup(const std::string&) override {}
    void startManagers() override {}
    void showBuildLabel() override {}
    void startDeviceMerge() override {}
    void startWebMerge() override {}
    void addCheats() override { note("cheats"); }
    void addConsoleCheats() override { note("console"); }
    void listenActivation(std::function<void()> a, std::function<void()> d) override {
        activated = std::move(a);
        deactivated = std::move(d);
    }
    void listenStageDeactivate(std::function<void()> d) override { stageLost = std::move(d); }

    bool made(const char* what) {
        if (ownersMade) note(what);
        return ownersMade;
    }
    void note(const std::string& what) { record.push_back(what); }

    bool ownersMade = true;
    bool sharingAfterContent = true;
    bool tester = false;
    std::function<void()> activated, deactivated, stageLost;
    std::vector<std::string> record;
};

// The campaigns' side of the application's focus, noted in the same record.
struct CampaignsFocus final : bingo::LobbyChainCampaigns {
    explicit CampaignsFocus(std::shared_ptr<LateStepFakes> fakes) : record(std::move(fakes)) {}
    bool initAds() override { return true; }
    bool createOnLoadInterstitial() override { return true; }
    void gameLoad() override {}
    void appActivated() override { record->note("campaigns activated"); }
    void appDeactivated() override { record->note("campaigns deactivated"); }
    std::shared_ptr<LateStepFakes> record;
};

// The chain's fallback, as a record of what reached it.
struct FallbackRecord final : bingo::LobbyChainNeighbours {
    void initAds(bool) override { reached.push_back("ads"); }
    void createOnLoadInterstitial() override { reached.push_back("interstitial"); }
    void initMessages() override { reached.push_back("inbox"); }
    void recoverItemsFromVault() override { reached.push_back("vault"); }
    void startSharing() override { reached.push_back("sharing"); }
    void dailyUserReport() override { reached.push_back("daily report"); }
    void startPromotions() override { reached.push_back("promotions"); }
    std::vector<std::string> reached;
};

LobbyChainFeatures allOf(const std::shared_ptr<LateStepFakes>& fakes) {
    return {fakes, fakes, fakes, fakes, fakes, fakes, fakes, fakes};
}

bingo::LobbyChainSteps stepsOver(LobbyChainFeatures n, std::shared_ptr<FallbackRecord> fallback, bool mobile = false) {
    bingo::LobbyChainSteps steps;
    steps.mobile = mobile;
    bingo::fillLobbyChainFeatures(steps, std::move(n), [] { return nullptr; }, std::move(fallback));
    return steps;
}

bool listed(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

TEST(LobbyChainFeatures, EachLeftOutIsListedWhileTheStepsLive) {
    const struct {
        const char* name;
        void (*leaveOut)(LobbyChainFeatures&);
    } cases[] = {
        {"startup", [](LobbyChainFeatures& n) { n.startup.reset(); }},
        {"campaigns", [](LobbyChainFeatures& n) { n.campaigns.reset(); }},
        {"content", [](LobbyChainFeatures& n) { n.content.reset(); }},
        {"store", [](LobbyChainFeatures& n) { n.store.reset(); }},
        {"social", [](LobbyChainFeatures& n) { n.social.reset(); }},
        {"economy", [](LobbyChainFeatures& n) { n.economy.reset(); }},
        {"tracking", [](LobbyChainFeatures& n) { n.tracking.reset(); }},
        {"root", [](LobbyChainFeatures& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<LateStepFakes>();
    for (const auto& c : cases) {
        const std::string slot = std::string("lobby chain neighbours: ") + c.name;
        {
            LobbyChainFeatures n = allOf(fakes);
            c.leaveOut(n);
            const bingo::LobbyChainSteps steps = stepsOver(std::move(n), nullptr);
            EXPECT_TRUE(listed(slot)) << c.name;
            for (const auto& other : cases) {
                if (other.name == c.name) continue;
                EXPECT_FALSE(listed(std::string("lobby chain neighbours: ") + other.name))
                    << other.name << " with " << c.name << " left out";
            }
        }
        EXPECT_FALSE(listed(slot)) << c.name << ": the steps are gone";
    }
}

// The steps that hand work to an owner made with the record: the owner's
// when it is made, the fallback's (a reported wiring fault) when it is not,
// never both.
TEST(LobbyChainFeatures, AStepWhoseOwnerIsNotMadeGoesToTheFallbackOnly) {
    const struct {
        const char* name;
        void (*run)(const bingo::LobbyChainSteps&);
        const char* what;
    } cases[] = {
        {"initAds", [](const bingo::LobbyChainSteps& s) { s.initAds(); }, "ads"},
        {"initMessages", [](const bingo::LobbyChainSteps& s) { s.initMessages(); }, "inbox"},
        {"startPromotions", [](const bingo::LobbyChainSteps& s) { s.startPromotions(); }, "promotions"},
    };
    for (const auto& c : cases)
        for (const bool made : {true, false}) {
            const auto fakes = std::make_shared<LateStepFakes>();
            fakes->ownersMade = made;
            const auto fallback = std::make_shared<FallbackRecord>();
            const bingo::LobbyChainSteps steps = stepsOver(allOf(fakes), fallback);
            c.run(steps);
            const std::vector<std::string> one{c.what};
            EXPECT_EQ(fakes->record, made ? one : std::vector<std::string>{}) << c.name << " made " << made;
            EXPECT_EQ(fallback->reached, made ? std::vector<std::string>{} : one) << c.name << " made " << made;
        }
}

// The vault's purchases and sharing (its switch on) follow the content; the
// daily report, sharing (its switch off), the XML cache and the on-load
// interstitial are the late services: sharing runs once, in the step the
// login's switch names.
TEST(LobbyChainFeatures, SharingStartsOnceWhereTheLoginsSwitchSays) {
    const struct {
        bool afterContent;
        std::vector<std::string> order;
    } cases[] = {
        {true, {"platform count", "vault", "sharing", "daily report", "badge", "xml cache", "interstitial", "game load"}},
        {false, {"platform count", "vault", "daily report", "badge", "sharing", "xml cache", "interstitial", "game load"}},
    };
    for (const auto& c : cases) {
        const auto fakes = std::make_shared<LateStepFakes>();
        fakes->sharingAfterContent = c.afterContent;
        const bingo::LobbyChainSteps steps = stepsOver(allOf(fakes), std::make_shared<FallbackRecord>());
        steps.afterContent();
        steps.startLateServices();
        EXPECT_EQ(fakes->record, c.order) << "after content " << c.afterContent;
    }
}

// Devices bring their rooms with the managers: only the web has the step,
// which the chain's report then needs.
TEST(LobbyChainFeatures, OnlyTheWebLoadsTheStandAloneRooms) {
    for (const bool mobile : {true, false}) {
        const auto fakes = std::make_shared<LateStepFakes>();
        const bingo::LobbyChainSteps steps = stepsOver(allOf(fakes), nullptr, mobile);
        EXPECT_EQ(static_cast<bool>(steps.loadStandAloneRooms), !mobile) << "mobile " << mobile;
        if (mobile) continue;
        bool done = false;
        steps.loadStandAloneRooms([&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_EQ(fakes->record, std::vector<std::string>{"stand-alone rooms"});
    }
}

// The transaction registry writes the economy's balances; without the
// economy's neighbour it writes none.
TEST(LobbyChainFeatures, TheRegistryWritesTheEconomysBalances) {
    for (const bool economy : {true, false}) {
        const auto fakes = std::make_shared<LateStepFakes>();
        LobbyChainFeatures n = allOf(fakes);
        if (!economy) n.economy.reset();
        const bingo::LobbyChainSteps steps = stepsOver(std::move(n), nullptr);
        steps.reconcileTransactions();
        EXPECT_EQ(fakes->record, std::vector<std::string>{economy ? "registry 25T 1500C 340X" : "registry "});
    }
}

// The console always; the cheats only for a tester the service confirmed.
TEST(LobbyChainFeatures, OnlyAConfirmedTesterGetsTheCheats) {
    for (const bool tester : {true, false}) {
        const auto fakes = std::make_shared<LateStepFakes>();
        fakes->tester = tester;
        const bingo::LobbyChainSteps steps = stepsOver(allOf(fakes), nullptr);
        steps.friendsAndTesters();
        const std::vector<std::string> asked = tester ? std::vector<std::string>{"cheats", "console"}
                                                      : std::vector<std::string>{"console"};
        EXPECT_EQ(fakes->record, asked);
    }
}

// The device's focus, once listened to, reaches the client's activation and
// then the campaigns' glue; the stage's lost focus the activation alone; a
// campaigns' neighbour left out leaves the activation told.
TEST(LobbyChainFeatures, TheApplicationsFocusReachesTheActivationThenTheCampaigns) {
    for (const bool campaigns : {true, false}) {
        const auto fakes = std::make_shared<LateStepFakes>();
        LobbyChainFeatures n = allOf(fakes);
        n.campaigns = campaigns ? std::make_shared<CampaignsFocus>(fakes) : nullptr;
        const bingo::LobbyChainSteps steps = stepsOver(std::move(n), nullptr);
        steps.addActivateHandlers();
        steps.listenDeactivate();
        ASSERT_TRUE(fakes->activated && fakes->deactivated && fakes->stageLost);
        fakes->activated();
        fakes->deactivated();
        fakes->stageLost();
        const std::vector<std::string> both{"activation activated", "campaigns activated",
                                            "activation deactivated", "campaigns deactivated", "stage deactivated"};
        const std::vector<std::string> one{"activation activated", "activation deactivated", "stage deactivated"};
        EXPECT_EQ(fakes->record, campaigns ? both : one) << "campaigns " << campaigns;
        // The listeners hold the steps' neighbours, which hold the fakes.
        fakes->activated = fakes->deactivated = fakes->stageLost = nullptr;
    }
}

} // namespace
