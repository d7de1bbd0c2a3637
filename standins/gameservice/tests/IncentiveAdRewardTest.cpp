// The incentive ad's reward over the session room's protocol: the
// handshake issues a placement, the ad network's signed reward for it (sent
// server to server) is the only thing a "halvexReward" is paid against, and
// it pays once, whatever the client repeats, rejoins or makes up.
#include <functional>

#include "runtime/data/Crypto.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

constexpr std::int64_t kStartMs = 1'700'000'000'000;
// Rewards signed with this key are the ones expected to be accepted; a different key must give
// 403.
constexpr const char* kSecret = "halvex-secret-for-tests";

// Takes the time as text, in seconds, and signs exactly what it places in the body. Cases with a
// wrong time or an unknown placement therefore still carry a matching signature, and are refused
// for the value itself.
std::string signedReward(const std::string& secret, const std::string& placeguid, const std::string& rewardTime) {
    return "placeguid=" + placeguid + "&rewardTime=" + rewardTime +
           "&rewardSignature=" + rt::hmacSha256Hex(secret, placeguid + "\n" + rewardTime);
}

class IncentiveAdReward : public ServiceFixture {
protected:
    static ServiceSettings settings() {
        ServiceSettings s = defaultSettings();
        // Reads the variable at each call, so a test moves the service's clock by changing
        // s_nowMs. Being static, it needs no capture.
        s.nowMs = [] { return s_nowMs; };
        return s;
    }
    // The comma expression resets the clock before the settings and the base fixture are built.
    // s_nowMs outlives a case, so without the reset a test that moved it would shift the start of
    // the next one.
    IncentiveAdReward() : ServiceFixture((s_nowMs = kStartMs, settings())) {}

    // The inbox is attached before the send so that no reply is missed. It returns whatever
    // arrived within three frames, which is why the callers check for exactly one message of the
    // expected type.
    std::vector<Message> exchange(RoomConnection& room, const Message& m) {
        Inbox inbox(room);
        room.send(m);
        loop.advanceFrames(3);
        return inbox.messages;
    }
    // The handshake's placement ("" when none came).
    std::string handshake(RoomConnection& room) {
        auto replies = exchange(room, Message("initHalvex"));
        if (replies.size() != 1 || replies[0].type() != "halvexInitResponse") return "";
        return replies[0].stringAt(1).value_or("");
    }
    // The ad network's reward for a placement watched now.
    int watched(const std::string& placeguid) {
        // Stamps the reward with the service's current time in whole seconds, so it follows any
        // move of s_nowMs. Returns the status: 200 when accepted.
        return service.incentiveAdReward(signedReward(kSecret, placeguid, std::to_string(s_nowMs / 1000))).status;
    }
    // False covers any outcome but a single halvexRewardResponse, silence included; refusals() is
    // what shows that the room rejected the claim.
    bool claimPaid(RoomConnection& room) {
        auto replies = exchange(room, Message("halvexReward"));
        return replies.size() == 1 && replies[0].type() == "halvexRewardResponse";
    }
    std::int64_t spins(const std::string& user) { return service.ledger().allowance(user, Ledger::kSpins); }
    // Matches on the details as well, so other messages rejected from the same user are not
    // counted.
    std::size_t refusals(const std::string& user) {
        std::size_t n = 0;
        for (const ErrorLogEntry& e : service.errorLog().entries())
            n += e.user == user && e.error == "SessionMessageRejected" && e.details.find("halvexReward") != std::string::npos;
        return n;
    }

    static inline std::int64_t s_nowMs = kStartMs;
};

TEST_F(IncentiveAdReward, AWatchedAdPaysOneSpinOnceAndAClaimBeforeItIsRefused) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    const std::string placeguid = handshake(*room);
    ASSERT_FALSE(placeguid.empty());
    // Later checks compare against this balance rather than assume that a new player starts with
    // none.
    const std::int64_t before = spins("mbdev");

    EXPECT_FALSE(claimPaid(*room)) << "the ad network has sent nothing yet";
    EXPECT_EQ(refusals("mbdev"), 1u) << "the refusal is logged with its reason";
    EXPECT_EQ(spins("mbdev"), before);

    // The ad is reported as watched 20 s after the start and the report arrives at 30 s, so its
    // time lies between the handshake and the service's clock.
    const std::string body = signedReward(kSecret, placeguid, std::to_string(kStartMs / 1000 + 20));
    s_nowMs += 30'000;
    EXPECT_EQ(service.incentiveAdReward(body).status, 200);
    EXPECT_EQ(service.incentiveAdReward(body).status, 409) << "a replayed reward";
    EXPECT_TRUE(claimPaid(*room));
    EXPECT_EQ(spins("mbdev"), before + 1);
    // The handshake's placement has been used, so a repeated claim finds nothing to pay and the
    // balance stays at one spin more.
    EXPECT_FALSE(claimPaid(*room)) << "the reward was paid";
    EXPECT_EQ(spins("mbdev"), before + 1);
}

TEST_F(IncentiveAdReward, RejoiningTheSessionRoomMakesNoNewRewardButANewAdStillPays) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    const std::string first = handshake(*room);
    ASSERT_EQ(watched(first), 200);
    ASSERT_TRUE(claimPaid(*room));
    // Taken after the first payment: the loop must leave it unchanged, and the last ad must raise
    // it by one.
    const std::int64_t paid = spins("mbdev");

    // Leave and join again, on the same connection and on a new one.
    std::vector<std::string> placements{first};
    for (int i = 0; i < 3; ++i) {
        room->disconnect();
        // Lets the leave be processed before the same room is joined again.
        loop.advanceFrames(3);
        // Joins 0 and 1 reuse the connection; join 2 comes from a new client with the same user
        // id, so what was paid has to be remembered by player, not by connection.
        if (i == 2) c = guest("mbdev");
        room = joinSession(*c, "ss_dev");
        ASSERT_TRUE(room);
        placements.push_back(handshake(*room));
        // The new placement was just appended, so size() - 2 is the one before it: on the first
        // pass index 0, the placement already paid.
        EXPECT_NE(placements.back(), placements[placements.size() - 2]) << "each join gets a placement of its own";
        EXPECT_FALSE(claimPaid(*room)) << "join " << i;
        // The clock has not moved, so this is the very body accepted at the start. 409 rather than
        // 404 means the paid placement is still known after the rejoin.
        EXPECT_EQ(service.incentiveAdReward(signedReward(kSecret, first, std::to_string(kStartMs / 1000))).status, 409)
            << "the first ad's reward again";
    }
    EXPECT_EQ(spins("mbdev"), paid);

    // An ad watched in the new session pays its one spin.
    EXPECT_EQ(watched(placements.back()), 200);
    EXPECT_TRUE(claimPaid(*room));
    EXPECT_EQ(spins("mbdev"), paid + 1);
}

TEST_F(IncentiveAdReward, RewardsTheAdNetworkDidNotSignForAPlacementInTimeAreRefused) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    const std::string placeguid = handshake(*room);
    ASSERT_FALSE(placeguid.empty());
    const std::string now = std::to_string(kStartMs / 1000);
    // Valid for this placement and this second only; the cases below pair it with another time or
    // with a malformed one.
    const std::string goodSignature = rt::hmacSha256Hex(kSecret, placeguid + "\n" + now);
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // The statuses separate the reasons: 403 for a signature that does not match, 404 for a
    // placement that is unknown though correctly signed, and 400 for a malformed body or a time
    // out of range. The two times an hour off are properly signed, so only the time can refuse
    // them.
    const Case cases[] = {
        {"signed with another key", signedReward("not-the-secret", placeguid, now), 403},
        {"the signature of another time", "placeguid=" + placeguid + "&rewardTime=" + std::to_string(kStartMs / 1000 + 1) +
                                              "&rewardSignature=" + goodSignature, 403},
        {"a placement the service never issued", signedReward(kSecret, "place-1-00ff", now), 404},
        {"a time before the handshake", signedReward(kSecret, placeguid, std::to_string(kStartMs / 1000 - 3600)), 400},
        {"a time far ahead of the clock", signedReward(kSecret, placeguid, std::to_string(kStartMs / 1000 + 3600)), 400},
        {"no signature", "placeguid=" + placeguid + "&rewardTime=" + now, 400},
        {"a short signature", "placeguid=" + placeguid + "&rewardTime=" + now + "&rewardSignature=abc", 400},
        {"a time that is no number", "placeguid=" + placeguid + "&rewardTime=12a&rewardSignature=" + goodSignature, 400},
        {"a field given twice", signedReward(kSecret, placeguid, now) + "&placeguid=" + placeguid, 400},
        {"a placeguid of odd characters", signedReward(kSecret, placeguid + "';--", now), 400},
        {"a body past its bound", signedReward(kSecret, placeguid, now) + "&pad=" + std::string(4096, 'x'), 400},
        {"nothing", "", 400},
    };
    for (const Case& k : cases) EXPECT_EQ(service.incentiveAdReward(k.body).status, k.status) << k.name;
    EXPECT_FALSE(claimPaid(*room));

    // A day later the placement takes no reward, even one signed in time.
    const std::string inTime = signedReward(kSecret, placeguid, now);
    // One second past the lifetime. The same body would have been accepted at the start, so 410
    // comes from the placement's age when the reward arrives, not from the time written in it.
    s_nowMs += IncentiveAds::kPlacementLifetimeMs + 1000;
    EXPECT_EQ(service.incentiveAdReward(inTime).status, 410);
    EXPECT_FALSE(claimPaid(*room));
    EXPECT_EQ(spins("mbdev"), 0);
}

TEST_F(IncentiveAdReward, AnotherPlayersRewardPaysOnlyThatPlayer) {
    ClientPtr a = guest("mbone");
    ClientPtr b = guest("mbtwo");
    RoomPtr roomA = joinSession(*a, "ss_one");
    RoomPtr roomB = joinSession(*b, "ss_two");
    // The result is dropped, but the call matters: the first player now has a waiting placement
    // too, so the refusal below is not for want of a handshake.
    handshake(*roomA);
    const std::string placeB = handshake(*roomB);
    ASSERT_EQ(watched(placeB), 200);
    EXPECT_FALSE(claimPaid(*roomA)) << "the watched ad was the other player's";
    EXPECT_EQ(spins("mbone"), 0);
    // Claimed after the other player's attempt, which shows that the refused claim did not use up
    // this reward.
    EXPECT_TRUE(claimPaid(*roomB));
    EXPECT_EQ(spins("mbtwo"), 1);
}

TEST_F(IncentiveAdReward, ManyRejoinsKeepOnlyAPlayersLatestWaitingPlacements) {
    ClientPtr c = guest("mbdev");
    std::vector<std::string> placements;
    // Runs four placements past the limit without watching an ad, so all of them are still waiting
    // when the oldest must give way.
    for (int i = 0; i < IncentiveAds::kWaitingPlacementsPerPlayer + 4; ++i) {
        RoomPtr room = joinSession(*c, "ss_dev");
        ASSERT_TRUE(room);
        placements.push_back(handshake(*room));
        room->disconnect();
        loop.advanceFrames(3);
    }
    // The reward is signed correctly, so 404 can only mean that the placement is no longer held.
    EXPECT_EQ(watched(placements.front()), 404) << "the oldest placement is gone";
    EXPECT_EQ(watched(placements.back()), 200);
}

TEST(IncentiveAdRewardBody, OnlyItsThreeFieldsOfSoundFormAreRead) {
    // A SHA-256 in hex is 64 characters; the parser looks at the form only, so a made-up value of
    // the right length will do.
    const std::string sig(64, 'a');
    struct Case {
        const char* body;
        bool read;
        const char* placeguid;
    };
    // The "@" marks where the 64-character signature goes. "p%2D1" decodes to "p-1" and is read,
    // while "p%201" decodes to "p 1", whose space is refused. Order, unknown fields and empty
    // pairs between "&" do not matter; an empty signature or a 13-digit time does.
    const Case cases[] = {
        {"placeguid=p-1&rewardTime=17&rewardSignature=", false, ""},
        {"rewardSignature=@&placeguid=p-1&rewardTime=17", true, "p-1"},
        {"other=1&placeguid=p%2D1&rewardTime=17&rewardSignature=@", true, "p-1"},
        {"placeguid=p-1&&rewardTime=17&rewardSignature=@&", true, "p-1"},
        {"placeguid=p%201&rewardTime=17&rewardSignature=@", false, ""},
        {"placeguid=p-1&rewardTime=1234567890123&rewardSignature=@", false, ""},
    };
    for (const Case& k : cases) {
        std::string body = k.body;
        // The first case has no "@" and so keeps its empty signature.
        if (auto at = body.find('@'); at != std::string::npos) body.replace(at, 1, sig);
        std::string why;
        const auto r = parseIncentiveAdReward(body, &why);
        EXPECT_EQ(r.has_value(), k.read) << k.body << ": " << why;
        // Guards the dereference: a body wrongly refused has already failed above and has no value
        // to compare.
        if (r && k.read) {
            EXPECT_EQ(r->placeguid, k.placeguid) << k.body;
        }
        // A refusal must also give its reason in why.
        if (!k.read) {
            EXPECT_FALSE(why.empty()) << k.body;
        }
    }
}

} // namespace
} // namespace gs::test
