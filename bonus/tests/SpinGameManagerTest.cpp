// The prize wheel's document checks, its bounds and index mapping, seeded
// draws before and after the collectibles room ends, one turn's spend and
// grant, and the incentive ads each credited once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BonusWorld.h"
#include "bonus/EventManager.h"
#include "bonus/draws/RandomSource.h"
#include "bonus/SpinGameManager.h"
#include "bonus/Spins.h"
#include "bonus/draws/WheelDraw.h"
#include "runtime/data/XmlDocument.h"

namespace bonus {
namespace {

using testing::BonusWorld;

// Builds prize documents as XML text from rows of strings, reads them into WheelRewards, and plays
// turns of a SpinGameManager against a service answered in the same process. The Wheel fixture
// fills a WheelContext with hooks that write down what was granted or asked, so a test reads the
// effects from plain vectors and counters. A turn goes from takeTurn through askTurn to the
// fixture's draw, or to a fixed answer the test has set, and back to the manager, which changes
// the spin count or calls a grant hook. Tests that change the count directly confirm the pending
// save with save.succeed().
struct Prize {
    std::string probability, type, quantity, item, key;
};

// Twelve room prizes then `rest`, each with its own item unless given.
std::string document(const std::vector<Prize>& room, const std::vector<Prize>& rest) {
    std::string xml = "<wheelRewards><iaSpinner>";
    // The lists are written back to back, so with twelve room prizes the first entry of `rest`
    // sits at position 12. An empty key leaves the attribute out altogether, and the texts go in
    // unescaped, so they must already be valid attribute text.
    for (const auto* list : {&room, &rest})
        for (const Prize& p : *list)
            xml += "<prize probability=\"" + p.probability + "\" type=\"" + p.type + "\" quantity=\"" + p.quantity +
                   "\" rewardItem=\"" + p.item + "\"" + (p.key.empty() ? "" : " key=\"" + p.key + "\"") + "/>";
    return xml + "</iaSpinner></wheelRewards>";
}

std::vector<Prize> prizes(int n, const std::string& prefix, const std::string& probability = "0.01") {
    std::vector<Prize> out;
    // Quantities run 10, 20, 30 and so on, and the item is the prefix plus the index, so the
    // prizes of one call all differ.
    for (int i = 0; i < n; ++i) out.push_back({probability, "coins", std::to_string(10 * (i + 1)), prefix + std::to_string(i)});
    return out;
}

rt::XmlNode rootOf(const std::string& xml, rt::XmlDocumentPtr& keep) {
    auto parsed = rt::XmlDocument::parse(xml);
    // The caller holds the document for as long as it uses the node. A text that fails to parse
    // gives an empty node instead of a null dereference.
    keep = parsed.document;
    return keep ? keep->root() : rt::XmlNode();
}

TEST(WheelDocument, DocumentsThatCouldMisdrawAreRefused) {
    auto room = prizes(12, "r");
    struct Case {
        std::string name;
        std::string xml;
        bool accepted;
    };
    auto withRest = [&](std::vector<Prize> rest) { return document(room, rest); };
    auto rest = prizes(10, "p");
    auto fractional = rest;
    // A probability of 0.05 counts as a weight of 500, so one unit is 0.0001 and this comes to
    // half a unit.
    fractional[3].probability = "0.00005";
    auto negative = rest;
    negative[0].probability = "-0.01";
    auto repeated = rest;
    // Items p0 to p8 remain, nine distinct ones for a wheel that shows ten.
    repeated[9].item = "p0";
    auto noKey = rest;
    // prizes() sets no key, so changing the type is enough to make a collectible without one.
    noKey[2].type = "collectible";
    auto zeroQuantity = rest;
    zeroQuantity[1].quantity = "0";
    auto unknown = rest;
    unknown[4].type = "gems";
    // Each refused case built on withRest departs from the accepted 12 + 10 document in one
    // respect. In the last one the room still weighs 12 x 100 = 1200, but the ten prizes after it
    // weigh 0, which leaves no draw once the room has ended.
    const std::vector<Case> cases = {
        {"ten after the room's twelve", withRest(rest), true},
        {"a weight that is not whole", withRest(fractional), false},
        {"a negative weight", withRest(negative), false},
        {"too few distinct items", withRest(repeated), false},
        {"fewer than thirteen prizes", document(prizes(12, "r"), {}), false},
        {"a collectible without a key", withRest(noKey), false},
        {"a slot that shows nothing", withRest(zeroQuantity), false},
        {"an unknown type", withRest(unknown), false},
        {"no prize list", "<wheelRewards/>", false},
        {"after the room nothing can be drawn", withRest(prizes(10, "p", "0")), false},
    };
    for (const Case& c : cases) {
        rt::XmlDocumentPtr keep;
        std::string reason;
        const auto read = WheelRewards::read(rootOf(c.xml, keep), &reason);
        EXPECT_EQ(read.has_value(), c.accepted) << c.name;
        // The reason is part of the contract: filled on refusal, left empty on acceptance.
        EXPECT_EQ(reason.empty(), c.accepted) << c.name << ": " << reason;
    }
}

TEST(WheelDocument, BoundsAreRunningWeightsAndEachDrawOwnsOnePrize) {
    std::vector<Prize> room = {{"0.05", "coins", "1", "a"}, {"0.03", "coins", "1", "b"}, {"0.02", "coins", "1", "c"}};
    // Nine weightless prizes bring the room to twelve without moving the running total, so
    // positions 3 to 11 own no draw.
    auto more = prizes(9, "r", "0");
    room.insert(room.end(), more.begin(), more.end());
    rt::XmlDocumentPtr keep;
    const auto read = WheelRewards::read(rootOf(document(room, prizes(10, "p")), keep), nullptr);
    ASSERT_TRUE(read);
    // The bounds start at 0 and add each weight in turn: 500, then 500 + 300, then 800 + 200.
    EXPECT_EQ(std::vector<std::int64_t>(read->bounds.begin(), read->bounds.begin() + 4), (std::vector<std::int64_t>{0, 500, 800, 1000}));
    struct Case {
        std::int64_t r;
        std::optional<std::size_t> index;
    };
    // Position i owns the draws above bounds[i] up to and including bounds[i + 1]. So 500 is still
    // position 0 and 501 is position 1, while 1001 passes the weightless positions and lands on
    // 12. The total is 1000 + 10 x 100 = 2000, so 0 and 2001 belong to no prize.
    for (const Case c : {Case{1, 0}, Case{500, 0}, Case{501, 1}, Case{800, 1}, Case{1000, 2}, Case{1001, 12},
                         Case{0, std::nullopt}, Case{read->bounds.back() + 1, std::nullopt}})
        EXPECT_EQ(read->index(c.r), c.index) << c.r;
}

struct Wheel : ::testing::Test, BonusWorld {
    Wheel() {
        WheelContext c;
        c.save = &save;
        c.spins = &spins;
        c.bus = &bus;
        c.random = &random;
        // Keeps the room number it was asked about, so a test can see that the number from the
        // settings arrives here.
        c.isRoomExpired = [this](std::int32_t room) {
            expiredAsked = room;
            return roomEnded;
        };
        c.itemFile = [](const std::string& key) { return key + ".png"; };
        // Each grant leaves one line of text, so kind, amount and order can be compared at once.
        // The power-up hook is given an id without a quantity, so one call means one unit.
        c.grants.coins = [this](std::int32_t n) { granted.push_back("coins " + std::to_string(n)); };
        c.grants.tickets = [this](std::int32_t n) { granted.push_back("tickets " + std::to_string(n)); };
        c.grants.powerUp = [this](const std::string& id) { granted.push_back("one " + id); };
        c.grants.collectible = [this](const std::string& key) { granted.push_back("item " + key); };
        // The game service, as far as the wheel sees it: it draws from the
        // same rewards and answers at once.
        c.askTurn = [this](std::function<void(const WheelAnswer&)> told) {
            // False means no service could be asked. `told` is then not called, and the manager
            // itself has to answer its caller.
            if (!serviceUp) return false;
            ++asked;
            // The service draws from its own random source, so draws from the wheel's source do
            // not shift its sequence. The draw is made even when a fixed answer replaces it below.
            const auto drawn = WheelDraw::draw(*served, roomEnded, [this](std::int64_t min, std::int64_t max) {
                return serviceRandom.between(min, max);
            });
            // A fixed answer wins over the draw, and an empty text is a refusal. The balance and
            // the spins left go along in either case, unset when the test names none.
            told({answer ? *answer : drawn ? drawn->text() : "", balanceTold, spinsLeftTold});
            return true;
        };
        c.serviceBalance = [this](std::int64_t balance) { balances.push_back(balance); };
        wheel = std::make_unique<SpinGameManager>(std::move(c));
        // Position 0 becomes the collectible. Its item begins with r like the others of the room,
        // which is how the test for an ended room spots room prizes.
        auto room = prizes(12, "r");
        room[0] = {"0.02", "collectible", "", "r_item", "item7"};
        // Fourteen prizes after the room make 26 positions. Two of them share the item p0 and
        // differ in quantity, so thirteen distinct items remain to fill ten slots after the room.
        auto rest = prizes(14, "p");
        rest[0] = {"0.02", "powerUps", "3", "double_xp"};
        rest[1] = {"0.01", "spins", "2", "spins2"};
        rest[2] = {"0.01", "coins", "50", "p0"};  // shares its item with rest[3] below
        rest[3] = {"0.01", "coins", "60", "p0"};
        auto settings = rt::XmlDocument::parse(R"(<data><wheel_settings wheel_collectibles_room_number="77"/></data>)");
        gameData = settings.document;
        EXPECT_TRUE(wheel->init(rootOf(document(room, rest), rewards), gameData->root()));
        // Read again from the same document, so a position the service names means the same prize
        // to the wheel. `rewards` is filled by rootOf in the init call, which therefore has to
        // come first.
        served = WheelRewards::read(rewards->root(), nullptr);
    }
    // The turn the service answered, once it has.
    std::optional<WheelTurn> turnNow() {
        std::optional<WheelTurn> out;
        bool told = false;
        // The locals are captured by reference, which works because the fixture's service answers
        // before takeTurn returns. The callback is expected on every path, also without a spin or
        // a service, and then carries no turn.
        wheel->takeTurn(life, [&](std::optional<WheelTurn> t) {
            out = std::move(t);
            told = true;
        });
        EXPECT_TRUE(told) << "the turn is answered";
        return out;
    }
    Spins spins{*kit};
    EventManager bus;
    RandomSource random{20270101};
    bool roomEnded = false;
    std::int32_t expiredAsked = -1;
    std::vector<std::string> granted;
    rt::XmlDocumentPtr rewards, gameData;
    std::optional<WheelRewards> served;
    RandomSource serviceRandom{7};
    bool serviceUp = true;
    int asked = 0;
    // What the service answers instead of its draw, and the balance and the
    // turns owed it names.
    std::optional<std::string> answer;
    std::optional<std::int64_t> balanceTold;
    std::optional<std::int32_t> spinsLeftTold;
    std::vector<std::int64_t> balances;
    rt::Lifetime life;
    // Declared last so that it is destroyed first: it was given pointers to spins, bus and random,
    // and its hooks use other members of the fixture.
    std::unique_ptr<SpinGameManager> wheel;
};

TEST_F(Wheel, InitReadsTheRoomAndDefaultsThePaidOutFlag) {
    EXPECT_EQ(wheel->collectibleRoomNumber(), 77u);
    EXPECT_EQ(save.attribute("isfreeSpinPaidOut"), 0);
    // Called for its side effect: the expiry question passes on the room number read at init.
    wheel->hasWheelCollectionExpired();
    EXPECT_EQ(expiredAsked, 77);
}

TEST_F(Wheel, EveryWheelShowsTenDistinctItemsWithTheDrawnOneLast) {
    for (bool ended : {false, true}) {
        roomEnded = ended;
        std::set<std::string> drawnPositions;
        // A position of weight 100 has a chance of 100 in 2800 while the room runs, about 107 hits
        // in 3000 turns, and 100 in 1500 after it. A position missing from the set therefore
        // points to the draw, not to bad luck.
        for (int turn = 0; turn < 3000; ++turn) {
            const auto& slots = wheel->getRandomPrizes();
            ASSERT_EQ(slots.size(), 10u);
            EXPECT_EQ(slots[SpinGameManager::STOP_SLOT].rewardItem, wheel->getReward()->rewardItem);
            std::set<std::string> items;
            for (const WheelPrize& p : slots) {
                items.insert(p.rewardItem);
                if (ended) {
                    EXPECT_NE(p.rewardItem[0], 'r') << "a room prize on the wheel after the room ended";
                }
            }
            EXPECT_EQ(items.size(), 10u) << "each item once";
            // The quantity tells the two p0 positions apart, 50 from 60; by item alone the 26
            // positions would count as 25.
            drawnPositions.insert(wheel->getReward()->rewardItem + "/" + std::to_string(wheel->getReward()->quantity));
        }
        EXPECT_EQ(drawnPositions.size(), ended ? 14u : 26u) << "every position can be drawn";
    }
}

TEST_F(Wheel, ATurnSpendsOneSpinAndGrantsWhatItsSlotShows) {
    EXPECT_FALSE(turnNow()) << "no spin, no turn";
    EXPECT_TRUE(granted.empty());
    // A turn costs at most one spin, so 300 turns cannot use up 400.
    spins.setCount(400);
    save.succeed();
    std::map<std::string, int> seen;
    std::set<std::uint64_t> ids;
    int spinPrizes = 0;
    for (int i = 0; i < 300; ++i) {
        const std::int32_t before = spins.count();
        const auto turn = turnNow();
        ASSERT_TRUE(turn);
        EXPECT_TRUE(ids.insert(turn->id).second);
        const WheelPrize& r = turn->reward;
        EXPECT_EQ(r.rewardItem, turn->slots.back().rewardItem);
        if (r.type == "spins") {
            ++spinPrizes;
            // The spent spin and the won ones both show: winning 2 with 10 in hand gives 11.
            EXPECT_EQ(spins.count(), before - 1 + r.quantity);
        } else {
            EXPECT_EQ(spins.count(), before - 1);
            // A power-up prize pays one unit, though its slot shows 3.
            const std::string expected = r.type == "collectible" ? "item " + r.key
                                         : r.type == "powerUps"  ? "one " + r.rewardItem
                                                                 : r.type + " " + std::to_string(r.quantity);
            ASSERT_FALSE(granted.empty());
            EXPECT_EQ(granted.back(), expected);
            ++seen[r.type];
        }
        save.succeed();
    }
    // A weight of 200 in 2800 makes about 21 of the 300 turns land on the power-up, and as many on
    // the collectible.
    EXPECT_GT(seen["powerUps"], 0);
    EXPECT_GT(seen["collectible"], 0);
    EXPECT_GT(spinPrizes, 0);
    // Spin prizes go into the count and leave no line in `granted`, so they are taken off the 300.
    EXPECT_EQ(granted.size(), 300u - static_cast<std::size_t>(spinPrizes)) << "each turn granted once";
}

// A turn the service refused, one it names in slots this wheel does not
// have, and one no service could be asked for change nothing here.
TEST_F(Wheel, OnlyATurnTheServicePaidIsMirrored) {
    spins.setCount(3);
    save.succeed();
    // The wheel has positions 0 to 25, so 26 is the first one past the end, and nine slots are one
    // short. In the last case the unset answer would let the service draw, but serviceUp stops the
    // request before that.
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        bool serviceUp;
    } cases[] = {
        {"refused", std::string(), true},
        {"nine slots", std::string("0,1,2,3,4,5,6,7,8"), true},
        {"a slot past the prizes", std::string("0,1,2,3,4,5,6,7,8,26"), true},
        {"words", std::string("coins 5000"), true},
        {"no service", std::nullopt, false},
    };
    for (const Case& c : cases) {
        answer = c.answer;
        serviceUp = c.serviceUp;
        EXPECT_FALSE(turnNow()) << c.what;
        EXPECT_EQ(spins.count(), 3) << c.what;
        EXPECT_TRUE(granted.empty()) << c.what;
    }
    // The service's own slots: the drawn prize is the last one named.
    answer = "12,13,14,15,16,17,18,19,20,14";
    serviceUp = true;
    // Ten positions are named, 14 among them twice, and the turn is accepted all the same.
    const auto turn = turnNow();
    ASSERT_TRUE(turn);
    // The room takes positions 0 to 11, so 14 is rest[2], the p0 prize of 50 coins; its twin of 60
    // sits at 15.
    EXPECT_EQ(turn->reward.quantity, 50) << "the prize at position 14";
    EXPECT_EQ(spins.count(), 2);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.back(), "coins 50");
    // Without a spin the service is not even asked.
    const int before = asked;
    spins.setCount(0);
    save.succeed();
    EXPECT_FALSE(turnNow());
    EXPECT_EQ(asked, before);
}

// The answer's counts are the service's: its balance is taken whatever it
// answered, and the spin count never stays above the turns it still owes,
// so a refused turn leaves no spin that would be refused again.
TEST_F(Wheel, TheAnswerSetsTheBalanceAndCapsTheSpinsAtTheTurnsOwed) {
    // Every case starts from 4 spins. A paid turn ends at the lower of 3 and spinsLeft: 1 owed
    // gives 1, 8 owed stays at 3. A refused turn spends nothing, so it ends at the lower of 4 and
    // spinsLeft.
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        std::optional<std::int32_t> spinsLeft;
        bool paid;
        std::int32_t spinsAfter;
    } const cases[] = {
        {"refused, none owed", std::string(), 0, false, 0},
        {"refused, two owed", std::string(), 2, false, 2},
        {"refused, more owed than counted", std::string(), 9, false, 4},
        {"refused, no count said", std::string(), std::nullopt, false, 4},
        {"paid, as counted", std::string("12,13,14,15,16,17,18,19,20,14"), 3, true, 3},
        {"paid, fewer owed", std::string("12,13,14,15,16,17,18,19,20,14"), 1, true, 1},
        {"paid, more owed", std::string("12,13,14,15,16,17,18,19,20,14"), 8, true, 3},
        {"slots not of this wheel", std::string("coins 5000"), 0, false, 0},
    };
    // Raised for each case, so the last recorded balance can match only if this case's own answer
    // delivered it.
    std::int64_t balance = 1000;
    for (const Case& c : cases) {
        spins.setCount(4);
        save.succeed();
        answer = c.answer;
        spinsLeftTold = c.spinsLeft;
        balanceTold = ++balance;
        EXPECT_EQ(turnNow().has_value(), c.paid) << c.what;
        EXPECT_EQ(spins.count(), c.spinsAfter) << c.what;
        ASSERT_FALSE(balances.empty()) << c.what;
        EXPECT_EQ(balances.back(), balance) << c.what << ": the vault's balance is taken";
        save.succeed();
    }
    const std::size_t taken = balances.size();
    // With the fixed values cleared, the service draws for itself and names neither a balance nor
    // a count.
    answer.reset();
    spinsLeftTold.reset();
    balanceTold.reset();
    spins.setCount(4);
    save.succeed();
    EXPECT_TRUE(turnNow());
    EXPECT_EQ(balances.size(), taken) << "an answer without a balance sets none";
}

TEST_F(Wheel, TheIconsAndShortNamesOfEachType) {
    struct Case {
        WheelPrize prize;
        std::string path, code;
    };
    // A collectible's path holds the room number read at init and the file name itemFile makes
    // from the key. A power-up uses its item name, the other known types a fixed file. An unknown
    // type gets the path "sss" and an empty code.
    const std::vector<Case> cases = {
        {{1, "collectible", 1, "x", "item7"}, "content/facebook/collection/room_77/item7.png", "CI"},
        {{1, "coins", 5, "c"}, "content/facebook/incentiveAdRewards/coin.png", "CN"},
        {{1, "powerUps", 1, "double_xp"}, "content/facebook/incentiveAdRewards/double_xp.png", "PW"},
        {{1, "tickets", 2, "t"}, "content/facebook/incentiveAdRewards/tickets.png", "TK"},
        {{1, "spins", 1, "s"}, "content/facebook/incentiveAdRewards/spin.png", "SP"},
        {{1, "gems", 1, "g"}, "sss", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wheel->getRewardIconPath(c.prize), c.path);
        EXPECT_EQ(SpinGameManager::getRewardShortName(c.prize.type), c.code);
    }
}

TEST_F(Wheel, EachIncentiveAdPaysItsSpinOnce) {
    int events = 0;
    rt::Lifetime listener;
    bus.addEventListener(EventIds::CHANGE_IN_SPIN_COUNT, listener, [&](const std::string&) { ++events; });
    // The count starts at 0, so the turn below is possible only through the spin credited here.
    EXPECT_TRUE(wheel->creditIncentiveAd("ad-1"));
    EXPECT_FALSE(wheel->creditIncentiveAd("ad-1")) << "the same ad confirmed again";
    // A wheel turn in between does not cost the next ad its spin.
    ASSERT_TRUE(turnNow());
    EXPECT_TRUE(wheel->creditIncentiveAd("ad-2"));
    EXPECT_FALSE(wheel->creditIncentiveAd(""));
    // The two accepted credits were heard; the repeated id, the empty id and the turn in between
    // raised no event.
    EXPECT_EQ(events, 2);
    // Not exactly 1, because the turn in between may itself have won spins.
    EXPECT_GE(spins.count(), 1);
}

TEST(WheelPage, ThePageSaysWhetherAnAdButtonIsOffered) {
    std::map<std::string, std::function<nlohmann::json(const nlohmann::json&)>> page;
    int evaluated = 0;
    // The save, the spins and the grants stay unset: registering the page callbacks and answering
    // about the button need none of them.
    WheelContext c;
    c.adButtonChanged = [&] { ++evaluated; };
    c.addPageCallback = [&](const std::string& name, std::function<nlohmann::json(const nlohmann::json&)> fn) {
        page[name] = std::move(fn);
        return true;
    };
    SpinGameManager wheel(c);
    wheel.topBarReady();
    ASSERT_EQ(page.size(), 3u);
    EXPECT_FALSE(wheel.canShowIAButton());
    page["showIAButton"](nullptr);
    EXPECT_TRUE(wheel.canShowIAButton());
    page["adIncomplete"](nullptr);
    EXPECT_TRUE(wheel.canShowIAButton());
    page["hideIAButton"](nullptr);
    EXPECT_FALSE(wheel.canShowIAButton());
    // Showing and hiding give one notice each; the incomplete ad changed nothing and added none.
    EXPECT_EQ(evaluated, 2);

    WheelContext none;
    // False says the page cannot be reached, and the button then stays off as it started.
    none.addPageCallback = [](const std::string&, std::function<nlohmann::json(const nlohmann::json&)>) { return false; };
    SpinGameManager noBridge(none);
    noBridge.topBarReady();
    EXPECT_FALSE(noBridge.canShowIAButton());
}

} // namespace
} // namespace bonus
