// The simulated ad network behind the page: it takes only the publisher's
// signed placements, and reports a watched ad to the page only after the
// publisher's endpoint accepted the signed reward.
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "standins/adnetwork/SimulatedAdNetwork.h"

namespace standin {
namespace {

constexpr const char* kKey = "shared-ad-key";
// Milliseconds; the network signs whole seconds, so rewardTime comes out as "1800000000".
constexpr std::int64_t kNowMs = 1'800'000'000'000;

// Stands in for the publisher: it keeps each post as a pair of url and form body, and gives the
// same preset answer until a test changes it.
struct RecordingEndpoint : AdRewardEndpoint {
    AdRewardReply post(const std::string& url, const std::string& body) override {
        posts.push_back({url, body});
        return answer;
    }
    std::vector<std::pair<std::string, std::string>> posts;
    AdRewardReply answer{200, "rewarded"};
};

// Builds the argument array of "initHalvex", signed over user, guid and stamp in the order place()
// joins them. Passing another key gives a well-formed placement whose signature does not match; an
// empty rewardUrl gives one that is refused although its signature does.
nlohmann::json placement(const std::string& key, const std::string& rewardUrl = "https://pub.test/incentivAd") {
    const std::string user = "fb42", guid = "place-abc", stamp = "1800000000";
    return nlohmann::json::array({nlohmann::json{{"userId", user},
                                                 {"placeguid", guid},
                                                 {"timeStamp", stamp},
                                                 {"signature", rt::hmacSha256Hex(key, user + guid + stamp)},
                                                 {"rewardUrl", rewardUrl}}});
}

// Wires a network to a page that logs its calls. The loop, page and endpoint are declared before
// the network because it holds references to them, and they are destroyed after it, since its
// destructor still uses the page.
class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        // The network skips callbacks the page has not registered, so a name left out here would
        // be missed silently.
        for (const char* name : {"showIAButton", "halvexReward", "adIncomplete"})
            page.addCallback(name, [this, name](const nlohmann::json& args) {
                called.push_back({name, args});
                return nlohmann::json();
            });
    }
    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& c : called) n += c.first == name;
        return n;
    }
    rt::Loop loop{true};
    ScriptedPage page;
    RecordingEndpoint endpoint;
    SimulatedAdNetwork network{loop, page, kKey, endpoint, {.adLengthMs = 30000, .loadMs = 2000, .nowMs = [] { return kNowMs; }}};
    std::vector<std::pair<std::string, nlohmann::json>> called;
};

// Follows one ad through load, play, reward and the next load, stopping the clock shortly before
// and after the deadlines.
TEST_F(AdNetworkTest, AWatchedAdSendsTheSignedRewardAndThenTellsThePage) {
    page.call("initHalvex", placement(kKey));
    ASSERT_TRUE(network.placed());
    // 100 ms past the 2000 ms load time.
    loop.advanceMs(2100);
    EXPECT_EQ(count("showIAButton"), 1u) << "the loaded ad is announced";

    page.call("showDeal", nlohmann::json::array());
    // One second short of the 30000 ms ad; the next step brings the total to 30100 ms and ends it.
    loop.advanceMs(29000);
    EXPECT_TRUE(endpoint.posts.empty()) << "the ad is still playing";
    loop.advanceMs(1100);
    ASSERT_EQ(endpoint.posts.size(), 1u);
    EXPECT_EQ(endpoint.posts[0].first, "https://pub.test/incentivAd");
    const std::string time = std::to_string(kNowMs / 1000);
    EXPECT_EQ(endpoint.posts[0].second, "placeguid=place-abc&rewardTime=" + time +
                                            "&rewardSignature=" + rt::hmacSha256Hex(kKey, "place-abc\n" + time));
    ASSERT_EQ(count("halvexReward"), 1u);
    // The reward is still the latest call, because the next announcement comes a full load time
    // after the ad's end. Arguments arrive as an array, hence at(0).
    const nlohmann::json reward = called.back().second.at(0);
    EXPECT_EQ(reward.at("placeguid"), "place-abc");
    EXPECT_EQ(reward.at("rewardTime"), time);
    EXPECT_EQ(reward.at("rewardUrl"), "https://pub.test/incentivAd");
    // The next load began when the ad ended, so its 2000 ms are over here.
    loop.advanceMs(2100);
    EXPECT_EQ(count("showIAButton"), 2u) << "the next ad is announced";
}

TEST_F(AdNetworkTest, NoRewardReachesThePageUnlessThePublisherAcceptedIt) {
    // The last three numbers are the expected counts of posts to the publisher, reward calls and
    // incomplete calls. They separate a placement refused at the start (0, 0, 0) from a reward the
    // publisher refused (1, 0, 0).
    struct Case {
        const char* name;
        nlohmann::json placement;
        bool watchToEnd;
        int publisherStatus;
        std::size_t posts, rewards, incomplete;
    };
    const Case cases[] = {
        {"a placement signed with another key", placement("other-key"), true, 200, 0, 0, 0},
        {"a placement without a reward address", placement(kKey, ""), true, 200, 0, 0, 0},
        {"a refused reward", placement(kKey), true, 403, 1, 0, 0},
        {"an ad closed before its end", placement(kKey), false, 200, 0, 0, 1},
    };
    // Each row gets its own page, endpoint and network, so counts start at zero; only the loop is
    // shared, and its time runs on from row to row.
    for (const Case& k : cases) {
        ScriptedPage casePage;
        RecordingEndpoint caseEndpoint;
        caseEndpoint.answer = {k.publisherStatus, "answer"};
        std::size_t rewards = 0, incomplete = 0;
        casePage.addCallback("halvexReward", [&rewards](const nlohmann::json&) {
            ++rewards;
            return nlohmann::json();
        });
        casePage.addCallback("adIncomplete", [&incomplete](const nlohmann::json&) {
            ++incomplete;
            return nlohmann::json();
        });
        // Declared after the page, endpoint and counters it reaches, so it is destroyed before
        // them. The ad and load times keep their defaults, 30000 and 2000 ms.
        SimulatedAdNetwork caseNetwork(loop, casePage, kKey, caseEndpoint, {.nowMs = [] { return kNowMs; }});
        caseNetwork.setWatchesToEnd(k.watchToEnd);
        casePage.call("initHalvex", k.placement);
        // Playing does not wait for the announcement. After a refused placement this call finds
        // nothing to play, so no timer starts.
        casePage.call("showDeal", nlohmann::json::array());
        // Past the ad's end at 30000 ms but before the next load is over at 32000 ms, so one ad at
        // most is settled in each row.
        loop.advanceMs(31000);
        EXPECT_EQ(caseEndpoint.posts.size(), k.posts) << k.name;
        EXPECT_EQ(rewards, k.rewards) << k.name;
        EXPECT_EQ(incomplete, k.incomplete) << k.name;
    }
}

} // namespace
} // namespace standin
