/*
 * Checks how a guest's progress is carried into a registered player, by the web merge, by the
 * device merge and by the record merge called directly. The fake player counts what it is granted,
 * and the fake record source answers inside the load call, so a merge is finished when the call
 * that started it returns. Amounts saved on this machine come from the Guest and GuestWeb stores,
 * the other progress from the guest's record. The tests look for two things above all: nothing is
 * granted twice, and a failed load leaves the amounts in place for a later start. Guest and
 * GuestWeb are static, so the fixture opens them for each test and closes them after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "runtime/store/LocalStores.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/GuestWeb.h"
#include "service/RecordMerge.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

// Some counters are stored with this offset added, so a stored 1007 means a count of 7. The merge
// asks the player for it through counterBias(). Power-ups, achievements and collection items
// appear in these records without it.
constexpr std::int64_t BIAS = 1000;

// The receiving player, kept in memory. The JSON sections hold the stored layout, biased counters
// included, while coins, tickets and XP go through methods and are plain counts.
struct FakePlayer : MergeTarget {
    nlohmann::json data = nlohmann::json::object();
    std::int64_t coins = 0, ticketCount = 0, xpCount = 0;
    bool firstTime = false;
    // Counted rather than flagged, so a test can tell one save from several.
    int saves = 0;
    std::vector<std::string> ticketLog;

    // Indexing creates a null entry when the section is missing. Merely asking for a section
    // therefore leaves its key in data, which some checks below rely on.
    nlohmann::json& attribute(const std::string& name) override { return data[name]; }
    std::int64_t counterBias() const override { return BIAS; }
    void addCoins(std::int64_t amount, const std::string&) override { coins += amount; }
    std::int64_t tickets() const override { return ticketCount; }
    void addTickets(std::int64_t grant, const std::string& reason) override {
        ticketCount += grant;
        ticketLog.push_back(reason);
    }
    std::int64_t xp() const override { return xpCount; }
    void setXp(std::int64_t value) override { xpCount = value; }
    bool isFirstTime() const override { return firstTime; }
    void clearFirstTime() override { firstTime = false; }
    void save() override { ++saves; }
};

// The guest's record as the service would answer: an object's data, no
// object, or a failure.
struct FakeRecords : GuestRecordSource {
    // A test may change this between two starts, for example to fail the first load and answer the
    // second.
    enum class Answer { Object, None, Fail } answer = Answer::Object;
    nlohmann::json record = nlohmann::json::object();
    std::vector<std::string> keys;
    void load(const std::string& key, std::function<void(std::optional<nlohmann::json>)> done,
              std::function<void()> failed) override {
        // The key is noted before the answer is chosen, so failed loads count as well. One of the
        // callbacks runs before load returns.
        keys.push_back(key);
        if (answer == Answer::Fail) failed();
        else if (answer == Answer::None) done(std::nullopt);
        else done(record);
    }
};

// A small rule set shared by the tests. Power-ups outside the three ids are not merged, and the
// ten first-time tickets are what a guest's tickets are reduced by for a player who already had
// that grant. The callbacks stay unset; tests that need them set them on their own copy.
MergeRules rules() {
    MergeRules r;
    r.powerUpIds = {"daub", "ball", "coin"};
    r.collectionItemKeys = {"c1", "c2"};
    r.firstTimeTickets = 10;
    return r;
}

struct MergeWorld : ::testing::Test {
    // Declared before the stores, so it is destroyed after them.
    testing::FreshFolder folder{"svc_merge"};
    std::unique_ptr<rt::LocalStores> stores = std::make_unique<rt::LocalStores>(folder.path);
    FakePlayer player;
    FakeRecords records;
    int lobbyRestarts = 0;
    MergeWorld() {
        GuestWeb::init(*stores);
        // This uid is the key under which the web merge asks for the guest's record. The store has
        // to be opened by init first.
        GuestWeb::setUid("GW176670000001234530");
        Guest::init(*stores);
    }
    ~MergeWorld() override {
        // The destructor body runs before the members are destroyed, so both statics let go while
        // the stores still exist.
        GuestWeb::close();
        Guest::close();
    }
    GuestWebMerge web() {
        // The merge gets pointers to the fixture's player and records and a callback on the
        // fixture itself, so it must not outlive the test.
        return GuestWebMerge({&player, rules(), &records, [this] { ++lobbyRestarts; }});
    }
    UpSellContext device(std::vector<bool>* checks = nullptr) {
        UpSellContext c;
        c.player = &player;
        c.rules = rules();
        c.records = &records;
        c.device = true;
        c.udid = "D1";
        // The vector is captured by pointer and has to live as long as the context. Without one
        // the call is accepted and not recorded.
        c.checkInfoUpsell = [checks](bool first) {
            if (checks) checks->push_back(first);
        };
        return c;
    }
};

TEST_F(MergeWorld, WebMergeGrantsOnceAcrossStartsAndForgetsTheAmounts) {
    GuestWeb::setFirstTimeQOR(true);
    // The arguments are XP, tickets and money, in that order. The player already had the ten
    // first-time tickets, so 25 saved tickets become a grant of 25 - 10 = 15.
    GuestWebMerge::saveGuest(40, 25, 500);
    records.record = {{"powerUps", {{"daub", 2}}}};
    auto m = web();
    m.guestToRegistered("Q7", "Q7");
    EXPECT_EQ(records.keys, std::vector<std::string>{"GW176670000001234530"}) << "the web guest's own record";
    EXPECT_EQ(player.coins, 500);
    EXPECT_EQ(player.ticketCount, 15) << "the first-time ticket grant is not given twice";
    EXPECT_EQ(player.xpCount, 40);
    EXPECT_EQ(player.data["powerUps"]["daub"], 2);
    EXPECT_EQ(player.saves, 1) << "the grants and the cleared flag go in one save";
    EXPECT_FALSE(GuestWeb::firstTimeQOR());
    EXPECT_EQ(GuestWeb::money(), 0);
    EXPECT_EQ(lobbyRestarts, 1);

    // A second start, even with the guest flag set again, grants nothing more.
    GuestWeb::setFirstTime(true);
    // The fake still answers with the same record. Power-ups are added up, so a second merge would
    // take daub from 2 to 4.
    m.guestToRegistered("Q7", "Q7");
    EXPECT_EQ(player.coins, 500);
    EXPECT_EQ(player.ticketCount, 15);
    EXPECT_EQ(player.xpCount, 40);
    EXPECT_EQ(player.data["powerUps"]["daub"], 2);
}

TEST_F(MergeWorld, WebMergeFailedLoadOrUnauthenticatedIdChangesNothing) {
    GuestWeb::setFirstTimeQOR(true);
    GuestWebMerge::saveGuest(40, 25, 500);
    records.answer = FakeRecords::Answer::Fail;
    auto m = web();
    // Though the amounts are saved locally, they are not granted when the record cannot be read.
    // Both calls try the load again, which gives the two keys counted below.
    m.guestToRegistered("Q7", "Q7");
    m.guestToRegistered("Q7", "Q7");
    EXPECT_EQ(player.coins, 0);
    EXPECT_EQ(player.saves, 0);
    EXPECT_TRUE(GuestWeb::firstTimeQOR());
    EXPECT_EQ(GuestWeb::money(), 500) << "kept for a later start";

    records.answer = FakeRecords::Answer::Object;
    // The two ids must be equal and not empty. The first call breaks one condition, the second the
    // other, and neither adds to the two loads made above.
    m.guestToRegistered("Q7", "Q8");
    m.guestToRegistered("", "");
    EXPECT_EQ(records.keys.size(), 2u) << "an id the service did not authenticate is never loaded";
    EXPECT_EQ(player.coins, 0);
}

TEST_F(MergeWorld, WebMergeWithoutRecordGrantsOnceAndWaitsForTheRecord) {
    GuestWeb::setFirstTimeQOR(true);
    GuestWebMerge::saveGuest(0, 0, 300);
    records.answer = FakeRecords::Answer::None;
    auto m = web();
    // An answer of no object is not a failure: the saved money is granted at once. The flag stays
    // set so that a record can still be merged later, and the money must not come again, or coins
    // would reach 600.
    m.guestToRegistered("Q7", "Q7");
    m.guestToRegistered("Q7", "Q7");
    EXPECT_EQ(player.coins, 300) << "two starts without a record grant once";
    EXPECT_TRUE(GuestWeb::firstTimeQOR());
    EXPECT_EQ(lobbyRestarts, 0);
}

TEST_F(MergeWorld, WebMergeInABrowserWithoutAWebGuestGrantsOnceAndReadsNoRecord) {
    // Takes back the uid the fixture set. With no uid there is no key to load by, yet the saved
    // money is still granted.
    stores->store("guestweb").remove("uid");
    GuestWeb::setFirstTimeQOR(true);
    GuestWebMerge::saveGuest(0, 0, 300);
    auto m = web();
    m.guestToRegistered("Q7", "Q7");
    m.guestToRegistered("Q7", "Q7");
    EXPECT_TRUE(records.keys.empty());
    EXPECT_EQ(player.coins, 300);
}

// A player past the first start gets the saved tickets less ten and never below zero: 25 gives 15,
// while 10 and 5 give nothing. A player on the first start gets them undiminished, so 10 gives 10.
// A negative amount takes nothing away.
TEST_F(MergeWorld, WebTicketGrantRule) {
    struct Case {
        std::int32_t stored;
        bool playerFirstTime;
        std::int64_t granted;
    } cases[] = {{25, false, 15}, {10, false, 0}, {5, false, 0}, {10, true, 10}, {0, true, 0}, {-3, true, 0}};
    for (const auto& c : cases) {
        FakePlayer p;
        p.firstTime = c.playerFirstTime;
        // Set anew for each case, because a completed merge clears it.
        GuestWeb::setFirstTimeQOR(true);
        GuestWeb::setTickets(c.stored);
        GuestWebMerge m({&p, rules(), &records, {}});
        m.guestToRegistered("Q", "Q");
        EXPECT_EQ(p.ticketCount, c.granted) << c.stored << " " << c.playerFirstTime;
    }
}

TEST(RecordMerge, TakesTheGreaterOfEachAndSumsPowerUps) {
    FakePlayer p;
    // The starting values are chosen so that some are larger here and others in the record: a1
    // must rise from 4 to 6, while a2 keeps its 9 against 1.
    p.data = {{"powerUps", {{"daub", 3}, {"ball", 5}}},
              {"bingos", BIAS + 7},
              {"achievements", {{"a1", 4}, {"a2", 9}}},
              {"collections", {{"c1", 2}, {"c2", 6}, {"lastCompleted", 1}}},
              {"tutorial", {{"basic", true}}}};
    const nlohmann::json rec = {{"powerUps", {{"daub", 5}, {"ball", 5}, {"unknown", 50}}},
                                {"bingos", BIAS + 12},
                                {"achievements", {{"a1", 6}, {"a2", 1}, {"a3", nullptr}}},
                                {"collections", {{"c1", 3}, {"c2", 1}, {"lastCompleted", 9},
                                                 {"lastRoomCompleted", "r4"}}},
                                {"tutorial", {{"basic", false}, {"megacard", true}, {"plays", 4}}},
                                {"coins", 99999}};
    mergeRecord(rec, p, rules(), MergeKind::Web);
    // Differing power-up counts are added, 3 + 5 = 8. The ball count is 5 on both sides and stays
    // 5 instead of becoming 10.
    EXPECT_EQ(p.data["powerUps"]["daub"], 8);
    EXPECT_EQ(p.data["powerUps"]["ball"], 5);
    EXPECT_FALSE(p.data["powerUps"].contains("unknown"));
    EXPECT_EQ(p.data["bingos"], BIAS + 12);
    EXPECT_EQ(p.data["achievements"]["a1"], 6);
    EXPECT_EQ(p.data["achievements"]["a2"], 9);
    // A null in the record is skipped and leaves no key behind.
    EXPECT_FALSE(p.data["achievements"].contains("a3"));
    EXPECT_EQ(p.data["collections"]["c1"], 3);
    EXPECT_EQ(p.data["collections"]["c2"], 6);
    // lastCompleted is carried over although it is not among the collectionItemKeys.
    EXPECT_EQ(p.data["collections"]["lastCompleted"], 9);
    EXPECT_EQ(p.data["tutorial"]["basic"], true) << "a done tutorial is never undone";
    EXPECT_EQ(p.data["tutorial"]["megacard"], true);
    EXPECT_EQ(p.data["tutorial"]["plays"], 4);
    // As attribute() creates what it is asked for, this also shows that the merge never touches a
    // coins section.
    EXPECT_FALSE(p.data.contains("coins"));
}

// The welcome depends on three flags: the player's save, the guest's record and this machine. The
// save and the record count for both kinds of merge, the machine's own flag just for the web.
TEST(RecordMerge, TheWelcomeOnlyForAPlayerWhoHasNotDoneTheBasicTutorial) {
    struct Case {
        const char* what;
        MergeKind kind;
        bool savedBasic, recordBasic, localBasic;
        bool welcome;
    } cases[] = {
        {"neither done", MergeKind::Web, false, false, false, true},
        {"the record's done flag carries over", MergeKind::Device, false, true, false, false},
        {"done on this browser only (web)", MergeKind::Web, false, false, true, false},
        {"the local flag does not count on a device", MergeKind::Device, false, false, true, true},
        {"done in the save", MergeKind::Device, true, false, false, false},
    };
    for (const auto& c : cases) {
        FakePlayer p;
        p.data["tutorial"] = {{"basic", c.savedBasic}};
        MergeRules r = rules();
        int welcomes = 0;
        r.welcome = [&welcomes] { ++welcomes; };
        // This answers true for the local flag too. In the fourth case it returns true and the
        // welcome must still run, so a device merge cannot rely on it alone.
        r.basicTutorialDone = [&c] { return c.savedBasic || c.localBasic; };
        mergeRecord({{"tutorial", {{"basic", c.recordBasic}}}}, p, r, c.kind);
        EXPECT_EQ(welcomes, c.welcome ? 1 : 0) << c.what;
    }
}

TEST(RecordMerge, TournamentAndMegaCardOnlyIntoAnUnstartedPlayer) {
    const nlohmann::json rec = {
        {"tournament", {{"currentRound", BIAS + 2}, {"extraRound", BIAS + 1}, {"showYesterday", true},
                        {"r_500", {{"round_1", BIAS + 30}, {"round_2", BIAS}, {"round_3", BIAS + 9}}}}},
        {"megaCardNew", {{"lastMegaCard", BIAS + 3}, {"part1", 7}, {"items", {"x", "", "y"}}}}};
    FakePlayer fresh;
    // The player's todayTime picks the day whose rounds are taken over, here r_500.
    fresh.data["tournament"] = {{"todayTime", 500}};
    mergeRecord(rec, fresh, rules(), MergeKind::Web);
    EXPECT_EQ(fresh.data["tournament"]["currentRound"], BIAS + 2);
    // The copied currentRound is 2, so round_3 is out of reach despite its score of 9. Round_2
    // holds just the bias, a score of zero, and is left out. That leaves round_1 with 30.
    EXPECT_EQ(fresh.data["tournament"]["r_500"], (nlohmann::json{{"round_1", BIAS + 30}}))
        << "rounds up to the copied round with a score";
    // The empty entry between x and y is dropped.
    EXPECT_EQ(fresh.data["megaCardNew"]["items"], (nlohmann::json{"x", "y"}));

    FakePlayer started;
    // Any count above the bias marks the section as started. The player keeps round 1 although the
    // record is at 2, and no part of the guest's mega card is copied.
    started.data = {{"tournament", {{"currentRound", BIAS + 1}}}, {"megaCardNew", {{"lastMegaCard", BIAS + 1}}}};
    mergeRecord(rec, started, rules(), MergeKind::Web);
    EXPECT_EQ(started.data["tournament"]["currentRound"], BIAS + 1);
    EXPECT_FALSE(started.data["megaCardNew"].contains("part1"));
}

// The guest's day is merged from the rounds it holds, up to the round it
// claims: a forged claim far past any count (once a loop from 1 to it that
// stalled the start-up) still merges just what is there.
TEST(RecordMerge, TournamentDayMergesTheRoundsItHolds) {
    // Round_3 has a score of zero. From round_05 onward the keys are not proper round names: a
    // leading zero, zero itself, a negative, a letter and a key without a number. None of them may
    // be merged, though each carries a score of 1.
    const nlohmann::json day = {{"round_1", BIAS + 4}, {"round_3", BIAS}, {"round_5", BIAS + 2},
                                {"round_6", BIAS + 8}, {"round_05", BIAS + 1}, {"round_0", BIAS + 1},
                                {"round_-2", BIAS + 1}, {"round_x", BIAS + 1}, {"rounds", BIAS + 1}};
    struct Case {
        const char* what;
        // Kept as JSON because the claim may arrive as a number or as text. A claim of 5 stops
        // before round_6, the huge number lets round_6 in, and the huge text admits no round and
        // leaves an empty object.
        nlohmann::json currentRound;
        nlohmann::json merged;
    } cases[] = {
        {"up to the claimed round", BIAS + 5, {{"round_1", BIAS + 4}, {"round_5", BIAS + 2}}},
        {"a claim past any count", 258666666666666666666666666666666664.0,
         {{"round_1", BIAS + 4}, {"round_5", BIAS + 2}, {"round_6", BIAS + 8}}},
        {"a claim as text past any count", "258666666666666666666666666666666664", nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        // A new player for each case, since a copied currentRound would make the next merge see a
        // started tournament.
        FakePlayer fresh;
        fresh.data["tournament"] = {{"todayTime", 500}};
        mergeRecord({{"tournament", {{"currentRound", c.currentRound}, {"r_500", day}}}}, fresh, rules(),
                    MergeKind::Web);
        EXPECT_EQ(fresh.data["tournament"]["r_500"], c.merged) << c.what;
    }
}

TEST(RecordMerge, BonusDatesOnlyForBonusesNotYetReceived) {
    FakePlayer p;
    MergeRules r = rules();
    // This one answer decides about lastReceivedSpin; the weekly callback is asked by kind. With
    // Coins already received, dates 5 and 6 are held back and just the 7 for Tickets is copied.
    r.hasReceivedTodayBonus = [] { return true; };
    r.hasReceivedWeekly = [](const std::string& kind) { return kind == "Coins"; };
    // A record with nothing in it has to pass through the merge without trouble.
    mergeRecord({}, p, r, MergeKind::Web);
    copyBonusDates({{"bonus", {{"lastReceivedSpin", 5}, {"lastReceivedCoins", 6}, {"lastReceivedTickets", 7}}}}, p, r);
    EXPECT_FALSE(p.data["bonus"].contains("lastReceivedSpin"));
    EXPECT_FALSE(p.data["bonus"].contains("lastReceivedCoins"));
    EXPECT_EQ(p.data["bonus"]["lastReceivedTickets"], 7);
}

TEST_F(MergeWorld, DeviceMergeGrantsOnceAndRecordsTheGuest) {
    Guest::setName("Lou");
    Guest::setGender("Female");
    Guest::setUpSell(true);
    // XP and tickets are saved as zero, so what the player gains of them below must come from the
    // record, while the 250 coins come from this local amount.
    UpSell::saveGuest(0, 0, 250);
    records.record = {{"xp", BIAS + 80}, {"tickets", {{"tickets", BIAS + 30}}},
                      {"sound", {{"musicEnabled", false}, {"soundEnabled", true}}}};
    std::vector<bool> checks;
    UpSell u(device(&checks));
    player.xpCount = 50;
    u.init();
    // With no guestKey in the context, the key is "mb" followed by the udid.
    EXPECT_EQ(records.keys, std::vector<std::string>{"mbD1"});
    EXPECT_EQ(player.coins, 250);
    // The record's 80 beats the player's 50 and replaces it; XP is not added up to 130.
    EXPECT_EQ(player.xpCount, 80);
    // 30 tickets in the record less the ten first-time tickets.
    EXPECT_EQ(player.ticketCount, 20);
    EXPECT_EQ(player.ticketLog, std::vector<std::string>{"UpSell guest"});
    EXPECT_EQ(player.data["sound"]["musicEnabled"], false);
    EXPECT_EQ(u.name(), "Lou");
    EXPECT_EQ(u.gender(), "Female");
    EXPECT_EQ(player.data["upsell"]["udid"], "D1");
    EXPECT_FALSE(u.firstTime());
    EXPECT_EQ(player.saves, 1);
    EXPECT_EQ(checks, std::vector<bool>{true});
    EXPECT_FALSE(UpSell::isMerging());

    // A repeated start, and another social player on this device, get nothing.
    u.init();
    FakePlayer other;
    UpSellContext c = device();
    // Same device and udid with a different player: the saved money went to the first player and
    // is not paid a second time.
    c.player = &other;
    UpSell(c).init();
    EXPECT_EQ(player.coins, 250);
    EXPECT_EQ(other.coins, 0);
}

TEST_F(MergeWorld, DeviceMergeFailedLoadGrantsNothingAndKeepsTheFirstMergeOpen) {
    Guest::setUpSell(true);
    UpSell::saveGuest(0, 0, 250);
    records.answer = FakeRecords::Answer::Fail;
    std::vector<bool> checks;
    UpSell u(device(&checks));
    u.init();
    EXPECT_EQ(player.coins, 0);
    // After a failed load the merge still counts as not done, and the upsell check is not called,
    // so the next init tries again.
    EXPECT_TRUE(u.firstTime());
    EXPECT_TRUE(checks.empty());
    EXPECT_FALSE(UpSell::isMerging());
    records.answer = FakeRecords::Answer::Fail;
    u.init();
    EXPECT_EQ(Guest::money(), 250);
}

// A switch whose merge could not read the guest's record stays pending:
// the next start (the device now signs in through the social network) merges
// the guest this device played as, also when a lost credential had replaced
// the first guest's id, and then closes the switch.
TEST_F(MergeWorld, DeviceMergeLeftOpenRunsAtTheNextStartForTheGuestThisDevicePlayedAs) {
    Guest::setFbconnet(true);
    Guest::setUpSell(true);
    UpSell::saveGuest(0, 0, 250);
    records.record = {{"xp", BIAS + 80}};
    records.answer = FakeRecords::Answer::Fail;
    UpSellContext c = device();
    // An explicit guestKey takes the place of the key made from the udid, so mbD1 is not asked
    // for.
    c.guestKey = "mbD1-0a0b0c0d";
    UpSell(c).init();
    EXPECT_EQ(player.coins, 0);

    // Closing and reopening over the same stores plays a restart. What is still known afterwards
    // was read back from the store.
    Guest::close();
    Guest::init(*stores);
    ASSERT_TRUE(Guest::upSell()) << "the switch is still pending";
    records.answer = FakeRecords::Answer::Object;
    // A new UpSell, so nothing can carry over inside the object from the failed attempt.
    UpSell(c).init();
    EXPECT_EQ(records.keys, (std::vector<std::string>{"mbD1-0a0b0c0d", "mbD1-0a0b0c0d"}));
    EXPECT_EQ(player.coins, 250);
    EXPECT_EQ(player.xpCount, 80);
    EXPECT_FALSE(Guest::upSell()) << "the merge closed the switch";

    Guest::close();
    Guest::init(*stores);
    UpSell(c).init();
    // Two is the failed load plus the successful one; the third start must not ask for a record at
    // all.
    EXPECT_EQ(records.keys.size(), 2u) << "nothing left to merge";
    EXPECT_EQ(player.coins, 250);
}

TEST_F(MergeWorld, DeviceMergeActsOnlyOnADeviceWithUpsellSet) {
    UpSell::saveGuest(0, 0, 250);
    // The two inits each lack one condition: here the upsell flag is not set yet, and below it is
    // set but the context is not a device. Moving setUpSell further up would let this first one
    // merge.
    UpSell(device()).init();
    UpSellContext web = device();
    web.device = false;
    Guest::setUpSell(true);
    UpSell(web).init();
    EXPECT_TRUE(records.keys.empty());
    EXPECT_EQ(player.coins, 0);
}

// The guest must hold more tickets than the player, which 30 against 30 does not. Then ten are
// taken off unless the player is on the first start: 30 against 0 gives 20, or 30 on a first
// start, and 8 gives nothing rather than -2.
TEST(RecordMerge, DeviceTicketsAndXpRules) {
    struct Case {
        std::int64_t guestTickets, playerTickets;
        bool firstTime;
        std::int64_t granted;
    } cases[] = {{30, 30, false, 0}, {8, 0, false, 0}, {30, 0, false, 20}, {30, 0, true, 30}, {0, 5, true, 0}};
    for (const auto& c : cases) {
        FakePlayer p;
        p.ticketCount = c.playerTickets;
        p.firstTime = c.firstTime;
        mergeRecord({{"tickets", {{"tickets", BIAS + c.guestTickets}}}}, p, rules(), MergeKind::Device);
        // Compares the gain, because some players begin with tickets of their own.
        EXPECT_EQ(p.ticketCount - c.playerTickets, c.granted) << c.guestTickets << "/" << c.playerTickets;
    }
    FakePlayer p;
    p.xpCount = 90;
    mergeRecord({{"xp", BIAS + 90}}, p, rules(), MergeKind::Device);
    EXPECT_EQ(p.xpCount, 90);
    mergeRecord({{"xp", BIAS + 60}}, p, rules(), MergeKind::Web);
    EXPECT_EQ(p.xpCount, 90) << "the web merge takes XP from the browser, not the record";
}

} // namespace
} // namespace svc

namespace svc {
namespace {

// Counts far outside what a player can hold (as a damaged or forged record
// carries them) merge as counts held at the largest exact whole number: no
// undefined conversion, no overflow in a sum or in taking the bias off.
TEST(RecordMerge, CountsPastAnyRangeAreHeldNotOverflowed) {
    // A large and a very negative floating-point number, an unsigned value beyond the signed
    // range, the lowest signed value, and a number given as text.
    const nlohmann::json huge[] = {1.18447e20, -1.0e300, 18446744073709551615u, INT64_MIN, "9223372036854775807"};
    for (const nlohmann::json& v : huge) {
        FakePlayer p;
        // Just 992 below 2^53, so adding a large count would leave the exact range of a double at
        // once.
        p.data = {{"powerUps", {{"daub", 9'007'199'254'740'000}}}};
        const nlohmann::json rec = {{"powerUps", {{"daub", v}}},
                                    {"bingos", v},
                                    {"tournament", {{"currentRound", v}, {"extraRound", v}}},
                                    {"collections", {{"c1", v}, {"lastCompleted", v}}}};
        mergeRecord(rec, p, rules(), MergeKind::Web);
        mergeRecord(rec, p, rules(), MergeKind::Device);
        // The bound is twice 2^53, room for the sum of two counts held at that limit. It must hold
        // after both merges, which run one after the other on the same player.
        EXPECT_LE(std::abs(p.data["powerUps"]["daub"].get<double>()), 2.0 * 9'007'199'254'740'992) << v;
    }
}

} // namespace
} // namespace svc
