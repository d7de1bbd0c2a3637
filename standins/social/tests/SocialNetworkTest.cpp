/*
 * Tests the in-memory social network, the scripted device extension and the token verifier over
 * them. Replies are queued on a manually advanced loop, so a test makes a call, advances a frame
 * and only then looks at the result. Time is a plain variable that the fixture's network reads as
 * its clock, which lets tests expire tokens without waiting. Failed graph calls give no reply, so
 * their tests check that a callback stayed silent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/Loop.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"
#include "standins/social/SocialTokenVerifier.h"

using namespace standin;

namespace {

// A small network: Ann plays and is friends with Bob (plays) and Cid (does not).
class SocialFixture : public ::testing::Test {
protected:
    // The network asks this lambda for the time at each use, so assigning now moves its clock.
    SocialFixture() : net([this] { return now; }) {
        net.addUser({"1", "Ann Lee", "Ann", "female", "ann@example.org", "Oslo", "01/02/1990", true, false});
        net.addUser({"2", "Bob Roe", "Bob", "male", "", "", "", true, false});
        net.addUser({"3", "Cid Poe", "Cid", "male", "", "", "", false, false});
        net.addFriendship("1", "2");
        // Given in the opposite order to the line above: friendship holds both ways, and Cid still
        // appears among Ann's friends.
        net.addFriendship("3", "1");
        // Issued at time 0 with 1000 ms to live, so Ann's token is good for as long as a test
        // leaves now below 1000.
        ann = net.issueToken("1", "app", 1000).token;
    }
    // Turns a call with a callback into a returned value. The callback writes to a local by
    // reference, so the reply has to come within the one frame advanced here. When none comes, the
    // caller gets T's default, such as an empty string or list, which is how some tests recognise
    // a dropped call.
    template <class T> T run(std::function<void(std::function<void(T)>)> call) {
        T out{};
        call([&](T v) { out = std::move(v); });
        loop.advanceFrames(1);
        return out;
    }
    rt::Loop loop{true};
    std::int64_t now = 0;
    MemorySocialNetwork net;
    std::string ann;
};

std::vector<std::string> ids(const std::vector<SocialUser>& users) {
    std::vector<std::string> out;
    for (const auto& u : users) out.push_back(u.id);
    return out;
}

} // namespace

TEST_F(SocialFixture, TokensVerifyOnlyWhileValidAndKnown) {
    ASSERT_TRUE(net.verifyToken(ann));
    EXPECT_EQ(net.verifyToken(ann)->userId, "1");
    EXPECT_EQ(net.verifyToken(ann)->appId, "app");
    EXPECT_FALSE(net.verifyToken("made-up"));
    // Exactly the expiry time, 0 + 1000: a token is already invalid at that moment, not just after
    // it.
    now = 1000;
    EXPECT_FALSE(net.verifyToken(ann)) << "expired";
    // Issued at time 1000, this one would last until 2000, so only the revocation can explain the
    // refusal.
    const auto bob = net.issueToken("2", "app", 1000).token;
    net.revokeToken(bob);
    EXPECT_FALSE(net.verifyToken(bob));
    // Issuing for an unknown user still returns a token object, but its token does not verify.
    EXPECT_FALSE(net.verifyToken(net.issueToken("99", "app", 1000).token)) << "no such user";
}

TEST_F(SocialFixture, GraphCallsAnswerOnlyOnSuccessAndAfterAFrame) {
    bool called = false;
    net.me(ann, [&](SocialUser u) { called = true; EXPECT_EQ(u.firstName, "Ann"); });
    EXPECT_FALSE(called) << "replies arrive later, as from the network";
    loop.advanceFrames(1);
    EXPECT_TRUE(called);

    EXPECT_EQ(ids(run<std::vector<SocialUser>>([&](auto cb) { net.appFriends(ann, cb); })),
              std::vector<std::string>{"2"});
    EXPECT_EQ(ids(run<std::vector<SocialUser>>([&](auto cb) { net.invitableFriends(ann, cb); })),
              std::vector<std::string>{"3"});

    bool failedCalled = false;
    net.me("bad", [&](SocialUser) { failedCalled = true; });
    net.appFriends("bad", [&](std::vector<SocialUser>) { failedCalled = true; });
    // One frame more than a good reply needs, so a late callback would be noticed too.
    loop.advanceFrames(2);
    EXPECT_FALSE(failedCalled);
}

TEST_F(SocialFixture, AppRequestsAreListedPerRecipientAndDeletedOnlyByIt) {
    const auto id = net.sendAppRequest("2", "1", "app", "Here is a gift", "gift|coins|5");
    // Sent to Ann as well but under another app; her token belongs to "app", so the list below
    // must hold one request, not two.
    net.sendAppRequest("2", "1", "other-app", "x", "");
    auto mine = run<std::vector<AppRequest>>([&](auto cb) { net.appRequests(ann, cb); });
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].data, "gift|coins|5");

    const auto bob = net.issueToken("2", "app", 1000).token;
    bool deleted = false;
    // Bob sent the request, yet his token cannot delete it. The refused call runs no callback, so
    // the flag stays false.
    net.deleteAppRequest(bob, id, [&] { deleted = true; });
    loop.advanceFrames(1);
    EXPECT_FALSE(deleted) << "the sender cannot delete the recipient's request";
    net.deleteAppRequest(ann, id, [&] { deleted = true; });
    loop.advanceFrames(1);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(run<std::vector<AppRequest>>([&](auto cb) { net.appRequests(ann, cb); }).empty());
}

// Each case scripts the next request dialog, opens it and counts the requests that reached Bob.
// The success case expects 2 because "2" stands twice in the recipients and each entry gets its
// own request. The last case scripts a success but passes an unknown token, which turns the
// outcome into an error and sends nothing.
TEST_F(SocialFixture, DialogsEndAsScripted) {
    struct Case { DialogOutcome scripted; const char* token; DialogOutcome expected; std::size_t newRequests; };
    const std::vector<Case> cases{
        {DialogOutcome::Success, "ann", DialogOutcome::Success, 2},
        {DialogOutcome::Cancel, "ann", DialogOutcome::Cancel, 0},
        {DialogOutcome::Error, "ann", DialogOutcome::Error, 0},
        {DialogOutcome::Success, "bad", DialogOutcome::Error, 0},
    };
    for (const auto& c : cases) {
        net.scriptDialog(DialogKind::Request, c.scripted, "boom");
        const auto before = run<std::vector<AppRequest>>([&](auto cb) {
            // Requests are listed for the recipient, so Bob needs a token of his own to count
            // them.
            net.appRequests(net.issueToken("2", "app", 1000).token, cb); }).size();
        auto r = run<DialogResult>([&](auto cb) {
            net.requestDialog(std::string(c.token) == "ann" ? ann : "bad", {"t", "m", "d", {"2", "2"}}, cb);
        });
        EXPECT_EQ(r.outcome, c.expected);
        const auto after = run<std::vector<AppRequest>>([&](auto cb) {
            net.appRequests(net.issueToken("2", "app", 1000).token, cb); }).size();
        // The sizes are unsigned: if requests vanished, the difference would wrap to a huge number
        // and fail the check as well.
        EXPECT_EQ(after - before, c.newRequests);
    }
    // No share dialog was scripted, and it then ends in success. The single post found below also
    // shows that the request dialogs above left none.
    auto share = run<DialogResult>([&](auto cb) { net.shareDialog(ann, "http://x", "quote", cb); });
    EXPECT_EQ(share.outcome, DialogOutcome::Success);
    ASSERT_EQ(net.posts().size(), 1u);
    EXPECT_EQ(net.posts()[0].kind, "share");
}

TEST_F(SocialFixture, FileRoundTripAndDamagedFileKeepsTheNetwork) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "social";
    std::filesystem::create_directories(dir);
    const auto file = dir / "social.json";
    net.addLike("1", "page");
    SocialUser eve{"8", "Eve Ash", "Eve", "", "", "", "", true, false};
    eve.currency = SocialCurrency{"EUR", 1.18, 0.85, 100};
    net.addUser(eve);
    ASSERT_TRUE(net.save(file));

    // The copy reads the same test clock, still at 0, so Ann's token with its stored expiry of
    // 1000 remains valid after loading.
    MemorySocialNetwork copy([this] { return now; });
    ASSERT_TRUE(copy.load(file));
    EXPECT_TRUE(copy.verifyToken(ann));
    EXPECT_EQ(copy.user("1")->email, "ann@example.org");
    EXPECT_FALSE(copy.user("1")->currency) << "a profile without a currency keeps none";
    ASSERT_TRUE(copy.user("8")->currency);
    EXPECT_EQ(copy.user("8")->currency->userCurrency, "EUR");
    // Compared exactly: the rate has to survive being written as text and read back without
    // rounding.
    EXPECT_EQ(copy.user("8")->currency->usdExchangeInverse, 0.85);
    EXPECT_EQ(copy.user("8")->currency->currencyOffset, 100);

    // Cut off in the middle of a user, and closed at the end of the statement, so the load below
    // reads exactly this text.
    std::ofstream(dir / "bad.json") << "{\"users\": [ {\"name\": 1";
    EXPECT_FALSE(copy.load(dir / "bad.json"));
    EXPECT_TRUE(copy.user("1")) << "a damaged file leaves the network as it was";
    EXPECT_TRUE(copy.load(dir / "absent.json")) << "no file yet is an empty start";
}

TEST_F(SocialFixture, AbsurdlyDeepFileIsRefusedWithoutACrash) {
    // Reading the lists copies values, which recurses once per level.
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "social";
    std::filesystem::create_directories(dir);
    const std::size_t depth = 100'000;
    // The brackets balance, so the text is well-formed JSON and only its depth of 100,000 levels
    // can be the reason to refuse it.
    std::ofstream(dir / "deep.json") << "{\"users\": " << std::string(depth, '[') << std::string(depth, ']') << "}";
    std::string error;
    EXPECT_FALSE(net.load(dir / "deep.json", &error));
    // Checking the reason makes sure the depth limit refused the file, rather than some other read
    // error.
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_TRUE(net.user("1")) << "a refused file leaves the network as it was";
}

// Two scripted logins are followed by a third without a script. The first finds user "7", the
// second names a user the network does not have and ends in an error, and the third, with neither
// script nor chooser, is cancelled.
TEST(SimulatedSocialExtension, LoginIssuesATokenForTheScriptedUser) {
    rt::Loop loop(true);
    MemorySocialNetwork net;
    net.addUser({"7", "Dee", "Dee", "", "", "", "", true, false});
    SimulatedSocialExtension ext(net);
    // The app id given here is the one the issued token carries, as the last check expects.
    ext.init("app", [] {});
    std::vector<LoginOutcome> outcomes;
    ext.scriptLogin(LoginOutcome::Success, "7");
    ext.scriptLogin(LoginOutcome::Success, "nobody");
    // All three logins start before the loop moves, so one frame delivers their outcomes, and
    // these must keep the order of the calls.
    for (int i = 0; i < 3; ++i)
        ext.login({"public_profile"}, [&](LoginOutcome o, std::optional<AccessToken>) { outcomes.push_back(o); });
    loop.advanceFrames(1);
    EXPECT_EQ(outcomes, (std::vector<LoginOutcome>{LoginOutcome::Success, LoginOutcome::Error, LoginOutcome::Cancel}));
    // The error and the cancel that came after the first login did not clear its token.
    ASSERT_TRUE(ext.currentToken());
    EXPECT_TRUE(ext.isActive(*ext.currentToken()));
    EXPECT_EQ(ext.currentToken()->appId, "app");
}

TEST_F(SocialFixture, TheGameServiceVerifiesTokensOfItsOwnAppOnly) {
    // Built straight on the network rather than on a file, so there is nothing to read again
    // before an answer.
    const SocialTokenVerifier verifier(net, "app");
    EXPECT_EQ(verifier.verify(ann), std::optional<std::string>("1"));
    // This token is known and unexpired; the comparison of app ids alone refuses it.
    EXPECT_EQ(verifier.verify(net.issueToken("1", "other-app", 1000).token), std::nullopt);
    EXPECT_EQ(verifier.verify("forged"), std::nullopt);
    // The fixture added this pair as ("1", "2"); asking the other way round gives the same answer.
    // Bob and Cid share only Ann as a friend, which does not make them friends.
    EXPECT_TRUE(verifier.areFriends("2", "1"));
    EXPECT_FALSE(verifier.areFriends("2", "3"));
    now = 5000;
    EXPECT_EQ(verifier.verify(ann), std::nullopt) << "expired";
}

namespace {

// An action becomes a post and an object goes into its own list, so one of each is expected. Of
// the action's parameters, the room address becomes the post's link, while "fb:explicitly_shared"
// sets a flag and is not taken for an address. Both calls also add a log line that starts with the
// kind and the user id.
TEST_F(SocialFixture, ActionsAndObjectsAreKeptAndLoggedAndSentNowhere) {
    const auto action = run<std::string>([&](auto cb) {
        net.postAction(ann, "bingoglimmo:play", {{"room", "https://og/playroom"}, {"fb:explicitly_shared", "true"}}, cb);
    });
    const auto object = run<std::string>([&](auto cb) { net.createObject(ann, "bingoglimmo:powerup", "{\"title\":\"Gift\"}", cb); });
    EXPECT_FALSE(action.empty());
    EXPECT_FALSE(object.empty());
    ASSERT_EQ(net.posts().size(), 1u);
    EXPECT_EQ(net.posts()[0].kind, "action");
    EXPECT_EQ(net.posts()[0].link, "https://og/playroom");
    EXPECT_TRUE(net.posts()[0].explicitlyShared);
    ASSERT_EQ(net.objects().size(), 1u);
    EXPECT_EQ(net.objects()[0].type, "bingoglimmo:powerup");
    EXPECT_EQ(net.log(), (std::vector<std::string>{"action 1 bingoglimmo:play https://og/playroom",
                                                   "object 1 bingoglimmo:powerup"}));
    bool missing = false;
    // No done callback is given, since only the missing one may run here.
    net.deleteAppRequest(ann, "nothing", {}, [&] { missing = true; });
    loop.advanceFrames(1);
    EXPECT_TRUE(missing) << "a request that is not there says so";
    // The unknown token gets no reply, so the empty string is the default that run() started with.
    EXPECT_TRUE(run<std::string>([&](auto cb) { net.postAction("bad-token", "bingoglimmo:play", {}, cb); }).empty());
}

} // namespace
