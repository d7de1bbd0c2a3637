// A round in play: the called balls, the daubs, the pattern changes and the
// bingos the room confirms, up to the summary.
#include "round/world/BingoWorld.h"

#include "round/cards/PatternDescription.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

void BingoWorld::updateBingoBall(int ball) {
    if (ball <= 0 || ball > 75) return;
    updateSparkleAnim();
    if (!m_services.mobile && (m_room.roomId == 13 || m_room.roomId == 14) && !m_resume) {
        makeResume();
        add(RESUME);
    }
    if (m_resume && m_resume->mark(ball) && m_resumeView) m_resumeView->setNumber(ball - 1);
    if (m_lineBalls.add(ball) && m_lineBallsView) m_lineBallsView->updateBingoBall(ball);
    if (m_options.boughtCards() == 0) m_countdown.updateBingoBall();
    showHideBlackOut();
    // Auto mode daubs the ball itself; otherwise cells marked ahead are checked.
    if (m_fourCards && !autoDaub(ball)) m_fourCards->checkPreviousCover(ball);
    notify();
    if (ballShown) ballShown(ball);
}

void BingoWorld::updateSparkleAnim() {
    // Panda cards are won by their pandas, never by a pattern of daubs.
    if (!m_fourCards || m_room.type == Room::TYPE_PANDA_JAM) return;
    for (const auto& card : m_fourCards->cards()) {
        if (card->ends()) continue;
        auto codes = m_fourCards->checkBingo(card->cardIndex());
        if (codes && !codes->empty() && !card->bingoReady()) {
            card->setBingoReady(true);
            // Room 14's cards show a ready bingo without the sparkle.
            if (m_room.roomId != NO_SPARKLE_ROOM_ID) card->sparklePattern(*codes);
        }
    }
}

void BingoWorld::selectCardNumber(int card, int number, bool selected) {
    if (!hasCard(card)) return;
    m_fourCards->cards()[static_cast<std::size_t>(card)]->selectNumber(number, selected);
    updateSparkleAnim();
    notify();
}

bool BingoWorld::hasCard(int card) const {
    return m_fourCards && card >= 0 && card < static_cast<int>(m_fourCards->cards().size());
}

void BingoWorld::setPowerUpNumbers(const std::vector<std::string>& results) {
    if (m_fourCards) m_fourCards->powerUpNumbers = results;
}

void BingoWorld::showPatternPopup(const std::string& ids) {
    m_patternIds.clear();
    for (const auto& id : rt::splitText(ids, ","))
        if (auto n = parseWholeNumber(id)) m_patternIds.push_back(*n);
}

void BingoWorld::changePattern(int card, int patternId) {
    if (card < 0 || card > 3) return;
    if (static_cast<int>(m_patternIds.size()) <= card) m_patternIds.resize(static_cast<std::size_t>(card) + 1, 0);
    m_patternIds[static_cast<std::size_t>(card)] = patternId;
}

void BingoWorld::confirmBingo(int card, bool valid, const std::vector<std::string>& patterns) {
    if (!hasCard(card)) return;
    Card& c = *m_fourCards->cards()[static_cast<std::size_t>(card)];
    if (c.isDone()) return;
    if (!valid) {
        m_fourCards->badBingo(card);
        m_winners.badBingos().push_back(card + 1);
        notify();
        return;
    }
    const auto [descriptionText, ownDescription] = claimDescription();
    if (ownDescription && m_room.type == Room::TYPE_PATTERN) playPatternWin(true, true);
    if (m_services.special.wonBingo) m_services.special.wonBingo(m_room.roomId);
    const int index = m_fourCards->realBingo(card, patterns, m_services.claimCounters(m_room.roomId));
    m_lineBalls.saveBallsBeforeBingo();
    countBingoAchievements();
    addCollectible(card);
    if (m_services.addBingo) m_services.addBingo();
    const auto description = PatternDescription::parse(descriptionText);
    if (!patterns.empty())
        for (const auto& entry : description.entries())
            if (entry.daubs == patterns.front()) {
                c.winPattern = entry.name;
                break;
            }
    if (index >= 0 && index < static_cast<int>(description.entries().size()) && bingoCallBack) {
        auto cb = std::move(bingoCallBack);
        bingoCallBack = nullptr;
        cb();
    }
    notify();
}

// The power-ups applied to this round, as the world counted them when
// their effects ran.
RoundPowerUps BingoWorld::powerUpsUsed() const {
    RoundPowerUps used;
    used.singleCover = m_powerUpUses.singleCover > 0;
    used.doubleCover = m_powerUpUses.doubleCover > 0;
    used.total = m_powerUpUses.total();
    used.extraBalls = m_usedExtraBalls;
    return used;
}

void BingoWorld::countBingoAchievements() {
    if (m_services.achievements) m_services.achievements->bingo(m_room.roomId, powerUpsUsed());
}

void BingoWorld::addCollectible(int card) {
    if (!hasCard(card)) return;
    if (!m_fourCards->cards()[static_cast<std::size_t>(card)]->hasCollectible()) return;
    const std::string& item = m_roundCollectibles.getCollectible(card);
    if (item.empty()) return;
    m_collections.push_back(item);
    // Added to the player's collections when won, as the service records it.
    if (m_services.collectibleWon) m_services.collectibleWon(item);
}

void BingoWorld::lotterySpecialWin(int card) {
    if (card >= 0 && card < 4) m_lotterySpecialWin[static_cast<std::size_t>(card)] = true;
}

// The local checks of bingos no claim reaches the room with are in
// LocalClaims.cpp, with the special rooms' branches.

void BingoWorld::updateBingoLeft(int left) {
    if (!m_activeBingoLeft || specialTutorial()) return;
    if (left == 0 && !m_helpBingoLeft) m_activeBingoLeft = false;
    m_bingosLeftShown = left;
    if (m_header) m_header->setBingoLeft(left);
    if (m_options.boughtCards() == 0) m_countdown.updateBingoLeft();
}

void BingoWorld::checkEndGame() {
    if (!m_fourCards || m_fourCards->endGame() || specialTutorial()) return;
    if (m_fourCards->checkEndGame()) {
        m_room.sendUserEnds();
        endGame(false);
    }
}

// The end of a round is in WorldRoundFlow.cpp.

void BingoWorld::showSummary() {
    m_activeBingoLeft = true;
    if (m_services.inGameScreen && !m_services.inGameScreen()) return;
    if (bingoAniEndCallBack) {
        auto cb = std::move(bingoAniEndCallBack);
        bingoAniEndCallBack = nullptr;
        cb();
    }
    // The summary opens while the round's cards still stand, so it can read
    // their collectibles; the world goes back to waiting behind it.
    if (m_services.openSummary) m_services.openSummary(*this, m_collections);
    m_gameStarted = false;
    if (m_endsByServer) reset();
    else softReset();
    if (m_room.lottery()) {
        m_room.setLottery(false);
        m_room.sendCheckState();
    }
}

} // namespace bingo::round
