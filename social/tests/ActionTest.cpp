/*
 * Runs Action and GameAction against hooks that record what would leave the game: graph posts,
 * tracking events and portal activities. A game event enters through GameAction, which builds the
 * object or its text. For a connected player it goes on through Action to the graph hook; for an
 * unconnected player on the portal it becomes an activity instead. The tests steer this by
 * changing the fixture's flags between calls and then reading the recorded lists in call order.
 */
#include <gtest/gtest.h>

#include "social/Action.h"
#include "social/GameAction.h"

namespace social {
namespace {

struct Posted {
    std::string method, path;
    nlohmann::json params;
};

// The hooks capture this and read the flags when called, so a test can change connected, coins or
// the portal flags after construction. GoogleTest builds a new fixture for each test, so the
// recorded lists start empty. GameAction keeps a raw pointer to action, so action is declared
// before game and destroyed after it.
struct Actions : ::testing::Test {
    Actions() {
        ActionContext c;
        c.connected = [this] { return connected; };
        c.userId = [] { return "1001"; };
        // The space is deliberate: it must come out as %20 in each address.
        c.analyticsAppId = [] { return "app 7"; };
        c.appId = [] { return "555"; };
        c.dev = true;
        // The reply callback is dropped, so no test sees an answer from the graph.
        c.graph = [this](const std::string& m, const std::string& p, const nlohmann::json& params,
                         std::function<void(nlohmann::json)>) { posted.push_back({m, p, params}); };
        c.trackingTag = [] { return "00000000000000aa"; };
        c.track = [this](const std::string& e, const nlohmann::json& f) { tracked.push_back(e + " " + f.dump()); };
        action = std::make_unique<Action>(c);
        // The generic address, the page address and the list of available room keys. Semicolons
        // enclose each key, at both ends of the list too.
        action->setOgData({"https://og/generic", "https://og/page/", ";Gold;Ruby;"});
        GameActionContext g;
        g.action = action.get();
        // Room 5 has the " Room" ending and its key is in the list above; room 9 has neither, and
        // other ids have no name.
        g.roomName = [](int id) { return id == 5 ? std::string("Gold Room") : id == 9 ? std::string("Moon") : ""; };
        g.ogUrl = [](const std::string& path) { return "https://cdn/" + path; };
        g.coinsAmount = [this] { return coins; };
        g.ticketsAmount = [] { return "5"; };
        g.firstName = [] { return "Ann"; };
        g.offSocialWeb = [this] { return offSocial; };
        g.portava = [this] { return portava; };
        g.postActivity = [this](const std::string& t, const std::string& i) { activities.push_back(t + " | " + i); };
        game = std::make_unique<GameAction>(g);
    }
    bool connected = true, offSocial = false, portava = false;
    std::string coins = "100";
    std::vector<Posted> posted;
    std::vector<std::string> tracked, activities;
    std::unique_ptr<Action> action;
    std::unique_ptr<GameAction> game;
};

TEST_F(Actions, ObjectAddressesEncodeEveryValue) {
    // A description with a name gets the page address plus that name, and its type stays out of
    // the address. Without a name it gets the generic address, with type, title, image and
    // description as parameters. Both end with the user id and the analytics app id, not "555".
    const struct {
        ObjectDescription d;
        std::string type, url;
    } cases[] = {
        {{"playroom", {{"room_name", "Gold"}}, {}, {}, {}}, "room",
         "https://og/page/playroom?room_name=Gold&pfbid=1001&app_id=app%207"},
        {{"bingo", {}, {}, {}, {}}, "bingo", "https://og/page/bingo?pfbid=1001&app_id=app%207"},
        {{"clue", {{"clue", "Red&Blue=1"}, {"n", "2"}}, {}, {}, {}}, "clue",
         "https://og/page/clue?clue=Red%26Blue%3D1&n=2&pfbid=1001&app_id=app%207"},
        {{"", {}, "Tom & Jerry", "https://cdn/a b.png", "50% off"}, "coins",
         "https://og/generic?type=coins&title=Tom%20%26%20Jerry&image=https%3A%2F%2Fcdn%2Fa%20b.png&description=50%25%20off"
         "&pfbid=1001&app_id=app%207"},
    };
    for (const auto& c : cases) EXPECT_EQ(action->objectUrl(c.d, c.type), c.url);
}

TEST_F(Actions, AnActionPostsItsObjectAndOnlyAnExplicitShareSaysSo) {
    // The last argument marks an explicit share; when it is false the parameter is absent rather
    // than "false".
    action->unlockRoomCall({"room", {{"room_name", "Gold"}}, {}, {}, {}}, false);
    action->unlockRoomCall({"room", {{"room_name", "Gold"}}, {}, {}, {}}, true);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].method, "post");
    EXPECT_EQ(posted[0].path, "/me/bingoglimmodev:unlock");
    EXPECT_FALSE(posted[0].params.contains("fb:explicitly_shared"));
    EXPECT_EQ(posted[1].params["fb:explicitly_shared"], "true");
    EXPECT_TRUE(posted[1].params.contains("room"));
    for (const auto& p : posted) EXPECT_FALSE(p.params.contains("access_token")) << "the bridge carries the token";
    action->createObject("powerup", {{"title", "Gift"}}, {});
    EXPECT_EQ(posted.back().path, "/me/objects/bingoglimmodev:powerup");
    EXPECT_EQ(posted.back().params["method"], "POST");
    EXPECT_FALSE(posted.back().params.contains("access_token"));
}

TEST_F(Actions, RoomsArePostedOnlyWhenTheirKeyIsAvailable) {
    EXPECT_TRUE(action->isAvailable("Gold"));
    // Keys match whole and by case, so neither a prefix of "Gold" nor a longer word containing it
    // passes.
    for (const char* no : {"Gol", "Golden", "gold"}) EXPECT_FALSE(action->isAvailable(no)) << no;
    game->playRoom(5);
    // "Moon" is not in the key list, so this call posts nothing and one post remains.
    game->playRoom(9);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].path, "/me/bingoglimmodev:play");
    EXPECT_EQ(posted[0].params["room"], "https://og/page/playroom?room_name=Gold&pfbid=1001&app_id=app%207");
}

TEST_F(Actions, APlayerWithoutASocialConnectionPostsNothingAndThePortalGetsItsActivity) {
    connected = false;
    game->reachLevel(7, true);
    game->shareCoins(1, 500, true);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(tracked.empty());
    offSocial = true;
    portava = true;
    game->playRoom(5);
    game->wonBingo(5);
    game->collectDailyTickets(12);
    game->reachLevel(8);
    // Three entries for four calls: reaching a level makes no portal activity. The two calls made
    // before the portal flags were set left none either.
    EXPECT_EQ(activities, (std::vector<std::string>{
                              "You played Gold Room | https://cdn/content/facebook/actions/room5.jpg",
                              "You won bingo in Gold Room | https://cdn/content/facebook/actions/room5.jpg",
                              "You collected 12 daily tickets | https://cdn/content/facebook/share/collectTickets.jpg"}));
    EXPECT_TRUE(posted.empty());
}

TEST_F(Actions, ThePostTextsOfTheCatalogue) {
    // The share texts are joined with non-breaking spaces, but the filled-in "100 coins" keeps an
    // ordinary one.
    const std::string nb = "\u00a0";
    // The title uses the 750 passed in, while the description's 100 comes from the coinsAmount
    // hook.
    auto coinsShare = game->shareCoinsObject(750, true);
    EXPECT_EQ(coinsShare.title, "I" + nb + "won" + nb + "750" + nb + "coins" + nb + "in" + nb + "Bingo" + nb + "Glimmo!");
    EXPECT_EQ(coinsShare.description, "Click" + nb + "here" + nb + "and" + nb + "I'll" + nb + "share" + nb +
                                          "100 coins" + nb + "of" + nb + "my" + nb + "winnings" + nb + "with" + nb + "you!");
    EXPECT_EQ(game->shareCoinsObject(750, false).title, "") << "an unchecked box sends an empty title";
    // An amount of "1" also turns the noun singular: "1 coin", not "1 coins".
    coins = "1";
    EXPECT_EQ(game->shareCoinsObject(1, false).description, "Click" + nb + "here" + nb + "and" + nb + "I'll" + nb +
                                                                 "share" + nb + "1 coin" + nb + "of" + nb + "my" + nb +
                                                                 "winnings" + nb + "with" + nb + "you!");
    EXPECT_EQ(game->masteredRoomObject(9).title, "I've just mastered the Moon Room!");
    // The room's key goes into the text, so "Gold Room" does not become "Gold Room Room".
    EXPECT_EQ(game->masteredRoomObject(5).title, "I've just mastered the Gold Room!");
    EXPECT_EQ(fillAmount("here's {amount} tickets to get", "1", "tickets"), "here's 1 ticket to get");
    // 331 gets a page of its own and 330 the shared one. Reading them as posts 0 and 1 also shows
    // that building the objects above posted nothing.
    game->startInvestigation(331, true);
    game->startInvestigation(330, true);
    EXPECT_EQ(posted[0].params["investigation"], "https://og/page/investigation_331?pfbid=1001&app_id=app%207");
    EXPECT_EQ(posted[1].params["investigation"], "https://og/page/investigation?pfbid=1001&app_id=app%207");
    EXPECT_EQ(roomKey("Gold Room"), "Gold");
    EXPECT_EQ(roomKey("Moon"), "Moon");
}

} // namespace
} // namespace social
