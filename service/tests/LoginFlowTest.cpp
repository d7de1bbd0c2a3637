/*
 * Runs whole logins through FBManager and checks the ids, stored keys, profile data and retries
 * that result. A LoginWorld stands for one start of the program; building another over the same
 * folder and Outside plays a later start or page visit, with the disk and the services as the
 * first one left them. Work finishes on an event loop with a virtual clock, so tests wait with
 * runUntil or move time with advanceMs before they look. Guest, GuestWeb and FBManager::instance()
 * are static state, read while the world that set them is still alive.
 */
#include <gtest/gtest.h>

#include "runtime/data/Crypto.h"
#include "service/GuestCredentials.h"
#include "LoginWorld.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

using testing::LoginWorld;

// Both members outlive every LoginWorld built in a test body. That is what lets a second start
// find the first one's files, accounts and issued credentials.
struct HeadlessLogin : ::testing::Test {
    testing::FreshFolder folder{"svc_login"};
    LoginWorld::Outside outside;
};

TEST_F(HeadlessLogin, ADesktopGuestLogsInFromAFreshFolderAndAgainWithItsStoredCredential) {
    std::string firstPlayer;
    {
        LoginWorld start(folder.path, "desktop", outside);
        ASSERT_FALSE(Guest::name());
        // The name is stored before the login because the second start below reads it back from
        // Guest and logs in with it.
        Guest::setName("Ann");
        ASSERT_EQ(start.login("Ann"), "ok");
        FBManager& hub = FBManager::instance();
        ASSERT_TRUE(hub.client());
        firstPlayer = hub.connectionUserId();
        EXPECT_EQ(firstPlayer, "mb" + bingo::Platform::udid());
        EXPECT_EQ(hub.client()->connectUserId(), firstPlayer);
        EXPECT_EQ(hub.playerKey(), firstPlayer) << "a device guest's stores are keyed by its connection";
        EXPECT_FALSE(hub.client()->issuedAuthSecret().empty()) << "a first connection is issued a secret";
        // The issued secret has to be stored under the connection id at once: the service gives it
        // only on the first connection, and the next start must present it.
        EXPECT_EQ(GuestCredentials(start.secrets).secret(firstPlayer), hub.client()->issuedAuthSecret());
        // Masked, because other subtasks may have completed as well; only the connect bits matter
        // here.
        EXPECT_EQ(hub.completedSubtasks() & SUBTASK_2A_CONNECT, SUBTASK_2A_CONNECT);
        EXPECT_TRUE(hub.friendLists().playerIOFriendsCompleted) << "a guest's friends completion runs at once";
        EXPECT_EQ(hub.name(), "Loading name...") << "no profile answer yet";
        EXPECT_EQ(hub.firstName(), "Ann") << "a device guest is known by its guest name";
        EXPECT_EQ(hub.displayPlayerId().find(bingo::Platform::udid()), std::string::npos)
            << "the device id is never shown";

        // The switches came from the shipped desktop document.
        EXPECT_EQ(hub.bootstrapPath(), std::string("file://") + BINGO_DATA_DIR + "/config/google/3.4/bootstrap.html");
        // These values are read from the document in the data folder, so a change to that document
        // has to be followed here.
        EXPECT_EQ(hub.switches().lastGoogleVersion, "3.4.3");
        EXPECT_EQ(hub.switches().filesVersion, "12");
        EXPECT_TRUE(hub.switches().roomsCheck);
        // Four hexadecimal digits, skipping the first. An id that starts with a01f3 gives 01f3,
        // which is 499; that is odd, so the lottery number expected below is 3.
        const int number = std::stoi(bingo::Platform::udid().substr(1, 4), nullptr, 16);
        EXPECT_EQ(fw::Config::instance().context()["userId"], number) << "the device's number from its id";
        EXPECT_EQ(hub.switches().lotteryNumber, number % 2 == 0 ? 5 : 3);
        EXPECT_GT(hub.connectTimeStamp(), 1.7e9);

        // The player's own record is reachable through the handle.
        bool loaded = false;
        // Declared after the flag that the callback writes, so it is destroyed first and the load
        // is no longer tied to anything by the time the flag goes.
        rt::Lifetime life;
        hub.client()->objectDatabase().loadMyPlayerObject(life, [&](gs::ObjectPtr o) { loaded = o != nullptr; },
                                                          [](const gs::Error&) {});
        ASSERT_TRUE(start.runUntil([&] { return loaded; }));
    }
    {
        // The first world was destroyed at the end of its scope, so the name and the credential
        // can only come from the folder.
        LoginWorld second(folder.path, "desktop", outside);
        ASSERT_EQ(Guest::name(), "Ann");
        ASSERT_EQ(second.login(*Guest::name()), "ok");
        EXPECT_EQ(FBManager::instance().connectionUserId(), firstPlayer) << "the same device guest";
        EXPECT_TRUE(FBManager::instance().client()->issuedAuthSecret().empty()) << "no new secret";
    }
}

TEST_F(HeadlessLogin, AGuestWhoseCredentialWasLostStartsAsANewGuestWithAClearLine) {
    std::string firstPlayer;
    {
        LoginWorld start(folder.path, "desktop", outside);
        ASSERT_EQ(start.login("Ann"), "ok");
        firstPlayer = FBManager::instance().connectionUserId();
        // Only the local secret is dropped. The service still knows the account, so the old id
        // cannot be used again without it.
        GuestCredentials(start.secrets).forget(firstPlayer);
    }
    LoginWorld second(folder.path, "desktop", outside);
    ASSERT_EQ(second.login("Ann"), "ok");
    const std::string now = FBManager::instance().connectionUserId();
    EXPECT_NE(now, firstPlayer);
    // The old id stays as a prefix: a guest known as mbX comes back as mbX- followed by something
    // more.
    EXPECT_EQ(now.rfind(firstPlayer + "-", 0), 0u) << "a new guest of the same device";
    // The replacement's secret is kept under the new id, not under the lost one.
    EXPECT_TRUE(GuestCredentials(second.secrets).secret(now));
}

TEST_F(HeadlessLogin, ASocialNetworkPlayerLogsInWithAPageTokenFromTheSocialNetwork) {
    const std::string appId = testing::testLoginSettings().production.appId;
    // Bob and Al are both friends of Eve but differ in the first flag. That is why two social
    // friends are expected further down and only one friend record, Bob's.
    outside.network.addUser({"100001234567890", "Eve Ray", "Eve", "female", "eve@mail.local", "Lyon", "", true, false});
    outside.network.addUser({"100001234567891", "Bob Stone", "Bob", "male", "", "", "", true, false});
    outside.network.addUser({"100001234567892", "Al Nope", "Al", "male", "", "", "", false, false});
    outside.network.addFriendship("100001234567890", "100001234567891");
    outside.network.addFriendship("100001234567890", "100001234567892");
    // The page's user id is a hint only: the service's check of the token decides.
    LoginWorld start(folder.path, "web", outside, {{"fb_user_id", "666"}});
    const auto token = outside.network.issueToken("100001234567890", appId, 3600 * 1000);
    // The token is added after the world is built, so this also shows that the hub reads it at
    // login and not at construction.
    start.page.setParameter("fb_access_token", token.token);
    FBManager& hub = *start.hub;
    hub.setRoot(nullptr);
    // Before the login the hub repeats the page's claim; two lines down the id belonging to the
    // token has replaced it.
    EXPECT_EQ(hub.userId(), "666");
    ASSERT_EQ(start.login(), "ok");
    EXPECT_EQ(hub.userId(), "100001234567890");
    EXPECT_EQ(hub.connectionUserId(), "fb100001234567890");
    EXPECT_TRUE(hub.fbConneted());
    EXPECT_EQ(hub.completedSubtasks(), SUBTASK_ALL);
    EXPECT_NE(hub.bootstrapPath().find("/config/facebook/3.4/bootstrap.html"), std::string::npos);
    EXPECT_TRUE(hub.switches().suscriptionActivated) << "the canvas document turns subscriptions on";

    // The login reports ok without waiting for these two jobs, so the profile, the friends and the
    // private record must not be read before both have ended.
    ASSERT_TRUE(start.runUntil([&] { return hub.friendLists().fbFriendsCompleted && !hub.privateData().running(); }));
    EXPECT_EQ(hub.name(), "Eve Ray");
    EXPECT_EQ(hub.firstName(), "Eve");
    EXPECT_EQ(hub.gender(), "female");
    ASSERT_EQ(hub.fbFriends().size(), 2u);
    EXPECT_EQ(hub.fbFriends()[0].name, "Al Nope") << "sorted by name";
    ASSERT_EQ(hub.friends().size(), 1u) << "a record for each friend who plays";
    EXPECT_EQ(hub.friends()[0].uid(), "100001234567891");

    // The profile was copied into the private record.
    gs::ObjectPtr record;
    rt::Lifetime life;
    hub.client()->objectDatabase().load(life, "PrivateData", "fb100001234567890", [&](gs::ObjectPtr o) { record = o; },
                                         [](const gs::Error&) {});
    ASSERT_TRUE(start.runUntil([&] { return record != nullptr; }));
    EXPECT_EQ(record->props().getString("name"), "Eve Ray");
    EXPECT_EQ(record->props().getString("email"), "eve@mail.local");
    EXPECT_TRUE(record->props().getBool("needs_importing"));
    // The date can be a literal because the clock starts at a fixed virtual moment and does not
    // follow the host's time.
    EXPECT_EQ(record->props().getString("created"), "2026-03-07") << "today on the epoch clock";
}

TEST_F(HeadlessLogin, TheServiceAndTheSocialNetworkReadTheClientsCalendarClock) {
    const std::string appId = testing::testLoginSettings().production.appId;
    outside.network.addUser({"77", "Ida Wu", "Ida", "female", "", "", "", true, false});
    LoginWorld start(folder.path, "web", outside);
    const auto token = outside.network.issueToken("77", appId, 3600 * 1000);
    // An exact match is possible because no virtual time has passed since the start.
    EXPECT_EQ(token.expiresAtMs, rt::EpochClock::kDefaultVirtualStartMs + 3600 * 1000);
    start.page.setParameter("fb_access_token", token.token);
    // The token lasts 3,600,000 ms and the clock moves 7,200,000 ms, so it is an hour out of date
    // when the login presents it.
    start.loop.advanceMs(2 * 3600 * 1000); // two hours on the virtual clock
    EXPECT_EQ(start.login(), "error:") << "the token expired for the service too";
}

TEST_F(HeadlessLogin, APageTokenTheSocialNetworkDoesNotKnowIsRefused) {
    LoginWorld start(folder.path, "web", outside, {{"fb_access_token", "forged"}});
    EXPECT_EQ(start.login(), "error:");
    // Equality, not a mask: the connection is the one subtask that counts as failed.
    EXPECT_EQ(start.hub->failedSubtasks(), SUBTASK_2A_CONNECT);
    EXPECT_FALSE(start.hub->client());
}

TEST_F(HeadlessLogin, ADeviceSocialPlayerWithoutFriendsCompletesItsLogin) {
    const std::string appId = testing::testLoginSettings().production.appId;
    outside.network.addUser({"42", "Zoe Quinn", "Zoe", "female", "", "", "", true, false});
    LoginWorld start(folder.path, "android-phone", outside);
    // The answer of the device's social sign-in is set before the login asks for it. The login
    // below passes an empty guest name and takes this route.
    start.social.scriptLogin(standin::LoginOutcome::Success, "42");
    ASSERT_EQ(start.login(""), "ok");
    EXPECT_EQ(start.hub->connectionUserId(), "fb42");
    // The full set for a device differs from the web's SUBTASK_ALL. User 42 has no friends, so the
    // friends step must complete on an empty list.
    EXPECT_EQ(start.hub->completedSubtasks(), SUBTASK_ALL_MB_FB_FRIENDS);
    EXPECT_TRUE(Guest::fbconnet()) << "later starts log in through the social network at once";
}

TEST_F(HeadlessLogin, ACancelledDeviceLoginReportsItsType) {
    LoginWorld start(folder.path, "android-phone", outside);
    start.social.scriptLogin(standin::LoginOutcome::Cancel);
    // The type follows the colon. The refused tokens in the tests above leave that part empty.
    EXPECT_EQ(start.login(""), "error:cancel");
}

TEST_F(HeadlessLogin, AMissingBootstrapDocumentCallsTheBootstrapErrorAndConnectsNothing) {
    LoginSettings settings = testing::testLoginSettings();
    // Nothing is found under this path, so the login stops at the bootstrap step. That step comes
    // before the connection, hence no client and no completed subtask.
    settings.production.appPath = "/nowhere/";
    LoginWorld start(folder.path, "desktop", outside, {}, settings);
    EXPECT_EQ(start.login("Ann"), "bootstrap failed");
    EXPECT_FALSE(start.hub->client());
    EXPECT_EQ(start.hub->completedSubtasks(), 0u);
}

} // namespace
} // namespace svc

namespace svc {
namespace {

// Plays visits of one browser: each call of visit builds and destroys a world over the same
// folder, so the stored web keys add up from call to call. What a test wants to see is copied into
// the members before the world goes.
struct WebKeys : HeadlessLogin {
    // One visit of the standalone page: a start with these page parameters.
    std::vector<std::string> visit(std::map<std::string, std::string> params, std::string* outcome = nullptr) {
        // Only a site account gets a proof, an HMAC of its id under the site's secret. The map is
        // taken by value, so adding the parameter leaves the caller's map alone, and count keeps
        // the lookup from creating a userId.
        if (params.count("userId") && params["guest"] == "false")
            params["qor_login_proof"] = rt::hmacSha256Hex(testing::kSiteLoginSecret, params["userId"]);
        LoginWorld start(folder.path, "web", outside, params);
        const std::string result = start.login();
        if (outcome) *outcome = result;
        // By index: 0 the latest site account, 1 the list of accounts, 2 new or known, 3 the guest
        // mark, 4 the web guest's id, 5 its name. A dash means that no value is stored, which
        // differs from a stored empty text.
        keys = {GuestWeb::qoruid().value_or("-"), GuestWeb::qoruids().value_or("-"),
                GuestWeb::firstTimeQOR() ? "new" : "known", GuestWeb::firstTime() ? "guest" : "-",
                GuestWeb::uid().value_or("-"), GuestWeb::name().value_or("-")};
        player = start.hub->connectionUserId();
        firstName = start.hub->firstName();
        email = start.hub->email();
        return start.tracked;
    }
    static bool apa(const std::vector<std::string>& tracked) {
        return std::find(tracked.begin(), tracked.end(), "apa") != tracked.end();
    }
    std::vector<std::string> keys;
    std::string player, firstName, email;
};

TEST_F(WebKeys, SiteAccountsAreNewToTheBrowserOnlyTheFirstTime) {
    std::string outcome;
    auto tracked = visit({{"guest", "false"}, {"userId", "qor7"}, {"screenname", "Kim"}, {"email", "kim@site"}},
                         &outcome);
    EXPECT_EQ(outcome, "ok");
    EXPECT_EQ(player, "qor7") << "the site account, unchanged, with its login proof";
    EXPECT_EQ(firstName, "Kim");
    EXPECT_EQ(email, "kim@site");
    EXPECT_EQ(keys, (std::vector<std::string>{"qor7", "qor7,", "new", "-", "-", "-"}));
    EXPECT_TRUE(apa(tracked)) << "the first-time event";

    tracked = visit({{"guest", "false"}, {"userId", "qor7"}});
    EXPECT_FALSE(apa(tracked)) << "the same account again";
    // A repeated account is not added a second time.
    EXPECT_EQ(keys[1], "qor7,");

    tracked = visit({{"guest", "false"}, {"userId", "qor8"}});
    EXPECT_TRUE(apa(tracked));
    EXPECT_EQ(keys[0], "qor8");
    // The first key holds the latest account, while the list grows at its end, with a comma after
    // each entry.
    EXPECT_EQ(keys[1], "qor7,qor8,");

    // Whole entries: an id inside an earlier id's text is a new account.
    tracked = visit({{"guest", "false"}, {"userId", "or7"}});
    EXPECT_TRUE(apa(tracked)) << "\"or7\" is not \"qor7\"";
    EXPECT_EQ(keys[0], "or7");
    // The comma alone does not separate entries: the text "or7," also occurs inside "qor7,". The
    // comparison has to cover an entry from its start.
    EXPECT_EQ(keys[1], "qor7,qor8,or7,");

    tracked = visit({{"guest", "false"}, {"userId", "qor7"}});
    EXPECT_FALSE(apa(tracked)) << "an account listed before, though not the latest";
    EXPECT_EQ(keys[0], "qor7");
    // Going back to an older account changes the latest id but neither the list nor its order.
    EXPECT_EQ(keys[1], "qor7,qor8,or7,");
}

// Which account the service vouched for, by how the page signs the player
// in, and whether the liked pages are asked for. A page's "userId" is never
// taken on trust: signed in through the social network, the account is the
// network's id that the service's token check gave.
TEST_F(WebKeys, TheAuthenticatedAccountIsTheServicesAndOnlyASignedInPageAsksForLikes) {
    const std::string appId = testing::testLoginSettings().production.appId;
    outside.network.addUser({"7001", "Mae Web", "Mae", "female", "", "", "", true, false});
    struct Case {
        const char* name;
        std::map<std::string, std::string> page;
        bool token;
        std::string authenticated;
        bool likes;
    };
    // The third row carries both a page id and a token, with no proof for the page id: the account
    // must come from the token. The last row has the token but no guest parameter, and there likes
    // are not asked for.
    const Case cases[] = {
        {"web guest", {{"guest", "true"}}, false, "", false},
        {"site account", {{"guest", "false"}, {"userId", "qor7"}}, false, "qor7", false},
        {"signed in, page names another id", {{"guest", "false"}, {"userId", "qor7"}}, true, "7001", true},
        {"canvas", {}, true, "7001", false},
    };
    // All cases share the folder, so keys stored by one visit are present in the next and must not
    // change its account.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto params = c.page;
        // Copies the rule in visit, but leaves the proof out when a token signs the player in.
        if (!c.token && params.count("userId"))
            params["qor_login_proof"] = rt::hmacSha256Hex(testing::kSiteLoginSecret, params["userId"]);
        LoginWorld start(folder.path, "web", outside, params);
        if (c.token) start.page.setParameter("fb_access_token", outside.network.issueToken("7001", appId, 3600 * 1000).token);
        EXPECT_EQ(start.hub->authenticatedAccountId(), "") << "nothing before a connection";
        ASSERT_EQ(start.login(), "ok");
        EXPECT_EQ(start.hub->authenticatedAccountId(), c.authenticated);
        // Requests made during the login are dropped, so a match below can only come from getLike.
        start.graphPaths.clear();
        start.hub->getLike([](nlohmann::json) {});
        // Looked up without running the loop, so getLike has to issue its request before it
        // returns.
        const bool asked = std::find(start.graphPaths.begin(), start.graphPaths.end(), "/me/likes") != start.graphPaths.end();
        EXPECT_EQ(asked, c.likes);
    }
}

TEST_F(WebKeys, ASiteAccountWithoutItsProofIsRefused) {
    // Built directly, because visit would replace the wrong proof with a valid one.
    LoginWorld start(folder.path, "web", outside, {{"guest", "false"}, {"userId", "qor7"}, {"qor_login_proof", "x"}});
    EXPECT_EQ(start.login(), "error:");
    EXPECT_FALSE(start.hub->client());
}

TEST_F(WebKeys, AWebGuestKeepsItsIdAndNameAndIsMarkedAtEveryVisit) {
    std::string outcome;
    visit({{"guest", "true"}, {"userId", "u1"}}, &outcome);
    EXPECT_EQ(outcome, "ok");
    const std::string id = keys[4];
    ASSERT_EQ(id.rfind("GW", 0), 0u);
    EXPECT_EQ(player, id);
    // The name is Guest plus the last six characters of the id: GW176670000001234530 would give
    // Guest234530.
    EXPECT_EQ(keys[5], "Guest" + id.substr(id.size() - 6));
    EXPECT_EQ(firstName, keys[5]);
    EXPECT_EQ(keys[3], "guest");
    EXPECT_EQ(keys[2], "known") << "making a guest id clears the site account's mark";

    visit({{"guest", "true"}, {"userId", "u1"}}, &outcome);
    EXPECT_EQ(outcome, "ok") << "again with the stored credential";
    // The id comes from the browser's stored keys; the page's u1 does not become the player on
    // either visit.
    EXPECT_EQ(keys[4], id);
    EXPECT_EQ(player, id);
}

TEST_F(WebKeys, AWebGuestWithAnEmptyUserIdAlsoRunsTheSiteAccountSteps) {
    std::string outcome;
    visit({{"guest", "true"}, {"userId", ""}}, &outcome);
    EXPECT_EQ(outcome, "ok");
    EXPECT_EQ(player.rfind("GW", 0), 0u) << "the connection is the web guest's";
    // An empty text and not a dash: the key was written, although the connection itself belongs to
    // the guest.
    EXPECT_EQ(keys[0], "") << "the site steps stored the empty id";
}

} // namespace
} // namespace svc

namespace svc {
namespace {

// None of these tests uses LoginWorld::login. Those that connect call FBManager::connect
// themselves, to look at the state between steps and to hold on to the callbacks.
struct LoginDetails : HeadlessLogin {};

TEST_F(LoginDetails, AnUnansweredDeviceGuestConnectionOffersOneRetryAndIgnoresTheOldAttempt) {
    LoginWorld start(folder.path, "desktop", outside);
    // The first connection attempt gets no answer; its callback is kept in held so that the test
    // can answer it later.
    start.front.stalled = 1;
    std::vector<std::string> popup;
    std::function<void()> retry;
    start.hub->openNetworkError = [&](std::function<void()> r) {
        popup.push_back("open");
        retry = std::move(r);
    };
    start.hub->hideNetworkError = [&] { popup.push_back("hide"); };
    std::string outcome;
    start.hub->connect(start.screen, [&] { outcome = "ok"; }, [&](const std::string& t) { outcome = "error:" + t; }, "Ann");
    start.loop.advanceMs(4000);
    EXPECT_TRUE(popup.empty());
    // Six seconds in all. With the check at four seconds, this places the dialog somewhere between
    // the two.
    start.loop.advanceMs(2000);
    // An ASSERT, since retry is set by the same callback that records "open"; calling an empty
    // std::function would throw.
    ASSERT_EQ(popup, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(outcome.empty());
    retry();
    ASSERT_TRUE(start.runUntil([&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, "ok");
    EXPECT_EQ(start.front.attempts, 2);
    EXPECT_EQ(popup, (std::vector<std::string>{"open", "hide"}));
    // By now the second attempt has succeeded. A null client from the first would turn the outcome
    // into an error if it were still listened to.
    start.front.held[0](nullptr); // the first attempt answers late
    EXPECT_EQ(outcome, "ok");
}

TEST_F(LoginDetails, ALoginWhoseScreenIsGoneTellsNobody) {
    LoginWorld start(folder.path, "web", outside, {{"guest", "true"}, {"userId", "u1"}});
    std::string outcome;
    {
        // The callbacks are tied to this lifetime, not to the world's own screen, so closing the
        // block silences them without stopping the login.
        rt::Lifetime screen;
        start.hub->connect(screen, [&] { outcome = "ok"; }, [&](const std::string&) { outcome = "error"; });
    } // the screen closes while the login is under way
    ASSERT_TRUE(start.runUntil([&] { return start.hub->client() != nullptr; })) << "the login itself goes on";
    // Leaves time for a late callback to arrive, which would fill the outcome.
    start.loop.advanceMs(1000);
    EXPECT_EQ(outcome, "");
}

TEST_F(LoginDetails, AnUnansweredWebConnectionIsAttemptedAgainEverySixteenSeconds) {
    LoginWorld start(folder.path, "web", outside, {{"guest", "true"}, {"userId", "u1"}});
    // Two attempts go unanswered, so the third succeeds. The checks fall at 1, 17 and 33 seconds
    // and expect one more attempt each time.
    start.front.stalled = 2;
    std::string outcome;
    start.hub->connect(start.screen, [&] { outcome = "ok"; }, [&](const std::string&) { outcome = "error"; });
    start.loop.advanceMs(1000);
    EXPECT_EQ(start.front.attempts, 1);
    start.loop.advanceMs(16000);
    EXPECT_EQ(start.front.attempts, 2);
    EXPECT_TRUE(outcome.empty()) << "the web shows no dialog";
    start.loop.advanceMs(16000);
    ASSERT_TRUE(start.runUntil([&] { return !outcome.empty(); }));
    EXPECT_EQ(start.front.attempts, 3);
    EXPECT_TRUE(start.hub->retrySlot().empty() || start.hub->client()) << "the success stopped the re-attempts";
    // Longer than two periods of sixteen seconds, so a timer left running would raise the count.
    start.loop.advanceMs(40000);
    EXPECT_EQ(start.front.attempts, 3);
}

TEST_F(LoginDetails, ProfileAnswersFillTheAccessorsAndTheLocalCopy) {
    LoginWorld start(folder.path, "web", outside);
    FBManager& hub = *start.hub;
    EXPECT_EQ(hub.name(), "Loading name...");
    EXPECT_EQ(hub.gender(), "M");
    // Answers are fed in directly, without a login. Each one updates only the fields it carries:
    // this one sets the gender and leaves the placeholder name.
    hub.onGetMe(nlohmann::json{{"gender", "female"}});
    EXPECT_EQ(hub.name(), "Loading name...") << "an answer without a name";
    EXPECT_EQ(hub.firstName(), "Loading name...");
    EXPECT_EQ(hub.gender(), "female");
    hub.onGetMe(nlohmann::json{{"name", "Cher"}, {"location", {{"name", "Paris"}, {"id", "p1"}}}});
    EXPECT_EQ(hub.firstName(), "Cher") << "a name without a blank";
    EXPECT_EQ(hub.locationName(), "Paris");
    EXPECT_EQ(start.stores.store("FBdata").get("name"), "Cher");
    hub.onGetMe(std::nullopt);
    EXPECT_EQ(hub.name(), "Cher") << "an absent answer is ignored";

    // The next start shows the stored copy until its own answer comes.
    start.hub.reset();
    // Only the hub of the first world is gone; its stores live until the test ends. The next world
    // must therefore find the name already written to the folder.
    LoginWorld::Outside again;
    LoginWorld next(folder.path, "web", again);
    EXPECT_EQ(next.hub->name(), "Cher");
}

TEST_F(LoginDetails, BuildKindsAndPageParametersChooseTheIds) {
    LoginWorld start(folder.path, "web", outside, {{"sitebox_game_id", "page-game"}});
    const LoginSettings s = testing::testLoginSettings();
    // Where both flags are set the QA path wins over the development path.
    const struct {
        bool dev, qa;
        const char* appPath;
    } cases[] = {{false, false, "/bingo/"}, {true, false, "/bingodev/"}, {true, true, "/bingoqa/"}, {false, true, "/bingoqa/"}};
    for (const auto& c : cases) {
        // The flags are global and connect picks the paths from them, so they are set before each
        // call.
        fw::BuildFlags::current().isDev = c.dev;
        fw::BuildFlags::current().isQA = c.qa;
        // Empty callbacks are allowed, and the same hub can be connected again while an earlier
        // attempt is open.
        start.hub->connect(start.screen, {}, {});
        EXPECT_EQ(start.hub->appPath(), c.appPath);
        EXPECT_EQ(start.hub->gameId(), "page-game") << "a page parameter wins over every build";
        EXPECT_EQ(FBManager::hasSpecialCheats(), c.dev || c.qa);
    }
    // The loop ends on a QA build, so the hub still holds that build's ids.
    EXPECT_EQ(start.hub->appId(), s.qa.appId);
    EXPECT_EQ(start.hub->version(), "r2041");
    EXPECT_EQ(start.hub->protocol(), "https");
}

TEST_F(LoginDetails, PictureAddressesComeFromTheGraphOrThePortal) {
    LoginWorld start(folder.path, "web", outside,
                     {{"guest", "false"}, {"userId", "p0"}, {"doruzozidaza", "true"}, {"image", "http://portal/me.png"},
                      {"friends", R"({"users":[{"uid":"p1","name":"Kim","is_app_user":true,"pic_square":"http://portal/1.png"},
                                              {"uid":"p2","name":"Lee","is_app_user":true}]})"}});
    // The loop is not run afterwards, so everything checked below must be in place when connect
    // returns, including the friends parsed from the page's text.
    start.hub->connect(start.screen, {}, {});
    FBManager& hub = *start.hub;
    EXPECT_TRUE(hub.isPortava());
    EXPECT_TRUE(hub.friendLists().fbFriendsCompleted);
    EXPECT_EQ(hub.getPictureUrl(), "http://portal/me.png") << "even with friend records";
    EXPECT_EQ(hub.getPictureUrl("p1"), "http://portal/1.png");
    // Lee's entry has no pic_square, so the default avatar takes its place.
    EXPECT_EQ(hub.getPictureUrl("p2"), testing::testLoginSettings().portavaDefaultAvatar);
    // An id that is not among the page's friends falls back to a graph address, with the requested
    // size as its type.
    EXPECT_EQ(hub.getPictureUrl("555", "large"), "https://graph.social.local/555/picture?type=large");
}

} // namespace
} // namespace svc
