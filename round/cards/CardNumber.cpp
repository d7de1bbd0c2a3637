/*
 * Runs one cell of a bingo card as plain state (frame, special, number shown, path tile, play
 * counts) for a view to draw, and reports to the outside through optional hooks. A click on an
 * ordinary cell sends the number and marks the cell at once; the answer arrives in `onMsgSelect`,
 * which makes the daub final and locks the cell. Power-ups come in through `setSpecial`, `cover`
 * and `changeNumber`, and only a changed number that has not been called opens a locked cell
 * again. After `destroy` nearly every entry point returns early, so late answers and animations do
 * no harm to the state.
 */
#include "round/cards/CardNumber.h"

namespace bingo::round {

// Takes one character from "0" to "4", so "3" gives COLORS[3]; "", "5" and "12" give an empty
// string instead of reading past the table.
std::string ColorPanda::colorAt(const std::string& index) {
    if (index.size() != 1 || index[0] < '0' || index[0] > '4') return "";
    return COLORS[index[0] - '0'];
}

CardNumber::CardNumber(CellRoom room, CellHooks hooks, int card, int number, int column, int row, std::string special)
    : m_room(std::move(room)), m_hooks(std::move(hooks)), m_card(card), m_number(number), m_column(column), m_row(row),
      m_special(std::move(special)) {
    if (panda()) m_special = NORMAL;
    if (freeCentre()) m_isPathValid = true;
    m_specialsFrame = m_special.empty() ? NORMAL : m_special;
    showNumber();
}

// A hook may be unset, and calling an empty std::function throws, so it is tested first, as at the
// other hook calls here.
void CardNumber::play(const char* sound) {
    if (m_hooks.playSound) m_hooks.playSound(sound);
}

void CardNumber::reward(const std::string& special) {
    if (m_hooks.showReward) m_hooks.showReward(special, cardIndex(), cellIndex());
}

void CardNumber::send(const std::string& special) {
    if (m_hooks.sendSelect) m_hooks.sendSelect(cardIndex(), m_number, special);
}

void CardNumber::showNumber() {
    // The free centre never shows its number.
    m_numberShown = !freeCentre();
}

// The free centre records the flag but keeps its frames. Unselecting also brings back the
// special's frame, which a daub or cover may have replaced.
void CardNumber::setSelected(bool on) {
    m_selected = on;
    if (freeCentre()) return;
    m_frame = on ? "selected" : NORMAL;
    if (!on) m_specialsFrame = m_special.empty() ? NORMAL : m_special;
    showNumber();
}

void CardNumber::markSpecial(const std::string& kind) {
    if (m_destroyed) return;
    m_special = kind;
    m_specialsFrame = kind.empty() ? NORMAL : kind;
}

void CardNumber::setPattern() {
    if (m_room.type != "pattern") return;
    // The tutorial drops the special from every cell this reaches, the centre included, before the
    // centre is left out of the pattern.
    if (m_room.patternTutorial) {
        m_special = NORMAL;
        if (isCentre()) return;
    }
    m_isPattern = true;
}

void CardNumber::previousSpecial() {
    if (m_destroyed) return;
    m_specialsFrame = NORMAL;
    const bool called = m_number > 0 && m_hooks.numberCalled && m_hooks.numberCalled(m_number);
    if (called) fakeOnClick();
    else setSpecial(m_special);
    // Locked last, since a click and `setSpecial` both do nothing on a disabled cell.
    if (m_room.patternTutorial) m_enabled = false;
}

void CardNumber::onClick() {
    if (m_destroyed || !m_canBeSelected || !m_enabled) return;
    if (panda()) {
        // Blocks stay unmarked until the answer comes.
        if (!m_selected) send(m_special);
        return;
    }
    // A second click before the answer only takes the mark off; nothing is sent for it.
    if (m_selected) {
        setSelected(false);
        return;
    }
    // Tutorial pattern cells skip the message and answer themselves with a valid result, after the
    // cell is marked.
    const bool tutorialDaub = (m_room.patternTutorial || m_room.puppiesTutorial) && m_isPattern;
    if (!tutorialDaub) send(m_special);
    setSelected(true);
    if (tutorialDaub) onMsgSelect(true);
    if (m_hooks.recheckSparkles) m_hooks.recheckSparkles();
}

// Clears the mark first, because `onClick` would otherwise toggle a selected cell off instead of
// daubing it. A disabled cell still ignores the click.
void CardNumber::fakeOnClick() {
    if (m_destroyed) return;
    m_selected = false;
    onOver();
    onClick();
}

void CardNumber::onOver() {
    if (m_destroyed || m_selected) return;
    m_hovered = true;
    if (!m_room.mobile && !panda()) m_frame = "over";
    showNumber();
}

void CardNumber::onOut() {
    if (m_destroyed) return;
    m_hovered = false;
    if (m_selected) return;
    m_frame = NORMAL;
    showNumber();
    m_specialsFrame = m_special.empty() ? NORMAL : m_special;
}

// The result is stored even for a rejected daub, which changes nothing else: the cell stays
// enabled, so the player can unmark it.
void CardNumber::onMsgSelect(bool valid) {
    m_isPathValid = valid;
    if (m_destroyed || !valid) return;
    const bool patternDaub = m_isPattern;
    play(patternDaub ? "daubPatterns" : "daub");
    // The pattern cell's own daub clip ends in a quiet cover, after the
    // daub's other steps, so the cell ends covered rather than selected.
    auto endPatternDaub = [this] {
        ++m_patternDaubPlays;
        cover(false);
        m_specialsFrame = NORMAL;
        // Must follow `cover`, whose `showNumber` would show the number again.
        m_numberShown = false;
    };
    if (freeCentre()) {
        if (patternDaub) endPatternDaub();
        return;
    }
    trackDaub();
    // Needed for panda cells, which the click left unmarked.
    setSelected(true);
    if (m_room.type == "classic" && m_hooks.megaCardDaub) m_hooks.megaCardDaub(m_number);
    if ((m_special == THUNDER || m_special == DOUBLE_THUNDER) && m_hooks.thunderFlash) m_hooks.thunderFlash();
    reward(m_special.empty() ? NORMAL : m_special);
    if (m_hooks.lottery && m_hooks.lottery()) cover(false);
    m_bingoBall = true;
    m_enabled = false;
    layPathTile();
    if (patternDaub) endPatternDaub();
    if (clickCallBack) {
        // Moved out and cleared before the call, so it runs once and may itself set a new
        // callback.
        auto once = std::move(clickCallBack);
        clickCallBack = nullptr;
        once();
    }
}

void CardNumber::trackDaub() const {
    if (!m_hooks.track) return;
    // Phones report through the platform's fields, the web through its
    // analytics' short ones.
    const std::string level = std::to_string(m_room.roomId);
    if (m_room.mobile)
        m_hooks.track("daub", {{"subtype1", "game"}, {"subtype2", "daub"}, {"subtype3", "valid"}, {"level", level}});
    else
        m_hooks.track("daub", {{"st1", "game"}, {"st2", "daub"}, {"st3", "valid"}, {"l", level}});
}

// Locks the cell as daubed without a click. Callers pass false when no cover message should go
// out, as after a confirmed daub or a changed number already called.
void CardNumber::cover(bool sendCover) {
    if (m_destroyed) return;
    m_enabled = false;
    m_selected = true;
    m_bingoBall = true;
    m_frame = COVER_FRAME;
    m_specialsFrame = NORMAL;
    if (m_special == GIFT_BOX || m_special == COINS_REWARD) reward(m_special);
    showNumber();
    m_isSpecialDaubCover = true;
    if (m_room.type == "puppies") {
        m_isPathValid = true;
        layPathTile();
    }
    if (sendCover && m_hooks.sendCover) m_hooks.sendCover(cardIndex(), m_number);
}

// Lays a tile only where there is none, so a repeated daub or cover keeps one set by
// `setPuppyPath`.
void CardNumber::layPathTile() {
    if (m_room.type == "puppies" && m_pathTile == PathTile::None) m_pathTile = PathTile::UnderNumber;
}

void CardNumber::setPuppyPath() {
    if (!m_destroyed) m_pathTile = PathTile::Alone;
}

void CardNumber::setRightPath() {
    // Only a tile that is there lights.
    if (!m_destroyed && m_pathTile != PathTile::None) m_pathLit = true;
}

void CardNumber::setSpecial(const std::string& kind, bool autoMode) {
    if (m_destroyed || !m_enabled) return;
    // Keeps the replaced special so that `gotoSpecial` can claim a lost instant win when the new
    // one lands.
    m_specialAux = m_special;
    m_special = kind;
    const bool several = m_room.cardsBought > 1;
    if (kind == THUNDER || kind == DOUBLE_THUNDER) {
        // Phones show the kind's frame with the daub; the web lands it at once.
        if (m_room.mobile) m_specialsFrame = kind;
        else gotoSpecial();
    } else if (kind == SPECIAL_WIN || kind == GIFT_BOX || kind == COINS_REWARD) {
        // The landing may run seconds later and captures `this`, so it is tied to `m_life`, which
        // `destroy` resets.
        auto land = m_life.guard([this] { gotoSpecial(); });
        const bool win = kind == SPECIAL_WIN;
        const char* clip = win ? "InstantWin_daub" : kind == GIFT_BOX ? "GiftBox_daub" : "CoinReward_daub";
        // For example, an instant win in auto mode with three cards bought falls after 2000 ms,
        // offset by (2, -4); by hand on a single card it falls at once, offset by (0, -6).
        const double delay = win ? (autoMode ? 2000 : 0) : 2000;
        const double dx = win && several ? 2 : 0;
        const double dy = win ? (several ? -4 : -6) : (several ? -4 : -10);
        // Without the play world's animations the special shows at once.
        if (m_hooks.startFalling) m_hooks.startFalling(clip, delay, dx, dy, cardIndex(), cellIndex(), land);
        else land();
    }
}

void CardNumber::gotoSpecial() {
    if (m_destroyed) return;
    // A cell that loses an instant win claims it.
    if (m_specialAux == SPECIAL_WIN) {
        send("instant_win");
        // Cleared so that another landing does not claim the same win twice.
        m_specialAux.clear();
    }
    m_specialsFrame = m_special.empty() ? NORMAL : m_special;
}

// The new number counts for clicks and messages at once, but off phones its display waits until
// `showNewNumber` is called.
void CardNumber::changeNumber(int n) {
    if (m_destroyed) return;
    m_number = n;
    if (m_hooks.sendChange) m_hooks.sendChange(cardIndex(), m_column, m_row, n);
    m_changePending = true;
    if (m_room.mobile) showNewNumber();
}

void CardNumber::showNewNumber() {
    if (m_destroyed || !m_changePending) return;
    // Uses up the pending change, so further calls do nothing until the next `changeNumber`.
    m_changePending = false;
    showNumber();
    if (m_hooks.numberCalled && m_hooks.numberCalled(m_number)) {
        cover(false);
        return;
    }
    // An uncalled number makes the cell playable again, even if it was daubed or covered before.
    m_enabled = true;
    m_bingoBall = false;
    m_isSpecialDaubCover = false;
    setSelected(false);
}

void CardNumber::destroy() {
    m_destroyed = true;
    m_life.reset();
    clickCallBack = nullptr;
}

void CardNumber::extraColorAnimation(std::uint32_t colour) {
    if (m_destroyed) return;
    m_extraColor = colour;
    // Counts up even when the colour is the same, so a repeat can be told from the previous play.
    ++m_extraColorPlays;
}

// Only the first request counts; later ones leave its delay as it is.
void CardNumber::initSparkleAnimation(double delayMs) {
    if (m_destroyed || m_sparkleAsked) return;
    m_sparkleAsked = true;
    m_sparkleOn = true;
    m_sparkleDelay = delayMs;
}

} // namespace bingo::round
