// Story posts of room entries in the running game: a player on the social
// network who enters a room with an object page tells the friends once the
// play screen is built, whether the lobby or a tutorial step opened the room,
// and the post is reported to tracking; a room without a page posts nothing.
// On the portal page, without a social-network connection, the entry goes to
// the page as an activity instead.
#include <gtest/gtest.h>

#include <fstream>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/room/RoomLink.h"
#include "runtime/data/Crypto.h"
#include "service/GuestWeb.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/webpage/ScriptedPage.h"
#include "tutorial/BasicTutorial.h"

namespace {

constexpr int kFrames = 24;

// The play actions the player posted so far, as their object addresses.
std::vector<std::string> playPosts(apptest::StartupWorld& w) {
    std::vector<std::string> links;
    for (const auto& post : w.shell->platform().socialNetwork().posts())
        if (post.kind == "action" && post.message.ends_with(":play")) links.push_back(post.link);
    return links;
}

// The "pst" reports of the event log, as "caller object".
std::vector<std::string> postReports(apptest::StartupWorld& w) {
    std::vector<std::string> out;
    std::ifstream in(w.shell->eventLog()->file());
    for (std::string line; std::getline(in, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object() || entry.value("event", "") != "pst") continue;
        const auto& f = entry["fields"];
        out.push_back(f.value("st2", "") + " " + f.value("st3", ""));
    }
    return out;
}

bool inRoom(apptest::StartupWorld& w, int roomId) {
    return w.runUntil([&] {
        auto* link = w.shell->roomLink();
        return link->world() && link->world()->room().roomId == roomId &&
               link->entry().stage() == bingo::RoomEntry::Stage::InRoom;
    }, kFrames * 60);
}

TEST(StoryPostFlow, EnteringARoomWithAnObjectPageTellsTheFriendsFromTheLobbyAndFromTheTutorial) {
    apptest::StartupWorld w("story-posts");
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_TRUE(w.shell->login().fbConneted());
    w.giveTickets(50);

    // The lobby's entry of the Gold Room, whose key the shipped settings name.
    w.enterRoom(1);
    ASSERT_TRUE(inRoom(w, 1));
    ASSERT_TRUE(w.runUntil([&] { return playPosts(w).size() == 1; }, kFrames * 2));
    EXPECT_NE(playPosts(w)[0].find("/playroom?room_name=Gold&pfbid=8001&app_id="), std::string::npos) << playPosts(w)[0];
    w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(postReports(w), (std::vector<std::string>{"play_action room1"}));
    apptest::leaveByTopBar(w);

    // A room a tutorial step opens (the first game in room 1 after the
    // basic tutorial, a special room's second entry) is told the same way.
    bool connected = false;
    w.shell->tutorial()->hooks().playRoom(1, [&] { connected = true; });
    ASSERT_TRUE(inRoom(w, 1));
    EXPECT_TRUE(connected);
    ASSERT_TRUE(w.runUntil([&] { return playPosts(w).size() == 2; }, kFrames * 2));
    w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(postReports(w), (std::vector<std::string>{"play_action room1", "play_action room1"}));
    apptest::leaveByTopBar(w);
}

TEST(StoryPostFlow, OnThePortalARoomEntryIsThePagesActivity) {
    const std::string secret = "site-login-secret-of-the-story-tests";
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = secret;
    o.portalSiteId = "417";
    o.pageParameters = {{"guest", "false"}, {"userId", "portal5"}, {"doruzozidaza", "true"},
                        {"qor_login_proof", rt::hmacSha256Hex(secret, "portal5")}};
    apptest::StartupWorld w("story-portal", o);
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.shell->login().isPortava());
    ASSERT_FALSE(w.shell->login().fbConneted());
    w.giveTickets(50);

    w.enterRoom(1);
    ASSERT_TRUE(inRoom(w, 1));
    std::vector<nlohmann::json> activities;
    for (const auto& call : w.shell->platform().page().calls())
        if (call.function == "postActivity") activities.push_back(call.args);
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0][0], "You played Gold Room");
    EXPECT_TRUE(activities[0][1].get<std::string>().ends_with("content/facebook/actions/room1.jpg")) << activities[0][1];
    EXPECT_TRUE(w.shell->platform().socialNetwork().posts().empty()) << "no graph traffic off the social network";
    apptest::leaveByTopBar(w);
}

} // namespace
