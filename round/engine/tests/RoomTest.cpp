/*
 * Drives a Room through the fixture, which records what the room does to its surroundings: join
 * requests in mp, display calls in world, popups and player data in host, and sent requests on the
 * connection. A typical test joins, delivers service messages and then compares the room's fields
 * with those records. Timers run when loop.advanceMs moves the time, so the waits are exact and
 * cost no real time. Answers to daubs and power-ups carry a turn number, and several tests depend
 * on the room applying them in the order the requests were sent.
 */
#include <optional>

#include "RoomFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

// Joining has two steps. The answer to the join request makes the connection and runs the
// callback; the service's own "join" message, delivered later, brings the round's state and
// updates the world.
TEST_F(RoomFixture, JoinsTheServiceRoomAndHandsTheFirstJoinToTheWorld) {
    room.connect(2, [this] { ++connects; });
    ASSERT_EQ(mp.joins.size(), 1u);
    EXPECT_EQ(mp.joins[0].id, "$service-room$");
    EXPECT_EQ(mp.joins[0].type, "Bingo_R2_v4");
    EXPECT_FALSE(mp.joins[0].visible);
    EXPECT_EQ(mp.joins[0].joinData.at("firstName"), "Ana");
    answerJoin(0);
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(room.connected());
    std::vector<std::string> events;
    room.addEventListener([&](const std::string& e) { events.push_back(e); });
    deliver(joinMessage(0, 3, "4,0,9"));
    EXPECT_EQ(room.state, Room::STATE_WAITING);
    EXPECT_EQ(room.startBingoBalls, (std::vector<std::string>{"4", "9"}));
    EXPECT_EQ(room.roundID, "r1");
    // The whole list is compared, so an additional call or a changed order fails the test as well
    // as a missing one.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"fadeIn", "updateCards 4", "updateBingoLeft 2", "updatePlayers 3",
                                                     "reset", "resetWinners", "resetPanelTimer"}))
        << "the reset restarted the countdown; the join only gives it the new wait time";
    EXPECT_EQ(events, (std::vector<std::string>{"user_joined_room"}));
}

TEST_F(RoomFixture, RoundStateFollowsTheTable) {
    joinRoom();
    // Each row starts from the state the row before it left, so the rows cannot be reordered. A
    // player count of 2 turns waiting alone into waiting, but a count of 5 during play changes
    // nothing. "gameTimeRes" carries no count: it gives waiting alone because the join just before
    // it reported one player.
    const struct {
        const char* name;
        gs::Message message;
        int state;
    } steps[] = {
        {"join alone while waiting", joinMessage(0, 1), Room::STATE_WAITING_ALONE},
        {"a second player arrives", gs::Message("playersCount").addInt(2), Room::STATE_WAITING},
        {"round starts", gs::Message("gameStart"), Room::STATE_PLAYING},
        {"players during a round leave the state", gs::Message("playersCount").addInt(5), Room::STATE_PLAYING},
        {"round over", gs::Message("gameOver"), Room::STATE_PLAYING_FINAL},
        {"next round waits", gs::Message("serverWaiting").addString("r2"), Room::STATE_WAITING},
        {"join alone during a round keeps playing", joinMessage(1, 1, "", "r2"), Room::STATE_PLAYING},
        {"countdown restarts alone", gs::Message("gameTimeRes"), Room::STATE_WAITING_ALONE},
        {"checkState reports waiting with players", gs::Message("checkState").addInt(0).addInt(30).addInt(0).addInt(3).addInt(1).addInt(4).addString(""),
         Room::STATE_WAITING},
    };
    for (const auto& s : steps) {
        deliver(s.message);
        EXPECT_EQ(room.state, s.state) << s.name;
    }
    // The "checkState" row has no round id and must leave the one set earlier in place.
    EXPECT_EQ(room.roundID, "r2");
}

TEST_F(RoomFixture, JoinInTheAloneStateReplaysNoBalls) {
    joinRoom();
    // State 2 is waiting alone, where the balls sent along are ignored. The same list in state 1,
    // a round in play, is kept in full.
    deliver(joinMessage(2, 1, "5,6,7"));
    EXPECT_TRUE(room.startBingoBalls.empty());
    deliver(joinMessage(1, 4, "5,6,7", nullptr));
    EXPECT_EQ(room.startBingoBalls.size(), 3u);
    // This join was given nullptr for its round id, so the id ends up empty and the one from the
    // previous join is not kept.
    EXPECT_EQ(room.roundID, "");
    deliver(gs::Message("serverWaiting").addString("r9"));
    EXPECT_EQ(room.roundID, "r9");
    deliver(gs::Message("serverWaiting"));
    EXPECT_EQ(room.roundID, "") << "a waiting without fields empties the round id";
}

TEST_F(RoomFixture, ABurstOfBingosLeftUpdatesTheDisplayOnceWithTheLastValue) {
    joinRoom();
    world.calls.clear();
    // The three values arrive at the same moment. Nothing is shown after 50 ms, and by 150 ms a
    // single update has been made with the last value, 1.
    for (int left : {3, 2, 1}) deliver(gs::Message("bingosLeft").addInt(left));
    loop.advanceMs(50);
    EXPECT_TRUE(world.calls.empty());
    loop.advanceMs(100);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"updateBingoLeft 1"}));
    EXPECT_EQ(room.bingosLeft, 1);
}

// The offer needs a card holder without a bingo, with numbers left to daub and fewer than 72 balls
// called. Each of the last four rows breaks exactly one of these conditions, and 71 against 72
// balls marks the limit.
TEST_F(RoomFixture, ExtraBallsOfferIsDueOnlyForAPlayerWhoCouldStillWin) {
    const struct {
        const char* name;
        bool holder, bingo, allPressed;
        int balls;
        bool due;
    } cases[] = {
        {"no bingo, 20 balls", true, false, false, 20, true},
        {"71 balls", true, false, false, 71, true},
        {"72 balls", true, false, false, 72, false},
        {"a bingo", true, true, false, 20, false},
        {"all daubed", true, false, true, 20, false},
        {"no cards", false, false, false, 20, false},
    };
    joinRoom();
    for (const auto& c : cases) {
        world.holder = c.holder;
        world.bingo = c.bingo;
        world.allPressed = c.allPressed;
        world.balls = c.balls;
        world.calls.clear();
        deliver(gs::Message("gameStart"));
        // The end of the round decides whether the offer is due and hides the lobby if it is. The
        // offer itself appears only when the service starts waiting for the next round; without an
        // offer, the options are reset instead.
        deliver(gs::Message("gameOver"));
        EXPECT_EQ(room.lottery(), c.due) << c.name;
        EXPECT_EQ(world.has("lobbyVisible 0"), c.due) << c.name;
        deliver(gs::Message("serverWaiting").addString("next"));
        EXPECT_EQ(world.has("showLottery"), c.due) << c.name;
        EXPECT_EQ(world.has("optionsReset"), !c.due) << c.name;
        if (c.due) {
            // During the offer the next round's messages are ignored.
            world.calls.clear();
            deliver(gs::Message("gameStart"));
            deliver(gs::Message("bingoBall").addInt(5));
            EXPECT_TRUE(world.calls.empty()) << c.name;
            // The offer has to be closed here, because while it is open the next row's "gameStart"
            // and "gameOver" would be ignored.
            room.setLottery(false);
        }
    }
}

TEST_F(RoomFixture, AJoinThatNeverAnswersGivesUpAfterTwentySeconds) {
    room.connect(2, [this] { ++connects; });
    // Tries go out at 0, 5 and 10 seconds, so three have been made just before the 15 second mark.
    loop.advanceMs(14'900);
    EXPECT_EQ(mp.joins.size(), 3u); // the first try and two retries, 5 s apart
    EXPECT_TRUE(host.popups.empty());
    // This brings the time to 20.1 seconds: the fourth try went out at 15, and the check at 20
    // opens the popup instead of trying again.
    loop.advanceMs(5'200);
    EXPECT_EQ(mp.joins.size(), 4u);
    EXPECT_EQ(host.popups, (std::vector<std::string>{"IDS_TAVI_DISCONNECT"}));
    loop.advanceMs(30'000);
    EXPECT_EQ(mp.joins.size(), 4u);
    // A late answer of one of the tries still makes the connection.
    answerJoin(1);
    EXPECT_EQ(connects, 1);
}

// An error on any one try ends the whole connect, including the tries still unanswered. This
// differs from running out of time, after which a late answer is still accepted.
TEST_F(RoomFixture, AJoinErrorEndsTheConnectAndALateSuccessIsLeft) {
    room.connect(2, [this] { ++connects; }, [this](const gs::Error& e) { errors.push_back(e.message); });
    loop.advanceMs(5'100); // a second try is out
    ASSERT_EQ(mp.joins.size(), 2u);
    mp.joins[1].failed(gs::Error{gs::ErrorCode::GeneralError, "full"});
    EXPECT_EQ(errors, (std::vector<std::string>{"full"}));
    loop.advanceMs(30'000);
    EXPECT_EQ(mp.joins.size(), 2u) << "the error cancels the retry check";
    EXPECT_TRUE(host.popups.empty());
    // The first try was still open when the second failed. Its success must not run the callback
    // or leave the player in a room.
    answerJoin(0);
    EXPECT_EQ(connects, 0);
    EXPECT_FALSE(connection->open) << "the late connection is closed";
    EXPECT_FALSE(room.connected());
    EXPECT_EQ(room.roomId, 0);
}

// Leaving clears the current room id, but roomIdTrack still holds 2, so code that needs the last
// room can read it afterwards.
TEST_F(RoomFixture, DisconnectWithoutPopupKeepsTheTrackedRoom) {
    auto& c = joinRoom();
    room.disconnect(false);
    EXPECT_EQ(room.roomId, 0);
    EXPECT_EQ(room.roomIdTrack, 2);
    EXPECT_TRUE(room.allPrices.empty());
    EXPECT_FALSE(c.open);
    // With its handlers removed, the old connection has no way to call into the room any more.
    EXPECT_TRUE(c.handlers.empty());
    EXPECT_TRUE(host.popups.empty());
    room.buyCards(1);
    EXPECT_TRUE(c.of("buy").empty()) << "nothing is sent without a connection";
}

// When the connection drops by itself the player is told, unlike after disconnect(false), and the
// room id is cleared in the same way.
TEST_F(RoomFixture, AServiceDropOpensTheRoomPopup) {
    auto& c = joinRoom();
    c.drop();
    EXPECT_EQ(host.popups, (std::vector<std::string>{"IDS_TAVI_ROOM_DISCONNECT"}));
    EXPECT_EQ(room.roomId, 0);
}

TEST_F(RoomFixture, WatchdogOpensThePopupAfterTenSilentSecondsOfARound) {
    joinRoom();
    deliver(gs::Message("gameStart"));
    loop.advanceMs(9'000);
    deliver(gs::Message("bingoBall").addInt(4));
    // Eighteen seconds of the round have passed, but only nine since the last ball. The next 1.1
    // seconds take the silence to 10.1 and past the limit.
    loop.advanceMs(9'000);
    EXPECT_TRUE(host.popups.empty()) << "each ball restarts the count";
    loop.advanceMs(1'100);
    // This popup is recorded with empty text, which sets it apart from the join and connection
    // popups.
    EXPECT_EQ(host.popups, (std::vector<std::string>{""}));
    loop.advanceMs(20'000);
    EXPECT_EQ(host.popups.size(), 1u) << "the first tick stops the watchdog";
    // The second round starts the watchdog again and its end stops it, so the silence between
    // rounds opens nothing.
    deliver(gs::Message("gameStart"));
    deliver(gs::Message("gameOver"));
    loop.advanceMs(20'000);
    EXPECT_EQ(host.popups.size(), 1u);
}

TEST_F(RoomFixture, ABoardWithBothPandasInOneColumnEndsTheRoundASecondLater) {
    joinRoom();
    // The third and fifth fields are the pandas' columns: both are 2 here, while the next board
    // has 1 and 2. The broken board is for card 1 and comes first, which shows that it does not
    // stop the good board of card 0.
    deliver(gs::Message("pandaBoard").addInt(1).addString("").addInt(2).addInt(0).addInt(2).addInt(3).addBool(false));
    deliver(gs::Message("pandaBoard").addInt(0).addString("").addInt(1).addInt(0).addInt(2).addInt(0).addBool(false));
    EXPECT_TRUE(world.has("setPandaBoard 0"));
    EXPECT_FALSE(world.has("setPandaBoard 1")) << "the broken board reaches no card";
    loop.advanceMs(900);
    EXPECT_TRUE(host.teleporter.empty()) << "not before the second is up";
    loop.advanceMs(200);
    EXPECT_EQ(host.teleporter, (std::vector<int>{1})) << "the failure notice for card 1 ends the round";
    loop.advanceMs(5'000);
    // The notice is given once and does not repeat.
    EXPECT_EQ(host.teleporter.size(), 1u);
}

// The room must take messages while no world is set. Its own fields, such as the card count and
// the state, still follow them, and the world calls are left out.
TEST_F(RoomFixture, MessagesWithoutAWorldOnlyUpdateTheRoom) {
    joinRoom();
    room.setWorld(nullptr);
    deliver(joinMessage(0, 4, "1,2"));
    deliver(gs::Message("cardsCount").addInt(9));
    deliver(gs::Message("gameStart"));
    // A daub answer normally goes on to the world, so this message checks that the missing world
    // is tested for on that path too.
    deliver(gs::Message("selectedCard").addInt(0).addInt(3).addBool(true).addInt(-1).addInt(1));
    deliver(gs::Message("gameOver"));
    EXPECT_EQ(room.cardCount, 9);
    EXPECT_EQ(room.state, Room::STATE_PLAYING_FINAL);
    EXPECT_TRUE(world.calls.empty());
}

// Each request takes the next turn number, here 1, 2 and 3, and the service repeats it in the
// answer. An answer that comes too early is held until the turns before it have been applied.
TEST_F(RoomFixture, DaubAnswersApplyInTurnOrder) {
    auto& c = joinRoom();
    for (int n : {3, 7, 12}) room.sendCardNumberSelect(0, n, "normal");
    auto sent = c.of("cardNumberSelect");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].intAt(3), 3);
    // The answer's fields are card, number, accepted, stock and turn. A stock of -1 leads to no
    // purchase offer in this test, while 0 opens one directly after the daub it came with.
    auto answer = [&](int number, int turn, int stock = -1) {
        deliver(gs::Message("selectedCard").addInt(0).addInt(number).addBool(true).addInt(stock).addInt(turn));
    };
    // Turn 2 comes first and is held. Turn 1 then applies number 3 and its purchase offer and
    // releases number 7, after which turn 3 can apply at once.
    answer(7, 2);
    EXPECT_FALSE(world.has("selectCardNumber 0 7"));
    answer(3, 1, 0);
    answer(12, 3);
    std::vector<std::string> applied;
    // Only these two kinds of call are compared, so other display calls made along the way do not
    // affect the order check.
    for (const auto& line : world.calls)
        if (line.rfind("selectCardNumber", 0) == 0 || line.rfind("showBuyPowerUp", 0) == 0) applied.push_back(line);
    EXPECT_EQ(applied, (std::vector<std::string>{"selectCardNumber 0 3", "showBuyPowerUp 0", "selectCardNumber 0 7",
                                                 "selectCardNumber 0 12"}));
    // A refused daub does nothing but still takes its turn.
    room.sendCardNumberSelect(1, 20);
    deliver(gs::Message("selectedCard").addInt(1).addInt(20).addBool(false).addInt(-1).addInt(4));
    EXPECT_FALSE(world.has("selectCardNumber 1 20"));
    EXPECT_EQ(room.queue().currentTurn(), 4);
}

TEST_F(RoomFixture, PowerUpsAreRecordedOnlyWhenAcceptedAndApplyWithTheirZeros) {
    auto& c = joinRoom();
    deliver(gs::Message("gameStart"));
    room.activePowerUp("instant_win");
    room.activePowerUp("single_cover", 2);
    EXPECT_EQ(c.of("activePowerUp")[1].intAt(1), 2);
    // The two uses took turns 1 and 2 in the order they were sent. The flag before the turn says
    // whether the service accepted: the first use reaches the world, the host and the record, and
    // the refused one reaches none of them.
    deliver(gs::Message("activePowerUp").addString("instant_win").addString("12,0,40").addBool(true).addInt(1));
    deliver(gs::Message("activePowerUp").addString("single_cover").addString("").addBool(false).addInt(2));
    EXPECT_EQ(room.powersUsed, (std::vector<std::string>{"instant_win"}));
    EXPECT_TRUE(world.has("setPowerUpNumbers 12 0 40"));
    EXPECT_TRUE(world.has("animationPowerUp instant_win"));
    EXPECT_FALSE(world.has("animationPowerUp single_cover"));
    EXPECT_EQ(host.removed, (std::vector<std::string>{"instant_win"}));
    // The refund store follows the same rule: a refused use is nothing to give back.
    EXPECT_EQ(host.refunds, (std::vector<std::string>{"instant_win"}));
    loop.advanceMs(250);
    // Two answers lead to a single stock update request.
    EXPECT_EQ(c.of("updatePowerUps").size(), 1u);
    deliver(gs::Message("gameStart"));
    EXPECT_TRUE(room.powersUsed.empty());
}

// The three requests take turns 1 to 3, so an answer for turn 3 has to wait for the two before it.
// Turn 0 stands outside the queue and applies immediately, without releasing or waiting for the
// held answer.
TEST_F(RoomFixture, AGrantWithTurnZeroAppliesAtOnceWhateverIsHeld) {
    joinRoom();
    room.requestPowerUp();
    room.requestPowerUp();
    room.requestPowerUp();
    deliver(gs::Message("requestPowerUp").addString("double_xp").addInt(3));
    EXPECT_EQ(host.activePowerUp, "");
    deliver(gs::Message("requestPowerUp").addString("gift_box").addInt(0));
    EXPECT_EQ(host.activePowerUp, "gift_box");
    EXPECT_TRUE(world.has("enablePowerUp"));
}

TEST_F(RoomFixture, PuppiesRoomAsksForAPreBingoOneSecondAfterTheLastDaub) {
    // The joined room has to match puppyRoomId for the prebingo request to be made, so the id is
    // set to 14 before joining.
    room.puppyRoomId = 14;
    auto& c = joinRoom(14);
    deliver(gs::Message("gameStart"));
    room.sendCardNumberCover(1, 20);
    // The cover is sent at 0 ms and another daub is accepted at 600. At 1200 only 600 ms have
    // passed since that daub, so nothing is sent; at 1700 it is 1100 ms old and one request goes
    // out for card 1.
    loop.advanceMs(600);
    deliver(gs::Message("selectedCard").addInt(1).addInt(25).addBool(true).addInt(-1).addInt(1));
    loop.advanceMs(600);
    EXPECT_TRUE(c.of("prebingo").empty()) << "the first check finds a later daub";
    loop.advanceMs(500);
    ASSERT_EQ(c.of("prebingo").size(), 1u);
    EXPECT_EQ(c.of("prebingo")[0].uintAt(0), 1u);
    deliver(gs::Message("gameStart"));
    // A new round sets the card's counter back to -1, so a check from the old round is not carried
    // over.
    EXPECT_EQ(room.preBingoCounters()[1], -1);
}

// The text is trimmed before the test for emptiness, so a line of spaces, tabs and line ends sends
// nothing, while spaces around real text are cut off.
TEST_F(RoomFixture, ChatIsTrimmedAndEmptyLinesAreNotSent) {
    auto& c = joinRoom();
    room.sendChatMessage(" \t\r\n");
    room.sendChatMessage("  hello \n");
    ASSERT_EQ(c.of("chat").size(), 1u);
    EXPECT_EQ(c.of("chat")[0].stringAt(0), "hello");
    EXPECT_EQ(host.tracked.back(), "ROUND_USECHAT");
}

// A message with missing fields, a wrong type or a value out of range is dropped before the world
// hears of it. Even a ball sent as the text "5" is refused, since the field must be a number.
TEST_F(RoomFixture, MalformedMessagesAreSkipped) {
    joinRoom();
    world.calls.clear();
    deliver(gs::Message("join").addString("x"));
    deliver(gs::Message("bingoBall").addInt(99));
    deliver(gs::Message("bingoBall").addString("5"));
    deliver(gs::Message("selectedCard").addInt(0));
    deliver(gs::Message("bingo"));
    deliver(gs::Message("serverCardNumbers").addInt(0));
    EXPECT_TRUE(world.calls.empty());
}

// The service deals each card's collection item by the rules of the device
// the join names, and tells it as the card's added last field; a service
// that sends two fields deals none.
TEST_F(RoomFixture, TheJoinNamesTheDeviceAndACardsItemReachesTheWorldBeforeItsNumbers) {
    joinRoom();
    ASSERT_FALSE(mp.joins.empty());
    EXPECT_EQ(mp.joins[0].joinData.at("cardDevice"), "web");
    world.calls.clear();
    deliver(gs::Message("serverCardNumbers").addInt(0).addString("1,2,3").addString("r1_rare"));
    deliver(gs::Message("serverCardNumbers").addInt(1).addString("4,5,6"));
    // The item is set before the numbers for each card. For a card without one the world is still
    // called, with an empty item, which is why that line ends in a space.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"setCardItem 0 r1_rare", "setNumbers 0 1,2,3", "setCardItem 1 ",
                                                     "setNumbers 1 4,5,6"}));
}

TEST_F(RoomFixture, OutOfTicketsOfferWhenTheBalanceCannotPayOneCard) {
    // The balance is emptied before the join message because that message triggers the check. With
    // 5 tickets the second join adds no further offer, so the count stays at 1.
    host.tickets = 0;
    joinRoom();
    deliver(joinMessage(0, 3));
    EXPECT_EQ(host.outOfTickets, 1);
    host.tickets = 5;
    deliver(joinMessage(0, 3));
    EXPECT_EQ(host.outOfTickets, 1);
}

#ifdef BINGO_DEV_BUILD
TEST_F(RoomFixture, CheatPowerUpOnlyInDeveloperBuilds) {
    auto& c = joinRoom();
    room.activePowerUpCheat("randomizer");
    // The developer build alone is not enough: the host must also report a developer, otherwise
    // nothing is sent.
    EXPECT_TRUE(c.of("activePowerUpCheat").empty());
    host.developer = true;
    room.activePowerUpCheat("randomizer");
    ASSERT_EQ(c.of("activePowerUpCheat").size(), 1u);
    // The caller names no column, so the room chooses one, and the test can check only that it
    // lies between 0 and 4.
    const int column = *c.of("activePowerUpCheat")[0].intAt(1);
    EXPECT_GE(column, 0);
    EXPECT_LE(column, 4);
    EXPECT_EQ(host.activePowerUp, "randomizer");
}
#endif

// Two connects overlap here: the first has failed by error but its join can still answer, and the
// second is waiting for room 14. The late answer may close only its own connection.
TEST_F(RoomFixture, ALateJoinOfAnEarlierConnectLeavesTheCurrentJoinAlone) {
    room.connect(2, [this] { ++connects; }, [this](const gs::Error& e) { errors.push_back(e.message); });
    mp.joins[0].failed(gs::Error{gs::ErrorCode::GeneralError, "full"});
    room.connect(14, [this] { ++connects; });
    ASSERT_EQ(mp.joins.size(), 2u);
    answerJoin(0); // the first connect's join answers after all
    EXPECT_FALSE(connection->open) << "the stale connection is closed";
    EXPECT_EQ(room.roomId, 14) << "the join under way keeps its room";
    loop.advanceMs(5'100);
    // A third request proves that the stale answer did not cancel the retry timer of the second
    // connect.
    EXPECT_EQ(mp.joins.size(), 3u) << "and its retry check";
    answerJoin(2);
    // Both callbacks raise the same counter, so 1 means that only the second connect's callback
    // ran.
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(room.connected());
    EXPECT_EQ(room.roomId, 14);
}

// The room's word on each gift box: a service that draws the boxes tells
// each one's kind and amount after its power-up's id; an older one tells the
// power-up boxes' ids alone. A box that does not hang together is skipped.
TEST_F(RoomFixture, GiftBoxesAreKeptAsTheServiceToldThem) {
    joinRoom();
    deliver(gs::Message("gameStart"));
    using Box = Room::GiftBox;
    // The fields are power-up id, kind, amount, smiley and round, the last two optional. A smiley
    // key on a power-up box is dropped and the box is kept, but a later field of the wrong type
    // refuses the whole box. An id sent alone goes only to giftPowerUps, and the randomizer goes
    // to neither list.
    const struct {
        const char* what;
        gs::Message message;
        std::optional<Box> kept;
        const char* id;  // the power-up id an older client would keep too
    } cases[] = {
        {"coins", gs::Message("giftBoxPowerUp").addString("").addString("coins").addInt(200), Box{"coins", 200, "", "", ""}, nullptr},
        {"a power-up", gs::Message("giftBoxPowerUp").addString("double_xp").addString("powerup").addInt(1),
         Box{"powerup", 1, "double_xp", "", ""}, "double_xp"},
        {"a smiley", gs::Message("giftBoxPowerUp").addString("").addString("smiley").addInt(1), Box{"smiley", 1, "", "", ""}, nullptr},
        {"a smiley the service drew", gs::Message("giftBoxPowerUp").addString("").addString("smiley").addInt(1).addString("wink"),
         Box{"smiley", 1, "", "wink", ""}, nullptr},
        {"coins kept under a round", gs::Message("giftBoxPowerUp").addString("").addString("coins").addInt(150).addString("").addString("r1/7_2"),
         Box{"coins", 150, "", "", "r1/7_2"}, nullptr},
        {"a power-up naming a smiley", gs::Message("giftBoxPowerUp").addString("double_xp").addString("powerup").addInt(1).addString("wink").addString("r1/7_2"),
         Box{"powerup", 1, "double_xp", "", "r1/7_2"}, "double_xp"},
        {"a round that is no text", gs::Message("giftBoxPowerUp").addString("").addString("coins").addInt(150).addString("").addInt(3),
         std::nullopt, nullptr},
        {"a smiley with a key that is no text", gs::Message("giftBoxPowerUp").addString("").addString("smiley").addInt(1).addInt(4),
         std::nullopt, nullptr},
        {"an older service's power-up", gs::Message("giftBoxPowerUp").addString("gift_box"), std::nullopt, "gift_box"},
        {"a power-up box without an id", gs::Message("giftBoxPowerUp").addString("").addString("powerup").addInt(1),
         std::nullopt, nullptr},
        {"coins naming an id", gs::Message("giftBoxPowerUp").addString("double_xp").addString("coins").addInt(5),
         std::nullopt, nullptr},
        {"the randomizer", gs::Message("giftBoxPowerUp").addString("randomizer").addString("powerup").addInt(1),
         std::nullopt, nullptr},
        {"an unknown kind", gs::Message("giftBoxPowerUp").addString("").addString("jewels").addInt(9), std::nullopt, nullptr},
        {"a negative amount", gs::Message("giftBoxPowerUp").addString("").addString("tickets").addInt(-3), std::nullopt,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows run in one round, so the lists keep growing. Each row is judged by how much
        // they grew from the sizes taken here, not by their total length.
        const std::size_t boxes = room.giftBoxes.size(), ids = room.giftPowerUps.size();
        deliver(c.message);
        ASSERT_EQ(room.giftBoxes.size(), boxes + (c.kept ? 1 : 0));
        if (c.kept) {
            EXPECT_EQ(room.giftBoxes.back().kind, c.kept->kind);
            EXPECT_EQ(room.giftBoxes.back().amount, c.kept->amount);
            EXPECT_EQ(room.giftBoxes.back().powerUp, c.kept->powerUp);
            EXPECT_EQ(room.giftBoxes.back().smiley, c.kept->smiley);
            EXPECT_EQ(room.giftBoxes.back().round, c.kept->round);
        }
        // The two lists are checked separately because a box of coins grows only the first and an
        // older service's message only the second.
        ASSERT_EQ(room.giftPowerUps.size(), ids + (c.id ? 1 : 0));
        if (c.id) {
            EXPECT_EQ(room.giftPowerUps.back(), c.id);
        }
    }
    deliver(gs::Message("gameStart"));
    EXPECT_TRUE(room.giftBoxes.empty()) << "a new round keeps none";
    EXPECT_TRUE(room.giftPowerUps.empty());
}
