/*
 * Checks the requests, invites, posts and subscription query of SocialRequests against recorded
 * calls. SocialWorld builds the context: its callbacks write down what was sent and answer inside
 * the call, so a test can check results on the next line without a loop. Tests shape the answers
 * by changing SocialWorld's fields, which the callbacks read at the time of each call. The last
 * tests replace the recorded graph and dialog with bridges to an in-memory network, where
 * friendships, tokens and subscriptions decide the outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "service/SocialRequests.h"

namespace svc {
namespace {

// A social network that records what the client sends and answers the
// friend checks from a set of friends.
struct SocialWorld {
    // A web player with a social session by default; device tests switch the first flag. "app9"
    // and "kt7" are different on purpose of the checks: the first is matched against
    // subscriptions, the second appears as app_id in stream links.
    SocialIdentity who{false, true, "1001", "https://apps.example/bingo/", "app9", "kt7", "Ann", "v5", ""};
    std::set<std::string> friends{"2", "3"};
    std::vector<nlohmann::json> dialogs;
    std::vector<std::pair<std::string, nlohmann::json>> deviceCalls;
    std::vector<std::pair<std::string, nlohmann::json>> graphPosts;
    std::vector<std::pair<std::string, nlohmann::json>> tracked;
    std::vector<std::optional<std::string>> popups;
    nlohmann::json dialogAnswer = nlohmann::json::object();
    nlohmann::json deviceAnswer = nlohmann::json::object();
    bool inviteScreen = true;
    int expired = 0;
    bool premium = false;
    nlohmann::json subscriptions;

    // The callbacks capture this, so the SocialWorld must outlive the SocialRequests it makes and
    // must not move.
    SocialRequests make() {
        SocialRequestsContext c;
        c.identity = [this] { return who; };
        c.graph = [this](const std::string& method, const std::string& path, const nlohmann::json& params,
                         std::function<void(nlohmann::json)> done) {
            // Posts are recorded and never answered, so the code under test cannot depend on a
            // reply to them.
            if (method == "post") {
                graphPosts.emplace_back(path, params);
                return;
            }
            const std::string prefix = "/" + who.userId + "/friends/";
            if (path.rfind(prefix, 0) == 0) {
                const std::string id = path.substr(prefix.size());
                nlohmann::json data = nlohmann::json::array();
                // A friend gives a list with one entry and a stranger an empty list. The answer
                // itself always comes, so an unknown id is a clear no and not a missing reply.
                if (friends.count(id)) data.push_back({{"id", id}, {"installed", true}});
                done({{"data", data}});
            } else if (path == "/" + who.userId + "/payment.subscriptions") {
                done(subscriptions);
            }
        };
        c.dialog = [this](const nlohmann::json& params, std::function<void(nlohmann::json)> done) {
            dialogs.push_back(params);
            done(dialogAnswer);
        };
        // One recorder for the three device actions, told apart by its label. The callback may be
        // empty, which is why it is tested before the call.
        auto device = [this](const char* kind) {
            return [this, kind](const nlohmann::json& params, DeviceSocial::Done done) {
                deviceCalls.emplace_back(kind, params);
                if (done) done(deviceAnswer);
            };
        };
        c.deviceSocial.request = device("request");
        c.deviceSocial.invite = device("invite");
        c.deviceSocial.publish = device("publish");
        c.deviceSocial.trackInviteSent = [this](const std::vector<std::string>& to, const std::string& tag,
                                                const nlohmann::json& p) {
            tracked.emplace_back("inviteSent", nlohmann::json{{"to", to}, {"tag", tag}, {"p", p}});
        };
        c.text = [](const std::string& id) {
            static const std::map<std::string, std::string> t{
                {"IDS_TAVI_INVITE_MESSAGE", "* invites you, come"}, {"IDS_TAVI_INVITE_TITLE", "Play"},
                {"IDS_TAVI_GIFT_ERROR_FRIEND", "Error finding your friend"}};
            auto it = t.find(id);
            // An unknown text id comes back as itself, so tests can check which key was asked for
            // without listing its text.
            return it == t.end() ? id : it->second;
        };
        c.serverUrl = [](const std::string& p) { return "https://cdn.example/" + p; };
        c.objectUrl = [](const std::string& p) { return "https://og.example/" + p; };
        // A fixed tag makes the data strings and links comparable as whole texts.
        c.trackingTag = [] { return std::string("0123456789abcdef"); };
        // Both kinds of tracking land in one list, in the order they were sent.
        c.track = [this](const std::string& e, const nlohmann::json& f) { tracked.emplace_back(e, f); };
        c.analytics = [this](const std::string& e, const nlohmann::json& f) { tracked.emplace_back(e, f); };
        c.errorPath = [this](const std::function<void()>& onError, const std::optional<std::string>& text) {
            // Records the popup's text and then continues with the caller's own error handler, if
            // it gave one.
            popups.push_back(text);
            if (onError) onError();
        };
        c.onInviteScreen = [this] { return inviteScreen; };
        c.sessionExpired = [this] { ++expired; };
        c.setPremium = [this](bool on) { premium = on; };
        return SocialRequests(std::move(c));
    }
};

TEST(InviteSubtypes, SecondSubtypeIsFirstTenCharactersWithBlanksAndCommasReplaced) {
    struct Case {
        // The cut comes at ten characters, a blank becomes "_" and a comma "-": "Come, play bingo"
        // is cut to "Come, play" and ends as "Come-_play". In the accented case five letters, the
        // blank and four more letters make ten characters but 19 bytes, so a cut by bytes would
        // lose text or split a letter.
        std::string message, second;
    } cases[] = {
        {"Hi all", "Hi_all"},
        {"Come, play bingo", "Come-_play"},
        {"abcdefghijklmnop", "abcdefghij"},
        // Characters, not bytes: "é" is two bytes and stays whole.
        {"Venez jouer \xc3\xa0 deux", "Venez_joue"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9_\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto st = inviteSubtypes(c.message);
        EXPECT_EQ(st.first, "invite");
        EXPECT_EQ(st.second, c.second) << c.message;
        EXPECT_EQ(st.third, "");
    }
    // Five fields: the tag, the three subtypes and a closing "invite". The empty third subtype
    // keeps its place, which leaves two bars side by side.
    EXPECT_EQ(inviteData("tag", inviteSubtypes("Come, play bingo")), "tag|invite|Come-_play||invite");
    // Single quotes and the uneven spacing are part of the expected text, so this is compared as a
    // string and not parsed.
    EXPECT_EQ(postActions("Send Now", "http://x/"), "{'name': 'Send Now', 'link':'http://x/'}");
}

TEST(TrackingTag, IsSixteenLowerCaseHexCharactersAndFresh) {
    const auto a = makeTrackingTag(), b = makeTrackingTag();
    ASSERT_EQ(a.size(), 16u);
    for (char c : a) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << a;
    EXPECT_NE(a, b);
}

TEST(SendRequests, WithoutRecipientsGoesOutAtOnceOnBothBuilds) {
    // With no recipients there is nobody to check, so neither build asks the friends path. The web
    // goes through the dialog and the device through its own request call, with the same
    // parameters.
    for (bool device : {false, true}) {
        SocialWorld w;
        w.who.device = device;
        auto s = w.make();
        nlohmann::json got;
        s.sendRequests("T", "M", "", "tag|gift|coins|sub|v5", [&](const nlohmann::json& r) { got = r; });
        const auto& sent = device ? w.deviceCalls.at(0).second : w.dialogs.at(0);
        EXPECT_EQ(sent["method"], "apprequests");
        EXPECT_FALSE(sent.contains("to"));
        EXPECT_TRUE(got.is_object());
        ASSERT_FALSE(w.tracked.empty());
        // The data is split at the bars and counted from 0: "tag", "gift", "coins".
        EXPECT_EQ(w.tracked[0].second["gift_id"], "coins") << "field 2 of the data names the gift";
    }
}

TEST(SendRequests, WebRecipientWhoIsNotAFriendStopsTheRequest) {
    SocialWorld w;
    auto s = w.make();
    int errors = 0, sent = 0;
    // Each recipient is checked against the friends list, and 9 is not on it. The request is all
    // or nothing: 2 and 3 get nothing either, and the error is reported once for the whole list.
    s.sendRequests("T", "M", "2,9,3", "d", [&](const nlohmann::json&) { ++sent; }, [&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(w.dialogs.empty()) << "a request with a stranger is never sent";
    ASSERT_EQ(w.popups.size(), 1u);
    EXPECT_EQ(w.popups[0], "Error finding your friend");
}

TEST(SendRequests, WebConfirmedRecipientsAndGiftObjectFields) {
    SocialWorld w;
    auto s = w.make();
    // Both callbacks are left empty here, which the code must accept. The last two arguments turn
    // the request into one that asks for the named object.
    s.sendRequests("T", "M", "2,3", "d", {}, {}, "obj1", true);
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0]["to"], "2,3");
    EXPECT_EQ(w.dialogs[0]["action_type"], "askfor");
    EXPECT_EQ(w.dialogs[0]["object_id"], "obj1");
}

TEST(SendRequests, DeviceCancelGoesToCallBackAndErrorToOnError) {
    SocialWorld w;
    w.who.device = true;
    auto s = w.make();
    // A cancelled dialog is an answer and not an error: it reaches the normal callback, without a
    // "to" list to show that nobody was invited.
    w.deviceAnswer = {{"status", "cancelled"}};
    nlohmann::json got;
    int errors = 0;
    s.sendRequests("T", "M", "2", "d", [&](const nlohmann::json& r) { got = r; }, [&] { ++errors; });
    EXPECT_EQ(got["status"], "cancelled");
    EXPECT_FALSE(got.contains("to"));
    w.deviceAnswer = {{"error", "boom"}};
    // The error answer must take the other way alone; FAIL in the normal callback catches a call
    // to both.
    s.sendRequests("T", "M", "2", "d", [&](const nlohmann::json&) { FAIL(); }, [&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(w.popups.empty()) << "a device dialog's own error shows no popup";
}

TEST(Invite, DefaultsTrackingAndScreenGate) {
    SocialWorld w;
    auto s = w.make();
    w.dialogAnswer = {{"to", {"5", "6"}}};
    int ok = 0, err = 0;
    // Empty title and message take the texts from the context, with "*" replaced by the player's
    // name. The data's second subtype comes from the finished message: "Ann invites you, come" is
    // cut to "Ann_invite".
    s.inviteNew("5,6", "", "", [&] { ++err; }, [&] { ++ok; });
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0]["message"], "Ann invites you, come");
    EXPECT_EQ(w.dialogs[0]["title"], "Play");
    EXPECT_EQ(w.dialogs[0]["data"], "0123456789abcdef|invite|Ann_invite||invite");
    EXPECT_EQ(w.dialogs[0]["filters"], nlohmann::json::array({"app_non_users"}));
    EXPECT_EQ(ok, 1);
    ASSERT_FALSE(w.tracked.empty());
    EXPECT_EQ(w.tracked.back().first, "ins");
    // The recipients are joined by a comma, which is percent-encoded as %2C.
    EXPECT_EQ(w.tracked.back().second["r"], "5%2C6");

    w.inviteScreen = false;
    w.dialogAnswer = nlohmann::json::object();
    // The player has left the invite screen, so neither callback may run: they belong to a screen
    // that is gone.
    s.inviteNew("5", "t", "m", [&] { ++err; }, [&] { ++ok; });
    EXPECT_EQ(err, 0) << "no callback once the invite screen is closed";
    EXPECT_EQ(ok, 1);
}

TEST(Invite, DeviceWithoutSocialSessionSendsNothing) {
    SocialWorld w;
    w.who.device = true;
    w.who.socialConnected = false;
    auto s = w.make();
    int calls = 0;
    // Both ways to invite stop at the missing session and report it, once each. None of the four
    // callbacks runs, so a caller learns of it only through sessionExpired.
    s.inviteNew("5", "", "", [&] { ++calls; }, [&] { ++calls; });
    s.openInviteDialog("", "", [&] { ++calls; }, [&](const nlohmann::json&) { ++calls; });
    EXPECT_EQ(w.expired, 2);
    EXPECT_TRUE(w.deviceCalls.empty());
    EXPECT_EQ(calls, 0);
}

TEST(Posts, ShareTypesPicturesKeysAndLinks) {
    SocialWorld w;
    auto s = w.make();
    // The type goes into the picture's name as it is and into the text keys in upper case:
    // "tickets" gives FB_SHARE_TICKETS_NAME.
    s.requestShared(5, "tickets");
    s.requestShared(5, "gems");
    s.requestSharedExternal(77);
    ASSERT_EQ(w.graphPosts.size(), 3u);
    EXPECT_EQ(w.graphPosts[0].first, "/1001/feed");
    EXPECT_EQ(w.graphPosts[0].second["picture"], "https://cdn.example/content/facebook/share/shareIcons_tickets.png");
    EXPECT_EQ(w.graphPosts[0].second["name"], "FB_SHARE_TICKETS_NAME");
    EXPECT_EQ(w.graphPosts[1].second["caption"], "FB_SHARE_GEMS_CAPTION");
    // The part after the question mark carries the player's id and the number passed in, here 1001
    // and 77. The post's action must lead to the same link.
    EXPECT_EQ(w.graphPosts[2].second["link"], "https://apps.example/bingo/sharing/doneGift.html?BB8_1001_77");
    EXPECT_EQ(w.graphPosts[2].second["actions"],
              "{'name': 'Send Now', 'link':'https://apps.example/bingo/sharing/doneGift.html?BB8_1001_77'}");
}

TEST(Posts, PublishStreamLinkAndTrackingOnWebAndDevice) {
    SocialWorld w;
    auto s = w.make();
    w.dialogAnswer = {{"post_id", "p1"}};
    int ok = 0;
    // The values are percent-encoded before they enter the link; a bare "&" in "x&y" would
    // otherwise start a new parameter. The caption takes the description, and the second argument
    // shows up in neither checked field.
    s.publish("Title", "unused", "Desc", "content/a b.png", "Go", [&] { ++ok; }, {}, "lvl up", "x&y");
    ASSERT_EQ(w.dialogs.size(), 1u);
    EXPECT_EQ(w.dialogs[0]["link"], "https://apps.example/bingo/?u=0123456789abcdef&tu=stream&st1=lvl%20up"
                                    "&st2=x%26y&pfbid=1001&app_id=kt7");
    EXPECT_EQ(w.dialogs[0]["caption"], "Desc");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(w.tracked.back().first, "pst");

    SocialWorld d;
    d.who.device = true;
    auto sd = d.make();
    d.deviceAnswer = nlohmann::json::object();
    // An answer without a post id still counts as success, so ok rises, but there is no post for
    // the tracking to name.
    sd.publish("Title", "", "Desc", "p.png", "Go", [&] { ++ok; });
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(d.tracked.empty()) << "no post id, no stream tracking";
}

TEST(Subscription, OnlyAnActiveSubscriptionOfThisAppSetsPremium) {
    SocialWorld w;
    auto s = w.make();
    // Each entry meets only one of the two conditions: the first is active but for another app,
    // the second is for this app but canceled. Premium needs both in the same entry.
    w.subscriptions = {{"data", {{{"application", {{"id", "other"}}}, {"status", "active"}},
                                 {{"application", {{"id", "app9"}}}, {"status", "canceled"}}}}};
    s.querySubscription();
    EXPECT_FALSE(w.premium);
    w.subscriptions["data"].push_back({{"application", {{"id", "app9"}}}, {"status", "active"}});
    s.querySubscription();
    EXPECT_TRUE(w.premium);
}

} // namespace
} // namespace svc

#include "service/SocialGraphBridge.h"
#include "standins/social/MemorySocialNetwork.h"

namespace svc {
namespace {

// The operations over the social-network stand-in: a stranger among the
// recipients keeps the request unsent there too; friends get it.
TEST(SocialRequestsOverTheNetwork, OnlyFriendsReceiveRequestsAndPostsArrive) {
    standin::MemorySocialNetwork net;
    net.addUser({"1", "Ann", "Ann", "female", "", "", "", true, false});
    net.addUser({"2", "Bo", "Bo", "male", "", "", "", true, false});
    net.addUser({"3", "Cy", "Cy", "male", "", "", "", false, false});
    // Only 1 and 2 are friends. User 3 exists on the network, so the first request below fails for
    // want of a friendship and not because the id is unknown.
    net.addFriendship("1", "2");
    net.addSubscription("1", "vip");
    // Issued for the same app id that SocialWorld's identity carries, against which
    // querySubscription compares subscriptions.
    const auto token = net.issueToken("1", "app9", 3600000).token;
    SocialWorld w;
    w.who.userId = "1";
    SocialRequestsContext ctx;
    // The context's callbacks refer to locals of this test, which are declared before s and so
    // outlive it. Tracking and the device calls stay unset; the web requests here have to work
    // without them.
    ctx.identity = [&] { return w.who; };
    ctx.graph = socialSendingBridge(net, [&] { return token; });
    ctx.dialog = socialDialogBridge(net, [&] { return token; });
    ctx.text = [](const std::string& id) { return id; };
    ctx.serverUrl = [](const std::string& p) { return p; };
    ctx.trackingTag = makeTrackingTag;
    int errors = 0;
    ctx.errorPath = [&](const std::function<void()>& onError, const std::optional<std::string>&) {
        ++errors;
        if (onError) onError();
    };
    bool premium = false;
    ctx.setPremium = [&](bool on) { premium = on; };
    SocialRequests s(std::move(ctx));

    nlohmann::json result;
    // Stranger 3 stops the whole request, so the callback does not run and result is still null.
    // The next call, to 2 alone, goes through.
    s.sendRequests("T", "M", "2,3", "tag|gift|coins||v", [&](const nlohmann::json& r) { result = r; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(result.is_null());
    s.sendRequests("T", "M", "2", "tag|gift|coins||v", [&](const nlohmann::json& r) { result = r; });
    ASSERT_TRUE(result.is_object());
    EXPECT_EQ(result["to"], nlohmann::json::array({"2"}));
    s.requestShared(1, "coins");
    s.querySubscription();
    EXPECT_TRUE(premium);
}

// The page's feed and pay dialogs over the network stand-in: a story posted
// answers its id, a subscription bought answers "active" and is the player's
// from then on; a dialog the player closes answers {} and one the network
// refuses says why, and neither leaves anything behind.
TEST(SocialDialogsOverTheNetwork, TheFeedAndPayDialogsDoTheirWorkOrSayWhyNot) {
    using standin::DialogKind;
    using standin::DialogOutcome;
    struct Case {
        const char* name;
        nlohmann::json params;
        // Without a script the network handles the dialog by its normal rules; with one, the
        // dialog ends as scripted.
        std::optional<std::pair<DialogKind, DialogOutcome>> scripted;
        const char* answered;  // the answer's key ("" : an empty answer)
        bool posted, subscribed;
    };
    const nlohmann::json feed = {{"method", "feed"}, {"name", "Won!"}, {"link", "https://game/?u=1"}};
    const nlohmann::json pay = {{"method", "pay"}, {"action", "create_subscription"}, {"product", "https://game/sub.html"}};
    const Case cases[] = {
        {"feed posted", feed, std::nullopt, "post_id", true, false},
        {"feed closed", feed, std::pair{DialogKind::Feed, DialogOutcome::Cancel}, "", false, false},
        {"feed refused", feed, std::pair{DialogKind::Feed, DialogOutcome::Error}, "error", false, false},
        {"subscription sold", pay, std::nullopt, "status", false, true},
        {"subscription closed", pay, std::pair{DialogKind::Pay, DialogOutcome::Cancel}, "", false, false},
        {"subscription refused", pay, std::pair{DialogKind::Pay, DialogOutcome::Error}, "error", false, false},
        {"another pay action", {{"method", "pay"}, {"action", "purchaseitem"}}, std::nullopt, "error", false, false},
        {"no such dialog", {{"method", "share_open_graph"}}, std::nullopt, "error", false, false},
    };
    // A new network for each case, so that a story or subscription of one case cannot satisfy the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::MemorySocialNetwork net;
        net.addUser({"1", "Ann", "Ann", "female", "", "", "", true, false});
        const auto token = net.issueToken("1", "app9", 3600000).token;
        std::vector<std::string> sold;
        net.setSubscriptionListener([&](const std::string& user) { sold.push_back(user); });
        if (c.scripted) net.scriptDialog(c.scripted->first, c.scripted->second, "declined");
        nlohmann::json answer;
        // The bridge answers within the call. An answer that never came would leave a null value,
        // which the is_object check catches.
        socialDialogBridge(net, [&] { return token; })(c.params, [&](nlohmann::json a) { answer = std::move(a); });
        ASSERT_TRUE(answer.is_object()) << answer.dump();
        // An empty expected key means the answer must be {}, as for a dialog the player closed.
        // Otherwise only the key's presence is checked here.
        EXPECT_TRUE(*c.answered ? answer.contains(c.answered) : answer.empty()) << answer.dump();
        EXPECT_EQ(answer.value("status", std::string()), c.subscribed ? "active" : "");
        // Only a scripted refusal carries the text given to scriptDialog. The unscripted error
        // rows fail for reasons of their own, so their message is not compared.
        if (c.scripted && std::string(c.answered) == "error") {
            EXPECT_EQ(answer["error"].value("message", ""), "declined");
        }
        EXPECT_EQ(!net.posts().empty() && net.posts().back().kind == "feed", c.posted);
        EXPECT_EQ(net.subscribed("1"), c.subscribed);
        // The listener hears of a sale once, with the buyer's id, and of nothing else.
        EXPECT_EQ(sold, c.subscribed ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    }
}

// A guest's pay dialog is refused: the network knows no such token.
TEST(SocialDialogsOverTheNetwork, ASubscriptionWithoutAValidTokenIsRefused) {
    standin::MemorySocialNetwork net;
    net.addUser({"1", "Ann", "Ann", "female", "", "", "", true, false});
    nlohmann::json answer;
    // User 1 exists, but an empty token does not lead to that user, so the purchase must end in an
    // error and leave no subscription behind.
    socialDialogBridge(net, [] { return std::string(); })(
        {{"method", "pay"}, {"action", "create_subscription"}, {"product", "https://game/sub.html"}},
        [&](nlohmann::json a) { answer = std::move(a); });
    ASSERT_TRUE(answer.contains("error")) << answer.dump();
    EXPECT_FALSE(net.subscribed("1"));
}

} // namespace
} // namespace svc
