// The session room's screens over the other features' neighbours, as the
// start-up's module makes them: each neighbour left out is listed by name
// while the screens live, none once they let go; a whole set fills the
// session room's hooks the economy leaves to them and lists none. The
// server's notice is the screens' own, shown as the flows play it
// (SessionNoticesFlowTest, SocialSessionFlowTest).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeftOutNeighbours.h"
#include "app/startup/SessionScreens.h"
#include "service/Session.h"

namespace {

using bingo::SessionScreenFeatures;

// Every neighbour over one object, counting what the hooks ask of it.
class SessionFakes final : public bingo::SessionCampaigns, public bingo::SessionRoom, public bingo::SessionTracking {
public:
    void showLobbyCampaign() override { ++campaigns; }
    bool roundOnScreen() override { return true; }
    void leaveRoundForLobby() override { ++leaves; }
    void track(const std::string& event, const nlohmann::json&) override { tracked.push_back(event); }
    void refundRoundCards() override { ++refunds; }

    int campaigns = 0;
    int leaves = 0;
    int refunds = 0;
    std::vector<std::string> tracked;
};

SessionScreenFeatures allOf(const std::shared_ptr<SessionFakes>& fakes) { return {fakes, fakes, fakes}; }

TEST(SessionScreens, EachLeftOutIsListedWhileTheScreensLive) {
    const std::vector<apptest::LeftOut<SessionScreenFeatures>> cases = {
        {"campaigns", [](SessionScreenFeatures& n) { n.campaigns.reset(); }},
        {"room", [](SessionScreenFeatures& n) { n.room.reset(); }},
        {"tracking", [](SessionScreenFeatures& n) { n.tracking.reset(); }},
    };
    const auto fakes = std::make_shared<SessionFakes>();
    apptest::expectEachLeftOutListed(
        "session screens neighbours: ", cases, [&] { return allOf(fakes); },
        [](bingo::StartupModule& startup, SessionScreenFeatures n) { startup.createSessionScreens(std::move(n)); },
        [](bingo::StartupModule& startup, const std::string& slot) {
            startup.release();
            EXPECT_FALSE(apptest::wiringListedWith("session screens neighbours:")) << slot << ": the screens let go";
        });
}

TEST(SessionScreens, AWholeSetFillsTheSessionRoomsScreensAndReachesEachNeighbour) {
    apptest::StartUpOnly w;
    const auto fakes = std::make_shared<SessionFakes>();
    w.startup.createSessionScreens(allOf(fakes));
    EXPECT_FALSE(apptest::wiringListedWith("session screens neighbours:"));
    svc::SessionHooks h;
    w.startup.sessionScreens->fillSessionScreens(h);
    // What the economy leaves to the screens, each filled.
    for (const bool filled : {bool(h.showLobbyCampaign), bool(h.track), bool(h.showServerRestart),
                              bool(h.closeServerRestart), bool(h.refundBoughtCards), bool(h.leaveRoundForLobby),
                              bool(h.reloadSave), bool(h.guestUpgradeRunning), bool(h.initPushNotificationsWithInfo),
                              bool(h.friendUids), bool(h.friendsCompleted), bool(h.onFriendsLoaded),
                              bool(h.applyFriendData), bool(h.applyOwnWeekData), bool(h.friendsCompletion),
                              bool(h.pageInitHalvex)})
        EXPECT_TRUE(filled);
    h.showLobbyCampaign();
    h.leaveRoundForLobby();
    h.refundBoughtCards();
    h.track("session_joined", {{"room", "1"}});
    EXPECT_EQ(fakes->campaigns, 1);
    EXPECT_EQ(fakes->leaves, 1);
    EXPECT_EQ(fakes->refunds, 1);
    EXPECT_EQ(fakes->tracked, std::vector<std::string>{"session_joined"});
    // Once they let go, the hooks still held by a session reach nobody.
    w.startup.release();
    h.showLobbyCampaign();
    h.refundBoughtCards();
    EXPECT_EQ(fakes->campaigns, 1);
    EXPECT_EQ(fakes->refunds, 1);
}

} // namespace
