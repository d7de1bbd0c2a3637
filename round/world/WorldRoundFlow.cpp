// The steps of a round's start and end that reach beyond the room: the
// tracked events, the daily tournament's counters, the interstitial, the
// newbie-room tracker and the new tutorial's way back to the main menu; and
// the end of the round itself.
#include <string>
#include <utility>
#include <vector>

#include "round/world/BingoWorld.h"
#include "runtime/core/EmptyHook.h"

namespace bingo::round {

namespace {

// Sits at both edges of a round: it reports the start to the tracker, counts it for the
// tournament, and later closes the round. trackRoundStart runs from preStartGame and
// tournamentRoundStarts from startGame. endGame picks between leaving a backgrounded phone,
// resetting at once, and endRoundWithCards, which leads to showRoundOver and from there to
// showSummary, or to leaveAfterTutorialRound. The outside calls go through hooks in m_services
// that may be empty, so each is tested before use.
constexpr double DAY_S = 86400;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The level is written as a bare number under the key "xp": level 12 gives {"xp":12}.
std::string levelData(int level) { return "{\"xp\":" + std::to_string(level) + "}"; }

} // namespace

// An unset tutorialShowing hook counts as no tutorial showing; the room type and specialTutorial()
// are still checked.
bool BingoWorld::outsideTutorials() const {
    if (m_room.type == Room::TYPE_TUTORIAL || specialTutorial()) return false;
    return !(m_services.tutorialShowing && m_services.tutorialShowing());
}

void BingoWorld::trackGamePage() {
    const auto& track = m_services.track;
    if (!track) return;
    if (m_services.mobile) track("cards", {{"subtype1", "game"}});
    else track("evt", {{"s", m_room.host().userId()}, {"st1", "page"}, {"n", "game"}});
}

// A free start, or one without cards, skips the purchase events but still sends game_start. With
// price 30 and 2 cards, the debit carries "30" and the item id is "buy_cards_2".
void BingoWorld::trackRoundStart(int price, int cards) {
    const auto& track = m_services.track;
    if (!track) return;
    const std::string user = m_room.host().userId();
    const int level = m_room.host().playerLevel();
    const std::string roomId = std::to_string(m_room.roomId);
    if (price > 0 && cards > 0) {
        if (m_services.mobile)
            track("ticket_debit", {{"subtype1", "economy"},
                                   {"subtype2", "play_round"},
                                   {"value", std::to_string(price)},
                                   {"level", roomId},
                                   {"data", levelData(level)}});
        else
            track("evt", {{"n", "ticket_debit"},
                          {"s", user},
                          {"st1", "economy"},
                          {"st2", "play_round"},
                          {"v", std::to_string(price)},
                          {"l", roomId},
                          {"data", levelData(level)}});
        // Sent in addition to ticket_debit, which has no tutorial filter. Without an
        // autoModeChecked hook the mode is "manual".
        if (outsideTutorials())
            track("GAME_ITEMBUY", {{"currency_cd", "TK"},
                                   {"amount", std::to_string(price)},
                                   {"item_id", "buy_cards_" + std::to_string(cards)},
                                   {"level_cd", std::to_string(level)},
                                   {"room_id", std::to_string(m_room.roomIdTrack)},
                                   {"room_inst_id", m_room.roomInstanceTrack},
                                   {"round_id", m_room.roundID},
                                   {"mode", m_services.autoModeChecked && m_services.autoModeChecked() ? "auto" : "manual"},
                                   {"cards", std::to_string(cards)},
                                   {"flow", "sink"}});
    }
    // Every build reports the start to the web tracker.
    track("evt", {{"n", "game_start"}, {"s", user}, {"st1", "game"}, {"v", std::to_string(price)}, {"l", roomId}});
}

// Moves the tournament's clock and counters on for a round with cards. The time is refreshed
// before the once-per-round test, so a repeated start still updates it.
void BingoWorld::tournamentRoundStarts() {
    TournamentRounds* t = m_services.roundFlow.tournament;
    if (!t) return rt::emptyHook("round flow: tournament");
    t->setTomorrowTime(t->todayTime() + DAY_S);
    // One count per round: a second start before the next reset counts nothing.
    if (!m_canChangeRounds) return;
    // Lowered before counting; until it is raised again, further starts leave both counters alone.
    m_canChangeRounds = false;
    t->setCurrentRound(t->currentRound() + 1);
    if (m_services.roundFlow.android) t->setCountOfRounds(t->countOfRounds() + 1);
}

// byServer tells a round ended by the server from one the cards ended themselves, as checkEndGame
// does with false.
void BingoWorld::endGame(bool byServer) {
    const bool background = m_services.appActive && !m_services.appActive();
    // This exit comes before any state changes, so m_gameStarted and m_endsByServer keep their
    // values. An unset appActive hook counts as being in the foreground.
    if (m_services.mobile && m_room.roomId < FIRST_SPECIAL_ROOM_ID && background) {
        // Paid or not, nothing else happens: the player is not looking.
        if (m_options.boughtPrice() > 0 && m_services.leaveInBackground) m_services.leaveInBackground();
        return;
    }
    if (specialTutorial()) return;
    // Only ever raised here, so a later local end does not undo a server end. showSummary reads it
    // to choose reset() or softReset(), and startGame lowers it.
    if (byServer) m_endsByServer = true;
    if (byServer) resetTimer();
    if (m_services.roundFlow.roundOverInterstitial) m_services.roundFlow.roundOverInterstitial();
    else log("ads: no ad manager is wired; no round-over interstitial");
    // With this set, updateBingoLeft(0) no longer turns m_activeBingoLeft off.
    m_helpBingoLeft = true;
    // Without a started round and bought cards there is no overlay or summary to wait for, so the
    // code below resets at once.
    if (m_gameStarted && m_options.boughtCards() > 0 && m_fourCards) {
        endRoundWithCards();
        // The cards ask for this flag through their gameStarted hook, so they see the round as
        // over even while the overlay's timer is still running.
        m_gameStarted = false;
        notify();
        return;
    }
    m_activeBingoLeft = true;
    m_gameStarted = false;
    if (m_endsByServer) resetWithoutOptions();
    else softReset();
}

// Has three ways out: pattern rooms, the new tutorial and the ordinary round. Pattern rooms return
// before the achievements, the won/lost count and the newbie tracker.
void BingoWorld::endRoundWithCards() {
    if (m_room.type == Room::TYPE_PATTERN) {
        m_loop.setTimeout(ROUND_OVER_AFTER_MS, m_roundSteps.guard([this] {
            // The cards are tested again because they may have been removed while the timer ran.
            if (m_fourCards)
                for (const auto& card : m_fourCards->cards()) card->cantBingo();
            showRoundOver();
        }));
        return;
    }
    // Won means the winners board holds at least one position of the player's.
    const bool won = !m_winners.myPos().empty();
    if (m_services.achievements)
        m_services.achievements->roundEnded(m_room.roomId, m_options.boughtCards(), won, powerUpsUsed().total);
    if (m_services.countRound) m_services.countRound(won);
    const bool newTutorial = m_services.newTutorial && m_services.newTutorial();
    if (newTutorial) {
        const bool server = m_services.roundFlow.serverTutorial && m_services.roundFlow.serverTutorial();
        if (server) showRoundOver();
        // After this turn, so the world has finished its end of the round
        // before the shell tears it down.
        else m_loop.setTimeout(0, m_life.guard([this] { leaveAfterTutorialRound(); }));
        return;
    }
    // Set ahead of the timer: the overlay counts as showing during the delay, although its layer
    // is added only when the timer fires.
    m_roundOver.showing = true;
    m_loop.setTimeout(ROUND_OVER_AFTER_MS, m_roundSteps.guard([this] { showRoundOver(); }));
    const auto& newbie = m_services.roundFlow.newbieRoomTrack;
    if (!newbie) return rt::emptyHook("round flow: newbieRoomTrack");
    newbie(0);
    // Comes on top of newbie(0) and once per round: two bingos still give one call with 0 and one
    // with 1.
    if (m_currentBingos > 0) newbie(1);
}

// The first callback takes the overlay away before the summary opens; the second reads the lottery
// state when asked, not when the overlay is made.
void BingoWorld::showRoundOver() {
    add(ROUND_OVER);
    raise(ROUND_OVER);
    m_roundOver.show(
        [this] {
            remove(ROUND_OVER);
            showSummary();
        },
        [this] { return m_room.lottery(); });
}

void BingoWorld::leaveAfterTutorialRound() {
    const RoundFlowHooks& flow = m_services.roundFlow;
    if (!flow.leaveAfterTutorialRound) return rt::emptyHook("round flow: leaveAfterTutorialRound");
    // The world is torn down on the way: what runs in the main menu holds
    // copies of the hooks, never the world.
    const bool mobile = m_services.mobile;
    auto track = m_services.track;
    auto bonus = flow.openTutorialBonus;
    // Read now, while the room is still there, and captured by value below.
    const std::string user = m_room.host().userId();
    flow.leaveAfterTutorialRound([mobile, track, bonus, user] {
        if (track) {
            if (mobile) track("step_done", {{"subtype1", "tutorial"}, {"subtype2", "after_bingo"}});
            else track("evt", {{"s", user}, {"st1", "tutorial"}, {"st2", "after_bingo"}, {"n", "step_done"}});
            // Sent on phones and the web alike, after the platform's own step_done.
            track("GAME_TUTORIALSTEP", {{"step_num", "5"}});
        }
        if (bonus) bonus();
    });
}

} // namespace bingo::round
