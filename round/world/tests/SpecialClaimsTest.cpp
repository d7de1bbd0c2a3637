// The special rooms' parts of a claim: the description a confirmed bingo is
// read against in blackout rooms, the pattern room's win animation, the
// panda and puppies rooms' local checks, the scripted bingos of their
// tutorials, and the puppies room's early win.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// The special cards as the world sees them, with what it asked.
struct FakeSpecialCards : SpecialRoomCards {
    // One answer for whichever card is asked about; the card's index shows only in calls.
    bool pandasFree = false;
    std::string pandas = "2,4";
    std::string puppyPath;
    // Each call except pandasPattern adds a line with the card's index. The tests compare the
    // whole list, so the order of calls and an unwanted call both count.
    std::vector<std::string> calls;
    bool arePandasFree(int card) const override {
        // The interface makes this question const, yet it has to be logged. The cast is valid
        // because the fixture's cards object is not itself const.
        const_cast<FakeSpecialCards*>(this)->calls.push_back("pandas " + std::to_string(card));
        return pandasFree;
    }
    std::string pandasPattern(int) const override { return pandas; }
    // An empty path means the puppy has no way home, which the world takes as no bingo unless a
    // tutorial scripts one.
    std::string puppyEndingPath(int card) override {
        calls.push_back("path " + std::to_string(card));
        return puppyPath;
    }
    void startPetEnding(int card) override { calls.push_back("ending " + std::to_string(card)); }
    void prerealBingo(int card) override { calls.push_back("early " + std::to_string(card)); }
    void setPandaBoard(int card, const std::string& colours, const std::string& pandas) override {
        calls.push_back("board " + std::to_string(card) + " " + colours + " " + pandas);
    }
    void updatePandaBingo(int card, bool isBingo) override {
        calls.push_back("verdict " + std::to_string(card) + (isBingo ? " bingo" : " none"));
    }
};

struct FakePatternAnimation : PatternAnimation {
    // These point into the fixture because the world owns the animation, and the test must still
    // reach the record and the callback. Both are set as soon as the object is made, before
    // playAnimation can use them.
    std::vector<int>* played;
    std::function<void()>* pending;
    // The end of the animation is stored and not reported, so it stays "playing" until the test
    // calls animationDone. A second play replaces the stored callback.
    void playAnimation(int id, std::function<void()> done) override {
        played->push_back(id);
        *pending = std::move(done);
    }
};

// Tests set the switches below, call enter to build a world around them and playOneCard to reach a
// running round, and then make the claim. Most hooks read the fixture when called, so tutorial,
// withCards and the like may change between steps; the second blackout room's id is copied when
// enter runs.
class SpecialClaims : public WorldFixture {
protected:
    // A room of this type, with the world's special-room hooks at hand.
    void enter(const char* type, int roomId = 2) {
        room.roomId = roomId;
        room.type = type;
        room.allPrices = {2, 4, 6, 8};
        // The room's id, type and prices are set before this point, so the new world finds them in
        // place.
        WorldServices s = services();
        s.addBingo = [this] { ++bingos; };
        s.patternDescription = [this] { return ownDescription; };
        s.special.patternTutorial = [this] { return tutorial == "pattern"; };
        s.special.caterpillarTutorial = [this] { return tutorial == "caterpillar"; };
        s.special.puppiesTutorial = [this] { return tutorial == "puppies"; };
        s.special.pandaTutorial = [this] { return tutorial == "panda"; };
        s.special.cards = [this]() -> SpecialRoomCards* { return withCards ? &cards : nullptr; };
        // Requests are counted before the refusal, so animationsMade also includes those answered
        // with null.
        s.special.makePatternAnimation = [this](rt::DisplayObjectContainer& over) -> std::unique_ptr<PatternAnimation> {
            ++animationsMade;
            madeOver = &over;
            if (!withAnimation) return nullptr;
            auto a = std::make_unique<FakePatternAnimation>();
            a->played = &played;
            a->pending = &animationDone;
            return a;
        };
        s.special.wonBingo = [this](int id) { portal.push_back(id); };
        // Only "patterns_blackout" is ever found, and only while blackoutLoaded is set; an empty
        // optional stands for content that has not arrived.
        s.special.loadedContent = [this](const std::string& name) -> std::optional<std::string> {
            if (name == "patterns_blackout" && blackoutLoaded) return blackoutDescription;
            return std::nullopt;
        };
        // Only entry 70 has a type here, the id the blackout test gives to room.blackOutId.
        s.special.catalogueType = [this](int id) -> std::optional<std::string> {
            if (id == 70) return blackoutEntryType;
            return std::nullopt;
        };
        // Copied by value, so secondBlackOut has to be set before enter is called. Its default of
        // -1 matches none of the rooms used here.
        s.special.secondBlackOutRoomId = secondBlackOut;
        makeWorld(std::move(s));
    }
    // One card bought and shown.
    void playOneCard() {
        world->options().optionBuyClick(1);
        world->preStartGame();
        world->setNumbers(0, cardText());
        // The panda room's cards wait for their boards, which follow the numbers.
        if (room.type == Room::TYPE_PANDA_JAM && world->pandaBoard(0).first.empty()) world->refusePandaBoard(0);
        // Longer than the two seconds a web round takes to show its cards, so the round has
        // started when the checks below run.
        loop.advanceMs(2500);
        // A fatal failure here leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(world->gameStarted());
        ASSERT_TRUE(world->fourCards());
    }
    // Null when the holder has no cards. The holder itself must exist, which playOneCard asserts.
    Card* firstCard() { return world->fourCards()->cards().empty() ? nullptr : world->fourCards()->cards()[0].get(); }

    // Both entries have the same daubs, so the name found shows that the first match wins.
    std::string ownDescription = R"([{"name":"own line","daubs":"11,12,13,14,15"},{"name":"own line again","daubs":"11,12,13,14,15"}])";
    std::string blackoutDescription = R"([{"name":"full card","daubs":"11,12,13,14,15"}])";
    bool blackoutLoaded = true;
    std::string blackoutEntryType = "blackout";
    int secondBlackOut = -1;
    std::string tutorial;
    bool withCards = true;
    bool withAnimation = true;
    FakeSpecialCards cards;
    std::vector<int> played, portal;
    std::function<void()> animationDone;
    int animationsMade = 0;
    rt::DisplayObjectContainer* madeOver = nullptr;
    int bingos = 0;
};

} // namespace

TEST_F(SpecialClaims, AConfirmedBingoNamesItsPatternFromTheDescriptionOfItsKindOfRoom) {
    // Rooms 3 to 6 are in the room's set of blackout rooms; room 7 is the
    // identity's second blackout room.
    room.blackOutId = 70;
    // All four ids are blackout rooms, so in rows 4, 5 and 6 the entry's type or the missing
    // content decides, not the room.
    for (int id : {3, 4, 5, 6}) room.addBlackOutId(id);
    secondBlackOut = 7;
    struct Case {
        const char* what;
        int roomId;
        const char* entryType; // the catalogue's type of the blackout entry
        bool loaded;
        const char* name;
    } const cases[] = {
        {"plain room", 2, "blackout", true, "own line"},
        {"blackout room", 3, "blackout", true, "full card"},
        {"second blackout room", 7, "blackout", true, "full card"},
        {"blackout entry of type classic", 4, "classic", true, "own line"},
        {"blackout entry of type blackoutSpecial", 5, "blackoutSpecial", true, "own line"},
        {"blackout description not loaded", 6, "blackout", false, ""},
    };
    // The blackout description is used only if the room is a blackout room and the catalogue
    // entry's type is exactly "blackout". Room 4 is in the set, but its entry is "classic", so the
    // name comes from the room's own line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (world) room.setWorld(nullptr);
        world.reset();
        blackoutEntryType = c.entryType;
        blackoutLoaded = c.loaded;
        enter(Room::TYPE_CLASSIC, c.roomId);
        playOneCard();
        // The first string holds the daubs that are looked up in the description; "extra" must not
        // disturb the match.
        world->confirmBingo(0, true, {"11,12,13,14,15", "extra"});
        ASSERT_TRUE(firstCard());
        // With the blackout content missing the name stays empty: there is no falling back to the
        // room's own description.
        EXPECT_EQ(firstCard()->winPattern, c.name) << "the first matching entry of the chosen description";
        EXPECT_EQ(bingos, 1);
        EXPECT_EQ(portal, std::vector<int>{c.roomId}) << "the won bingo goes to the portal page once";
        portal.clear();
        bingos = 0;
    }
}

// The claim goes through two stages: at the verdict the animation is made and the pattern
// recorded, and a second later it is played. patternAnimating covers both, from the verdict to the
// animation's own report that it ended.
TEST_F(SpecialClaims, APatternRoomsConfirmedBingoAnimatesItsPatternASecondLaterAndRecordsIt) {
    enter(Room::TYPE_PATTERN);
    world->showPatternPopup("7,3");
    playOneCard();
    world->confirmBingo(0, true, {"11,12,13,14,15"});
    EXPECT_EQ(animationsMade, 1);
    EXPECT_EQ(madeOver, world->content().get()) << "the animation is made over the world";
    EXPECT_TRUE(world->patternAnimating());
    // The popup was given "7,3" and one bingo was confirmed, so the first id, 7, is the one
    // recorded and later played.
    EXPECT_EQ(world->patternIdsWon(), std::vector<int>{7});
    loop.advanceMs(990);
    EXPECT_TRUE(played.empty()) << "the animation waits a second";
    // 990 + 20 = 1010 ms, just past the one-second wait.
    loop.advanceMs(20);
    EXPECT_EQ(played, std::vector<int>{7});
    EXPECT_TRUE(world->patternAnimating()) << "until the animation ends";
    ASSERT_TRUE(animationDone);
    animationDone();
    EXPECT_FALSE(world->patternAnimating());

    // The next round starts with no patterns won, and reuses the animation.
    world->endGame(true);
    // Time for the ended round to clear away, so that playOneCard can start a new one on the same
    // world.
    loop.advanceMs(20000);
    playOneCard();
    EXPECT_TRUE(world->patternIdsWon().empty());
    world->confirmBingo(0, true, {"11,12,13,14,15"});
    // Still 1 after a second win: the world keeps the animation object and plays it again.
    EXPECT_EQ(animationsMade, 1);
}

// Three outcomes: a classic room drops its cards and shows the buy panel at once, a pattern room
// with no animation keeps its cards, and one that is animating drops them two seconds later
// without bringing the panel back.
TEST_F(SpecialClaims, AResetWithoutOptionsTakesAPatternRoomsCardsOnlyAfterItsWinAnimation) {
    struct Case {
        const char* what;
        const char* type;
        bool animating;
        bool cardsAtOnce, cardsLater, panelBack;
    } const cases[] = {
        {"classic room", Room::TYPE_CLASSIC, false, false, false, true},
        {"pattern room, no animation", Room::TYPE_PATTERN, false, true, true, false},
        {"pattern room, animation playing", Room::TYPE_PATTERN, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (world) room.setWorld(nullptr);
        world.reset();
        enter(c.type);
        world->showPatternPopup("4");
        playOneCard();
        // animationDone is not called in this test, so the cards must leave by the clock and not
        // wait for the animation to report its end.
        if (c.animating) world->confirmBingo(0, true, {"11,12,13,14,15"});
        ASSERT_EQ(world->patternAnimating(), c.animating);
        world->resetWithoutOptions();
        // The panel counts as shown when it is in the world's display order, so it is looked up
        // afresh at each check.
        auto panelShown = [&] {
            const auto order = world->displayOrder();
            return std::find(order.begin(), order.end(), BingoWorld::BUY_CARDS) != order.end();
        };
        EXPECT_EQ(world->fourCards() != nullptr, c.cardsAtOnce);
        EXPECT_EQ(panelShown(), c.panelBack);
        loop.advanceMs(1990);
        EXPECT_EQ(world->fourCards() != nullptr, c.cardsAtOnce) << "not before two seconds";
        // 1990 + 20 = 2010 ms, so the two checks stand on either side of the two-second mark.
        loop.advanceMs(20);
        EXPECT_EQ(world->fourCards() != nullptr, c.cardsLater);
        EXPECT_EQ(panelShown(), c.panelBack) << "the summary's reset brings the panel back";
    }
}

// Unlike a confirmed bingo, a local one plays its pattern inside checkBingo: no loop time passes
// before played is read, and patternAnimating stays false.
TEST_F(SpecialClaims, APatternRoomsLocalBingoAnimatesAtOnceAndTheTutorialKeepsNoRecord) {
    struct Case {
        const char* what;
        const char* tutorial;
        bool animation;
        std::vector<int> won;
    } const cases[] = {
        {"outside the tutorial", "", true, {5}},
        {"in the pattern tutorial", "pattern", true, {}},
        {"without an animation", "", false, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (world) room.setWorld(nullptr);
        world.reset();
        played.clear();
        tutorial = c.tutorial;
        withAnimation = c.animation;
        enter(Room::TYPE_PATTERN);
        world->showPatternPopup("5");
        playOneCard();
        // Marks card 0 as an instant win, so the check below succeeds without any daubs.
        world->lotterySpecialWin(0);
        EXPECT_TRUE(world->checkBingo(0));
        EXPECT_EQ(played, c.animation ? std::vector<int>{5} : std::vector<int>{});
        EXPECT_FALSE(world->patternAnimating());
        // The record does not depend on the animation: with none available pattern 5 is still
        // noted, while in the pattern tutorial it plays and is not noted.
        EXPECT_EQ(world->patternIdsWon(), c.won);
        const bool logged = std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
            return l.find("no pattern animation") != std::string::npos;
        });
        // This loop does not clear the logs, so the row that produces the line has to stay last or
        // the rows after it would find it too.
        EXPECT_EQ(logged, !c.animation);
    }
}

TEST_F(SpecialClaims, LocalChecksOfThePandaAndPuppiesRoomsAskTheirOwnCards) {
    struct Case {
        const char* what;
        const char* type;
        const char* tutorial;
        bool pandasFree;
        const char* path;
        bool instantWin;
        bool counted;
        // The exact questions the world may ask, in order. In the panda tutorial the list is
        // empty: the bingo is scripted before the cards are asked at all.
        std::vector<std::string> calls;
    } const cases[] = {
        {"pandas free", Room::TYPE_PANDA_JAM, "", true, "", false, true, {"pandas 0"}},
        {"pandas held", Room::TYPE_PANDA_JAM, "", false, "", false, false, {"pandas 0"}},
        {"panda tutorial scripts the bingo", Room::TYPE_PANDA_JAM, "panda", false, "", false, true, {}},
        {"pandas held but an instant win", Room::TYPE_PANDA_JAM, "", false, "", true, true, {"pandas 0"}},
        {"puppy has a way home", Room::TYPE_PUPPIES, "", false, "11,12,22", false, true, {"path 0"}},
        {"puppy has no way home", Room::TYPE_PUPPIES, "", false, "", false, false, {"path 0"}},
        {"puppies tutorial starts the ending", Room::TYPE_PUPPIES, "puppies", false, "11,12", false, true,
         {"path 0", "ending 0"}},
        {"caterpillar tutorial scripts any room's bingo", Room::TYPE_PUPPIES, "caterpillar", false, "", false, true,
         {"path 0"}},
    };
    // The room's type picks the question: pandas for the panda room, a path for the puppies. A
    // tutorial or an instant win can still turn a "no" into a bingo, as in the row where the
    // pandas are held, card 0 is asked and the bingo counts all the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (world) room.setWorld(nullptr);
        world.reset();
        bingos = 0;
        // A new fake drops the last case's answers and its log in one go.
        cards = FakeSpecialCards{};
        cards.pandasFree = c.pandasFree;
        cards.puppyPath = c.path;
        tutorial = c.tutorial;
        enter(c.type);
        playOneCard();
        cards.calls.clear(); // the panda room's new cards took their boards
        // Set after the card is shown and just before the check, so it belongs to this round's
        // card 0.
        if (c.instantWin) world->lotterySpecialWin(0);
        EXPECT_EQ(world->checkBingo(0), c.counted);
        EXPECT_EQ(cards.calls, c.calls);
        EXPECT_EQ(bingos, c.counted ? 1 : 0);
        // Every bingo counted by a local check is also marked as won with an extra ball; a refused
        // one is not.
        EXPECT_EQ(world->wasLastBingoWithExtraBall(), c.counted);
        // A refused claim is kept as one bad bingo and a counted one leaves none, so each check
        // ends up in exactly one of the two places.
        EXPECT_EQ(world->winners().badBingos().size(), c.counted ? 0u : 1u);
        EXPECT_EQ(portal.size(), c.counted ? 1u : 0u);
        portal.clear();
    }
}

TEST_F(SpecialClaims, ASpecialRoomWithoutItsCardsCountsNoBingoAndSaysSo) {
    // The hook now returns null, which the world must take as "no bingo" plus a log line and not
    // as a reason to stop.
    withCards = false;
    enter(Room::TYPE_PANDA_JAM);
    playOneCard();
    EXPECT_FALSE(world->checkBingo(0));
    EXPECT_EQ(bingos, 0);
    // The valid indices are 0 to 3, so 4 is the first one past the end.
    EXPECT_FALSE(world->checkBingo(4)) << "a card index outside 0-3 is no card";
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.find("no panda card 0") != std::string::npos; }));
}

TEST_F(SpecialClaims, TheCaterpillarTutorialMakesAPlainCardsCheckABingoThatShowsOnTheCard) {
    tutorial = "caterpillar";
    enter(Room::TYPE_CLASSIC);
    playOneCard();
    EXPECT_TRUE(world->checkBingo(0));
    ASSERT_TRUE(firstCard());
    EXPECT_TRUE(firstCard()->isBingo()) << "a scripted bingo is no instant win: the card shows it";
    // The script reaches checkBingo only; the blackout check still judges the card as it is.
    EXPECT_FALSE(world->checkBingoBlackout(0)) << "the blackout check is not scripted";
}

TEST_F(SpecialClaims, TheEarlyWinGoesToThePuppyCardOnlyForAReadyVerdictWithCardsOnShow) {
    enter(Room::TYPE_PUPPIES);
    // Sent before a card is bought, when there is no card holder to pass it on; it is dropped and
    // not saved for later.
    world->preconfirmBingo(1, true);
    EXPECT_TRUE(cards.calls.empty()) << "no card holder yet";
    playOneCard();
    world->preconfirmBingo(0, false);
    // -1 and 4 are the nearest indices on either side of 0 to 3, and 1000 is far off; none may
    // reach the cards.
    for (int outside : {-1, 4, 1000}) world->preconfirmBingo(outside, true); // a room's index off the cards
    EXPECT_TRUE(cards.calls.empty());
    world->preconfirmBingo(0, true);
    EXPECT_EQ(cards.calls, std::vector<std::string>{"early 0"});
}

// Boards and verdicts are treated differently when they come early: a board is kept until its card
// is shown, a verdict is lost.
TEST_F(SpecialClaims, ThePandaRoomsBoardsWaitForTheNextCardsAndItsVerdictsGoToThem) {
    enter(Room::TYPE_PANDA_JAM);
    // The four numbers are stored as one text joined by commas, so 1, 2, 4, 5 is handed on as
    // "1,2,4,5".
    world->setPandaBoard(0, "RRGGBB", 1, 2, 4, 5);
    world->setPandaBoard(1, "BBGGRR", 2, 2, 3, 3);
    world->setPandaBoard(7, "XX", 0, 0, 0, 0); // no such card
    world->updatePandaBingo(0, true);
    EXPECT_TRUE(cards.calls.empty()) << "no cards on show: neither the boards nor the verdict go anywhere yet";
    EXPECT_EQ(world->pandaBoard(0), (std::pair<std::string, std::string>{"RRGGBB", "1,2,4,5"}));

    playOneCard(); // one card bought: only its board is laid out
    // The early verdict does not turn up after the board, and card 1's board is held back because
    // that card was not bought.
    EXPECT_EQ(cards.calls, std::vector<std::string>{"board 0 RRGGBB 1,2,4,5"});
    world->updatePandaBingo(0, true);
    // A verdict of no bingo is passed on as well, so the card hears of both outcomes.
    world->updatePandaBingo(0, false);
    world->updatePandaBingo(-1, true); // off the cards: skipped
    world->updatePandaBingo(4, true);
    EXPECT_EQ(cards.calls, (std::vector<std::string>{"board 0 RRGGBB 1,2,4,5", "verdict 0 bingo", "verdict 0 none"}));
}

TEST_F(SpecialClaims, PandaCardsShowOnceEveryCardsBoardCameOrWasRefused) {
    enter(Room::TYPE_PANDA_JAM);
    // Two cards are bought, so two answers are awaited, whether a board or a refusal.
    world->options().optionBuyClick(2);
    world->preStartGame();
    world->setNumbers(0, cardText());
    world->setNumbers(1, cardText());
    world->setPandaBoard(0, "RRGGBB", 1, 2, 4, 5);
    // Past the usual two seconds on purpose: the time alone must not show the cards while one
    // answer is open.
    loop.advanceMs(2500);
    EXPECT_EQ(world->fourCards(), nullptr) << "card 1's board is still to come";
    // A refusal counts as an answer, so nothing is left to wait for and the cards may show without
    // a board for card 1.
    world->refusePandaBoard(1);
    loop.advanceMs(2500);
    ASSERT_NE(world->fourCards(), nullptr);
    EXPECT_EQ(cards.calls, std::vector<std::string>{"board 0 RRGGBB 1,2,4,5"}) << "the refused card has no board";
}

TEST_F(SpecialClaims, WhileASpecialRoomTutorialShowsTheRoomsFiguresAndTheRoundsEndAreLeftToIt) {
    // Four tutorials and then the empty name as the control case, which shows that the same calls
    // do take effect when no tutorial is on.
    for (const char* shows : {"pattern", "caterpillar", "puppies", "panda", ""}) {
        SCOPED_TRACE(*shows ? shows : "no tutorial");
        if (world) room.setWorld(nullptr);
        world.reset();
        tutorial = shows;
        // The room is a plain classic one throughout, so what is ignored depends on the tutorial
        // hooks and not on the type of room.
        enter(Room::TYPE_CLASSIC);
        playOneCard();
        const bool ignored = *shows != '\0';
        // Taken after the round has started, since that may have reset the timer already; only the
        // change from here on is compared.
        const int resets = world->timerResets();
        world->updatePlayers(7);
        world->updateCards(9);
        world->updateBingoLeft(3);
        world->addWinner({"p9&Bea&0&0"});
        world->resetTimer();
        EXPECT_EQ(world->players(), ignored ? 0 : 7);
        EXPECT_EQ(world->cardsInPlay(), ignored ? 0 : 9);
        EXPECT_EQ(world->bingosLeftShown(), ignored ? 0 : 3);
        EXPECT_EQ(world->winners().totalWinners(), ignored ? 0 : 1);
        EXPECT_EQ(world->timerResets(), ignored ? resets : resets + 1);
        world->endGame(true);
        // Under a tutorial endGame changes nothing, so the round is still running and is not
        // counted as ended by the server.
        EXPECT_EQ(world->gameStarted(), ignored) << "the end of the round";
        EXPECT_EQ(world->endsByServer(), !ignored);
    }
}
