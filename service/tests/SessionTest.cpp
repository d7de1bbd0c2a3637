// The session room end to end against the embedded game service, headless on
// the virtual clock: create and join, the takeover from a second client, coin
// changes and their confirmation, friends' data in batches with the 15 s
// fallback, the rooms list, the operator notices and the create retries.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/PushNotifications.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "service/Session.h"
#include "service/FriendLists.h"
#include "service/StoredCounter.h"
#include "service/SaveValues.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

// Stands in for the social network's token check. A token made of the prefix and an id verifies as
// that id, so "token-11" is player 11, and a token without the prefix gives nullopt. The service
// holds a pointer to this object, so friendships added to pairs during a test count from then on.
struct Friends : gs::TokenVerifier {
    std::optional<std::string> verify(const std::string& token) const override {
        // rfind with position 0 can match only at the start, which makes it a prefix test;
        // substr(6) then drops the six characters of the prefix.
        if (token.rfind("token-", 0) == 0) return token.substr(6);
        return std::nullopt;
    }
    bool areFriends(const std::string& a, const std::string& b) const override {
        // Looked up in both orders, so one insert makes the friendship mutual.
        return pairs.count({a, b}) || pairs.count({b, a});
    }
    std::set<std::pair<std::string, std::string>> pairs;
};

// What one client's session did to the rest of the client.
struct Screen {
    // The hooks' calls in the order they came. Some tests compare the whole list, so an extra or
    // misplaced call fails them; others only count one entry.
    std::vector<std::string> events;
    // The client's own balance. Tests set it by hand before changeCoins, because the session
    // reports a change the client has already made; only the addCoins hook moves it from the
    // session's side.
    std::int64_t coins = 0;
    std::vector<std::string> friendUids;
    std::vector<FriendWeekData> friendData;
    std::vector<FriendWeekData> ownData;
    int completions = 0;
    std::vector<std::string> catalogue;
    std::function<void()> retry;          // the last popup's or notice's action
    std::vector<std::string> backups;     // stamps whose journal deletion ran
    std::vector<std::string> refused;     // stamps the vault refused

    // The hooks capture this, so a Screen has to stay where it is and outlive the session that
    // uses it. The tests declare the Screen before its session for that reason.
    SessionHooks hooks() {
        SessionHooks h;
        h.hideLoading = [this] { events.push_back("hideLoading"); };
        // An empty room id leaves the entry "sessionError " with its trailing blank. That is how a
        // failed create is told from an existing room, which logs "sessionError ss_dev".
        h.showSessionError = [this](const std::string& roomId, std::function<void()> action) {
            events.push_back("sessionError " + roomId);
            retry = std::move(action);
        };
        h.showLostConnection = [this](const std::string& text) { events.push_back("lost " + text); };
        h.showCoinError = [this](const std::string& text, const std::string& encoded, const std::string& reason) {
            events.push_back("coinError " + text + " " + encoded + " " + reason);
        };
        // The body text is not logged, only the title. The action replaces any earlier one in
        // retry, so a test answers the newest popup.
        h.showNetworkError = [this](const std::string& title, const std::string&, std::function<void()> r) {
            events.push_back("networkError " + title);
            retry = std::move(r);
        };
        h.showServerRestart = [this](const std::string& text) { events.push_back("notice " + text); };
        h.closeServerRestart = [this] { events.push_back("notice closed"); };
        h.coins = [this] { return coins; };
        h.addCoins = [this](std::int64_t amount, const std::string& reason) {
            coins += amount;
            events.push_back("addCoins " + std::to_string(amount) + " " + reason);
        };
        h.serverUpdated = [this](std::int64_t balance) { events.push_back("serverUpdated " + std::to_string(balance)); };
        // Stamps go to lists of their own and not to events, so tests that compare the whole event
        // list need not name them.
        h.executeBackUpCallback = [this](const std::string& stamp) { backups.push_back(stamp); };
        h.coinChangeRefused = [this](const std::string& stamp) { refused.push_back(stamp); };
        h.friendUids = [this] { return friendUids; };
        h.applyFriendData = [this](const FriendWeekData& d) { friendData.push_back(d); };
        h.applyOwnWeekData = [this](const FriendWeekData& d) { ownData.push_back(d); };
        h.friendsCompletion = [this] { ++completions; };
        h.catalogueRoomIds = [this] { return catalogue; };
        h.removeRoom = [this](const std::string& id) { events.push_back("removeRoom " + id); };
        h.processRooms = [this](const std::vector<std::string>& ids) {
            events.push_back("processRooms " + std::to_string(ids.size()));
        };
        h.leaveRoundForLobby = [this] { events.push_back("lobby"); };
        h.refundBoughtCards = [this] { events.push_back("refund"); };
        // Calls done at once, as if the save had reloaded instantly. Whatever the session does
        // afterwards is therefore logged right behind "reload".
        h.reloadSave = [this](std::function<void()> done) {
            events.push_back("reload");
            done();
        };
        // Keeps only error codes and the arrival of friends' data; other tracking is dropped so
        // that it does not disturb the event lists. The at() calls throw when an expected field is
        // missing, which fails the test.
        h.track = [this](const std::string& event, const std::map<std::string, std::string>& fields) {
            if (event == "APP_ERROR") events.push_back("track " + fields.at("error_cd"));
            if (event == "SessionTrack" && fields.at("step") == "friendsArrived") events.push_back("friendsArrived");
        };
        return h;
    }
    // Matches whole entries, not prefixes: counting "sessionError " does not find "sessionError
    // ss_dev".
    int count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
};

// One embedded service with its own database folder per test, and helpers that connect players and
// open sessions on it. Member order matters: the service is built from the folder, the loop and
// friends, and the connector from the service, so each must be declared after what it uses.
struct SessionTest : ::testing::Test {
    testing::FreshFolder folder{"session"};
    rt::Loop loop{true};
    rt::Lifetime life;
    Friends friends;
    gs::Service service{loop, settings(), &friends};
    gs::EmbeddedConnector connector{service, loop};
    // The secret the service issued to each guest. Presenting it again lets the same guest connect
    // a second time, as the takeover test does.
    std::map<std::string, std::string> secrets;

    // Called while the service member is being constructed, so it may read only members declared
    // above service; here that is folder.
    gs::ServiceSettings settings() {
        gs::ServiceSettings s;
        s.gameId = "bingo-test";
        s.databasePath = (folder.path / "gs.sqlite").string();
        s.contentBase = "file:///data";
        // The game data bounds the paying coin causes these credits name.
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.halvexSecret = "halvex-secret-of-the-tests";
        s.halvexPlaceGuid = "place-1";
        // A fixed time keeps the week keys constant. 1700000000 s lies 166400 s after 1699833600,
        // the start of its week, so the current week is "w_1699833600" in every test.
        s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        return s;
    }
    // Session keeps state for the whole run in statics, such as localSessionOpenned. Without the
    // reset, a test would start as if an earlier one had already opened a session.
    ~SessionTest() override { Session::resetRun(); }

    // Connects and turns the loop until the client arrives. The result is null when none comes
    // within the limit, since the failure callback is left empty.
    gs::ClientPtr guest(const std::string& userId) {
        gs::ClientPtr out;
        connector.connect(life, "bingo-test", "public", userId, secrets[userId], [&](gs::ClientPtr c) { out = c; }, {});
        loop.runUntil([&] { return out != nullptr; }, 200);
        // Stored only when a secret was issued; otherwise the one already known would be
        // overwritten with an empty string.
        if (out && !out->issuedAuthSecret().empty()) secrets[userId] = out->issuedAuthSecret();
        return out;
    }
    // Like guest, but for a player of the social network: the token is built so that Friends
    // verifies it as the given id.
    gs::ClientPtr social(const std::string& id) {
        gs::ClientPtr out;
        connector.authenticate(life, "bingo-test", "token-" + id, [&](gs::ClientPtr c, std::string) { out = c; }, {});
        loop.runUntil([&] { return out != nullptr; }, 200);
        return out;
    }
    // A guest's identity is the device id alone. It becomes the session's name, and the room is
    // named after it: "dev" gives room "ss_dev".
    static SessionIdentity device(const std::string& udid) {
        SessionIdentity id;
        id.udid = udid;
        return id;
    }
    // Builds a session over an already connected client and runs six frames, enough for a create
    // and join that meet no fault. Tests that act before the join, or that change the hooks,
    // construct Session directly. The joined counter is kept by pointer, so it must outlive the
    // session.
    std::unique_ptr<Session> open(gs::ClientPtr client, SessionIdentity id, Screen& screen, bool askFriends = true,
                                  int* joined = nullptr) {
        SessionConfig config;
        config.enviroment = "IOS";
        config.point = "dev";
        config.version = "3.4.1";
        auto s = std::make_unique<Session>(loop, std::move(client), std::move(id), config, screen.hooks(),
                                           [joined] { if (joined) ++*joined; }, askFriends);
        loop.advanceFrames(6);
        return s;
    }
};

TEST(SessionEncodingTest, HashHexaTable) {
    // The text is the amount in hex, the stamp in hex, then the length of the amount's part, which
    // tells a reader where to split. 255 at 4096 gives "ff", "1000" and "2". The minus sign
    // counts: -16 at 255 gives "-10", "ff" and "3". A stamp of 2.5 is written as 3.
    struct Case { std::int32_t amount; double stamp; const char* text; };
    // The last case is the lowest 32-bit amount, whose magnitude 80000000 has no positive 32-bit
    // counterpart. It gives nine characters with the sign, hence the final 9.
    for (const Case& c : {Case{255, 4096, "ff10002"}, Case{-16, 255, "-10ff3"}, Case{0, 1, "011"},
                          Case{1, 2.5, "131"}, Case{-2147483647 - 1, 16, "-80000000109"}})
        EXPECT_EQ(Session::HashHexa(c.amount, c.stamp), c.text) << c.amount << " at " << c.stamp;
}

// isAndroid holds on every device host, so the order of the tests decides.
TEST(SessionJoinDataTest, EnvironmentPointAndVersionFollowTheHost) {
    struct Case {
        const char* what;
        SessionHostFacts host;
        const char* enviroment;
        const char* point;
        const char* version;
    };
    // The android flag is passed as true for the iOS and Amazon builds too, so those rows pass
    // only if the more specific flags are asked before it. The QA and dev row likewise needs qa to
    // win over dev.
    auto device = [](bool android, bool amazon, bool ios, bool dev, bool qa) {
        SessionHostFacts h;
        h.mobile = true;
        h.android = android, h.amazon = amazon, h.ios = ios, h.dev = dev, h.qa = qa;
        h.appVersion = "3.4.1";
        h.roomsVersion = "r77";
        return h;
    };
    // A web host leaves mobile unset, and its version comes from roomsVersion. The desktop row
    // sets mobile but no platform flag, so it reports WEB and still uses appVersion.
    auto web = [](bool standalone) {
        SessionHostFacts h;
        h.standaloneWeb = standalone;
        h.appVersion = "3.4.1";
        h.roomsVersion = "r77";
        return h;
    };
    const Case cases[] = {
        {"an iOS dev build", device(true, false, true, true, false), "IOS", "dev", "3.4.1"},
        {"an Amazon build", device(true, true, false, false, false), "AMAZON", "live", "3.4.1"},
        {"an Android QA and dev build", device(true, false, false, true, true), "GOOGLE", "qa", "3.4.1"},
        {"a desktop application", device(false, false, false, false, false), "WEB", "live", "3.4.1"},
        {"the social-network page", web(false), "WEB", "live", "r77"},
        {"the product's own page", web(true), "STANDALONE", "live", "r77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionConfig config = sessionConfigFor(c.host);
        EXPECT_EQ(config.enviroment, c.enviroment);
        EXPECT_EQ(config.point, c.point);
        EXPECT_EQ(config.version, c.version);
    }
}

// The first client creates the room, the second finds it taken and must ask its player. Only after
// that answer does the first client lose its session.
TEST_F(SessionTest, CreatesJoinsOnceAndASecondClientTakesTheSessionOver) {
    Screen a, b;
    int joinedA = 0;
    auto sa = open(guest("mbdev"), device("dev"), a, false, &joinedA);
    ASSERT_TRUE(sa->connected());
    EXPECT_EQ(sa->sessionName(), "dev");
    EXPECT_EQ(joinedA, 1);
    EXPECT_EQ(sa->joinData(), (gs::TextMap{{"enviroment", "IOS"}, {"point", "dev"}, {"version", "3.4.1"}}));
    EXPECT_TRUE(Session::localSessionOpenned());
    // Twelve seconds let both the join watchdog and the keep-alives come due, so a second join or
    // an idle drop would show here.
    loop.advanceMs(12000);
    EXPECT_EQ(joinedA, 1) << "the watchdog does not start over a created session";
    EXPECT_TRUE(sa->connected()) << "keep-alives hold the room";

    // The same player on a second device: the room exists, the player confirms.
    auto sb = open(guest("mbdev"), device("dev"), b, false);
    EXPECT_FALSE(sb->connected());
    ASSERT_EQ(b.count("sessionError ss_dev"), 1);
    EXPECT_EQ(b.count("hideLoading"), 1);
    // Runs the action the popup was given, as a click would. The room then changes hands, which
    // needs a few more frames for both clients to hear of it.
    b.retry();
    loop.advanceFrames(8);
    EXPECT_TRUE(sb->connected());
    EXPECT_TRUE(sa->removedByOtherDevice());
    EXPECT_FALSE(sa->connected()) << "the service closes the old holder's room";
    // The whole log of the first client, so it also shows that its own create and join raised no
    // popup.
    EXPECT_EQ(a.events, (std::vector<std::string>{"lobby", "notice " + std::string(Session::IDS_TAVI_OTHER_SESSION)}))
        << "one notice, and no lost-connection popup for the drop that follows";
    // Time for a late popup about the closed connection to appear, if the session had wrongly
    // taken the takeover for a network failure.
    loop.advanceMs(10000);
    EXPECT_EQ(a.count("lost You have been disconnected"), 0);
}

TEST_F(SessionTest, CoinChangesAreConfirmedCorrectedOrReportedAndWaitForTheFirstJoin) {
    Screen s;
    auto client = guest("mbcoins");
    // Read from the service and not assumed, because a new player's opening balance is the
    // service's choice.
    std::int64_t start = service.vault().coins("mbcoins");
    SessionConfig config;
    // Built without open, which would run the frames that complete the join; the first change must
    // be made before that.
    auto session = std::make_unique<Session>(loop, client, device("coins"), config, s.hooks(), nullptr, false);
    // Redeemed notification gifts pay the credits below. Made before the
    // join: waits and is sent once the room is there.
    service.ledger().record("mbcoins", "notification gifts", gs::Ledger::kNotificationCoins, 150);
    s.coins = start + 100;
    session->changeCoins(100, "push_notification", 1000, "1000");
    loop.advanceMs(2500);
    EXPECT_EQ(service.vault().coins("mbcoins"), start + 100);
    EXPECT_EQ(s.backups, std::vector<std::string>{"1000"});
    EXPECT_EQ(s.count("serverUpdated " + std::to_string(start + 100)), 1);

    // The client believes 40 coins less than the server has.
    s.coins = start + 100 + 50 - 40;
    // The client holds start + 110 while the server reaches start + 150, so the answer makes the
    // session add the missing 40. This change also uses up the 150 recorded above: 100 and then
    // 50.
    session->changeCoins(50, "push_notification", 2000, "2000");
    loop.advanceFrames(4);
    EXPECT_EQ(s.count("addCoins 40 server_error"), 1);
    EXPECT_EQ(s.coins, start + 150);

    // A change the server cannot store: the notice, whose retry reconciles.
    session->changeCoins(-2000000000, "cheat", 3000, "3000");
    loop.advanceFrames(4);
    ASSERT_EQ(s.count("networkError Saving Data Error"), 1);
    EXPECT_EQ(s.refused, std::vector<std::string>{"3000"}) << "told at once, before the player answers";
    // Cleared so that the balance after the retry can only come from the server. The refused
    // change must not appear in it.
    s.coins = 0;
    s.retry();
    EXPECT_EQ(s.coins, start + 150);
    EXPECT_EQ(service.vault().coins("mbcoins"), start + 150);

    // After a drop: the popup, then the coin error screen carrying the change.
    service.dropConnections("mbcoins");
    loop.advanceFrames(4);
    EXPECT_EQ(s.count("lost You have been disconnected"), 1);
    // No frame runs between this call and the check: with the connection gone, the error is shown
    // at once. The encoded change reads "5fa01", made of 5, fa0 and length 1.
    session->changeCoins(5, "gift", 4000, "4000");
    EXPECT_EQ(s.events.back(), "coinError Server Connection Error\nClose to reconnect " + Session::HashHexa(5, 4000) + " gift");
}

TEST_F(SessionTest, ACoinChangeWithoutAnySessionEndsInAVisibleError) {
    Screen s;
    // Far more failures than the session can use up in this time, set before it is built so that
    // the very first create already fails.
    service.faults().failNextCalls["room.create"] = 1000;
    auto session = std::make_unique<Session>(loop, guest("mbnone"), device("none"), SessionConfig{}, s.hooks(),
                                             nullptr, false);
    session->changeCoins(10, "bingo", 1, "1");
    // The change waits COIN_WAIT_MS at most MAX_COIN_WAITS times for a room. The extra 500 ms step
    // past the last wait.
    loop.advanceMs(Session::COIN_WAIT_MS * Session::MAX_COIN_WAITS + 500);
    EXPECT_EQ(s.count("coinError Server Connection Error\nClose to reconnect " + Session::HashHexa(10, 1) + " bingo"), 1);
}

// Changes made close together each wait their own full time, and each is
// shown once.
TEST_F(SessionTest, CoinChangesWithoutASessionEachWaitTheirOwnTime) {
    Screen s;
    service.faults().failNextCalls["room.create"] = 1000;
    auto session = std::make_unique<Session>(loop, guest("mbnone"), device("none"), SessionConfig{}, s.hooks(),
                                             nullptr, false);
    const double wait = Session::COIN_WAIT_MS * Session::MAX_COIN_WAITS;
    session->changeCoins(10, "bingo", 1, "1");
    loop.advanceMs(1000);
    session->changeCoins(20, "bonus", 2, "2");
    const std::string first = "coinError Server Connection Error\nClose to reconnect " + Session::HashHexa(10, 1) + " bingo";
    const std::string second = "coinError Server Connection Error\nClose to reconnect " + Session::HashHexa(20, 2) + " bonus";
    // The clock now stands at wait - 1000. The first change is due at wait and the second at wait
    // + 1000, so neither may have been given up.
    loop.advanceMs(wait - 2000);
    EXPECT_EQ(s.count(first) + s.count(second), 0) << "no change is given up before its own wait";
    // This brings the clock to wait + 1500, past both deadlines. A shared timer or a shared
    // pending change would give a wrong count for one of them.
    loop.advanceMs(2500);
    EXPECT_EQ(s.count(first), 1);
    EXPECT_EQ(s.count(second), 1);
}

TEST_F(SessionTest, FriendsDataComesInGroupsOfAHundredAndTheCompletionAlsoRunsAfter15s) {
    Screen s;
    // 250 friends make requests of 100, 100 and 50, hence three arrivals and one completion behind
    // the last.
    for (int i = 0; i < 250; ++i) s.friendUids.push_back(std::to_string(1000 + i));
    auto session = open(guest("mbfr"), device("fr"), s);
    loop.advanceFrames(6);
    EXPECT_EQ(s.count("friendsArrived"), 3);
    EXPECT_EQ(s.completions, 1) << "after the third reply";
    loop.advanceMs(15000);
    EXPECT_EQ(s.completions, 2) << "and once more 15 s after the request";

    Screen none;
    // With no friends there is no reply to wait for, so the completion runs at once. The 15 s
    // timer still runs it a second time.
    auto alone = open(guest("mbalone"), device("alone"), none);
    EXPECT_EQ(none.completions, 1);
    loop.advanceMs(15100);
    EXPECT_EQ(none.completions, 2);
}

TEST_F(SessionTest, AFriendsWeeklyDataIsReadFromTheReply) {
    // Only 12 is a friend of 11. The session asks for 13 as well, but the service answers for
    // confirmed friends alone, so a single record comes back.
    friends.pairs.insert({"11", "12"});
    service.objects().loadOrCreate("PlayerObjects", "fb12");
    service.objects().update(
        "PlayerObjects", "fb12", std::nullopt,
        [](gs::DbObject& props) {
            props.set("data", toDbValue(nlohmann::json{{"xp", 8000},
                                                        {"bonus", {{"weeklyTime", 1699999999}, {"w_1699833600", storedCounter(40)}}}}));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
    // The service's own count of the friend's week, not the 40 its client
    // wrote, and the last round its rooms started for the friend, not the
    // play time the client wrote.
    for (int n = 0; n < 4; ++n) gs::recordWeekBingo(service.ledger().database(), "fb12", service.nowMs());
    // The service keeps milliseconds and the reply carries seconds: 1699920000000 arrives as
    // weeklyTime 1699920000.
    gs::recordRoundStarted(service.ledger().database(), "fb12", 1'699'920'000'000);
    Screen s;
    s.friendUids = {"12", "13"};
    SessionIdentity id;
    id.fbConnected = true;
    id.userId = "11";
    auto session = open(social("11"), id, s);
    loop.advanceFrames(6);
    ASSERT_EQ(s.friendData.size(), 1u);
    EXPECT_EQ(s.friendData[0].uid, "12");
    EXPECT_EQ(s.friendData[0].weeklyTime, 1699920000u);
    EXPECT_EQ(s.friendData[0].xp, 8000);
    // The older key is 604800 s, one week, before the current one. A week without bingos is still
    // sent, as a stored zero. Comparing through storedCounter keeps the test independent of how
    // counters are encoded.
    EXPECT_EQ(s.friendData[0].weeks, (std::map<std::string, std::uint64_t>{{"w_1699228800", storedCounter(0)},
                                                                          {"w_1699833600", storedCounter(4)}}))
        << "the week before and this one";
}

// The team is read again after the join (the web reads the social
// network's list once more over the cached one): the friends the new read
// adds are asked for then, and only they; the player's own week is asked
// for at the join and whenever the board asks again, its answers apart
// from the friends' (no completion, no friends' tracking).
TEST_F(SessionTest, FriendsALaterReadAddsAndThePlayersOwnWeekAreAskedFor) {
    friends.pairs = {{"11", "12"}, {"11", "13"}};
    gs::Database& db = service.ledger().database();
    for (const char* key : {"fb12", "fb13"}) service.objects().loadOrCreate("PlayerObjects", key);
    service.objects().update(
        "PlayerObjects", "fb13", std::nullopt,
        [](gs::DbObject& props) { props.set("data", toDbValue(nlohmann::json{{"xp", 5}})); },
        [](const gs::DbObject&, const gs::DbObject&) {});
    service.objects().update(
        "PlayerObjects", "fb12", std::nullopt,
        [](gs::DbObject& props) { props.set("data", toDbValue(nlohmann::json{{"xp", 6}})); },
        [](const gs::DbObject&, const gs::DbObject&) {});
    gs::recordWeekBingo(db, "fb13", service.nowMs());
    for (int n = 0; n < 3; ++n) gs::recordWeekBingo(db, "fb11", service.nowMs());
    gs::recordRoundStarted(db, "fb11", 1'699'990'000'000);

    Screen s;
    s.friendUids = {"12"};
    // Plays the source of the friends-loaded announcement. The hook below registers the session's
    // callback here, and the test decides when the list counts as loaded.
    Dispatcher announcer;
    rt::Lifetime listeners;
    SessionHooks hooks = s.hooks();
    // The list is already loaded, so the first friends request goes out at the join without
    // waiting for an announcement.
    hooks.friendsCompleted = [] { return true; };
    hooks.onFriendsLoaded = [&](std::function<void()> loaded) {
        announcer.addListener(FB_FRIENDS_LOADED, listeners, std::move(loaded));
    };
    SessionIdentity id;
    id.fbConnected = true;
    id.userId = "11";
    SessionConfig config;
    Session session(loop, social("11"), id, config, hooks, {}, true);
    loop.advanceFrames(6);
    ASSERT_EQ(s.friendData.size(), 1u);
    EXPECT_EQ(s.friendData[0].uid, "12");
    // Only a few frames pass in this test, far from the 15 s fallback, so each completion counted
    // here comes from a reply.
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(s.count("friendsArrived"), 1);
    ASSERT_EQ(s.ownData.size(), 1u) << "the player's own week, asked at the join";
    EXPECT_EQ(s.ownData[0].uid, "11");
    EXPECT_EQ(s.ownData[0].weeklyTime, 1699990000u);
    EXPECT_EQ(s.ownData[0].weeks.at("w_1699833600"), storedCounter(3));

    // The list read again: 13 is new, 12 was asked for already.
    s.friendUids = {"12", "13"};
    announcer.dispatch(FB_FRIENDS_LOADED);
    loop.advanceFrames(6);
    ASSERT_EQ(s.friendData.size(), 2u);
    EXPECT_EQ(s.friendData[1].uid, "13");
    EXPECT_EQ(s.friendData[1].weeks.at("w_1699833600"), storedCounter(1));
    EXPECT_EQ(s.completions, 2) << "the team is announced again with the new friend's data";
    // The same list announced once more. The session remembers which uids it has asked for, so
    // nothing is sent.
    announcer.dispatch(FB_FRIENDS_LOADED);
    loop.advanceFrames(6);
    EXPECT_EQ(s.friendData.size(), 2u) << "nobody new, nothing asked";

    // A fourth bingo recorded after the join shows that askOwnWeek fetches a fresh count and does
    // not repeat the first answer.
    gs::recordWeekBingo(db, "fb11", service.nowMs());
    session.askOwnWeek();
    loop.advanceFrames(6);
    ASSERT_EQ(s.ownData.size(), 2u);
    EXPECT_EQ(s.ownData[1].weeks.at("w_1699833600"), storedCounter(4));
    EXPECT_EQ(s.completions, 2);
    EXPECT_EQ(s.count("friendsArrived"), 2);
    EXPECT_EQ(s.friendData.size(), 2u);
}

TEST_F(SessionTest, AtMostTwoRoomsRequestsAreUnansweredAndMissingRoomsAreRemoved) {
    Screen s;
    s.catalogue = {"1", "2"};
    auto session = open(guest("mbrooms"), device("rooms"), s, false);
    // The three calls come without a frame between them, so no answer can free a place before the
    // third.
    session->sendRoomsData();
    session->sendRoomsData();
    session->sendRoomsData();
    loop.advanceFrames(6);
    EXPECT_EQ(s.count("processRooms 0"), 2) << "the third request was not sent";
    // Neither catalogue room is in the service's list, so each of the two answers removes room 1
    // again.
    EXPECT_EQ(s.count("removeRoom 1"), 2);
    session->sendRoomsData();
    loop.advanceFrames(6);
    EXPECT_EQ(s.count("processRooms 0"), 3) << "an answer makes the next request possible";
}

TEST_F(SessionTest, OperatorNoticesRestartSyncAndRemove) {
    Screen s;
    auto session = open(guest("mbops"), device("ops"), s, false);
    struct Case { const char* type; std::vector<std::string> events; };
    // The cases share one session, so the restart and sync notices must leave it able to hear the
    // next. The order inside each list matters too: cards are refunded before the round is left,
    // and the sync notice closes only after the save has reloaded.
    for (const Case& c : {Case{"restart", {"refund", "lobby", "notice "}},
                          Case{"serverSync", {"notice " + std::string(Session::IDS_TAVI_SERVER_SYNC), "reload", "notice closed", "track SD"}},
                          Case{"sessionRemove", {"lobby", "notice " + std::string(Session::IDS_TAVI_OTHER_SESSION)}}}) {
        s.events.clear();
        EXPECT_EQ(service.operatorNotice("ss_ops", c.type), 1);
        loop.advanceFrames(4);
        EXPECT_EQ(s.events, c.events) << c.type;
    }
}

TEST_F(SessionTest, FailedCreatesAreRetriedThenOfferedAndAReconnectBacksOffBeforeAsking) {
    Screen first;
    // Four failures use up the first attempt and its three repeats, one every
    // TIME_NEXT_SESSION_MS. The create behind the Retry popup is the fifth and succeeds.
    service.faults().failNextCalls["room.create"] = 4;
    auto session = open(guest("mbretry"), device("retry"), first, false);
    loop.advanceMs(3 * Session::TIME_NEXT_SESSION_MS + 500);
    ASSERT_EQ(first.count("sessionError "), 1) << "four attempts, then the Retry popup";
    first.retry();
    loop.advanceFrames(8);
    EXPECT_TRUE(session->connected());
    bool logged = false;
    // The failure must also reach the service's error log, with its own marker for a player who
    // chose to retry.
    for (const auto& e : service.errorLog().entries())
        logged |= e.error == "SessionError" && e.details == "createRoom finish try session" && e.stacktrace == "retry";
    EXPECT_TRUE(logged);
    // Destroyed and given a few frames, so that the old session's room does not stand in the way
    // of the next one for the same device.
    session->destroy();
    loop.advanceFrames(4);

    // A reconnect later in the run: rounds of tries with doubled pauses.
    Screen again;
    // Six failures are more than the four attempts that led to the popup above, so the tries must
    // go on into another round. The run-wide state is not reset in between, which makes this a
    // reconnect and not a first start.
    service.faults().failNextCalls["room.create"] = 6;
    auto next = open(guest("mbretry"), device("retry"), again, false);
    // Covers the first round and a pause of up to 4 s. Still no popup may have appeared, because a
    // reconnect keeps trying on its own.
    loop.advanceMs(3 * Session::TIME_NEXT_SESSION_MS + 4000 + 500);
    EXPECT_EQ(again.count("sessionError "), 0);
    loop.advanceMs(3 * Session::TIME_NEXT_SESSION_MS + 500);
    EXPECT_TRUE(next->connected()) << "the second round succeeds without asking";
}

TEST_F(SessionTest, PushCustomGiftCodesAreConfirmedOnceThroughTheSession) {
    service.recordCustomGift("mbgift", "c250");
    Screen s;
    auto session = open(guest("mbgift"), device("gift"), s, false);
    std::vector<bool> answers;
    // The recorded code is accepted once, its repetition is refused as already used, and "t5" was
    // never recorded for this player.
    for (const char* code : {"c250", "c250", "t5"}) {
        session->confirmCustomGift(code, [&](bool ok) { answers.push_back(ok); });
        loop.advanceFrames(4);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    session->destroy();
    // No frame runs before the check, so the refusal has to be given inside the call; a caller is
    // not left waiting for an answer.
    session->confirmCustomGift("c250", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.back(), false) << "without a session a code is refused";
    bingo::PushNotifications::reset();
}

TEST_F(SessionTest, TheIncentiveAdGrantsOneSpinPerReward) {
    Screen s;
    std::map<std::string, std::string> page;
    int spins = 0;
    std::string rewardedAd;
    SessionHooks hooks = s.hooks();
    // Catches the parameters handed to the page when the ad is set up. The later steps need its
    // placeguid and signature, so the handshake must have finished first.
    hooks.pageInitHalvex = [&](const std::map<std::string, std::string>& p) { page = p; };
    hooks.grantSpin = [&](const std::string& adId) {
        ++spins;
        rewardedAd = adId;
    };
    SessionIdentity id = device("web1");
    id.web = true;
    id.pageScriptsAvailable = true;
    SessionConfig config;
    config.rewardUrl = "https://bingo.local/incentivAd";
    Session session(loop, guest("mbweb1"), id, config, hooks, nullptr, false);
    loop.advanceFrames(8);
    EXPECT_EQ(page.at("userId"), "mbweb1");
    EXPECT_EQ(page.at("placeguid").rfind("place-1-", 0), 0u) << "a placement of its own: " << page.at("placeguid");
    EXPECT_EQ(page.at("rewardUrl"), "https://bingo.local/incentivAd");
    // 64 characters are a SHA-256 digest in hex.
    EXPECT_EQ(page.at("signature").size(), 64u);
    // The ad network proves the watched ad to the service first.
    const std::string rewardTime = "1700000000";
    // The signed text is the placeguid, a line break and the reward time, keyed with the secret
    // given in settings(). A different order or separator would change the digest, and the service
    // would not answer 200.
    ASSERT_EQ(service
                  .incentiveAdReward("placeguid=" + page.at("placeguid") + "&rewardTime=" + rewardTime +
                                     "&rewardSignature=" +
                                     rt::hmacSha256Hex("halvex-secret-of-the-tests", page.at("placeguid") + "\n" + rewardTime))
                  .status,
              200);
    // The grant needs the service's record of the watched ad, so this comes after the signed call
    // above.
    session.halvexReward();
    loop.advanceFrames(4);
    session.halvexReward();  // no new ad was started
    loop.advanceFrames(4);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(rewardedAd, page.at("signature")) << "the reward names the ad of its handshake";
}

} // namespace
} // namespace svc

namespace svc {
namespace {

// The counterpart of a list that is loaded before the join: friendsCompleted says no, so the
// request waits for the first announcement.
TEST_F(SessionTest, TheFriendsRequestWaitsForTheFirstFriendsLoadedAndHearsNoLaterOne) {
    Screen s;
    s.friendUids = {"1001"};
    Dispatcher announcer;
    rt::Lifetime listeners;
    SessionConfig config;
    config.enviroment = "IOS";
    config.point = "dev";
    config.version = "3.4.1";
    SessionHooks hooks = s.hooks();
    hooks.friendsCompleted = [] { return false; };
    hooks.onFriendsLoaded = [&](std::function<void()> loaded) {
        announcer.addListener(FB_FRIENDS_LOADED, listeners, std::move(loaded));
    };
    Session session(loop, guest("mbwait"), device("wait"), config, hooks, {}, true);
    // Enough frames for the join, so the zero below comes from waiting for the list and not from a
    // missing room.
    loop.advanceFrames(6);
    EXPECT_EQ(s.count("friendsArrived"), 0) << "no request before the friends have loaded";
    // Frames run after each announcement, so a repeated request would have time to be answered and
    // counted.
    for (int i = 0; i < 3; ++i) {
        announcer.dispatch(FB_FRIENDS_LOADED);
        loop.advanceFrames(6);
    }
    EXPECT_EQ(s.count("friendsArrived"), 1) << "one request for three announcements";
}

} // namespace
} // namespace svc
