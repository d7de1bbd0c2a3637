// The campaign glue: one pick per trigger per fetch, the popup request's
// gates in their order and its dispatch by kind, refetches, and the
// return after a long absence.
#include <gtest/gtest.h>

#include "crm/QORCRMWrapperManager.h"
#include "runtime/http/FakeHttpClient.h"

namespace {

constexpr const char* kBase = "http://crm.test";

// Members are destroyed in reverse order, so the glue goes before the client it refers to, and the
// client before the loop and the HTTP fake.
struct GlueWorld : ::testing::Test {
    rt::Loop loop{true};
    rt::FakeHttpClient http{loop};
    double now = 1'800'000'000;
    std::unique_ptr<crm::QORCRMManager> client;
    std::unique_ptr<crm::QORCRMWrapperManager> glue;
    bool connected = true, starterOffered = false, tutorial = false, mainMenu = true;
    int sessions = 2;
    std::vector<std::string> calls;

    void SetUp() override {
        crm::QORCRMManager::_prodCrmUrl = kBase;
        // Client and glue read the same clock member, so moving now shifts both at once.
        client = std::make_unique<crm::QORCRMManager>(crm::CRMClientParts{loop, http, [this] { return now; }, {}});
        // Hooks left out here stay unset on purpose of the defaults: no social login, so the
        // player is "dev", and no ready purchases, so a sale stops after loading its pack.
        crm::CRMGlueHooks h;
        h.deviceId = [] { return std::string("dev"); };
        h.sessionConnected = [this] { return connected; };
        h.starterPackOffered = [this] { return starterOffered; };
        h.tutorialShowing = [this] { return tutorial; };
        h.starterPackSessions = [this] { return sessions; };
        h.mainMenuCurrent = [this] { return mainMenu; };
        h.onPromotionsInit = [this] { calls.push_back("onPromotionsInit"); };
        h.showPromotionPopup = [this] { calls.push_back("showPromotionPopup"); };
        h.loadSalePack = [this](const std::string& t) { calls.push_back("loadSalePack " + t); };
        h.showWhatsNewCRMPopUp = [this] { calls.push_back("whatsNew"); };
        h.loadCrossPromotion = [this](const std::string& t) { calls.push_back("crossPromotion " + t); };
        h.resetWhatsNewPopup = [this] { calls.push_back("resetWhatsNew"); };
        h.deviceNowSeconds = [this] { return now; };
        h.reloadIntervalSeconds = [] { return 300.0; };
        glue = std::make_unique<crm::QORCRMWrapperManager>(*client, h);
    }
    // The answer is set up before init sends the request, and advancing the loop lets the outcome
    // reach the glue.
    void fetch(const nlohmann::json& doc) {
        http.respond(std::string(kBase) + "/bingo/dev/check", 200, doc.dump());
        glue->init();
        loop.advanceMs(50);
    }
};

// GAME_LOAD has no campaign here, so a request for it also exercises the fallback to GAME_LOAD_2.
const nlohmann::json kRoomOnly = {{"GAME_LOAD_2", {{{"_id", "r"}, {"type", "room"}, {"timesPerSession", -1}}}}};

TEST_F(GlueWorld, PopupRequestsPassTheGatesInOrder) {
    fetch(kRoomOnly);
    ASSERT_TRUE(glue->isInitializated());
    struct Case {
        const char* name;
        std::function<void()> set;
        bool fromStarterPack;
        bool shows;
    };
    // Each row departs from the passing state in one condition. The last one is refused in
    // dispatch rather than by a gate, because a room campaign needs the main menu.
    const std::vector<Case> cases = {
        {"all hold", [] {}, false, true},
        {"no session room", [this] { connected = false; }, false, false},
        {"starter pack offered", [this] { starterOffered = true; }, false, false},
        {"starter pack offered, its own close", [this] { starterOffered = true; }, true, true},
        {"tutorial showing", [this] { tutorial = true; }, false, false},
        {"first session", [this] { sessions = 1; }, false, false},
        {"not on the main menu", [this] { mainMenu = false; }, false, false},
    };
    for (const auto& c : cases) {
        // Restores the passing state before each row. One fetch serves them all, since a popup
        // request does not use up the pick.
        connected = mainMenu = true;
        starterOffered = tutorial = false;
        sessions = 2;
        calls.clear();
        c.set();
        glue->showCRMPopup("GAME_LOAD", false, false, c.fromStarterPack);
        EXPECT_EQ(calls == std::vector<std::string>{"whatsNew"}, c.shows) << c.name;
    }
}

TEST_F(GlueWorld, DispatchesByKindAndSource) {
    fetch({{"GAME_LOAD", {{{"_id", "s"}, {"type", "sale"}, {"timesPerSession", -1}}}},
           {"OUT_OF_TICKETS", {{{"_id", "x"}, {"type", "CrossPromotion"}}}}});
    // The same sale takes three routes: the main menu flag, the top bar flag, and neither, which
    // loads the pack. The closing GAME_LOAD_2 request has no campaign and adds no call.
    glue->showCRMPopup("GAME_LOAD", true);
    glue->showCRMPopup("GAME_LOAD", false, true);
    glue->showCRMPopup("GAME_LOAD");
    glue->showCRMPopup("OUT_OF_TICKETS");
    glue->showCRMPopup("GAME_LOAD_2");
    EXPECT_EQ(calls, (std::vector<std::string>{"onPromotionsInit", "showPromotionPopup", "loadSalePack GAME_LOAD",
                                               "crossPromotion OUT_OF_TICKETS"}));
}

TEST_F(GlueWorld, OnlyLaterFetchesRebuildAndAFailureKeepsThePicks) {
    fetch(kRoomOnly);
    // The first success only arms the refresh flag, so no hook has been called yet.
    EXPECT_TRUE(calls.empty());
    fetch(kRoomOnly);
    EXPECT_EQ(calls, (std::vector<std::string>{"resetWhatsNew", "loadSalePack GAME_LOAD", "crossPromotion GAME_LOAD"}));
    // A failed fetch returns before the rebuild and leaves m_eventDict alone, so the room pick of
    // the second fetch must still be there.
    http.respond(std::string(kBase) + "/bingo/dev/check", 500, "");
    glue->init();
    loop.advanceMs(50);
    EXPECT_TRUE(glue->getEventData("GAME_LOAD_2"));
    // An empty trigger stands for GAME_LOAD, so both lookups read the same entry.
    EXPECT_EQ(glue->getEventData(""), glue->getEventData("GAME_LOAD"));
}

// Each fetch's pick counts as a showing at once, whether its popup opens or not.
TEST_F(GlueWorld, PicksAreReportedAsShownAtTheFetch) {
    // Counts the showing reports sent so far. The two triggers without a campaign add none, which
    // is why one fetch gives 1.
    const auto seen = [this] {
        int n = 0;
        for (const auto& r : http.requests()) n += r.url == std::string(kBase) + "/bingo/dev/seen";
        return n;
    };
    fetch(kRoomOnly);
    ASSERT_TRUE(glue->getEventData("GAME_LOAD_2"));
    EXPECT_EQ(seen(), 1) << "the one pick, no popup opened";
    fetch(kRoomOnly);
    EXPECT_EQ(seen(), 2) << "and again at the next fetch";
}

TEST_F(GlueWorld, AReturnFetchesAfreshOnlyAfterTheReloadInterval) {
    fetch(kRoomOnly);
    // The address carries the current time, so this counts just the checks sent at the present
    // clock value; the opening fetch, made at an earlier time, stays out.
    const auto checks = [this] { return http.requestCount(std::string(kBase) + "/bingo/dev/check?ts=" + std::to_string(static_cast<long long>(now))); };
    glue->handleDeactivate();
    // 100 seconds is within the interval of 300, so the return sends nothing.
    now += 100;
    glue->handleActivate();
    EXPECT_EQ(checks(), 0);
    // Stamps the departure anew, so the 301 seconds are measured from here and not from the first
    // absence.
    glue->handleDeactivate();
    now += 301;
    glue->handleActivate();
    EXPECT_EQ(checks(), 1);
}

} // namespace
