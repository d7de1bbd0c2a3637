// The managers' own rules: the level table, the bonus-ticket cap, the ticket
// rewards of collections, power-up packs and lists, the smiley shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "EconomyWorld.h"
#include "economy/Coins.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "runtime/data/XmlDocument.h"
#include "service/StoredCounter.h"

namespace eco {
namespace {

using nlohmann::json;
using testing::EconomyWorld;

// The check is non-fatal, since a function that returns a value cannot use ASSERT, so a bad text
// marks the test failed and the document is still returned. The callers that pass root() on keep
// the pointer in a local or a member, so the tree outlives whatever reads it.
rt::XmlDocumentPtr parse(const std::string& text) {
    auto doc = rt::XmlDocument::parse(text);
    EXPECT_TRUE(doc.ok()) << text;
    return doc.document;
}

// Builds a table of n levels in one group: firstLevel stands for level 1 and the loop adds the n -
// 1 plain ones after it, so n = 5 gives one plus four. An n below 1 still yields the first level.
// The 500 on the levels element is what tutorialCoinsReward() is checked against.
rt::XmlDocumentPtr levelDoc(int n, const std::string& firstLevel = "<level/>") {
    std::string text = "<levelProgression><levels tutorialCoinsReward=\"500\"><group>" + firstLevel;
    for (int i = 1; i < n; ++i) text += "<level/>";
    return parse(text + "</group></levels></levelProgression>");
}

TEST(LevelsTest, ThresholdsLevelsAndTheCap) {
    EconomyWorld w;
    XP xp(*w.kit);
    EXPECT_EQ(xp.MAX_LEVEL(), 0);
    auto doc = levelDoc(5, "<level reward1=\"Tickets,5\" reward2=\"Room\"/>");
    xp.init(doc->root());
    // The second table has nine levels, so a MAX_LEVEL of 5 afterwards shows that the first init
    // stays in force.
    xp.init(levelDoc(9)->root());
    ASSERT_EQ(xp.MAX_LEVEL(), 5) << "a second init changes nothing";
    EXPECT_EQ(xp.tutorialCoinsReward(), 500);
    // Level L starts at 15 * L * L + 15 * L experience, so 90 for level 2, 180 for 3, 300 for 4
    // and 450 for 5. Level 1 is the exception and starts at 0, not 30. The pairs sit on both sides
    // of the thresholds (89 and 90, 179 and 180, 299 and 300), and the last one is far past the
    // table and stays at level 5.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> levels{
        {0, 1}, {89, 1}, {90, 2}, {179, 2}, {180, 3}, {299, 3}, {300, 4}, {450, 5}, {100000, 5}};
    for (auto [amount, level] : levels) EXPECT_EQ(xp.getLevelByXP(amount), level) << amount << " xp";
    EXPECT_EQ(xp.getXPByLevel(1), 0);
    EXPECT_EQ(xp.getXPByLevel(5), 450);
    // A level past the table has no threshold and answers -1, which must not be mistaken for an
    // amount of experience.
    EXPECT_EQ(xp.getXPByLevel(6), -1);
    // 300 experience is level 4, and its cap of 8 is twice the level. The bonus ticket test gets 6
    // for level 3 by the same proportion.
    EXPECT_EQ(xp.getMaxTicketsByXP(300), 8u);
    EXPECT_EQ(xp.getReward1(1), "Tickets");
    // A reward attribute is a name with an optional number after a comma: "Tickets,5" splits into
    // "Tickets" and 5, while "Room" has no number and reads as 0.
    EXPECT_EQ(xp.getRewardVar1(1), 5);
    EXPECT_EQ(xp.getReward2(1), "Room");
    EXPECT_EQ(xp.getRewardVar2(1), 0);
    // Despite its name, this call empties the level's first reward, the name and the number
    // together.
    xp.setReward1(1);
    EXPECT_EQ(xp.getReward1(1), "");
    EXPECT_EQ(xp.getRewardVar1(1), 0);

    // 400 + 100 would be 500, but the last of the five levels starts at 450, so the sum is cut
    // there. The journal entry keeps the full 100 even though the balance rises by 50.
    xp.setXPDirect(400);
    w.save.succeed();
    xp.addXP(100);
    EXPECT_EQ(xp.xp(), 450u) << "experience stops at the last level's threshold";
    EXPECT_EQ(w.entries("xp"), std::vector<json>{json(100)}) << "the journal holds the amount asked for";
    // The save holds the counter in its stored form, so the expected value goes through
    // storedCounter and is not the bare 450.
    EXPECT_EQ(w.save.commonProperties()["xp"], svc::storedCounter(450));
}

TEST(LevelsTest, ATableLongerThanExperienceCanCountStopsAtTheLastReachableLevel) {
    EconomyWorld w;
    XP xp(*w.kit);
    xp.init(levelDoc(17000)->root());
    // Level 16920 starts at 15 * 16920 * 16921 = 4294549800, just under the 32-bit limit of
    // 4294967295. Level 16921 would need 4295057430, so the remaining rows of the 17000 are
    // dropped.
    ASSERT_EQ(xp.MAX_LEVEL(), 16920) << "level 16921 would start above 2^32 - 1 experience";
    // The LL is needed: the product is above 2^31 - 1 and would overflow in plain int arithmetic.
    EXPECT_EQ(xp.getXPByLevel(16920), 15LL * 16920 * 16920 + 15 * 16920);
    EXPECT_EQ(xp.getLevelByXP(UINT32_MAX), 16920u);
}

TEST(TicketsTest, ReadingAMissingBalanceStoresTheBiasAndBonusTicketsStopAtTheCap) {
    EconomyWorld w;
    XP xp(*w.kit);
    xp.init(levelDoc(10)->root());
    Tickets tickets(*w.kit, xp);
    // This read has to come before the next check, because it is the read that writes the missing
    // counter into the save. A balance of zero is stored as the bias, not as 0.
    EXPECT_EQ(tickets.tickets(), 0);
    EXPECT_EQ(w.save.commonProperties()["tickets"]["tickets"], svc::kStoredCounterBias);

    // One row is the balance before, the bonus offered, the balance after, and whether the
    // callback ran. With a cap of 6, 4 + 5 is cut to 6 and still calls back. A balance of 6 gains
    // nothing and one of 7 is left at 7, not lowered, and in both the callback stays silent.
    struct Case {
        std::int64_t balance, bonus, after;
        bool called;
    };
    // Level 3 (180 xp): the cap is 6.
    const std::vector<Case> cases{{4, 5, 6, true}, {4, 1, 5, true}, {6, 5, 6, false}, {7, 5, 7, false}, {0, 6, 6, true}};
    xp.setXPDirect(180);
    for (const Case& c : cases) {
        tickets.setTickets(c.balance);
        // Settles the save made by setTickets, so that the next succeed() answers for the bonus
        // alone.
        w.save.succeed();
        bool called = false;
        tickets.addBonusTickets(c.bonus, [&] { called = true; });
        w.save.succeed();
        EXPECT_EQ(tickets.tickets(), c.after) << c.balance << " + " << c.bonus;
        EXPECT_EQ(called, c.called) << c.balance << " + " << c.bonus;
    }
}

// Collection progress held in plain maps that a test fills by hand. A room that is absent counts
// as 0 owned and 0 items; the count() test comes first because at() throws on a missing key and
// operator[] is not usable in a const method.
struct Progress : CollectionProgress {
    int countPerRoom(int roomId) const override { return owned.count(roomId) ? owned.at(roomId) : 0; }
    int itemsByRoom(int roomId) const override { return items.count(roomId) ? items.at(roomId) : 0; }
    bool isOldRoomCompleted(int roomId) const override { return oldCompleted.count(roomId) > 0; }
    std::map<int, int> owned, items;
    std::set<int> oldCompleted;
};

TEST(TicketsTest, CollectionRewardsPerRoomAndPerDay) {
    EconomyWorld w;
    XP xp(*w.kit);
    Tickets tickets(*w.kit, xp);
    auto rooms = parse(
        "<rooms><group>"
        "<room id=\"1\"><rewards ticketsCollections=\"20\" dailyTicketsCollections=\"3\"/></room>"
        "<room id=\"2\"><rewards ticketsCollections=\"30\" dailyTicketsCollections=\"4\" oldRoom=\"1\"/></room>"
        "</group><room id=\"3\"><rewards dailyTicketsCollections=\"\"/></room>"
        "<room id=\"4\"><rewards dailyTicketsCollections=\"7\"/></room></rooms>");
    Progress p;
    // Rooms 1 and 4 are complete and room 2 is one item short, at 3 of 4.
    p.items = {{1, 4}, {2, 4}, {4, 2}};
    p.owned = {{1, 4}, {2, 3}, {4, 2}};  // room 3 has no items: 0 of 0 counts as complete
    // The 5 is what room 0 gives, although the document has no such room. Progress is passed by
    // address and read again on later calls, so p must outlive its use by tickets.
    tickets.setCollectionSources(rooms->root(), 5, &p);
    // The daily sum takes complete rooms: 3 from room 1, nothing from the unfinished room 2,
    // nothing from room 3 with its empty attribute, and 7 from room 4. Room 0's 5 is not part of
    // it. Rooms inside the group and rooms directly under the root both count.
    EXPECT_EQ(tickets.getGlimmoTickets(), 3 + 0 + 7);
    EXPECT_EQ(tickets.collectionsCompleted(), 3);
    EXPECT_EQ(tickets.collectionsCount(), 4);
    EXPECT_EQ(tickets.getGlimmoTicketsByRoom(0), 5);
    EXPECT_EQ(tickets.getDaylyTicketsByRoom(0), 5);
    // Room 2 names room 1 as its old room. Room 1's present collection is complete, yet the reward
    // is still the 30 from the data, because what decides is isOldRoomCompleted, which turns true
    // in the next step.
    EXPECT_EQ(tickets.getGlimmoTicketsByRoom(2), 30);
    p.oldCompleted.insert(1);
    EXPECT_EQ(tickets.getGlimmoTicketsByRoom(2), 50) << "an old room's completion gives 50";
    // An unknown room gives 0 by both lookups.
    EXPECT_EQ(tickets.getGlimmoTicketsByRoom(99), 0);
    EXPECT_EQ(tickets.getDaylyTicketsByRoom(99), 0);
}

TEST(TicketsTest, TheOldLogIsEmptiedOnce) {
    EconomyWorld w;
    XP xp(*w.kit);
    Tickets tickets(*w.kit, xp);
    w.save.commonProperties()["ticketsLog"] = json::array({1, 2});
    const int before = w.save.requests;
    // The arguments are not recorded: the call replaces a filled log with an empty array and asks
    // for one save. The second call finds it empty and asks for none, hence before + 1.
    tickets.log("any", 3);
    tickets.log("any", 3);
    EXPECT_EQ(w.save.commonProperties()["ticketsLog"], json::array());
    EXPECT_EQ(w.save.requests, before + 1);
}

// The order of the kinds matters to the tests, as it fixes both the range each kind has in a draw
// and the order of the listings. Of the amountPerGame values 0, 1 and 2, the value 1 is the one
// that limits a kind to once in a round.
const char* kPowerUps =
    "<powerUps><powerUp id=\"single_cover\" chances=\"3\" amountPerGame=\"0\"/>"
    "<powerUp id=\"instant_win\" chances=\"2\" amountPerGame=\"1\"/>"
    "<powerUp id=\"double_xp\" chances=\"1\" amountPerGame=\"2\"/></powerUps>";

// A PowerUps with scripted draws in place of random ones. The pick callback holds this, so a
// PackWorld must stay where it was built. Because the callback looks at script and fromTheEnd at
// the time of each draw, a test can set them after construction.
struct PackWorld {
    explicit PackWorld(const char* powerUpsXml = kPowerUps) : doc(parse(powerUpsXml)) {
        PowerUpSources s;
        s.powerUps = doc->root();
        // The braces become a JSON object keyed by room id, plus a "blackout" key, each holding an
        // array of power-up ids.
        s.notAvailable = json{{"7", {"randomizer"}}, {"blackout", {"instant_win", "double_cover"}}};
        s.text = [](const std::string& id) -> std::optional<std::string> {
            if (id == "IDS_TAVI_POWERUP_SINGLE_COVER") return "Single daub";
            if (id == "IDS_TAVI_POWERUP_SINGLE_COVER_INFO") return "Daubs one number";
            return std::nullopt;
        };
        // Plays the scripted draws, then the first unit (or the last, with
        // fromTheEnd); every bound asked is kept.
        s.pick = [this](std::uint64_t n) -> std::uint64_t {
            // Taken before the push, so it is the index of the current draw and picks the matching
            // script entry. Script values are handed out unchecked, so a test must keep each one
            // below the bound of its draw.
            const std::size_t at = bounds.size();
            bounds.push_back(n);
            if (at < script.size()) return script[at];
            return fromTheEnd ? n - 1 : 0;
        };
        powerUps = std::make_unique<PowerUps>(*w.kit, std::move(s));
    }
    EconomyWorld w;
    rt::XmlDocumentPtr doc;
    std::vector<std::uint64_t> script;
    bool fromTheEnd = false;
    std::vector<std::uint64_t> bounds;
    std::unique_ptr<PowerUps> powerUps;
};

// The weights of kPowerUps, in order: single_cover 3 units [0, 3),
// instant_win (once per game) 2 units [3, 5), double_xp 1 unit [5, 6).
TEST(PowerUpsTest, PacksDrawFromTheWeightedKinds) {
    struct Case {
        const char* name;
        int amount;
        bool inGame;
        std::vector<std::uint64_t> script;
        bool fromTheEnd;
        std::vector<std::uint64_t> bounds;
        std::map<std::string, int> tally;
    };
    // In the second case, draw 3 of 6 lands in [3, 5), instant_win; both its units leave, so the
    // next bound is 4 and not 5. In the third, out of game, one unit leaves at a time: the first 3
    // is instant_win, the second still is, as it now holds [3, 4), and the third falls on
    // double_xp, which has moved down to [3, 4).
    const std::vector<Case> cases{
        {"29 or fewer: the chances as they are; a pack larger than its kinds gives them all", 29, false, {}, false,
         {6, 5, 4, 3, 2, 1}, {{"single_cover", 3}, {"instant_win", 2}, {"double_xp", 1}}},
        {"in game, a once-per-game kind comes once and its weight leaves the draw", 3, true, {3, 0, 0}, false,
         {6, 4, 3}, {{"instant_win", 1}, {"single_cover", 2}}},
        {"not in game, repeats are taken", 3, false, {3, 3, 3}, false, {6, 5, 4},
         {{"instant_win", 2}, {"double_xp", 1}}},
        {"in game, a larger pack than the kinds give stops when they are out", 29, true, {4}, false,
         {6, 4, 3, 2, 1}, {{"instant_win", 1}, {"single_cover", 3}, {"double_xp", 1}}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so counts, journal and recorded bounds start empty.
        PackWorld p;
        p.script = c.script;
        p.fromTheEnd = c.fromTheEnd;
        std::map<std::string, int> tally;
        p.powerUps->addPack(c.amount, c.inGame, &tally);
        EXPECT_EQ(p.bounds, c.bounds) << c.name;
        EXPECT_EQ(tally, c.tally) << c.name;
        int total = 0;
        for (auto& [id, n] : tally) total += n;
        EXPECT_EQ(p.powerUps->totalCount(), total) << c.name;
        EXPECT_EQ(p.w.journal->slots("powerUps").size(), static_cast<std::size_t>(total))
            << c.name << ": one entry per power-up drawn";
    }
    {
        // 30 or more: ten times the chances. Always drawing the last unit
        // takes every double_xp (a kind of 2 repeats in a round), one
        // instant_win, then single_cover.
        PackWorld p;
        // Ten times the chances makes units of 30, 20 and 10, hence a first bound of 60. The last
        // units are the 10 of double_xp, then one instant_win whose other 19 units leave with it,
        // and the remaining 19 of the 30 picks come from single_cover.
        p.fromTheEnd = true;
        std::map<std::string, int> tally;
        p.powerUps->addPack(30, true, &tally);
        ASSERT_FALSE(p.bounds.empty());
        EXPECT_EQ(p.bounds.front(), 60u);
        EXPECT_EQ(tally, (std::map<std::string, int>{{"double_xp", 10}, {"instant_win", 1}, {"single_cover", 19}}));
    }
    PackWorld p;
    // The entry put in beforehand shows that an empty pack neither clears the caller's tally nor
    // asks for a draw.
    std::map<std::string, int> tally{{"x", 1}};
    p.powerUps->addPack(0, false, &tally);
    EXPECT_EQ(tally, (std::map<std::string, int>{{"x", 1}}));
    EXPECT_TRUE(p.bounds.empty());
}

// The draw has the odds of shuffling a pool that holds each kind as many
// times as its chances and taking from the front (skipping a second
// once-per-game kind in a round): every order of that pool against every
// sequence of draws, exactly, on small kinds.
TEST(PowerUpsTest, PackOddsAreThoseOfTheShuffledPool) {
    using Tally = std::map<std::string, int>;
    // single_cover is listed twice on purpose. Its chances add up to 4, and although the second
    // entry has an amountPerGame of 1, the pool side below does not limit it, so repeats of it are
    // expected in a round too.
    const std::vector<PowerUpKind> kinds{{"single_cover", 3, 0}, {"instant_win", 2, 1}, {"double_xp", 1, 2},
                                         {"single_cover", 1, 1}};
    const std::vector<std::string> pool{"single_cover", "single_cover", "single_cover", "instant_win",
                                        "instant_win",  "double_xp",    "single_cover"};
    // The amounts go up to the whole pool of 7. In a round the second instant_win is passed over,
    // so an amount of 7 ends with 6 taken.
    for (const bool inGame : {false, true})
        for (const int amount : {1, 2, 4, 7}) {
            const std::string what = "amount " + std::to_string(amount) + (inGame ? " in game" : "");
            std::map<Tally, double> fromPool;
            std::vector<std::size_t> order(pool.size());
            // The order permutes positions, not ids, so equal ids count as separate units and all
            // 5040 orders are equally likely. It must start sorted, or next_permutation would stop
            // before visiting them all.
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            int orders = 0;
            do {
                Tally t;
                int taken = 0;
                for (std::size_t i : order) {
                    if (taken == amount) break;
                    const std::string& id = pool[i];
                    // A skipped unit does not count as taken, so the walk goes on to the next one
                    // in the pool.
                    if (inGame && id == "instant_win" && t.count(id)) continue;
                    ++t[id];
                    ++taken;
                }
                fromPool[t] += 1;
                ++orders;
            } while (std::next_permutation(order.begin(), order.end()));
            for (auto& [t, n] : fromPool) n /= orders;

            // Every path of draws, as an odometer over the bounds each asked.
            std::map<Tally, double> fromDraws;
            // The script is the prefix of draws to replay, and draws beyond it take 0. With bounds
            // 7 and 6 the paths run {0, 0} to {0, 5}; then the last digit is full and dropped, the
            // first becomes 1, and the next run is {1, 0}.
            std::vector<std::uint64_t> script;
            for (;;) {
                std::vector<std::uint64_t> bounds;
                const auto drawn = PowerUps::drawPack(kinds, amount, inGame, [&](std::uint64_t n) -> std::uint64_t {
                    bounds.push_back(n);
                    // The bound is already pushed, so size() - 1 is the index of this draw.
                    return bounds.size() <= script.size() ? script[bounds.size() - 1] : 0;
                });
                Tally t;
                for (const std::string& id : drawn) ++t[id];
                // Each draw is uniform over its bound, so a path's odds are the product of 1 /
                // bound: 1/42 for bounds 7 and 6. Different paths can give the same tally, so
                // their odds are summed.
                double odds = 1;
                for (std::uint64_t b : bounds) odds /= static_cast<double>(b);
                fromDraws[t] += odds;
                // Adds the zeros that were drawn by default, so that every draw of this path has a
                // digit to advance.
                script.resize(bounds.size(), 0);
                while (!script.empty() && script.back() + 1 >= bounds[script.size() - 1]) script.pop_back();
                // No digit is left to raise, so every path has been walked.
                if (script.empty()) break;
                ++script.back();
            }
            // Equal sizes, together with finding each pool tally among the draws, prove that both
            // sides reach the same set of tallies.
            ASSERT_EQ(fromDraws.size(), fromPool.size()) << what;
            for (auto& [t, odds] : fromPool) {
                // Must come before the comparison, as operator[] would quietly insert a missing
                // tally with odds of 0.
                ASSERT_TRUE(fromDraws.count(t)) << what;
                EXPECT_NEAR(fromDraws[t], odds, 1e-12) << what;
            }
        }
}

// Chances from the game data are bounded: a huge value once asked for a pool
// of gigabytes, and a negative one never draws.
TEST(PowerUpsTest, OutOfRangeChancesAreBounded) {
    PackWorld p("<powerUps><powerUp id=\"single_cover\" chances=\"104294967301\" amountPerGame=\"99999999999\"/>"
                "<powerUp id=\"double_xp\" chances=\"-5\" amountPerGame=\"0\"/></powerUps>");
    p.fromTheEnd = true;
    std::map<std::string, int> tally;
    p.powerUps->addPack(30, true, &tally);
    EXPECT_EQ(tally, (std::map<std::string, int>{{"single_cover", 1}})) << "once per game in a round; never double_xp";
    p.powerUps->addPack(30, false, &tally);
    // The same tally is passed again and addPack adds to it: 1 from the round plus 30 from this
    // pack.
    EXPECT_EQ(tally, (std::map<std::string, int>{{"single_cover", 31}}));
    ASSERT_FALSE(p.bounds.empty());
    EXPECT_LE(p.bounds.back(), 100000u) << "the weight is bounded";
}

TEST(PowerUpsTest, RemovingListingRoomsAndTexts) {
    PackWorld p;
    PowerUps& pu = *p.powerUps;
    bool called = false;
    const int before = p.w.save.requests;
    // Removing a power-up the player does not have is a complete no-op: no callback and no save
    // request.
    pu.remove("double_xp", [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(p.w.save.requests, before) << "nothing to remove, nothing saved";
    pu.add("single_cover", 2);
    pu.add("instant_win", 1);
    // Takes one unit, not the whole kind: 2 become 1. The callback is checked after the save
    // succeeds.
    pu.remove("single_cover", [&] { called = true; });
    p.w.save.succeed();
    EXPECT_TRUE(called);
    EXPECT_EQ(pu.count("single_cover"), 1);

    auto ids = [](const std::vector<PowerUpRecord>& list) {
        std::vector<std::string> out;
        for (const auto& r : list) out.push_back(r.id);
        return out;
    };
    // The first argument selects by kind: 0 lists those without the once-per-game limit, so
    // double_xp with its 2 is included, and 1 lists the limited ones. Kinds with a count of zero
    // are listed unless the third argument is true.
    EXPECT_EQ(ids(pu.getPowerUps(0)), (std::vector<std::string>{"single_cover", "double_xp"}));
    EXPECT_EQ(ids(pu.getPowerUps(1)), (std::vector<std::string>{"instant_win"}));
    EXPECT_EQ(ids(pu.getPowerUps(0, nullptr, true)), (std::vector<std::string>{"single_cover"}));
    // Counts passed in replace the player's own: double_xp shows 4 although the player has none.
    // Index 1 is double_xp by the order of the document.
    json friendCounts{{"double_xp", 4}};
    EXPECT_EQ(pu.getPowerUps(0, &friendCounts)[1].count, 4);
    EXPECT_EQ(pu.getPowerUps(0)[0].name, "Single daub");
    EXPECT_EQ(pu.getPowerUps(0)[0].info, "Daubs one number");
    EXPECT_EQ(pu.getName("double_xp"), "") << "no locale text gives an empty name";

    // The ids come from the notAvailable table. With the flag set, the "blackout" list is returned
    // in place of the room's own, and a room without an entry gives an empty list.
    EXPECT_EQ(pu.getPowerUpsForRoom("7", false), std::vector<std::string>{"randomizer"});
    EXPECT_EQ(pu.getPowerUpsForRoom("7", true), (std::vector<std::string>{"instant_win", "double_cover"}));
    EXPECT_TRUE(pu.getPowerUpsForRoom("8", false).empty());

    pu.removeAll();
    p.w.save.succeed();
    EXPECT_EQ(pu.totalCount(), 0);
}

// Writes each purchase down as one line of text and drops the callback, so a purchase paid with
// money starts here but is not completed.
struct FakePurchases : SmileyPurchases {
    void buyFBItemStandalone(const std::string& key, const std::string& kind, const std::string& currency,
                             const std::string& price, Bought) override {
        calls.push_back("standalone " + key + " " + kind + " " + currency + " " + price);
    }
    void buyFBItem(const std::string& kind, const std::string& key, const std::string& picture, Bought) override {
        calls.push_back("store " + kind + " " + key + " " + picture);
    }
    void buyCoinItems(const std::string& itemKey, std::function<void()>) override { calls.push_back("vault " + itemKey); }
    std::vector<std::string> calls;
};

// Premium and plain smileys alternate so that the listing order can be told from the document
// order. B carries premium="0", which must count as plain.
const char* kShop =
    "<smiliesShop><smilie key=\"P1\" name=\"Crown\" price=\"20\" symbol=\"s_p1\" premium=\"1\"/>"
    "<smilie key=\"A\" name=\"Wink\" price=\"100\" symbol=\"s_a\"/>"
    "<smilie key=\"P2\" name=\"Star\" price=\"30\" symbol=\"s_p2\" premium=\"1\"/>"
    "<smilie key=\"B\" name=\"Grin\" price=\"150\" symbol=\"s_b\" premium=\"0\"/></smiliesShop>";

// The order of the members matters: coins is built from w's kit, and smilies, which is given
// coins, the purchases and a node of doc, is declared last and so destroyed first.
struct ShopWorld {
    explicit ShopWorld(bool portal = false, bool standalone = false) : doc(parse(kShop)), coins(*w.kit, CoinServices{}) {
        SmileySources s;
        s.shop = doc->root();
        s.portal = portal;
        s.standaloneWeb = standalone;
        s.purchases = &purchases;
        smilies = std::make_unique<Smilies>(*w.kit, coins, std::move(s));
    }
    std::vector<std::string> keys(const std::vector<SmileyRecord>& list) {
        std::vector<std::string> out;
        for (const auto& r : list) out.push_back(r.key);
        return out;
    }
    EconomyWorld w;
    rt::XmlDocumentPtr doc;
    FakePurchases purchases;
    Coins coins;
    std::unique_ptr<Smilies> smilies;
};

TEST(SmiliesTest, ShopOrderOwnedListAndRandomPick) {
    ShopWorld shop;
    // Premium smileys lead in reverse document order, P2 before P1, and the plain ones follow in
    // document order.
    EXPECT_EQ(shop.keys(shop.smilies->getSmilies(nullptr, true)), (std::vector<std::string>{"P2", "P1", "A", "B"}));
    ShopWorld portal(true);
    EXPECT_EQ(portal.keys(portal.smilies->getSmilies(nullptr, true)), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(portal.smilies->getItem("P1").empty());
    // The random pick is made among owned smileys, so with none owned the record is empty.
    EXPECT_TRUE(shop.smilies->getRandSmiley().empty());
    shop.smilies->add("B");
    shop.smilies->add("P1");
    // The owned list follows the shop's order, not the order of adding, which was B first.
    EXPECT_EQ(shop.keys(shop.smilies->getSmilies()), (std::vector<std::string>{"P1", "B"}));
    EXPECT_EQ(shop.smilies->totalCount(), 2);
    const std::string pick = shop.smilies->getRandSmiley().key;
    EXPECT_TRUE(pick == "P1" || pick == "B") << pick;
    // Removing a smiley that is not owned leaves its count at 0 and does not take it below.
    shop.smilies->remove("A");
    EXPECT_EQ(shop.smilies->count("A"), 0);
}

TEST(SmiliesTest, PremiumPricesInCreditsBecomeDollarTexts) {
    // Ten credits make a dollar, so 25 gives 2.5. The text has no trailing zeros, and a negative
    // price reads as 0.
    EXPECT_EQ(Smilies::dollarsOfCredits(20), "2");
    EXPECT_EQ(Smilies::dollarsOfCredits(25), "2.5") << "never cut to whole dollars";
    EXPECT_EQ(Smilies::dollarsOfCredits(5), "0.5");
    EXPECT_EQ(Smilies::dollarsOfCredits(0), "0");
    EXPECT_EQ(Smilies::dollarsOfCredits(-10), "0");
}

TEST(SmiliesTest, BuyingWithCoinsAndWithMoney) {
    struct Case {
        const char* name;
        bool portal, standalone;
        std::int64_t balance;
        const char* key;
        bool bought;
        std::vector<std::string> calls;
        std::int64_t balanceAfter;
        int owned;
    };
    // bought means that the purchase was started. The two money rows return true with a balance of
    // 0 and nothing owned, because coins are not consulted and the fake does not report
    // completion. P1's price of 20 credits reaches the standalone page as "2" dollars. A coin
    // purchase sends the vault the shared key all_smileys, not the smiley's own.
    const std::vector<Case> cases{
        {"coins, exactly the balance", false, false, 100, "A", true, {"vault all_smileys"}, 0, 1},
        {"coins, one short", false, false, 99, "A", false, {}, 99, 0},
        {"unknown key", false, false, 1000, "Z", false, {}, 1000, 0},
        {"premium on the portal", true, false, 1000, "P1", false, {}, 1000, 0},
        {"premium on the standalone page", false, true, 0, "P1", true, {"standalone P1 Smiley USD 2"}, 0, 0},
        {"premium in the store", false, false, 0, "P2", true, {"store smiley P2 P2.png"}, 0, 0},
    };
    for (const Case& c : cases) {
        ShopWorld shop(c.portal, c.standalone);
        shop.coins.incrementCoins(c.balance);
        bool called = false;
        EXPECT_EQ(shop.smilies->buy(c.key, [&] { called = true; }), c.bought) << c.name;
        shop.w.save.succeed();
        EXPECT_EQ(shop.purchases.calls, c.calls) << c.name;
        EXPECT_EQ(shop.coins.coins(), c.balanceAfter) << c.name;
        EXPECT_EQ(shop.smilies->count(c.key), c.owned) << c.name;
        // The callback and the reason are checked for the coin purchase alone, the one row that
        // ends with a smiley owned.
        if (c.owned) {
            EXPECT_TRUE(called) << c.name;
            EXPECT_EQ(shop.coins.lastReason(), "buy_smileys");
        }
    }
}

} // namespace
} // namespace eco
