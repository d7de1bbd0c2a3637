/*
 * Walks the player through the popups that follow a round, one state at a time. start enters the
 * first state, and each handler either calls changeState for the next one at once or opens a popup
 * whose close callback, built by to, does so later. A popup may close before its open call
 * returns, so several states can run nested on one stack. The states share the outcome, and
 * amounts are cleared there as they are handed to a popup. Removing the summary in the last state
 * may end the chain's own life, so handlers touch no member after moving on.
 */
#include "economy/summary/SummaryChain.h"

#include <exception>
#include <stdexcept>
#include <memory>

#include "framework/dev/Dev.h"
#include "service/TransWatch.h"

namespace eco::summary {

// Entries are the commas plus one: "a,b" holds 2, so a shown count of 1 returns true and 2 returns
// false. The empty text has to return first, or it would count as one entry.
bool shouldShowPKCompleted(const std::string& completed, int lastIdPuppy) {
    if (completed.empty() || lastIdPuppy < 0) return false;
    int entries = 1;
    for (char c : completed)
        if (c == ',') ++entries;
    return lastIdPuppy < entries;
}

// The outcome is held by reference, so it must stay alive while the chain uses it, and its owner
// sees the amounts the states clear. Room and parts are the chain's own.
SummaryChain::SummaryChain(ChainOutcome& outcome, ChainRoom room, Parts parts)
    : m_out(outcome), m_room(std::move(room)), m_p(std::move(parts)) {}

void SummaryChain::start(bool goToMenu) {
    if (m_started) return;
    // Set before the first state, which may run the whole chain before it returns.
    m_started = true;
    m_out.goToMenu = goToMenu;
    changeState(STATE_INIT);
}

Closed SummaryChain::to(const char* next) {
    // A popup calls back once; a second call would enter a state twice.
    auto once = std::make_shared<bool>(false);
    // The flag is shared because copying a std::function copies its closure; with a plain bool,
    // each copy would allow one call of its own.
    return m_life.guard([this, next, once] {
        if (*once) return;
        *once = true;
        changeState(next);
    });
}

// `onError` is the same state the popup's close leads to, except in statePuppies: there a failure
// goes on to the panda check, while a close goes to the gifts. Only errors derived from
// std::exception are caught.
void SummaryChain::attempt(const char* routine, const std::function<void()>& open, const char* onError) {
    try {
        open();
    } catch (const std::exception& e) {
        // The popup could not be opened: written down, and the chain moves on.
        svc::TransWatch::saveError(std::string("Error at GameResume.") + routine + "().\n" + e.what());
        changeState(onError);
    }
}

void SummaryChain::changeState(const std::string& state) {
    // State and history are written before the handler runs, since a handler that passes on calls
    // changeState again from inside. Keep the handler call last: when it returns, the chain may
    // have finished and gone with the summary. An unknown name is recorded too, then throws.
    m_state = state;
    m_visited.push_back(state);
    if (state == STATE_INIT) stateInit();
    else if (state == STATE_REWARDS) stateRewards();
    else if (state == STATE_PROFILE) stateProfile();
    else if (state == STATE_PUPPIES) statePuppies();
    else if (state == STATE_PANDA) statePanda();
    else if (state == STATE_GLIMMO) stateGlimmo();
    else if (state == STATE_GIFT) stateGift();
    else if (state == STATE_ACHIEVEMENT) stateAchievement();
    else if (state == STATE_CLUE_FOUND) stateClueFound();
    else if (state == STATE_LEVELUP) stateLevelUp();
    else if (state == STATE_REWARDS2) stateRewards2();
    else if (state == STATE_MEGACARD) stateMegaCard();
    else if (state == STATE_TOURNAMENT) stateTournament();
    else if (state == STATE_CRM_POPUPS) stateCrmPopups();
    else if (state == STATE_FINISHED) stateFinished();
    else throw std::logic_error("the summary's chain has no state \"" + state + "\"");
}

void SummaryChain::stateInit() {
    try {
        const bool specialTutorial =
            m_room.patternTutorial || m_room.caterpillarTutorial || m_room.puppiesTutorial || m_room.pandaTutorial;
        if (specialTutorial && m_p.exits.removeTutorialOverlay) m_p.exits.removeTutorialOverlay();
        if (m_room.shareBox) {
            const std::int64_t t = m_p.nowSeconds ? m_p.nowSeconds() : 0;
            if (m_room.shareTicked && m_p.social) m_p.social->requestShared(t, "coins");
            if (m_p.exits.share) {
                // First place is tested before the winner flag, so a winner in position 1 shares
                // once, as "firstPlace".
                if (m_out.position == 1) m_p.exits.share("firstPlace", m_room.shareTicked);
                else if (m_room.isWinner) m_p.exits.share("coins", m_room.shareTicked);
            }
            if (m_p.social) m_p.social->saveCurrentShare(t, "coins");
            if (m_p.track) m_p.track("SOCIAL_SHARE");
        }
    } catch (const std::exception& e) {
        svc::TransWatch::saveError(std::string("Error at GameResume.stateInit().\n") + e.what());
    }
    // Outside the try, so a failed share does not stop the chain and an error in a later state is
    // not logged as one of stateInit.
    changeState(STATE_REWARDS);
}

void SummaryChain::stateRewards() {
    if (m_p.hideSummary) m_p.hideSummary();
    // A tutorial room passes on with its amounts uncleared, which leaves them for stateRewards2.
    const bool acts = (m_out.coins > 0 || m_out.xp > 0 || m_out.tickets > 0) && m_room.type != "tutorial";
    if (!acts || !m_p.popups) return changeState(STATE_PROFILE);
    attempt("stateRewards", [this] {
        // Cleared before the fly-over opens: one that ends at once may run
        // the chain to its end, which removes the summary and this outcome.
        const int c = m_out.coins, x = m_out.xp, t = m_out.tickets;
        m_out.coins = m_out.xp = m_out.tickets = 0;
        m_p.popups->rewardsFlyOver(c, x, t, m_out.levelUp, m_out.items, m_out.gifts, m_out.goToMenu,
                                   to(STATE_PROFILE));
    }, STATE_PROFILE);
}

void SummaryChain::stateProfile() {
    const bool acts = !m_room.patternTutorial && m_room.type == "pattern" && m_room.patternWon;
    if (!acts || !m_p.popups) return changeState(STATE_PUPPIES);
    attempt("stateProfile", [this] {
        m_p.popups->profileOnRoom(m_room.patternRoomId, m_out.coins, m_out.xp, m_out.tickets, m_out.levelUp,
                                  m_out.items, m_out.gifts, m_out.goToMenu, to(STATE_PUPPIES));
    }, STATE_PUPPIES);
}

void SummaryChain::statePuppies() {
    // The order of the tests matters: collections is checked for null before the lambda reads it,
    // and rooms of other types never query it.
    const bool acts = m_room.type == "puppies" && m_p.collections &&
                      [this] {
                          return shouldShowPKCompleted(m_p.collections->lastCompletedPuppies(),
                                                       m_p.collections->lastIdPuppy());
                      }();
    if (!acts || !m_p.popups) return changeState(STATE_PANDA);
    // After the pet popup the panda and collection checks are passed over.
    attempt("statePuppies", [this] {
        m_p.popups->petFamilyCompleted(m_out.gifts, m_out.levelUp, m_out.items, m_out.goToMenu, to(STATE_GIFT));
    }, STATE_PANDA);
}

void SummaryChain::statePanda() {
    int sub = 0;
    if (m_room.type == "pandaJam" && m_p.collections) sub = m_p.collections->checkNewPandaCollectionCompleted();
    if (sub <= 0 || !m_p.popups) return changeState(STATE_GLIMMO);
    attempt("statePanda", [this, sub] {
        m_p.popups->pandaCollectionCompleted(m_out.gifts, m_out.levelUp, m_out.items, m_out.goToMenu, sub,
                                             to(STATE_GLIMMO));
    }, STATE_GLIMMO);
}

void SummaryChain::stateGlimmo() {
    attempt("stateGlimmo", [this] {
        // The check sits inside the attempt, so an error from it is logged and the chain still
        // reaches the gifts.
        if (!m_p.collections || !m_p.popups || !m_p.collections->checkForCompletedCollections())
            return changeState(STATE_GIFT);
        m_p.popups->collectionCompleted(to(STATE_GIFT));
    }, STATE_GIFT);
}

void SummaryChain::stateGift() {
    if (m_out.gifts <= 0 || !m_p.popups) return changeState(STATE_ACHIEVEMENT);
    attempt("stateGift", [this] {
        const int g = m_out.gifts;
        m_out.gifts = 0; // before the popup, which may end the chain at once
        m_p.popups->giftBoxes(g, m_out.levelUp, m_out.items, m_out.goToMenu, to(STATE_ACHIEVEMENT));
    }, STATE_ACHIEVEMENT);
}

void SummaryChain::stateAchievement() {
    // Without items the mystery clues are passed over as well.
    if (m_out.items.empty() || m_room.type == "pattern" || !m_p.popups) return changeState(STATE_LEVELUP);
    attempt("stateAchievement", [this] {
        m_p.popups->itemUnlocked(m_out.items, m_out.levelUp, m_out.goToMenu, to(STATE_CLUE_FOUND));
    }, STATE_CLUE_FOUND);
}

void SummaryChain::stateClueFound() {
    const bool mystery = m_p.exits.mysteryRoom && m_p.exits.mysteryRoom();
    if (!mystery || !m_p.popups) return changeState(STATE_LEVELUP);
    m_p.popups->mysteryClues(to(STATE_LEVELUP));
}

void SummaryChain::stateLevelUp() {
    if (!m_out.levelUp) return changeState(STATE_MEGACARD);
    try {
        if (m_p.track) m_p.track("LEVEL_UP");
    } catch (const std::exception& e) {
        // Reporting never stops the level-up.
        fw::Dev::log(std::string("Error reporting LEVEL_UP: ") + e.what());
    }
    // Without levelNow, the level stored when the chain was built is used. A level with no reward
    // skips the popup, and with it the close hook and stateRewards2.
    const int level = levelNow ? levelNow() : m_room.level;
    const bool reward = m_p.exits.levelReward && !m_p.exits.levelReward(level).empty();
    if (!reward || !m_p.popups) return changeState(STATE_MEGACARD);
    attempt("stateLevelUp", [this] {
        auto next = to(STATE_REWARDS2);
        m_p.popups->levelUp(m_out.goToMenu, m_life.guard([this, next] {
            if (closeLevelUpCallBack) {
                // Moved out and cleared before the call, so the hook runs once, and a new hook it
                // installs is not wiped afterwards.
                auto hook = std::move(closeLevelUpCallBack);
                closeLevelUpCallBack = nullptr;
                hook();
            }
            next();
        }));
    }, STATE_REWARDS2);
}

void SummaryChain::stateRewards2() {
    const bool acts = closeLevelUpCallBack && m_room.newTutorial && m_room.type == "tutorial";
    if (!acts || !m_p.popups) return changeState(STATE_MEGACARD);
    attempt("stateRewards2", [this] {
        const int c = m_out.coins, x = m_out.xp, t = m_out.tickets;
        m_out.coins = m_out.xp = m_out.tickets = 0; // before the fly-over, as in "rewards"
        m_p.popups->rewardsFlyOver(c, x, t, false, m_out.items, m_out.gifts, m_out.goToMenu, to(STATE_MEGACARD));
    }, STATE_MEGACARD);
}

void SummaryChain::stateMegaCard() {
    const bool complete = m_p.exits.megaCardComplete && m_p.exits.megaCardComplete();
    if (!complete || !m_p.popups) return changeState(STATE_TOURNAMENT);
    attempt("stateMegaCard", [this] { m_p.popups->megaCardCompleted(m_out.goToMenu, to(STATE_TOURNAMENT)); },
            STATE_TOURNAMENT);
}

void SummaryChain::stateTournament() {
    if (m_room.type == "tournament" && m_p.tournament) {
        try {
            // Round 5 of 5 opens the tournament screen, round 3 of 5 a new in-game screen. Neither
            // is waited for: the chain moves on at once, and an error here is logged without
            // stopping it.
            if (m_p.tournament->currentRound() == m_p.tournament->totalRounds()) {
                if (m_p.exits.tournamentScreen) m_p.exits.tournamentScreen();
            } else if (m_p.exits.newInGameScreen) {
                m_p.exits.newInGameScreen();
            }
        } catch (const std::exception& e) {
            svc::TransWatch::saveError(std::string("Error at GameResume.stateTournament().\n") + e.what());
        }
    }
    changeState(STATE_CRM_POPUPS);
}

void SummaryChain::stateCrmPopups() {
    // Done before "finished", because that state may take the chain away.
    if (m_p.exits.clearWinnerFlag) m_p.exits.clearWinnerFlag();
    changeState(STATE_FINISHED);
}

void SummaryChain::stateFinished() {
    // This reference points into the chain and holds only until removeSummary; the calls after
    // that go through the local copies. The outcome may go as well, so goToMenu is also read
    // before it.
    const ChainExits& x = m_p.exits;
    if (m_room.web && m_room.webGuest && !m_room.tutorialShowing && x.registerWebGuest) x.registerWebGuest();
    if (x.resetWorld) x.resetWorld();
    if (m_out.goToMenu && x.leaveRoom) x.leaveRoom();
    // The chain's owner may go with the summary: nothing below reads it.
    const ChainRoom room = m_room;
    const ChainExits exits = m_p.exits;
    if (exits.removeSummary) exits.removeSummary();
    const std::pair<bool, int> tutorials[] = {
        {room.patternTutorial, 13}, {room.puppiesTutorial, 14}, {room.caterpillarTutorial, 15}, {room.pandaTutorial, 19}};
    for (const auto& [showing, roomId] : tutorials)
        if (showing && exits.playRealRoom) exits.playRealRoom(roomId);
    if (room.swipeTutorialRequested && exits.offerSwipeTutorial) exits.offerSwipeTutorial();
    if (room.web) {
        // Asked in each web room before the type is looked at. A tournament room then shows the
        // interstitial even when none is due.
        const bool due = exits.interstitialDue && exits.interstitialDue();
        if ((due || room.type == "tournament") && exits.bingoEndInterstitial) exits.bingoEndInterstitial();
    }
}

} // namespace eco::summary
