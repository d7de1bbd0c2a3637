// The play world on its own (resets, display order, the start of a round)
// and a whole classic round against the embedded game service, headless on
// the virtual clock.
#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Base for the tests that drive the world by hand. They never call connect(), so each test sets
// the room's state and passes in card numbers and balls itself, then moves the virtual clock with
// advanceMs(). A test that needs other services or another room detaches this world and makes a
// second one.
class OfflineWorld : public WorldFixture {
protected:
    void SetUp() override {
        // The id comes back as the suffix of the saved counters: in this room a bingo is counted
        // under "bingos_2".
        room.roomId = 2;
        room.type = Room::TYPE_CLASSIC;
        // One price per number of cards, starting with a single card, so four cards cost 8. The
        // room is filled in before makeWorld() so that the world is built on these values.
        room.allPrices = {2, 4, 6, 8};
        makeWorld();
    }
};

} // namespace

TEST_F(OfflineWorld, WebLayersStandInTheirDisplayOrder) {
    // Raised last to first: the chat, the winners, the power-up panel; the
    // purchase panel rests above the line and the header between rounds.
    const std::vector<std::string> expected = {"lineBalls", "roomPan", "resume", "buyCards",
                                               "chat",      "winners", "powerUpPanel"};
    // The whole list is compared, so a layer too many or too few fails as well as a wrong order.
    EXPECT_EQ(world->displayOrder(), expected);
    EXPECT_TRUE(world->content()->visible()) << "every reset shows the world";
    EXPECT_EQ(world->content()->alpha(), 0) << "the fade-in shows it";
    world->fadeIn();
    // The alpha is still 0 after 3.4 s and already 1 after 3.6 s, so the whole change falls within
    // those 200 ms.
    loop.advanceMs(3400);
    EXPECT_EQ(world->content()->alpha(), 0);
    loop.advanceMs(200);
    EXPECT_EQ(world->content()->alpha(), 1);
}

TEST_F(OfflineWorld, PhonesKeepThePanelsOffBetweenRoundsAndTheSettingsBoxOnTop) {
    WorldServices s = services();
    s.mobile = true;
    s.device = CardDevice::Phone;
    // The room lets go of the world from SetUp before makeWorld() puts another in its place, so it
    // does not go on referring to the replaced one.
    room.setWorld(nullptr);
    makeWorld(std::move(s));
    const std::vector<std::string> expected = {"lineBalls", "roomPan", "buyCards", "settingsBox"};
    EXPECT_EQ(world->displayOrder(), expected);
    EXPECT_FALSE(world->layer(BingoWorld::CHAT)) << "no chat on the device builds";
}

TEST_F(OfflineWorld, APhonesBoardOfCalledNumbersTogglesUntilTheWorldIsTornDown) {
    WorldServices s = services();
    s.mobile = true;
    s.device = CardDevice::Phone;
    room.setWorld(nullptr);
    makeWorld(std::move(s));
    world->toggleResume();
    EXPECT_TRUE(world->shown(BingoWorld::RESUME));
    world->toggleResume();
    EXPECT_FALSE(world->shown(BingoWorld::RESUME));
    // The same world object is torn down and then reset, as when a player changes rooms. The
    // toggle that worked twice above must now change nothing.
    world->destroy();
    world->reset(); // the next room's "join"
    world->toggleResume();
    EXPECT_FALSE(world->shown(BingoWorld::RESUME)) << "a reused world has no board";
}

TEST_F(OfflineWorld, AResetWaitsForTheRoundOverOverlay) {
    // Two bought cards give the reset something visible to clear: the count stays at 2 while the
    // reset is held back and drops to 0 once it runs.
    world->options().optionBuyClick(2);
    ASSERT_EQ(world->boughtCards(), 2);
    world->roundOver().showing = true;
    world->reset();
    loop.advanceMs(2500);
    EXPECT_EQ(world->boughtCards(), 2) << "the panel stays as it is while the overlay shows";
    // Only the flag changes here and reset() is not called again, so the world itself has to
    // notice that the overlay has gone and run the reset it put off.
    world->roundOver().showing = false;
    loop.advanceMs(1000);
    EXPECT_EQ(world->boughtCards(), 0) << "the postponed reset ran";
}

TEST_F(OfflineWorld, ThreeCardsStartOnlyWhenAllNumbersHaveComeInAnyOrderAndOnce) {
    world->options().optionBuyClick(3);
    world->preStartGame();
    // Cards 2 and 0 answer first. With three cards bought, two answers are not enough, however
    // long the wait; the answer for card 1 completes the set and starts the one-second fade.
    world->setNumbers(2, cardText(2));
    world->setNumbers(0, cardText(0));
    loop.advanceMs(2000);
    EXPECT_FALSE(world->hasCardHolder());
    world->setNumbers(1, cardText(1));
    // Pins the moment to the millisecond: at 999 ms the panel is already transparent but there are
    // no cards, and at 1000 ms the holder exists. The round itself counts as started only after
    // another second, which is why other tests step through 1000 ms twice after the last numbers.
    loop.advanceMs(999);
    EXPECT_FALSE(world->hasCardHolder()) << "the panel fades first";
    EXPECT_EQ(world->layer(BingoWorld::BUY_CARDS)->alpha(), 0);
    loop.advanceMs(1);
    ASSERT_TRUE(world->hasCardHolder());
    EXPECT_FALSE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_FALSE(world->gameStarted());
    loop.advanceMs(1000);
    EXPECT_TRUE(world->gameStarted());
    EXPECT_TRUE(world->shown(BingoWorld::READY_GO));

    // A repeated answer keeps the cards and what they earned.
    FourCards* holder = world->fourCards();
    // A marker value. If the late answer for card 0 built the cards anew, the holder pointer, this
    // xp or the stored numbers would differ afterwards; the different text from cardText(4) makes
    // an overwrite visible.
    world->compensation().xp = 35;
    world->setNumbers(0, cardText(4));
    loop.advanceMs(3000);
    EXPECT_EQ(world->fourCards(), holder);
    EXPECT_EQ(world->compensation().xp, 35);
    EXPECT_EQ(world->numbers()[0], cardText(0));
}

TEST_F(OfflineWorld, ADaubedCoinRewardBooksTheRoomsCoinsPerNumberWithItsSound) {
    room.type = Room::TYPE_TOURNAMENT;
    room.coinsPerNumber = 5;
    world->options().optionBuyClick(1);
    world->preStartGame();
    world->setNumbers(0, cardText(0));
    loop.advanceMs(3000);
    ASSERT_TRUE(world->hasCardHolder());
    Card& card = *world->fourCards()->cards()[0];
    // The test compares the difference, so money booked before the daub does not matter.
    const int before = world->compensation().money;
    // The reward is placed on number 2 before that number is daubed, and the daub is what pays it
    // out. The result is exactly 5: not 1, the usual coin, and not 6, the two added together.
    card.activetePowerUp("coins_reward", 2, false);
    card.selectNumber(2, true);
    // The reward replaces the tournament room's one coin per daub.
    EXPECT_EQ(world->compensation().money - before, 5);
    EXPECT_EQ(world->compensation().reportDaubMoney, world->compensation().money);
    EXPECT_EQ(count("powerup_extra_coin2"), 1);
}

TEST_F(OfflineWorld, UnreadableOrStrayNumbersAreSkipped) {
    // Numbers that arrive before the purchase and preStartGame() are dropped, not kept for later.
    // Otherwise this valid text would complete the one-card start and a holder would appear below.
    world->setNumbers(0, cardText(0));
    world->options().optionBuyClick(1);
    world->preStartGame();
    world->setNumbers(7, cardText(0));
    world->setNumbers(0, "1,2,3");
    loop.advanceMs(3000);
    EXPECT_FALSE(world->hasCardHolder());
    // One log line for each rejected call: the early one, the one for card 7, and the text with
    // only three numbers.
    EXPECT_EQ(logs.size(), 3u);
}

TEST_F(OfflineWorld, WithoutCardsTheStatusLineCountsTheEntryWindow) {
    room.state = Room::STATE_PLAYING;
    // Three balls leave one, so a player without cards can follow an entry window of four balls.
    for (int ball : {3, 17, 33}) world->updateBingoBall(ball);
    EXPECT_EQ(world->countdown().restNumberTxt(), "1");
    EXPECT_EQ(world->countdown().restTxt(), "ball left");
    // Set before the next balls because the status line shows it once the window has closed: after
    // the fifth ball the line no longer counts balls but the 2 bingos still to be won.
    room.bingosLeft = 2;
    world->updateBingoBall(50);
    world->updateBingoBall(61);
    EXPECT_EQ(world->countdown().title(), "IDS_TAVI_WAIT_BINGOS");
    EXPECT_EQ(world->countdown().restNumberTxt(), "2");
}

TEST_F(OfflineWorld, AResetForgetsTheRoundsPandaBoards) {
    // The four numbers come back joined into one string, "1,2,3,4", as the second half of the
    // pair. After the reset both halves are empty.
    world->setPandaBoard(1, "red,blue", 1, 2, 3, 4);
    ASSERT_EQ(world->pandaBoard(1).second, "1,2,3,4");
    world->reset();
    EXPECT_EQ(world->pandaBoard(1), (std::pair<std::string, std::string>{})) << "the next round has boards of its own";
}

TEST_F(OfflineWorld, AGameOverWithoutCardsGoesBackToThePanelAtOnce) {
    world->updateBingoBall(5);
    world->endGame(true);
    EXPECT_FALSE(world->roundOver().showing);
    // A long wait, so that a summary or a voice set off by a delayed timer would also be caught.
    loop.advanceMs(10000);
    EXPECT_EQ(summaries, 0);
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_TRUE(world->allBalls().empty()) << "ended by the server: the ball displays start over";
    EXPECT_EQ(count("Vo_round_over"), 0);
}

TEST_F(OfflineWorld, StartBallsReplayOldestFirstAndBadBallsChangeNothing) {
    // The empty string and "0" are skipped and the other three are applied in list order.
    // allBalls() holds the newest first, so 40, 7, 75 reads back as 75, 7, 40.
    room.startBingoBalls = {"40", "", "0", "7", "75"};
    world->reset();
    EXPECT_EQ(world->allBalls(), (std::vector<int>{75, 7, 40}));
    // 0 and 76 lie just outside the range of 1 to 75, and 7 has already been called. None of them
    // may add an entry, and the board of called numbers must agree with a count of 3.
    world->updateBingoBall(0);
    world->updateBingoBall(76);
    world->updateBingoBall(7);
    EXPECT_EQ(world->allBalls().size(), 3u);
    ASSERT_TRUE(world->resume());
    EXPECT_TRUE(world->resume()->called(40));
    EXPECT_EQ(world->resume()->count(), 3);
    EXPECT_EQ(count("Vo_75"), 0) << "replayed before the round has started: the balls say nothing";
}

TEST_F(OfflineWorld, ABlackoutRoomWithStartBallsShowsNoBlackoutMessage) {
    room.type = Room::TYPE_BLACKOUT;
    room.startBingoBalls = {};
    world->reset();
    EXPECT_TRUE(world->shown(BingoWorld::BLACKOUT_MSG));
    // The same world is reset with a ball already called, so the message has to be decided anew at
    // each reset and also taken away again if it was showing.
    room.startBingoBalls = {"12"};
    world->reset();
    EXPECT_FALSE(world->shown(BingoWorld::BLACKOUT_MSG));
}

TEST_F(OfflineWorld, TeardownEmptiesTheRoundAndDropsTheCarriedCount) {
    // Three separate parts of the world are filled by hand, so that each has something for
    // destroy() to clear.
    world->options().setWaitCards(3);
    world->compensation().money = 40;
    world->winners().setMyPos({2});
    world->destroy();
    EXPECT_EQ(world->options().waitCards(), 0);
    EXPECT_EQ(world->compensation().money, 0);
    EXPECT_TRUE(world->winners().myPos().empty());
    EXPECT_FALSE(world->resume());
    EXPECT_EQ(world->content()->alpha(), 0);
}

TEST_F(OfflineWorld, TheOverlaySpeaksThreeSecondsAfterTheEndAndWalkingPetsDelayTheSummary) {
    // Both passes play on the same world, first without pets and then with two, so the second pass
    // also shows that a finished round leaves the world ready for another.
    for (int pets : {0, 2}) {
        world->reset();
        world->options().optionBuyClick(1);
        world->preStartGame();
        world->setNumbers(0, cardText(0));
        loop.advanceMs(1000);
        loop.advanceMs(1000);
        ASSERT_TRUE(world->gameStarted()) << pets;
        // The summary count runs on across the passes, so only the difference is checked. The
        // sounds are cleared instead, so that the voice can be counted from zero.
        const int before = summaries;
        sounds.clear();
        room.puppyAnimation = pets;
        world->endGame(true);
        // Timers fire on frames of the virtual clock: a frame or two late.
        loop.advanceMs(3200);
        EXPECT_EQ(count("Vo_round_over"), 0) << pets;
        loop.advanceMs(200);
        EXPECT_EQ(count("Vo_round_over"), 1) << "1.3 s, then the overlay's 2 s";
        // After the clip the summary is open only in the pass without pets. With pets it needs up
        // to PETS_MS more, and the total of one shows that the extra wait does not open a second
        // summary in the other pass.
        loop.advanceMs(RoundOver::CLIP_MS + 100);
        EXPECT_EQ(summaries - before, pets ? 0 : 1) << pets;
        loop.advanceMs(RoundOver::PETS_MS);
        EXPECT_EQ(summaries - before, 1) << "pets or not, the summary opens";
        loop.advanceMs(600);
    }
}

TEST_F(OfflineWorld, APhoneInTheBackgroundAtTheEndOfAPaidRoundLeavesTheRoom) {
    // Leaving takes all three conditions together: a phone, in the background, with paid cards.
    // Each of the other rows changes one of them. Without cards there is no overlay either,
    // because such a round ends without one.
    const struct {
        const char* name;
        bool mobile, active;
        int cards, leaves;
        bool overlay;
    } cases[] = {
        {"phone in the background, paid", true, false, 1, 1, false},
        {"phone in the background, nothing paid", true, false, 0, 0, false},
        {"phone in the foreground", true, true, 1, 0, true},
        {"web in the background", false, false, 1, 0, true},
    };
    for (const auto& c : cases) {
        bool active = c.active;
        int leaves = 0;
        WorldServices s = services();
        s.mobile = c.mobile;
        s.device = c.mobile ? CardDevice::Phone : CardDevice::Web;
        s.widePhone = c.mobile;
        s.appActive = [&active] { return active; };
        s.leaveInBackground = [&leaves] { ++leaves; };
        room.setWorld(nullptr);
        makeWorld(std::move(s));
        // The content is shifted sideways only in the phone cases, which set widePhone; the web
        // case stays at 0.
        EXPECT_EQ(world->content()->x(), c.mobile ? BingoWorld::WIDE_PHONE_X : 0) << c.name;
        // The row without cards skips the purchase and the start, so endGame() meets a world that
        // has no card holder.
        if (c.cards) {
            world->options().optionBuyClick(c.cards);
            world->preStartGame();
            world->setNumbers(0, cardText(0));
            loop.advanceMs(1000);
            loop.advanceMs(1000);
            ASSERT_TRUE(world->gameStarted()) << c.name;
        }
        world->endGame(true);
        EXPECT_EQ(leaves, c.leaves) << c.name;
        EXPECT_EQ(world->roundOver().showing, c.overlay) << c.name;
        world->roundOver().hide();
    }
}

TEST_F(OfflineWorld, AReadyBingoSparklesExceptInRoom14) {
    const struct {
        int roomId;
        bool sparkle;
    } cases[] = {{2, true}, {BingoWorld::NO_SPARKLE_ROOM_ID, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roomId);
        // The room id is changed while no world is attached, and a new world is then made for it.
        room.setWorld(nullptr);
        room.roomId = c.roomId;
        makeWorld();
        world->options().optionBuyClick(1);
        world->preStartGame();
        world->setNumbers(0, cardText(0));
        loop.advanceMs(1000);
        loop.advanceMs(1000);
        ASSERT_TRUE(world->gameStarted());
        // The first column of cardText(0) holds 1 to 5, so these five daubs complete one line. The
        // bingo must be ready in both rooms; only the sparkle on its cells may differ, checked at
        // both ends of the column.
        for (int n = 1; n <= 5; ++n) world->selectCardNumber(0, n, true); // the first column
        Card& card = *world->fourCards()->cards().front();
        EXPECT_TRUE(card.bingoReady());
        EXPECT_EQ(card.getCardNumberByNumber(1)->sparkleOn(), c.sparkle);
        EXPECT_EQ(card.getCardNumberByNumber(5)->sparkleOn(), c.sparkle);
        world->endGame(true);
        world->roundOver().hide();
    }
}

// The counters read what the world applied this round, also when the room
// kept no record of it (a power-up granted by the developer console).
TEST_F(OfflineWorld, BingoAndRoundCountersTakeThePowerUpsTheWorldApplied) {
    world->options().optionBuyClick(1);
    world->preStartGame();
    world->setNumbers(0, cardText(0));
    loop.advanceMs(1000);
    loop.advanceMs(1000);
    ASSERT_TRUE(world->gameStarted());
    // With no power-ups recorded in the room, the counts below can come only from the three
    // animationPowerUp() calls: one single_cover and two double_payout.
    ASSERT_TRUE(room.powersUsed.empty());
    world->animationPowerUp("single_cover");
    world->animationPowerUp("double_payout");
    world->animationPowerUp("double_payout");
    ASSERT_EQ(world->totalPowerUpsUsed(), 3);
    world->confirmBingo(0, true, {"11,21,31,41,51"});
    EXPECT_EQ(saved["bingos_2"], 1);
    EXPECT_EQ(saved["bingosSingleDaub_2"], 1);
    // double_payout must not be taken for a double daub, and a bingo with power-ups must not count
    // as one without. count() is used for these keys because operator[] would create the entry it
    // is asked about.
    EXPECT_EQ(saved.count("bingosDoubleDaub_2"), 0u);
    EXPECT_EQ(saved.count("bingosWithoutPowerUp_2"), 0u);
    // The fixture's clock stands on a Tuesday.
    EXPECT_EQ(saved["powerUpsFirst3DaysW_2"], 3);
    world->endGame(true);
    // This counter is checked after endGame(), unlike the ones above, which are already there once
    // the bingo is confirmed.
    EXPECT_EQ(saved["lastGamePowerupsAmount_2"], 3);
    world->roundOver().hide();
}

// The cards hide the items the service told with their numbers; a card's
// item is won only with that card's confirmed bingo, once.
TEST_F(OfflineWorld, ACardHidesTheToldItemAndItsConfirmedBingoAloneWinsIt) {
    std::vector<std::string> won;
    WorldServices s = services();
    s.collectibleWon = [&won](const std::string& key) { won.push_back(key); };
    room.setWorld(nullptr);
    makeWorld(std::move(s));
    world->setCardItem(0, "told before the round"); // no start waits for it: dropped
    world->options().optionBuyClick(3);
    world->preStartGame();
    // The items are told before the numbers, since the last setNumbers() completes the start. Card
    // 0 gets none, so its false in the list below also proves that the early item was not kept.
    world->setCardItem(1, "r2_common");
    world->setCardItem(2, "r2_rare");
    for (int c = 0; c < 3; ++c) world->setNumbers(c, cardText(c));
    loop.advanceMs(1000);
    loop.advanceMs(1000);
    ASSERT_TRUE(world->gameStarted());
    std::vector<bool> hides;
    for (const auto& card : world->fourCards()->cards()) hides.push_back(card->hasCollectible());
    EXPECT_EQ(hides, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(world->collectibles().hasCollectible);

    // Card 2 hides an item but its claim is refused; card 0 is confirmed but hides nothing. Only
    // card 1 has both, and confirming it a second time must not add its item again.
    world->confirmBingo(2, false, {});
    world->confirmBingo(0, true, {"11,21,31,41,51"});
    EXPECT_TRUE(won.empty()) << "a refused claim and a card without an item win nothing";
    world->confirmBingo(1, true, {"11,21,31,41,51"});
    world->confirmBingo(1, true, {"11,21,31,41,51"});
    EXPECT_EQ(won, (std::vector<std::string>{"r2_common"})) << "the card's item, once";
    EXPECT_EQ(world->collections(), won) << "the summary's list holds it";
}

TEST_F(OfflineWorld, AReusedWorldIsTornDownAgainWhenThePlayerLeavesTheNextRoom) {
    world->destroy();
    world->reset(); // the next room's "join"
    // New values set between the two teardowns, so the zeros below can come only from the second
    // destroy(). A world that remembered being torn down and skipped the work would keep 2 and 25.
    world->options().setWaitCards(2);
    world->compensation().money = 25;
    world->destroy();
    EXPECT_EQ(world->options().waitCards(), 0);
    EXPECT_EQ(world->compensation().money, 0);
    EXPECT_EQ(world->content()->alpha(), 0);
}

// The test driver plays a whole classic round as a person would: it buys
// four cards in the countdown, clicks every called number, presses each lit
// bingo button, and waits for the winners board, the round-over overlay, the
// summary and the next round's purchase panel.
TEST_F(WorldFixture, AWholeClassicRoundThroughThePlayWorld) {
    // The world exists before the connection is made, so that the join reaches it and restarts its
    // countdown.
    makeWorld();
    ASSERT_TRUE(connect());
    EXPECT_EQ(room.state, Room::STATE_WAITING);
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_TRUE(world->countdown().running()) << "the join restarted the countdown";
    EXPECT_EQ(world->countdown().waitTime(), room.waitTimeLeft);
    EXPECT_EQ(world->countdown().title(), "IDS_TAVI_WAIT_TIME");

    int clicks = 0, claims = 0;
    // The player's hand: each ball shown is looked up on every card and clicked where it stands
    // and is not yet selected. Balls can also come while there are no cards, hence the early
    // return.
    world->ballShown = [&](int number) {
        if (!world->fourCards()) return;
        for (const auto& card : world->fourCards()->cards())
            if (CardNumber* cell = card->getCardNumberByNumber(number); cell && !cell->selected()) {
                cell->onClick();
                ++clicks;
            }
    };
    world->changed = [&] {
        // The claim is put off to a timer so that callBingo() does not run in the middle of the
        // world's own change notice. By then the cards may have gone, so the holder is looked up
        // again, and the pressed and ended checks keep several queued timers from claiming one
        // bingo twice.
        loop.setTimeout(0, [&] {
            if (!world->fourCards()) return;
            for (const auto& card : world->fourCards()->cards())
                if (card->bingoReady() && !card->bingoPressed() && !card->ends()) {
                    card->callBingo();
                    ++claims;
                }
        });
    };

    world->options().optionBuyClick(4);
    EXPECT_EQ(host.tickets, 42);
    EXPECT_EQ(pendingRefund, 8);
    // The second argument limits the wait, so a round that never starts fails the test instead of
    // hanging it.
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60)) << "the round starts after the countdown";
    EXPECT_EQ(pendingRefund, 0) << "the web clears the pending refund at the hand-over";
    ASSERT_EQ(world->fourCards()->cards().size(), 4u);
    EXPECT_FALSE(world->shown(BingoWorld::BUY_CARDS));

    ASSERT_TRUE(loop.runUntil([&] { return world->roundOver().showing; }, 24 * 400)) << "the round ends";
    EXPECT_GT(clicks, 4);
    EXPECT_GE(claims, 1);
    EXPECT_GE(world->currentBingos(), 1);
    EXPECT_GT(world->lineBalls().ballsBeforeBingo(), 0) << "the first confirmed bingo keeps its ball count";
    ASSERT_FALSE(world->winners().myPos().empty()) << "the winners board booked the player's bingo";
    EXPECT_TRUE(world->winners().isWinner());
    const int first = world->winners().myPos().front();
    // Integer division gives the least prize expected for the place: 100 for the first, 50 for the
    // second, 33 for the third. The check is a minimum because daubs and further bingos can add
    // money.
    EXPECT_GE(world->compensation().money, 100 / first) << "the position's prize is booked";
    // Places one to three have a sound of their own, such as "place_bingo_2"; from the fourth
    // place on it is "Vo_bingo".
    EXPECT_EQ(count(first < 4 ? "place_bingo_" + std::to_string(first) : "Vo_bingo"), 1);

    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 20)) << "round over, then the summary";
    EXPECT_EQ(count("Vo_round_over"), 1);
    EXPECT_TRUE(holderAtSummary) << "the summary opens over the round's cards, which it reads";
    EXPECT_EQ(saved["playCards_2"], 4);
    EXPECT_EQ(saved["playRoomDays2"], 1);
    // The player may win with more than one card, so the counter is compared with the number of
    // places booked, not with 1.
    EXPECT_EQ(saved["bingos_2"], static_cast<long long>(world->winners().myPos().size())) << "once per confirmed bingo";
    EXPECT_EQ(saved.count("gamesWithoutBingo_2"), 0u);
    EXPECT_EQ(saved["consecutiveGames4Cards_2"], 1);
    loop.advanceMs(600);
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS)) << "back at the purchase panel for the next round";
    EXPECT_FALSE(world->hasCardHolder());
    EXPECT_EQ(world->boughtCards(), 0);
    ASSERT_TRUE(loop.runUntil([&] { return room.state == Room::STATE_WAITING; }, 24 * 20));
    EXPECT_TRUE(host.popups.empty());
}

// A round the player does not win leaves the extra-balls offer due. Until
// the offer exists the world declines it: the summary still opens, the room
// takes the round's messages again and the next round plays.
TEST_F(WorldFixture, ALostRoundStillReachesTheSummaryAndTheNextRound) {
    makeWorld();
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(2);
    // No ballShown handler is set in this test, so nobody clicks the called numbers and the
    // player's cards cannot win.
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    // No daubs: the bots win the round.
    ASSERT_TRUE(loop.runUntil([&] { return world->roundOver().showing; }, 24 * 400));
    EXPECT_TRUE(room.lottery()) << "no bingo of the player: the offer is due";
    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 30)) << "the summary opens all the same";
    // The flag has to be cleared by the time the summary opens; a purchase for the next round
    // follows below and must reach the world.
    EXPECT_FALSE(room.lottery());
    EXPECT_FALSE(world->shown(BingoWorld::ROUND_OVER));
    EXPECT_EQ(saved["gamesWithoutBingo_2"], 1);
    EXPECT_EQ(saved["playCards_2"], 2);
    loop.advanceMs(600);
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_FALSE(world->hasCardHolder());

    world->options().optionBuyClick(1);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 90)) << "the next round reaches the world";
    // One card, not the two of the lost round: nothing of the earlier purchase is carried over.
    EXPECT_EQ(world->fourCards()->cards().size(), 1u);
}
