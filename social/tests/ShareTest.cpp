/*
 * Runs the sharing code against an embedded game service, from saving a share through friends'
 * claims to the payout of power-ups. The service holds the share record with its counters, while
 * the player's save lists the keys shared. Each start() makes a new Share over the same save, and
 * its init() looks through those keys, pays open claims and deletes what has expired or was
 * withdrawn. A payout is first counted in the record as receiveCount and only then granted, so the
 * order of save and grant decides what happens on a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "SocialWorld.h"
#include "runtime/core/Loop.h"
#include "social/Share.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace social {
namespace {

using testing::kDay;

// A sharer connected to the embedded service, with the game's own game data
// (and its sharing document: shares expire after 7 days and pay at most 5).
struct Sharing : ::testing::Test {
    // Static because the service member is initialised with it while the fixture is still being
    // built.
    static gs::ServiceSettings settings() {
        gs::ServiceSettings s;
        s.gameId = "bingo-test";
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        return s;
    }
    Sharing() {
        connector.connect(life, "bingo-test", "public", "mbSharer", "", [this](gs::ClientPtr c) { client = c; },
                          [](const gs::Error& e) { ADD_FAILURE() << e.message; });
        // The connection is answered through the loop, so the client is not there until the loop
        // has run.
        loop.runUntil([this] { return client != nullptr; }, 200);
        share = makeShare();
    }
    std::unique_ptr<Share> makeShare() {
        ShareContext c;
        c.save = &save;
        c.clock = time.clock();
        c.client = [this] { return client.get(); };
        c.userId = [] { return "mbSharer"; };
        c.playerName = [] { return "Ann Lee"; };
        // Stands for the stock of power-ups. The request is noted in every case, but a pack is
        // added only when no answer is due to be lost and keepsPacks is on. Key and receiveCount
        // together name a pack, so asking twice under the same count adds it once.
        c.grantPowerUps = [this](const std::string& key, std::int64_t received, int n) {
            granted += n;
            asked.push_back(received);
            if (answersLost > 0) --answersLost;
            else if (keepsPacks) added.insert(key + "-" + std::to_string(received));
        };
        // Decided when the Share is made: a test must set keepsPacks before it calls makeShare()
        // or start().
        if (keepsPacks)
            c.powerUpsAdded = [this](const std::string& key, std::int64_t received) {
                return added.contains(key + "-" + std::to_string(received));
            };
        c.data = [] {
            SharingData d;
            d.deleteDays = 7, d.totalReceive = 5, d.nextHours = 24;
            return d;
        };
        return std::make_unique<Share>(c);
    }
    // A start of the client: a new Share runs its clean-up.
    void start() {
        share = makeShare();
        share->init();
        // The clean-up loads and saves records through the loop, so the frames have to run before
        // a test looks at the result.
        loop.advanceFrames(20);
    }
    // The time is cut to whole seconds, and the same key names the record in the service and the
    // entry in the save.
    static std::string keyOf(double time) { return "mbSharer_" + std::to_string(static_cast<long long>(time)); }
    // Reads the service's store directly, so it shows what was really saved, whatever the client
    // holds.
    std::optional<gs::StoredObject> record(double time) { return service.objects().load("Sharing", keyOf(time)); }
    // A power-up share saved now; its time.
    double savePowerUpShare() {
        const double made = time.now;
        share->saveCurrentShare(made, Share::POWER_UP);
        loop.advanceFrames(10);
        return made;
    }
    // Gives -1 if the record is gone, which keeps that apart from a counter of 0.
    std::int64_t field(double time, const char* name) {
        auto r = record(time);
        return r ? gs::ShareRecords::counter(r->props, name) : -1;
    }

    rt::Loop loop{true};
    rt::Lifetime life;
    // Built after the loop and before the connector, which take part in its work by reference, so
    // this order must stay.
    gs::Service service{loop, settings()};
    gs::EmbeddedConnector connector{service, loop};
    gs::ClientPtr client;
    testing::ScriptedSave save;
    testing::Clock time;
    std::unique_ptr<Share> share;
    int granted = 0;
    // The payouts asked, by the receiveCount each names; with keepsPacks the
    // stock keeps the packs it added, less the next answersLost answers.
    std::vector<std::int64_t> asked;
    bool keepsPacks = false;
    int answersLost = 0;
    std::set<std::string> added;
};

TEST_F(Sharing, AShareIsKeptForItsDaysAndDeletedTheSecondAfter) {
    const double made = time.now;
    share->init();
    share->saveCurrentShare(made, Share::COINS);
    share->saveCurrentShare(made, Share::COINS);
    loop.advanceFrames(10);
    ASSERT_TRUE(record(made));
    EXPECT_EQ(save.getAttribute("sharing")["allShareSend"].size(), 1u) << "a key is listed once";
    // The limit is inclusive: at 7 days the share is kept, and one second more deletes both the
    // record and its key in the save.
    time.now = made + 7 * kDay;
    start();
    EXPECT_TRUE(record(made)) << "exactly seven days old: kept";
    time.now += 1;
    start();
    EXPECT_FALSE(record(made));
    EXPECT_TRUE(save.getAttribute("sharing")["allShareSend"].empty());
}

TEST_F(Sharing, FriendsClaimsPayAtMostTheTotalOnceTheRecordIsSaved) {
    // Seven claims pay only the total of 5 and two claims pay 2; the second start pays nothing
    // more. The claimed field ends at 2 when the total is used up, and at 1 while part of it is
    // left.
    const struct {
        int claims;
        int firstStart, secondStart;
        std::int64_t claimedAfter;
    } cases[] = {{7, 5, 0, 2}, {2, 2, 0, 1}};
    for (const auto& c : cases) {
        granted = 0;
        // The key contains the time, so moving the clock gives each case a record of its own.
        time.now += 100;
        const double made = savePowerUpShare();
        const std::string key = keyOf(made);
        for (int i = 0; i < c.claims; ++i) EXPECT_TRUE(service.claimShare(key, "fbFriend" + std::to_string(i)));
        EXPECT_FALSE(service.claimShare(key, "fbFriend0")) << "a friend claims once";
        start();
        EXPECT_EQ(granted, c.firstStart) << c.claims << " claims";
        EXPECT_EQ(field(made, "receiveCount"), c.firstStart);
        start();
        EXPECT_EQ(granted, c.firstStart + c.secondStart) << "never paid twice";
        EXPECT_EQ(field(made, "claimed"), c.claimedAfter);
        // Every key listed is looked at again at each start; clear this one for the next case.
        service.objects().remove("Sharing", key);
    }
}

TEST_F(Sharing, AWithdrawnShareFirstPaysItsClaimsAndOnlyASayingZeroIsWithdrawn) {
    // How the landing page leaves the record: withdrawn (0), or without the field.
    const struct {
        const char* label;
        std::function<void(gs::DbObject&)> change;
        bool kept;
    } cases[] = {{"withdrawn", [](gs::DbObject& r) { r.set("available", gs::Value(std::int64_t{0})); }, false},
                 {"no availability", [](gs::DbObject& r) { r.remove("available"); }, true}};
    for (const auto& c : cases) {
        granted = 0;
        time.now += 100;
        const double made = savePowerUpShare();
        const std::string key = keyOf(made);
        ASSERT_TRUE(service.claimShare(key, "fbFriend1"));
        ASSERT_TRUE(service.claimShare(key, "fbFriend2"));
        // Changes the record inside the service, past the client, as the landing page would.
        service.objects().update("Sharing", key, std::nullopt, c.change, [](const gs::DbObject&, const gs::DbObject&) {});
        start();
        // The claims have to be paid before the record is deleted, because its counters are the
        // only trace of them.
        EXPECT_EQ(granted, 2) << c.label << ": the friends' claims are paid";
        EXPECT_EQ(record(made).has_value(), c.kept) << c.label;
        const nlohmann::json& sent = save.getAttribute("sharing")["allShareSend"];
        EXPECT_EQ(std::count(sent.begin(), sent.end(), nlohmann::json(key)), c.kept ? 1 : 0) << c.label;
        service.objects().remove("Sharing", key);
    }
}

// A payout whose answer was lost (the record counted it, the stock never
// got it) is asked again under the same count at the next start, and the
// claims that came since wait until it is in: one payout is open at a time.
TEST_F(Sharing, APayoutWhosePowerUpsNeverArrivedIsAskedAgainBeforeTheNextOne) {
    keepsPacks = true;
    // The Share made by the constructor has no powerUpsAdded, so it is replaced now that
    // keepsPacks is set.
    share = makeShare();
    const double made = savePowerUpShare();
    const std::string key = keyOf(made);
    ASSERT_TRUE(service.claimShare(key, "fbFriend1"));
    ASSERT_TRUE(service.claimShare(key, "fbFriend2"));
    // The next grant is noted in asked but adds no pack, while the record already says
    // receiveCount 2.
    answersLost = 1;
    start();
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2})) << "the first payout, its answer lost";
    EXPECT_EQ(field(made, "receiveCount"), 2);
    ASSERT_TRUE(service.claimShare(key, "fbFriend3"));
    // The record says 2 but the stock has no pack under that count, so 2 is asked for again.
    // Counting the third claim now would move receiveCount to 3 and lose track of the missing
    // pack.
    start();
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 2})) << "asked again; the third claim waits";
    EXPECT_EQ(field(made, "receiveCount"), 2);
    // The pack for 2 is in, so receiveCount goes on to 3. The number asked is the running total,
    // not the size of the payout.
    start();
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 2, 3})) << "then the third claim is paid";
    start();
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 2, 3})) << "and nothing is asked once all is in";
}

TEST_F(Sharing, ASaveTheServiceRefusedPaysNothing) {
    const double made = savePowerUpShare();
    const std::string key = keyOf(made);
    ASSERT_TRUE(service.claimShare(key, "fbFriend"));
    // Set after the share itself was saved, so the single failure hits the save of the payout. As
    // granting waits for that save, receiveCount stays 0 and the claim is still open.
    service.faults().failNextCalls["db.save"] = 1;
    start();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(field(made, "receiveCount"), 0);
    start();
    EXPECT_EQ(granted, 1) << "the next start pays the claim";
}

TEST_F(Sharing, TheClientCannotCountClaimsItself) {
    const double made = time.now;
    share->saveCurrentShare(made, Share::POWER_UP);
    loop.advanceFrames(10);
    std::optional<gs::Error> refused;
    client->objectDatabase().load(life, "Sharing", "mbSharer_" + std::to_string(static_cast<long long>(made)),
                                  [&](gs::ObjectPtr o) {
                                      // These are changes to the client's copy; they count for
                                      // nothing until saveChanges is accepted, and the service
                                      // refuses it.
                                      o->props().set("claimCount", 50);
                                      o->props().set("claimed", 1);
                                      o->props().set("receiveCount", 5);
                                      client->objectDatabase().saveChanges(life, o, false, false, [] {},
                                                                           [&](const gs::Error& e) { refused = e; });
                                  },
                                  [](const gs::Error&) {});
    loop.runUntil([&] { return refused.has_value(); }, 100);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, gs::ErrorCode::AccessDenied);
    EXPECT_EQ(field(made, "claimCount"), 0);
}

TEST_F(Sharing, ThePowerUpShareUnlocksAfterItsHours) {
    share->init();
    EXPECT_TRUE(share->unlockPowerUp()) << "no share yet";
    share->saveCurrentShare(time.now, Share::POWER_UP);
    // The share locks at once, without the loop running a frame.
    EXPECT_FALSE(share->unlockPowerUp());
    EXPECT_EQ(share->hoursLeft(), 24);
    time.now += 1;
    // Hours are rounded down: 24 h less one second leaves 86399 s, which is 23 full hours.
    EXPECT_EQ(share->hoursLeft(), 23);
    EXPECT_EQ(Share::shareTime("123_456"), 456);
    // A key without an underscore has no time part, so there is no value instead of 0.
    EXPECT_EQ(Share::shareTime("nokey"), std::nullopt);
}

} // namespace
} // namespace social
