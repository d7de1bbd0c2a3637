// The end-of-round award check: plain and joined conditions, the streaks
// the joined tests move, first places, and the room kinds that stop early.
#include <gtest/gtest.h>

#include "CollectionsWorld.h"

namespace eco::testing {
namespace {

using A = Achievements;

// A test scripts the round through wins and panda, and added counts how often the check reports an
// award back.
struct FakePanda : PandaRound {
    bool won() const override { return wins; }
    CollectionItemPtr specialPanda() const override { return panda; }
    void pandaCollectionAdded() override { ++added; }
    bool wins = false;
    CollectionItemPtr panda;
    int added = 0;
};

struct FakeQuests : SurpriseQuests {
    void save1stPlaceBingo(const std::string& kind) override { kinds.push_back(kind); }
    std::vector<std::string> kinds;
};

// A classic round in room 1, with the check wired to the world's own collections and achievements.
// The services hold pointers to members and lambdas that capture this, so a world must stay where
// it was built.
struct CheckWorld : CollectionsWorld {
    explicit CheckWorld(const std::string& items) {
        collections->init(collectionsDocument(items));
        played.roomId = 1;
        played.roomIdTrack = 1;
        played.collectionsId = 1;
        played.type = "classic";
        CheckServices s;
        s.collections = collections.get();
        s.achievements = achievements.get();
        // Reads played when called, so a test can still change the room's id or type after the
        // world is built.
        s.playedRoom = [this] { return played; };
        s.surpriseRoomId = 40;
        s.panda = &panda;
        s.quests = &quests;
        // Keeps only the event name and the achievement id; other fields of an event are not
        // compared.
        s.track = [this](const std::string& event, const nlohmann::json& fields) {
            tracked.push_back(event + " " + fields.value("achievement_id", ""));
        };
        check = std::make_unique<CheckCollections>(std::move(s));
    }
    // Starts from an empty list of won items and returns their keys in award order. Items added to
    // the collections stay owned, so a second run on the same world sees them as owned.
    std::vector<std::string> run(const RoundFacts& round) {
        std::vector<CollectionItemPtr> won;
        check->doCheck(round, won);
        std::vector<std::string> keys;
        for (const auto& i : won) keys.push_back(i->key);
        return keys;
    }
    FakePanda panda;
    FakeQuests quests;
    std::vector<std::string> tracked;
    // Being the last member, it is destroyed first, while the fakes its services point to still
    // exist.
    std::unique_ptr<CheckCollections> check;
};

// One item "x" of room 1. The condition lands inside an XML attribute, so callers join its parts
// with "&amp;", which the parser turns into the "&" that parseXML splits on.
std::string one(const std::string& condition, const std::string& extra = "") {
    return item("key=\"x\" roomId=\"1\" file=\"x.png\" condition=\"" + condition + "\" " + extra);
}

TEST(CheckCollections, PlainConditions) {
    RoundFacts base;
    // Two bingos, at places 2 and 5 of 5 winners. That makes place 5 the last place and meets
    // "BingosInOneRound,2", yet "AmountBingos,1" still fails, as that kind does not count the
    // bingos of these facts.
    base.myPos = {2, 5};
    base.totalWinners = 5;
    base.ballsBeforeBingo = 20;
    base.usedPowerUps = 3;
    base.differentPowerUpsUsed = 2;
    base.xp = 40;
    base.coins = 500;
    base.gifts = 1;
    base.level = 6;
    // Limits are inclusive: 20 balls meet "BingoBeforeBall,20" but not 19. The joined place pair
    // is a range, so 3 to 5 catches place 5, while 3 to 4 misses both 2 and 5.
    // "BingoInLastPlace,99" holds because its value is not compared. All parts must hold, and a
    // joined kind without its partner fails the whole condition.
    struct Case {
        const char* condition;
        bool holds;
    } cases[] = {
        {"AmountBingos,0", true},  {"AmountBingos,1", false},    {"BingoBeforeBall,20", true},
        {"BingoBeforeBall,19", false}, {"BingoBeforeBall,0", false}, {"EarnXP,40", true},
        {"EarnCoins,501", false},  {"UseAmountPowerUps,3", true}, {"OpenGiftBoxes,2", false},
        {"LevelUp,6", true},       {"BingosInOneRound,2", true},  {"BingosInOneRound,3", false},
        {"UseXDifferentPowerUps,2", true}, {"BingoInLastPlace,99", true}, {"Unknown,0", false},
        {"", false},               {"EarnXP,1&amp;EarnCoins,1", true}, {"EarnXP,1&amp;EarnCoins,999", false},
        {"EarnXP,1&amp;JoinedCEarnBingoInBetweenXPlace,1", false},
        {"JoinedCEarnBingoInBetweenXPlace,3&amp;JoinedCAndXPlace,5", true},
        {"JoinedCEarnBingoInBetweenXPlace,3&amp;JoinedCAndXPlace,4", false},
        {"PlayCards,4", true},
    };
    for (const auto& c : cases) {
        // A new world for each case, because an item awarded in one case would be owned, and so
        // not tested, in the next.
        CheckWorld w(one(c.condition));
        // "PlayCards,4" is met from the stored counter of the room, so the counter has to be
        // raised before the check runs.
        w.achievements->add(A::PLAY_CARDS, 1, 4);
        const auto won = w.run(base);
        EXPECT_EQ(!won.empty(), c.holds) << c.condition;
        EXPECT_EQ(w.collections->count("x"), c.holds ? 1 : 0) << c.condition;
    }
}

TEST(CheckCollections, LastPlaceNeedsNoExtraBall) {
    CheckWorld w(one("BingoInLastPlace,1"));
    RoundFacts r;
    r.myPos = {2, 5};
    r.totalWinners = 5;
    // The place is the last one here, so the extra ball alone blocks the award. The second run
    // clears that flag and takes the bingos away instead, which leaves the missing place as its
    // only cause.
    r.wasLastBingoWithExtraBall = true;
    EXPECT_TRUE(w.run(r).empty());
    r.wasLastBingoWithExtraBall = false;
    r.myPos = {};
    EXPECT_TRUE(w.run(r).empty());
}

TEST(CheckCollections, ItemsThatAreNeverTested) {
    struct Case {
        const char* extra;
        // The day case relies on the world's weekday not being 3, since an item listed for today
        // would be tested.
        bool owned;
    } cases[] = {{"rarity=\"common\"", false}, {"showInDays=\"3\"", false}, {"", true}};
    for (const auto& c : cases) {
        // Zero power-ups are enough for this pair, so testing the item even once would move the
        // streak. A streak still at 0 therefore tells a skipped item from one that was tested and
        // failed.
        CheckWorld w(one("JoinedCUseXPowerUps,0&amp;JoinedCInXConsecutiveGames,1", c.extra));
        if (c.owned) w.own("x");
        EXPECT_TRUE(w.run(RoundFacts{}).empty()) << c.extra;
        // The joined streak did not move: the item never reached its test.
        EXPECT_EQ(w.achievements->get(A::CONSECUTIVE_GAMES_WITH_POWERUPS, 1), 0u) << c.extra;
    }
}

// Both items use one room counter and each test adds 1 to it, so it climbs by 2 a round while
// neither is owned. The award needs exactly 3, not at least 3: q meets 2, 4 and 5 and goes without
// until the streak starts again.
TEST(CheckCollections, PowerUpStreakAcrossRoundsAndTwoItems) {
    CheckWorld w(item("key=\"p\" roomId=\"1\" condition=\"JoinedCUseXPowerUps,2&amp;JoinedCInXConsecutiveGames,3\"") +
                 item("key=\"q\" roomId=\"1\" condition=\"JoinedCUseXPowerUps,2&amp;JoinedCInXConsecutiveGames,3\""));
    auto round = [&](std::int64_t used) {
        // The play world's round end in the room last played sets this alone.
        w.achievements->set(A::LAST_GAME_POWERUPS_AMOUNT, 1, used);
        w.achievements->summaryCredited(1, 0, 0);
        return w.run(RoundFacts{});
    };
    w.achievements->saveLastRoomPlayed(1);
    EXPECT_TRUE(round(2).empty()); // p sees 1, q sees 2
    auto second = round(2);        // p sees 3: awarded; q sees 4
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], "p");
    EXPECT_EQ(w.achievements->get(A::CONSECUTIVE_GAMES_WITH_POWERUPS, 1), 4u);
    EXPECT_TRUE(round(2).empty()); // q sees 5
    // 0 is below the 2 power-ups asked for, so the streak falls back to 0. With p owned, q alone
    // moves it now and meets 1, 2 and then 3.
    EXPECT_TRUE(round(0).empty()); // reset
    EXPECT_TRUE(round(2).empty());
    EXPECT_TRUE(round(2).empty());
    EXPECT_EQ(round(2), std::vector<std::string>{"q"});
}

// The pair asks for 1000 coins within 3 games in a row. 300 + 400 + 200 is 900 at the third game,
// so the streak restarts from that round with 1 game and 200 coins. 600 + 500 reaches 1100 in the
// second game and awards. Four rounds of 100 restart at the third and end at 2 games and 200
// coins.
TEST(CheckCollections, CoinStreakRestartsOrAwards) {
    struct Case {
        std::vector<std::int64_t> rounds;
        int awardedAt; // 1-based round, 0 for never
        std::uint32_t streakAfter, coinsAfter;
    } cases[] = {
        {{300, 400, 200}, 0, 1, 200},
        {{600, 500}, 2, 2, 1100},
        {{100, 100, 100, 100}, 0, 2, 200},
    };
    for (const auto& c : cases) {
        CheckWorld w(one("JoinedCGatherXCoins,1000&amp;JoinedCInXConsecutiveGames,3"));
        int awarded = 0;
        for (std::size_t n = 0; n < c.rounds.size(); ++n) {
            // The round is credited before the check, so the streak the condition reads already
            // includes it.
            w.achievements->summaryCredited(1, c.rounds[n], 0);
            RoundFacts r;
            r.coins = c.rounds[n];
            if (!w.run(r).empty()) awarded = static_cast<int>(n) + 1;
        }
        EXPECT_EQ(awarded, c.awardedAt) << c.rounds.size();
        EXPECT_EQ(w.achievements->get(A::CONSECUTIVE_GAMES_COINS_GAINED, 1), c.streakAfter) << c.rounds.size();
        EXPECT_EQ(w.achievements->get(A::CONSECUTIVE_COINS_GAINED, 1), c.coinsAfter) << c.rounds.size();
    }
}

TEST(CheckCollections, FirstPlaceDropsAndRoomKinds) {
    RoundFacts first;
    first.myPos = {1};
    first.totalWinners = 1;
    {
        CheckWorld w(one("1Place,1"));
        EXPECT_EQ(w.run(first), std::vector<std::string>{"x"});
        EXPECT_EQ(w.achievements->get1stPlaceBingo(1), 1u);
        EXPECT_EQ(w.tracked, std::vector<std::string>{"GAME_ACHIEVEMENT x"});
        EXPECT_EQ(w.collections->getItem("x")->path, "content/facebook/collection/room_1/x.png");
    }
    {
        // A drop already in the round's list: no first place, nothing else.
        CheckWorld w(one("1Place,0"));
        std::vector<CollectionItemPtr> won{w.collections->getItem("x")};
        // Calls doCheck directly because run starts from an empty list and could not pass in the
        // earlier drop.
        w.check->doCheck(first, won);
        EXPECT_EQ(w.achievements->get1stPlaceBingo(1), 0u);
        EXPECT_EQ(w.collections->count("x"), 0);
    }
    {
        CheckWorld w(one("1Place,1"));
        // A tutorial round still counts the first place but awards no item, so the counter reaches
        // 1 with nothing won.
        w.played.type = "tutorial";
        EXPECT_TRUE(w.run(first).empty());
        EXPECT_EQ(w.achievements->get1stPlaceBingo(1), 1u);
    }
    {
        CheckWorld w(one("AmountBingos,0"));
        // In a pattern room the item is listed as won but is neither added to the collections nor
        // tracked, so the key comes back while the count stays 0.
        w.played.type = "pattern";
        EXPECT_EQ(w.run(RoundFacts{}), std::vector<std::string>{"x"});
        EXPECT_EQ(w.collections->count("x"), 0);
        EXPECT_TRUE(w.tracked.empty());
    }
    {
        CheckWorld w(one("AmountBingos,0"));
        // 40 is the surpriseRoomId given to the services above, and a first place in that room is
        // also passed on to the quests.
        w.played.roomId = 40;
        w.played.collectionsId = 1;
        w.run(first);
        EXPECT_EQ(w.quests.kinds, std::vector<std::string>{"1Place"});
    }
}

TEST(CheckCollections, PandaRoomAwardsTheSpecialPanda) {
    CheckWorld w(item("key=\"panda\" roomId=\"19\"") + one("AmountBingos,0"));
    w.played.type = "pandaJam";
    // The condition of x would hold in a classic room; here the panda round decides alone, so a
    // round that is not won gives nothing.
    EXPECT_TRUE(w.run(RoundFacts{}).empty());
    w.panda.wins = true;
    // The award is the record specialPanda returns, not one looked up by room: it belongs to room
    // 19 while the round is played in room 1.
    w.panda.panda = w.collections->getItem("panda");
    EXPECT_EQ(w.run(RoundFacts{}), std::vector<std::string>{"panda"});
    EXPECT_EQ(w.collections->count("panda"), 1);
    EXPECT_EQ(w.panda.added, 1);
    EXPECT_EQ(w.collections->count("x"), 0);
}

TEST(CheckCollections, AwardsPathInTheRoomThatCarriesTheCollection) {
    CheckWorld w(item("key=\"x\" roomId=\"5\" file=\"x.png\" condition=\"AmountBingos,0\""));
    // Items are found by room id 5, while the image folder comes from collections id 7. The two
    // differ here so that mixing them up would lose either the award or the path.
    w.played.roomId = 5;
    w.played.collectionsId = 7;
    EXPECT_EQ(w.run(RoundFacts{}), std::vector<std::string>{"x"});
    EXPECT_EQ(w.collections->getItem("x")->path, "content/facebook/collection/room_7/x.png");
}

} // namespace
} // namespace eco::testing

namespace eco::testing {
namespace {

// A service that judged an item by its own counters decides it; an item it
// did not judge is tested here, and a client that was told nothing tests
// every item.
TEST(CheckCollections, TheServicesVerdictStandsForTheItemsItJudged) {
    // One key is judged by the service in some cases and left to the client in others, so a single
    // run can mix both ways of deciding.
    const std::string items = item("key=\"coins\" roomId=\"1\" file=\"a.png\" condition=\"EarnCoins,500\"") +
                              item("key=\"xp\" roomId=\"1\" file=\"b.png\" condition=\"EarnXP,40\"");
    RoundFacts met; // both conditions hold by the client's own figures
    met.coins = 500;
    met.xp = 40;
    RoundFacts short_; // neither holds
    // In ToldItems the first list names the items given and the second those judged. Only a judged
    // key skips the client's test: with "coins" judged and not given, 500 coins do not win it, but
    // "xp" is still won by its 40. A key that is given but not judged goes by the client's
    // figures, and 0 experience fails.
    const struct {
        const char* what;
        RoundFacts facts;
        std::optional<ToldItems> told;
        std::vector<std::string> won;
    } cases[] = {
        {"told nothing", met, std::nullopt, {"coins", "xp"}},
        {"judged, not given", met, ToldItems{{}, {"coins"}}, {"xp"}},
        {"judged and given where the client counts short", short_, ToldItems{{"coins"}, {"coins"}}, {"coins"}},
        {"given but not judged: the client's own test", short_, ToldItems{{"xp"}, {"coins"}}, {}},
        {"both judged, both given", short_, ToldItems{{"coins", "xp"}, {"coins", "xp"}}, {"coins", "xp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckWorld w(items);
        RoundFacts facts = c.facts;
        facts.told = c.told;
        EXPECT_EQ(w.run(facts), c.won);
        // An item won by the service's verdict is added to the collections just as one the client
        // found itself.
        for (const std::string& key : c.won) EXPECT_EQ(w.collections->count(key), 1) << key;
    }
}

} // namespace
} // namespace eco::testing
