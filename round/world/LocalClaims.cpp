// The play world's bingos that no claim reaches the room with (after the
// extra balls, in tutorial steps, from the console), the early win of the
// puppies room, and the special rooms' parts of a claim: which description
// a confirmed bingo is read against and the pattern room's win animation.
#include "round/world/BingoWorld.h"

namespace bingo::round {

namespace {

// A hook that was not set counts as a tutorial that is not showing.
bool showing(const std::function<bool()>& tutorial) { return tutorial && tutorial(); }

// Codes "a" and "b" give "a,b". A missing list and an empty one both give "", so callers decide
// separately whether there was a bingo.
std::string joined(const std::optional<std::vector<std::string>>& codes) {
    std::string out;
    if (codes)
        for (const auto& code : *codes) out += (out.empty() ? "" : ",") + code;
    return out;
}

} // namespace

bool BingoWorld::specialTutorial() const {
    const SpecialRoomHooks& sp = m_services.special;
    return m_room.host().tutorial().specialRoomTutorial || showing(sp.patternTutorial) || showing(sp.caterpillarTutorial) ||
           showing(sp.puppiesTutorial) || showing(sp.pandaTutorial);
}

// Each entry asks again whenever it is called, so the panel sees tutorials start and stop. The
// entries hold a pointer to this world and must not outlive it.
PanelTutorials BingoWorld::panelTutorials() const {
    PanelTutorials t;
    t.basic = [this] { return showing(m_services.tutorialShowing); };
    t.special = [this] { return specialTutorial(); };
    t.caterpillarOrPanda = [this] {
        return showing(m_services.special.caterpillarTutorial) || showing(m_services.special.pandaTutorial);
    };
    t.puppies = [this] { return showing(m_services.special.puppiesTutorial) || m_room.host().tutorial().puppiesTutorial; };
    return t;
}

// Cards count from 0 to 3. The panda and puppies rooms skip the hasCard test because their verdict
// comes from the special cards, but the range test still applies to them since localClaim indexes
// an array with the card.
bool BingoWorld::checkBingo(int card) {
    const bool ownCards = m_room.type != Room::TYPE_PANDA_JAM && m_room.type != Room::TYPE_PUPPIES;
    if (!m_fourCards || card < 0 || card > 3 || (ownCards && !hasCard(card))) return false;
    return countLocalBingo(card, localClaim(card, false), false);
}

// No room is exempt from hasCard here: a blackout is read from m_fourCards whatever the room type.
bool BingoWorld::checkBingoBlackout(int card) {
    if (!hasCard(card)) return false;
    return countLocalBingo(card, localClaim(card, true), true);
}

// Gathers the verdict without counting it; countLocalBingo does that. The order of the branches
// matters: blackout comes before the room type, and a panda room whose tutorial is showing falls
// through to the ordinary card check. The caller must have checked m_fourCards and the card's
// range.
BingoWorld::LocalClaim BingoWorld::localClaim(int card, bool blackout) {
    const SpecialRoomHooks& sp = m_services.special;
    SpecialRoomCards* special = sp.cards ? sp.cards() : nullptr;
    LocalClaim claim;
    bool found = false;
    if (blackout) {
        const auto codes = m_fourCards->checkBingoBlackout(card);
        found = codes && !codes->empty();
        claim.pattern = {joined(codes), ""};
    } else if (m_room.type == Room::TYPE_PANDA_JAM && !showing(sp.pandaTutorial)) {
        if (special) {
            found = special->arePandasFree(card);
            claim.pattern = {special->pandasPattern(card), ""};
        } else {
            log("claims: the panda room has no panda card " + std::to_string(card) + " to check");
        }
    } else if (m_room.type == Room::TYPE_PUPPIES) {
        if (special) {
            // The path serves twice: being non-empty is what makes it a bingo, and it is then the
            // pattern handed to realBingo.
            const std::string path = special->puppyEndingPath(card);
            found = !path.empty();
            claim.pattern = {path, ""};
            // In the tutorial the pet's ending starts here even when the path is empty, before the
            // claim is counted.
            if (showing(sp.puppiesTutorial)) special->startPetEnding(card);
        } else {
            log("claims: the puppies room has no puppy card " + std::to_string(card) + " to check");
        }
    } else {
        const auto codes = m_fourCards->checkBingo(card);
        found = codes && !codes->empty();
        claim.pattern = {joined(codes), ""};
    }
    const bool instantWin = m_lotterySpecialWin[static_cast<std::size_t>(card)];
    // The caterpillar and panda tutorials script a bingo whatever the card holds.
    const bool scripted = !blackout && (showing(sp.caterpillarTutorial) || showing(sp.pandaTutorial));
    // Any one of the three reasons is enough. With an instant win and no pattern, bingo and
    // instantWinOnly are both true; with an instant win and a found pattern, instantWinOnly is
    // false and the pattern gets shown.
    claim.bingo = found || instantWin || scripted;
    claim.instantWinOnly = instantWin && !found && !scripted;
    return claim;
}

// Both outcomes end in notify, and the return value says whether the bingo counted. A refused
// claim leaves the win state and bingoCallBack untouched, so the callback still waits for a later
// bingo.
bool BingoWorld::countLocalBingo(int card, const LocalClaim& claim, bool blackout) {
    if (!claim.bingo) {
        m_fourCards->badBingo(card);
        // The list of bad bingos counts cards from 1, so card 0 is stored as 1, while
        // addWinnerLottery below takes the index from 0.
        m_winners.badBingos().push_back(card + 1);
        notify();
        return false;
    }
    m_wasLastBingoWithExtraBall = true;
    m_winners.addWinnerLottery(card);
    if (m_services.special.wonBingo) m_services.special.wonBingo(m_room.roomId);
    countBingoAchievements();
    // A bingo won by the instant-win cell alone has no pattern to show,
    // except on a puppies card, whose pet walks home all the same.
    if (!claim.instantWinOnly || (!blackout && m_room.type == Room::TYPE_PUPPIES))
        m_fourCards->realBingo(card, claim.pattern, m_services.claimCounters(m_room.roomId));
    // The collection condition on the balls before a bingo reads this after
    // the round, whichever way the bingo was counted.
    m_lineBalls.saveBallsBeforeBingo();
    if (m_services.addBingo) m_services.addBingo();
    // The animation starts at once, and a win during the pattern tutorial is not added to
    // m_patternIdsWon.
    if (!blackout && m_room.type == Room::TYPE_PATTERN)
        playPatternWin(false, !showing(m_services.special.patternTutorial));
    if (bingoCallBack) {
        // The callback is taken out and the member cleared before the call, so it runs once and
        // may set a new bingoCallBack that is not wiped afterwards.
        auto cb = std::move(bingoCallBack);
        bingoCallBack = nullptr;
        cb();
    }
    notify();
    return true;
}

// Only passes a positive verdict on to the special cards; the bingo is not counted here.
void BingoWorld::preconfirmBingo(int card, bool isBingo) {
    if (!isBingo || !m_fourCards) return;
    if (card < 0 || card > 3) return log("claims: an early win for card " + std::to_string(card) + " skipped");
    if (SpecialRoomCards* special = m_services.special.cards ? m_services.special.cards() : nullptr)
        special->prerealBingo(card);
    else
        log("claims: no puppy card " + std::to_string(card) + " for the early win");
}

void BingoWorld::updateStartEndPath(int card, int startRow, int startColumn, int endRow, int endColumn, int pet) {
    if (SpecialRoomCards* special = m_services.special.cards ? m_services.special.cards() : nullptr)
        special->updateStartEndPath(card, startRow, startColumn, endRow, endColumn, pet);
    else
        log("claims: no puppy card " + std::to_string(card) + " for its pet");
}

// Adds the room's own count to the special cards' running endings, so 1 and 2 give 3. Without
// special cards the room's count stands alone.
int BingoWorld::runningPetEndings() const {
    SpecialRoomCards* special = m_services.special.cards ? m_services.special.cards() : nullptr;
    return m_room.puppyAnimation + (special ? special->runningEndings() : 0);
}

// The flag is true when the text comes from the general patternDescription hook, and false when a
// blackout room of another catalogue type reads its own loaded content. A blackout room whose type
// is unknown, classic or blackout special takes the general text. Content that is not loaded gives
// an empty text but still false.
std::pair<std::string, bool> BingoWorld::claimDescription() const {
    const SpecialRoomHooks& sp = m_services.special;
    const bool blackoutRoom = m_room.isBlackOutRoom(m_room.roomId) ||
                              (sp.secondBlackOutRoomId >= 0 && m_room.roomId == sp.secondBlackOutRoomId);
    if (blackoutRoom) {
        const auto type = sp.catalogueType ? sp.catalogueType(m_room.blackOutId) : std::nullopt;
        if (type && *type != Room::TYPE_BLACKOUTSPECIAL && *type != Room::TYPE_CLASSIC) {
            const std::string name = PatternDescription::assetName(m_room.roomId, true);
            if (auto text = sp.loadedContent ? sp.loadedContent(name) : std::nullopt) return {*text, false};
            log("claims: \"" + name + "\" is not loaded; the bingo names no pattern");
            return {"", false};
        }
    }
    return {m_services.patternDescription ? m_services.patternDescription() : "", true};
}

// Plays the first of the round's pattern ids. With the delay, m_patternAnimating stays true from
// this call until the animation reports its end; the immediate way never sets it.
void BingoWorld::playPatternWin(bool afterDelay, bool recordWon) {
    if (m_patternIds.empty()) return log("claims: the pattern room's round has no pattern id to animate");
    const int id = m_patternIds.front();
    // Recorded before the animation is looked up, so the win is kept even when no animation can be
    // made.
    if (recordWon) m_patternIdsWon.push_back(id);
    // Made on first use and kept for later wins.
    if (!m_patternAnimation && m_services.special.makePatternAnimation)
        m_patternAnimation = m_services.special.makePatternAnimation(*content());
    if (!m_patternAnimation) return log("claims: no pattern animation for pattern " + std::to_string(id));
    if (!afterDelay) return m_patternAnimation->playAnimation(id, {});
    m_patternAnimating = true;
    m_loop.setTimeout(PATTERN_WIN_AFTER_MS, m_life.guard([this, id] {
        m_patternAnimation->playAnimation(id, m_life.guard([this] {
            m_patternAnimating = false;
            notify();
        }));
    }));
}

// ---- the panda room's board and verdicts ----

void BingoWorld::setPandaBoard(int card, const std::string& colours, int x1, int y1, int x2, int y2) {
    if (card < 0 || card > 3) return log("claims: a panda board for card " + std::to_string(card) + " skipped");
    const auto i = static_cast<std::size_t>(card);
    // The corners are kept as one text: 0, 1, 2, 3 becomes "0,1,2,3". The board must be stored
    // before pandaBoardCame, which may start the game at once.
    m_pandaBoards[i] = {colours, std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                                     std::to_string(y2)};
    pandaBoardCame(card);
}

void BingoWorld::tellSpecialPanda(int card, const std::string& key) {
    if (SpecialRoomCards* special = m_services.special.cards ? m_services.special.cards() : nullptr)
        special->tellSpecialPanda(card, key);
}

// A refused board is left as two empty texts but still counts as arrived, so the start does not
// wait for it.
void BingoWorld::refusePandaBoard(int card) {
    if (card < 0 || card > 3) return;
    m_pandaBoards[static_cast<std::size_t>(card)] = {};
    pandaBoardCame(card);
}

// Does not check the range itself; both callers have done so.
void BingoWorld::pandaBoardCame(int card) {
    m_pandaBoardIn[static_cast<std::size_t>(card)] = true;
    // The last board of a start lets the cards show.
    if (m_awaitingNumbers && cardsCanShow()) {
        // Cleared before startGame so that a further board cannot start the same game again.
        m_awaitingNumbers = false;
        startGame();
    }
}

// A card out of range reads as two empty texts, the same as a refused board.
std::pair<std::string, std::string> BingoWorld::pandaBoard(int card) const {
    if (card < 0 || card > 3) return {};
    return m_pandaBoards[static_cast<std::size_t>(card)];
}

void BingoWorld::handPandaBoards() {
    SpecialRoomCards* special = m_services.special.cards ? m_services.special.cards() : nullptr;
    if (!special) return log("claims: the panda room has no panda cards to lay out");
    std::vector<std::pair<std::string, std::string>> boards;
    // A board's place in the list is its card index, so empty boards are passed on too. The count
    // stops at four: two bought cards give boards 0 and 1, six would give 0 to 3.
    for (int card = 0; card < m_options.boughtCards() && card < 4; ++card)
        boards.push_back(m_pandaBoards[static_cast<std::size_t>(card)]);
    special->layOutPandaBoards(boards);
}

// Unlike preconfirmBingo, a negative verdict is passed on as well.
void BingoWorld::updatePandaBingo(int card, bool isBingo) {
    if (!m_fourCards) return;
    if (card < 0 || card > 3) return log("claims: a panda verdict for card " + std::to_string(card) + " skipped");
    if (SpecialRoomCards* special = m_services.special.cards ? m_services.special.cards() : nullptr)
        special->updatePandaBingo(card, isBingo);
    else
        log("claims: no panda card " + std::to_string(card) + " for the room's verdict");
}

} // namespace bingo::round
