// The game service's messages to the room: each read, checked (a malformed
// one is skipped with one log line) and passed to the world.
#include "round/engine/Room.h"

#include <charconv>
#include <set>

#include "bonus/draws/GiftBoxDraw.h"
#include "round/engine/StatisticsRoom.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {

// Returns void so that a handler can log and leave in one statement, "return logSkip(m)". The line
// names the message type only, not its fields.
void logSkip(const gs::Message& m) { rt::debugOut("Room: malformed \"" + m.type() + "\" skipped"); }

} // namespace

// The part that onMsgJoin (flag false) and onCheckState (flag true) share. The flag matters only
// while specialRoomTutorial is set: the sent balls then replace startBingoBalls only if the flag
// and puppiesTutorial both hold, and otherwise the earlier balls stay. The round id is left to the
// caller.
void Room::takeJoinFields(const JoinState& s, bool keepBallsInPuppiesTutorial) {
    state = s.state;
    waitTime = s.waitTime;
    cardCount = s.cards;
    waitTimeLeft = s.waitTimeLeft;
    bingosLeft = s.bingosLeft;
    playersCount = s.players;
    // The choice looks at the state as sent, not at the member, which the next line may change.
    // With one player and STATE_WAITING sent, the sent balls are kept although state ends as
    // STATE_WAITING_ALONE.
    std::vector<std::string> balls = s.state == STATE_WAITING_ALONE ? std::vector<std::string>() : s.calledBalls;
    // A player count of one or less overrides every sent state but STATE_PLAYING, so a round in
    // play is not taken for waiting. onMsgPlayersCount makes the way back once a second player is
    // counted.
    if (playersCount <= 1 && state != STATE_PLAYING) state = STATE_WAITING_ALONE;
    const TutorialFlags t = m_host.tutorial();
    if (!t.specialRoomTutorial || (keepBallsInPuppiesTutorial && t.puppiesTutorial)) startBingoBalls = balls;
}

// The watchdog restarts before the fields are read, so even a malformed join counts as a sign of
// life; a message of type "fake" does not.
void Room::onMsgJoin(const gs::Message& m) {
    if (m.type() != "fake") restartWatchdogCount();
    auto s = readJoin(m);
    if (!s) return logSkip(m);
    takeJoinFields(*s, false);
    // Set here and not in takeJoinFields, because "checkState" carries no round id and would blank
    // the one in use.
    roundID = s->roundId;
    if (m_world) {
        // m_fade asks for a fade on every join, m_firstEntryFade on the first alone. Both branches
        // clear the latter, so a join that finds no world uses it up too.
        if (m_fade || m_firstEntryFade) m_world->fadeIn();
        m_firstEntryFade = false;
        m_world->updateCards(cardCount);
        m_world->updateBingoLeft(bingosLeft);
        m_world->updatePlayers(playersCount);
        m_world->reset();
        if (m_host.tutorial().newTutorial) m_world->autoBuyCard();
        m_world->resetWinners();
        m_world->resetPanelTimer();
    } else {
        m_firstEntryFade = false;
    }
    // These last two steps run with or without a world, and after the fields are stored, so that
    // listeners to the event find the new state.
    outOfTicketsTrigger();
    dispatch(EVENT_USER_JOINED_ROOM);
}

// Refreshes the same members and panels as a join, but without what belongs to entering: no fade,
// no automatic card purchase, no change of roundID and no joined event.
void Room::onCheckState(const gs::Message& m) {
    auto s = readJoin(m);
    if (!s) return logSkip(m);
    takeJoinFields(*s, true);
    if (!m_world) return;
    m_world->updateCards(cardCount);
    m_world->updateBingoLeft(bingosLeft);
    m_world->updatePlayers(playersCount);
    m_world->reset();
    m_world->resetWinners();
    m_world->resetPanelTimer();
}

// The numbers go to the world last: a card's item and thunder cells are already handed over when
// setNumbers is called.
void Room::onMsgServerCardNumbers(const gs::Message& m) {
    auto card = intField(m, 0);
    auto text = textField(m, 1);
    if (!card || !text) return logSkip(m);
    // Each card's numbers come in a message of their own. Reporting at card 0 alone gives one
    // ROUND_START for a set of cards 0 to 3, not four.
    if (*card == 0) trackRound("ROUND_START");
    // The card's collection item is an added last field; a service that
    // sends two fields deals no item.
    if (m_world) m_world->setCardItem(*card, textField(m, 2).value_or(""));
    // So are its thunder cells; a service that sends none leaves the card
    // to place its own.
    if (auto thunder = textField(m, 3); thunder && m_world)
        m_world->setCardThunders(*card, *thunder, textField(m, 4).value_or(""));
    if (m_world) m_world->setNumbers(*card, *text);
}

// Reads the field directly, since intField refuses unsigned values above 2147483647 and a seed may
// use all 32 bits. A signed seed is converted modulo 2^32, so -1 becomes 4294967295.
void Room::onMsgRandomSeed(const gs::Message& m) {
    std::optional<unsigned> seed;
    if (auto u = m.uintAt(0)) seed = *u;
    else if (auto i = m.intAt(0)) seed = static_cast<unsigned>(*i);
    if (!seed) return logSkip(m);
    if (m_world) m_world->setRandomSeed(*seed);
}

void Room::onMsgTimeLeft(const gs::Message& m) {
    if (specialTutorialShows()) return;
    auto left = intField(m, 0);
    if (!left) return logSkip(m);
    // While a round is played a well-formed time is dropped, so waitTimeLeft keeps its value until
    // the room waits again.
    if (state != STATE_PLAYING) {
        waitTimeLeft = *left;
        if (m_world) m_world->resetTimer();
    }
}

void Room::onMsgPlayersCount(const gs::Message& m) {
    auto count = intField(m, 0);
    if (!count) return logSkip(m);
    playersCount = *count;
    if (m_world) m_world->updatePlayers(playersCount);
    // Works in one direction only. When the count falls back to one, state stays STATE_WAITING
    // here; the next join, state check, server waiting or time reset works it out afresh.
    if (playersCount > 1 && state == STATE_WAITING_ALONE) state = STATE_WAITING;
}

// Holds the count back for m_bingosLeftDelayMs, and each new message replaces the one pending. If
// 5 and then 4 arrive within the delay, only 4 is shown, one full delay after it came. Until then
// bingosLeft keeps its old value.
void Room::onMsgBingosLeft(const gs::Message& m) {
    auto left = intField(m, 0);
    if (!left) return logSkip(m);
    if (m_bingosLeftTimer) m_loop.cancelTimer(m_bingosLeftTimer);
    const int value = *left;
    m_bingosLeftTimer = m_loop.setTimeout(m_bingosLeftDelayMs, m_life.guard([this, value] {
        // Cleared first, so that the next message does not try to cancel a timer that has already
        // fired.
        m_bingosLeftTimer = 0;
        bingosLeft = value;
        if (m_world) m_world->updateBingoLeft(bingosLeft);
    }));
}

void Room::onMsgCardsCount(const gs::Message& m) {
    auto count = intField(m, 0);
    if (!count) return logSkip(m);
    cardCount = *count;
    if (m_world) m_world->updateCards(cardCount);
}

void Room::onMsgBingoBall(const gs::Message& m) {
    // A ball ignored here, or refused by the range check below, does not restart the watchdog;
    // only a ball passed on to the round does.
    if (type == TYPE_TUTORIAL || specialTutorialShows() || m_lotteryShown) return;
    auto number = intField(m, 0);
    if (!number || *number < 1 || *number > 75) return logSkip(m);
    restartWatchdogCount();
    if (m_world) m_world->updateBingoBall(*number);
}

void Room::onMsgGameStart(const gs::Message&) {
    // Stands before the early return, so prevRoundID is kept up even when the start itself is
    // ignored. roundID does not change here: a join or onMsgServerWaiting brings the next one.
    prevRoundID = roundID;
    if (specialTutorialShows() || m_lotteryShown) return;
    if (inPuppiesRoom()) m_preBingo = {-1, -1, -1, -1};
    if (m_host.isMobile()) m_host.keepAwake(true);
    else m_host.clearTicketRefund();
    state = STATE_PLAYING;
    startCheckTimer();
    if (m_world) m_world->preStartGame();
    // These lists are filled by onMsgActivePowerUp and onGiftBoxPowerUp and belong to one round.
    // They are emptied before the event goes out, so a listener does not see the last round's
    // entries.
    powersUsed.clear();
    giftPowerUps.clear();
    giftBoxes.clear();
    dispatch(EVENT_GAME_STARTED);
}

// Decides whether extra balls are offered at the end of a round. Without a world, without a card
// holder or in the swipe tutorial there is no offer.
void Room::extraBallsDecision() {
    if (!m_world || !m_world->hasCardHolder() || m_host.tutorial().swipeTutorial) {
        setLottery(false);
        return;
    }
    // No offer either for a player who has a bingo or has pressed everything, or when few balls
    // remain: with 71 of the 75 called the offer still stands, with 72 it does not.
    if (m_world->holderHasBingo() || m_world->holderAllPressed() || m_world->calledBallCount() > 71) {
        setLottery(false);
        return;
    }
    // Only notes the offer. onMsgServerWaiting shows it later and sets m_lotteryShown, which from
    // then on makes the handlers for balls, game start, game over, bingo and server waiting return
    // early.
    m_lottery = true;
    m_world->lobbyVisible(false);
}

void Room::onMsgGameOver(const gs::Message&) {
    if (specialTutorialShows() || m_lotteryShown) return;
    stopCheckTimer();
    waitTimeLeft = waitTime;
    state = STATE_PLAYING_FINAL;
    startBingoBalls.clear();
    // Must come before endGame, so that m_lottery is settled and the lobby hidden by the time the
    // world ends the round. It copes with a missing world itself.
    extraBallsDecision();
    if (m_world) m_world->endGame(true);
}

void Room::onMsgServerWaiting(const gs::Message& m) {
    // Taken before the early return, so the new round's id is kept even while the lottery or a
    // special tutorial holds the rest back. A missing id reads as "" and is not treated as
    // malformed.
    roundID = textField(m, 0).value_or("");
    if (specialTutorialShows() || m_lotteryShown) return;
    // Makes a second server waiting message return above, so showLottery is not called again for
    // the same offer.
    if (m_lottery) m_lotteryShown = true;
    if (m_host.isMobile()) m_host.keepAwake(false);
    state = playersCount <= 1 ? STATE_WAITING_ALONE : STATE_WAITING;
    if (!m_world) return;
    if (m_lottery) m_world->showLottery();
    else m_world->optionsReset();
}

// Unlike the game start and game over handlers it has no tutorial or lottery check: whatever the
// state was, the room goes back to waiting with the full wait time and no called balls.
void Room::onMsgTimeRes(const gs::Message&) {
    stopCheckTimer();
    waitTimeLeft = waitTime;
    state = playersCount <= 1 ? STATE_WAITING_ALONE : STATE_WAITING;
    startBingoBalls.clear();
    if (m_world) m_world->resetTimer();
}

void Room::onMsgChat(const gs::Message& m) {
    auto line = readChat(m);
    if (!line) return logSkip(m);
    if (m_world) m_world->updateMsgChat(line->senderId, line->name, m_host.filterChat(line->text), line->colour);
}

void Room::onMsgBingo(const gs::Message& m) {
    if (specialTutorialShows() || m_lotteryShown) return;
    auto winners = textField(m, 0);
    if (!winners) return logSkip(m);
    if (m_world) m_world->addWinner(splitWinners(*winners));
}

void Room::onMsgBingoConfirm(const gs::Message& m) {
    auto c = readBingoConfirm(m);
    if (!c) return logSkip(m);
    if (!m_world) return;
    m_world->confirmBingo(c->card, c->valid, c->patterns);
    // An item sent along with a refused bingo is ignored, and a granted one is told after the
    // confirmation.
    if (c->valid && !c->item.empty()) m_world->bingoGaveItem(c->card, c->item);
}

void Room::onMsgPreBingoConfirm(const gs::Message& m) {
    auto card = intField(m, 0);
    auto ready = boolField(m, 1);
    if (!card || !ready) return logSkip(m);
    // A false answer changes nothing here, whereas onPandaBingo passes both true and false to the
    // world.
    if (*ready && m_world) m_world->preconfirmBingo(*card, true);
}

// Does its work at two moments: the pre-bingo check runs as soon as an accepted answer arrives,
// while the change on the card waits in m_queue for the answer's turn.
void Room::onMsgSelectedCard(const gs::Message& m) {
    auto s = readSelectedCard(m);
    if (!s) return logSkip(m);
    if (s->accepted) preBingoAfterDaub(s->card);
    const SelectedCard answer = *s;
    m_queue.setQueueFunction(answer.turn, m_life.guard([this, answer] {
        // A refused answer is queued all the same, so its turn is not left without a step; it then
        // does nothing.
        if (!answer.accepted) return;
        if (!m_world) return;
        m_world->selectCardNumber(answer.card, answer.number, true);
        // A stock of -1 means there is nothing to offer. Any other value, 0 included, opens the
        // purchase.
        if (answer.stock != -1) m_world->showBuyPowerUp(answer.stock);
    }));
}

void Room::onMsgRequestPowerUp(const gs::Message& m) {
    auto g = readPowerUpGrant(m);
    if (!g) return logSkip(m);
    const std::string id = g->id;
    auto step = m_life.guard([this, id] {
        if (!m_world || !m_world->hasCardHolder()) return;
        m_host.setActivePowerUp(id);
        // An empty id still reaches setActivePowerUp above, but enables nothing.
        if (!id.empty()) m_world->enablePowerUp();
    });
    // Turn 0 stands outside the queue and runs at once; any other turn waits for its place among
    // the daubs and power-up answers.
    if (g->turn == 0) step();
    else m_queue.setQueueFunction(g->turn, step);
}

// The queued step behind both the normal and the cheat answer. The results are handed over before
// the animation is started, and a refused answer leaves the host's power-up in place.
void Room::applyPowerUpAnswer(const PowerUpAnswer& answer, bool cheat) {
    if (!answer.accepted || !m_world || !m_world->hasCardHolder()) return;
    m_world->setPowerUpNumbers(readPowerUpResults(answer.results));
    m_world->animationPowerUp(answer.id);
    m_host.removePowerUp(answer.id);
    // On mobile a normal answer does not force a save; a cheat does on every platform.
    if (cheat || !m_host.isMobile()) m_host.forceSave(cheat);
    updatePowerUps();
}

void Room::onMsgActivePowerUp(const gs::Message& m) {
    auto a = readPowerUpAnswer(m);
    if (!a) return logSkip(m);
    // Both events are sent on arrival and for refused answers too, so they count answers, not
    // power-ups that took effect.
    std::map<std::string, std::string> fields = {
        {"powerup_id", a->id},        {"level_cd", std::to_string(m_host.playerLevel())},
        {"room_id", std::to_string(roomIdTrack)}, {"room_inst_id", roomInstanceTrack},
        {"round_id", roundID},        {"mode", trackMode()},
        {"currency_cd", "PW"},        {"amount", "1"},
        {"flow", "sink"}};
    m_host.track("GAME_POWERUP", fields);
    m_host.track("use_powerup", {{"st1", "game"}, {"st2", "powerup"}, {"st3", a->id},
                                 {"l", std::to_string(roomId)}, {"s", m_host.userId()}});
    // Only an accepted power-up was used, so only it may be given back.
    if (a->accepted) {
        powersUsed.push_back(a->id);
        m_host.addPowerUpRefund(a->id);
    }
    const PowerUpAnswer answer = *a;
    m_queue.setQueueFunction(answer.turn, m_life.guard([this, answer] { applyPowerUpAnswer(answer, false); }));
    m_host.refreshTopBarPowerUps();
}

void Room::onGiftBoxPowerUp(const gs::Message& m) {
    // A gift box gives any power-up but the randomizer.
    static const std::set<std::string> kinds = {powerup::kSingleCover,  powerup::kDoubleCover, powerup::kExtraColor,
                                                powerup::kInstantWin,   powerup::kGiftBox,     powerup::kDoublePayout,
                                                powerup::kCoinsReward,  powerup::kDoubleXp};
    auto id = textField(m, 0);
    if (!id) return logSkip(m);
    // A service that draws every box tells its kind and amount after the
    // power-up's id ("" for a box that is no power-up); an older one tells
    // the power-up boxes alone.
    if (m.size() < 3) {
        // The short form has no kind to judge by, so an id outside the set, the randomizer's among
        // them, is malformed.
        if (!kinds.count(*id)) return logSkip(m);
        giftPowerUps.push_back(*id);
        return;
    }
    auto kind = textField(m, 1);
    auto amount = intField(m, 2);
    // The last test demands that kind and id agree: "powerup" with "single_cover" passes, while
    // "powerup" with "" and another kind with "single_cover" are both refused.
    if (!kind || !amount || !bonus::isGiftKind(*kind) || *amount < 0 || (*kind == "powerup") != (kinds.count(*id) > 0))
        return logSkip(m);
    // A service that draws the smiley too tells its key after the amount
    // (told none, the popup gives one of the player's own), then the round
    // it keeps the box under until the summary opens it.
    std::string smiley, round;
    // The later fields may be missing, but one that is present must read as text. Nothing is
    // stored until all checks have passed, so a bad field drops the whole box.
    if (m.size() >= 4) {
        auto key = textField(m, 3);
        if (!key) return logSkip(m);
        if (*kind == "smiley") smiley = *key;
    }
    if (m.size() >= 5) {
        auto kept = textField(m, 4);
        if (!kept) return logSkip(m);
        round = *kept;
    }
    // giftPowerUps collects power-ups from both forms of the message, giftBoxes only from the
    // longer one. For other kinds the id is blanked.
    if (*kind == "powerup") giftPowerUps.push_back(*id);
    giftBoxes.push_back({*kind, *amount, *kind == "powerup" ? *id : std::string(), smiley, round});
}

#ifdef BINGO_DEV_BUILD
// Queues like the normal answer but leaves out tracking, the powersUsed entry and the refund.
void Room::onMsgActivePowerUpCheat(const gs::Message& m) {
    auto a = readPowerUpAnswer(m);
    if (!a) return logSkip(m);
    const PowerUpAnswer answer = *a;
    m_queue.setQueueFunction(answer.turn, m_life.guard([this, answer] { applyPowerUpAnswer(answer, true); }));
}
#endif

void Room::onSendPattern(const gs::Message& m) {
    auto text = textField(m, 0);
    if (!text) return logSkip(m);
    // In the special room tutorial a pattern room shows pattern "0" whatever was sent, though the
    // text must still be there.
    const std::string ids = m_host.tutorial().specialRoomTutorial && type == TYPE_PATTERN ? "0" : *text;
    if (m_world) m_world->showPatternPopup(ids);
}

void Room::onChangePattern(const gs::Message& m) {
    auto card = intField(m, 0), pattern = intField(m, 1);
    if (!card || !pattern) return logSkip(m);
    if (m_world) m_world->changePattern(*card, *pattern);
}

void Room::onStartEndPath(const gs::Message& m) {
    auto card = intField(m, 0);
    auto text = textField(m, 1);
    auto pet = intField(m, 2);
    if (!card || !text || !pet) return logSkip(m);
    auto path = readPetPath(*text);
    if (!path) return logSkip(m);
    // A path for a card the world does not have is dropped without a log line, as it is not
    // malformed. The pet is passed on one higher than sent: 0 becomes 1.
    if (m_world && type == TYPE_PUPPIES && m_world->hasCard(*card))
        m_world->updateStartEndPath(*card, path->startRow, path->startColumn, path->endRow, path->endColumn, *pet + 1);
}

void Room::onRoundItems(const gs::Message& m) {
    auto items = readRoundItems(m);
    if (!items) return logSkip(m);
    if (m_world) m_world->tellRoundItems(items->given, items->judged);
}

void Room::onMegaCard(const gs::Message& m) {
    auto told = readMegaCard(m);
    if (!told) return logSkip(m);
    m_host.megaCardTold(*told);
}

void Room::onPandaBoard(const gs::Message& m) {
    auto b = readPandaBoard(m);
    if (!b) return logSkip(m);
    // Comes before the column check, so the special panda is told even when the board itself is
    // not used.
    if (b->specialPanda && m_world) m_world->tellSpecialPanda(b->card, *b->specialPanda);
    if (b->x1 == b->x2) {
        // Two pandas in one column cannot both be freed: a second later the
        // round ends with the teleporter failure notice.
        rt::debugOut("room: the panda board of card " + std::to_string(b->card) +
                     " puts both pandas in column " + std::to_string(b->x1) + "; the round ends");
        const int card = b->card;
        m_loop.setTimeout(TELEPORTER_FAILURE_MS, m_life.guard([this, card] { m_host.showTeleporterFailure(card); }));
        return;
    }
    if (m_world) m_world->setPandaBoard(b->card, b->colours, b->x1, b->y1, b->x2, b->y2);
}

void Room::onPandaBingo(const gs::Message& m) {
    auto card = intField(m, 0);
    auto ready = boolField(m, 1);
    if (!card || !ready) return logSkip(m);
    if (m_world) m_world->updatePandaBingo(*card, *ready);
}

// The service's answer to the extra balls asked for: accepted or not, the
// balls it drew ("n1,n2,..."), and the stored tickets after their charge.
void Room::onExtraBalls(const gs::Message& m) {
    auto accepted = boolField(m, 0);
    auto numbers = textField(m, 1);
    if (!accepted || !numbers) return logSkip(m);
    std::vector<int> balls;
    // Empty text is a valid answer without balls and is still told to the world.
    if (!numbers->empty())
        for (const std::string& part : rt::splitText(*numbers, ",")) {
            int n = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
            // One bad part drops the whole answer: "5,9" gives {5, 9}, but "5,x,9" tells the world
            // nothing.
            if (error != std::errc() || end != part.data() + part.size()) return logSkip(m);
            balls.push_back(n);
        }
    if (m_world) m_world->extraBallsTold(*accepted, balls);
}

// The room charges the cards' tickets; its answer puts the panel's price right.
void Room::onCardsBought(const gs::Message& m) {
    auto accepted = boolField(m, 0);
    auto cards = intField(m, 1);
    auto paid = intField(m, 2);
    if (!accepted || !cards || !paid) return logSkip(m);
    // A refusal is passed on as well, with its counts.
    if (m_world) m_world->cardsBought(*accepted, *cards, *paid);
}

} // namespace bingo::round
