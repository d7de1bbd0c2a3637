// What the start and the end of a round report beyond the room: the tracked
// events, the daily tournament's counters, the round-over interstitial, the
// newbie-room tracker and the new tutorial's way back to the main menu.
#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

using Fields = std::map<std::string, std::string>;

// A tournament kept in plain fields, so a test can set the clock and read back what the world
// wrote. The setters store what they are given; any adding up is the world's work.
struct Tournament : TournamentRounds {
    double todayTime() const override { return today; }
    void setTomorrowTime(double s) override { tomorrow = s; }
    int currentRound() const override { return current; }
    void setCurrentRound(int r) override { current = r; }
    int countOfRounds() const override { return count; }
    void setCountOfRounds(int r) override { count = r; }
    // tomorrow starts at 0, which the tests read as never written.
    double today = 1'767'139'200, tomorrow = 0;
    int current = 2, count = 5;
};

// The world's reports end up in this fixture: tracked events in a list, the played rounds and
// interstitials as counters, the newbie tracker's codes in order. They belong to the fixture and
// not to the world, so they outlive each world a test builds and must be cleared between cases.
class RoundFlowWorld : public WorldFixture {
protected:
    // These values turn up again in the expected events: room 2, instance "2_7" and round "r41".
    // The prices are indexed by cards bought less one, so two cards cost allPrices[1], which is 4.
    void SetUp() override {
        room.roomId = 2;
        room.roomIdTrack = 2;
        room.roomInstanceTrack = "2_7";
        room.roundID = "r41";
        room.type = Room::TYPE_CLASSIC;
        room.allPrices = {2, 4, 6, 8};
    }
    WorldServices tracked(bool mobile) {
        WorldServices s = services();
        s.mobile = mobile;
        if (mobile) s.device = CardDevice::Phone;
        // The pairs become a map, so the comparisons below do not depend on the order in which the
        // world lists its fields.
        s.track = [this](const std::string& event, const std::vector<std::pair<std::string, std::string>>& f) {
            events.push_back({event, Fields(f.begin(), f.end())});
        };
        // A reference into s, so the hooks are set on the services that are returned.
        RoundFlowHooks& r = s.roundFlow;
        r.tournament = &tournament;
        r.roundPlayed = [this] { ++roundsPlayed; };
        // The tracker's codes are kept in order: 0 is reported for a round played, 1 for a round
        // won.
        r.newbieRoomTrack = [this](int event) { newbie.push_back(event); };
        r.roundOverInterstitial = [this] { ++interstitials; };
        return s;
    }
    // The player's cards are shown; on the web after the 2 s of the start.
    void playCards(int cards) {
        // The order matters: the purchase comes before the start, and each bought card gets its
        // numbers before the clock moves. The 2100 ms step over the web's two seconds, so the
        // cards are on show when this returns.
        world->options().optionBuyClick(cards);
        world->preStartGame();
        for (int c = 0; c < cards; ++c) world->setNumbers(c, cardText(c));
        loop.advanceMs(2100);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // Events named "evt" differ only by their "n" field, so that is added to the name: "evt"
        // with n = "game" reads "evt:game". One without "n" throws.
        for (const auto& [event, fields] : events) out.push_back(event == "evt" ? "evt:" + fields.at("n") : event);
        return out;
    }
    // Takes the names that names() gives and returns the first match, so events must be cleared
    // when an earlier round could have left the same name.
    const Fields& fields(const std::string& name) const {
        for (const auto& [event, f] : events)
            if (event == name || (event == "evt" && f.count("n") && "evt:" + f.at("n") == name)) return f;
        // A static empty map keeps the returned reference valid after a miss. The failure is not
        // fatal, so the caller's comparison still runs and fails too.
        static const Fields none;
        ADD_FAILURE() << "no " << name;
        return none;
    }

    std::vector<std::pair<std::string, Fields>> events;
    Tournament tournament;
    int roundsPlayed = 0, interstitials = 0;
    std::vector<int> newbie;
};

} // namespace

TEST_F(RoundFlowWorld, TheStartOfARoundIsTrackedPerBuildWithItsTicketsAndCards) {
    struct Case {
        const char* name;
        bool mobile;
        std::string type;
        int cards;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"web, two cards", false, Room::TYPE_CLASSIC, 2,
         {"evt:game", "evt:ticket_debit", "GAME_ITEMBUY", "evt:game_start"}},
        {"phone, two cards", true, Room::TYPE_CLASSIC, 2, {"cards", "ticket_debit", "GAME_ITEMBUY", "evt:game_start"}},
        {"web, no cards", false, Room::TYPE_CLASSIC, 0, {"evt:game", "evt:game_start"}},
        {"tutorial room: no page view, no warehouse purchase", false, Room::TYPE_TUTORIAL, 2,
         {"evt:ticket_debit", "evt:game_start"}},
    };
    // Each case builds a fresh world, and the list is compared whole, so an extra, missing or
    // reordered event fails it. No loop time passes: everything has to be tracked by the time
    // preStartGame returns.
    for (const Case& c : cases) {
        events.clear();
        room.type = c.type;
        // The old world is still alive here; the room lets go of it before makeWorld puts a new
        // one in its place.
        room.setWorld(nullptr);
        makeWorld(tracked(c.mobile));
        if (c.cards > 0) world->options().optionBuyClick(c.cards);
        world->preStartGame();
        EXPECT_EQ(names(), c.events) << c.name;
    }

    // The fields of the web's and the warehouse's lines for two cards at 4.
    roundsPlayed = 0;
    // The table's rounds left events of the same names, and fields() would return the oldest, so
    // the list starts empty.
    events.clear();
    room.type = Room::TYPE_CLASSIC;
    room.setWorld(nullptr);
    makeWorld(tracked(false));
    world->options().optionBuyClick(2);
    world->preStartGame();
    EXPECT_EQ(fields("evt:game"), (Fields{{"n", "game"}, {"s", "mbworld"}, {"st1", "page"}}));
    // For two cards "v" is the price, allPrices[1] = 4, and "l" is the number of cards.
    EXPECT_EQ(fields("evt:ticket_debit"), (Fields{{"n", "ticket_debit"},
                                                  {"s", "mbworld"},
                                                  {"st1", "economy"},
                                                  {"st2", "play_round"},
                                                  {"v", "4"},
                                                  {"l", "2"},
                                                  {"data", "{\"xp\":1}"}}));
    // The warehouse line takes the round's identity from the room, and its item id ends in the
    // number of cards: two cards give "buy_cards_2" at 4 tickets.
    EXPECT_EQ(fields("GAME_ITEMBUY"), (Fields{{"currency_cd", "TK"},
                                             {"amount", "4"},
                                             {"item_id", "buy_cards_2"},
                                             {"level_cd", "1"},
                                             {"room_id", "2"},
                                             {"room_inst_id", "2_7"},
                                             {"round_id", "r41"},
                                             {"mode", "manual"},
                                             {"cards", "2"},
                                             {"flow", "sink"}}));
    EXPECT_EQ(fields("evt:game_start"),
              (Fields{{"n", "game_start"}, {"s", "mbworld"}, {"st1", "game"}, {"v", "4"}, {"l", "2"}}));
    EXPECT_EQ(roundsPlayed, 1) << "the starter-pack offer counts the round";
}

// The two writes follow different rules: tomorrow is set at each start with cards in a tournament
// room, while the round counters move once until the next reset.
TEST_F(RoundFlowWorld, ATournamentRoundMovesTomorrowAndCountsOncePerRound) {
    struct Case {
        const char* name;
        bool android;
        int count;
    };
    for (const Case& c : {Case{"elsewhere", false, 5}, Case{"android also counts its rounds", true, 6}}) {
        // Back to round 2 of 5 for each case, so one counted round gives 3, and the count becomes
        // 6 only with the android flag.
        tournament = {};
        room.type = Room::TYPE_TOURNAMENT;
        room.setWorld(nullptr);
        WorldServices s = tracked(false);
        s.roundFlow.android = c.android;
        makeWorld(std::move(s));
        playCards(1);
        EXPECT_EQ(tournament.tomorrow, tournament.today + 86400) << c.name;
        EXPECT_EQ(tournament.current, 3) << c.name;
        EXPECT_EQ(tournament.count, c.count) << c.name;

        // A second start in the same round moves tomorrow again, counts nothing.
        tournament.today += 86400;
        // today has moved on a day, so this only passes if the second start writes tomorrow again;
        // the value left by the first start would be 86400 short.
        world->startGame();
        EXPECT_EQ(tournament.tomorrow, tournament.today + 86400) << c.name;
        EXPECT_EQ(tournament.current, 3) << c.name;

        // The reset ends the once-per-round hold, so the next start takes the round from 3 to 4.
        world->reset();
        playCards(1);
        EXPECT_EQ(tournament.current, 4) << c.name << ": the next round counts";
    }

    // Another room type leaves the tournament alone; a player without cards too.
    tournament = {};
    room.type = Room::TYPE_CLASSIC;
    room.setWorld(nullptr);
    makeWorld(tracked(false));
    playCards(2);
    EXPECT_EQ(tournament.current, 2);
    // The type changes under a living world, so the start must look at the room's type at that
    // moment. The reset before it has to give up the two classic cards, or this start would count.
    room.type = Room::TYPE_TOURNAMENT;
    world->reset();
    world->preStartGame();
    world->startGame();
    EXPECT_EQ(tournament.current, 2) << "no cards held";
    // Still 0 after both starts, so neither the classic room nor the player without cards wrote
    // it.
    EXPECT_EQ(tournament.tomorrow, 0);
}

// The interstitial is asked for at each round end here, while the newbie tracker hears only of
// rounds the player held cards in.
TEST_F(RoundFlowWorld, TheEndAsksForTheInterstitialAndTheNewbieTrackerCountsPlayedAndWonRounds) {
    makeWorld(tracked(false));
    // A round without cards: the interstitial, no tracker.
    world->endGame(true);
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(newbie.empty());

    world->reset();
    playCards(1);
    ASSERT_TRUE(world->gameStarted());
    world->endGame(true);
    EXPECT_EQ(interstitials, 2);
    EXPECT_EQ(newbie, std::vector<int>{0}) << "played, not won";
    EXPECT_TRUE(world->roundOver().showing);

    loop.advanceMs(10000);
    world->reset();
    // Cleared so that the next list shows one round alone: a won round reports 0 and then 1, not
    // just 1.
    newbie.clear();
    playCards(1);
    // An accepted bingo for card 0 raises currentBingos, which makes this a won round.
    world->confirmBingo(0, true, {});
    ASSERT_GT(world->currentBingos(), 0);
    world->endGame(true);
    EXPECT_EQ(newbie, (std::vector<int>{0, 1})) << "played and won";
}

TEST_F(RoundFlowWorld, TheNewTutorialsFirstRoundLeavesForTheMainMenuOrShowsTheOverlayOnTheRealRoom) {
    // Without the server's tutorial the round's end hands over to the main menu; with it the
    // overlay leads straight to the summary and the leave hook is not called.
    for (const bool server : {false, true}) {
        events.clear();
        summaries = 0;
        room.setWorld(nullptr);
        WorldServices s = tracked(true);
        s.newTutorial = [] { return true; };
        s.roundFlow.serverTutorial = [server] { return server; };
        int left = 0, bonus = 0;
        std::function<void()> inMainMenu;
        // The callback is kept and not run, so the test can destroy the world between leaving the
        // room and arriving in the main menu.
        s.roundFlow.leaveAfterTutorialRound = [&](std::function<void()> f) {
            ++left;
            inMainMenu = std::move(f);
        };
        s.roundFlow.openTutorialBonus = [&] { ++bonus; };
        makeWorld(std::move(s));
        playCards(1);
        // Drops what the start tracked, so what is left in the list comes from the round's end.
        events.clear();
        world->endGame(true);
        loop.advanceMs(1);
        EXPECT_TRUE(newbie.empty()) << "the tutorial's round is not a newbie round";
        if (server) {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(summaries, 1) << "the overlay leads to the summary at once";
            continue;
        }
        EXPECT_EQ(summaries, 0);
        ASSERT_EQ(left, 1);
        EXPECT_TRUE(events.empty()) << "nothing is tracked before the main menu";
        world.reset(); // the shell may drop the world on the way
        room.setWorld(nullptr);
        // The world is gone by now, so the callback must carry all it needs itself. It opens the
        // bonus and tracks both step events through the services' hooks.
        inMainMenu();
        EXPECT_EQ(bonus, 1);
        std::vector<std::string> expected = {"step_done", "GAME_TUTORIALSTEP"};
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(fields("step_done"), (Fields{{"subtype1", "tutorial"}, {"subtype2", "after_bingo"}}));
        EXPECT_EQ(fields("GAME_TUTORIALSTEP"), (Fields{{"step_num", "5"}}));
    }
}

// The round runs over the connected service instead of through playCards, so the world itself has
// to go from the purchase to the start and on to the summary. One report of each kind at the end
// shows that nothing is sent twice.
TEST_F(RoundFlowWorld, AWholeRoundOnTheServiceReportsItsStartAndItsEndOnce) {
    makeWorld(tracked(false));
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(3);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    EXPECT_EQ(names(), (std::vector<std::string>{"evt:game", "evt:ticket_debit", "GAME_ITEMBUY", "evt:game_start"}));
    // Compared with the room's present values and not with SetUp's constants, so the check holds
    // whatever ids the connection gave the room.
    EXPECT_EQ(fields("GAME_ITEMBUY").at("room_inst_id"), room.roomInstanceTrack);
    EXPECT_EQ(fields("GAME_ITEMBUY").at("round_id"), room.roundID);
    EXPECT_FALSE(room.roundID.empty());
    // No daubs: the bots win the round.
    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 500));
    EXPECT_EQ(interstitials, 1);
    // A single 0: the player held three cards and won nothing.
    EXPECT_EQ(newbie, std::vector<int>{0});
    EXPECT_EQ(roundsPlayed, 1);
}
