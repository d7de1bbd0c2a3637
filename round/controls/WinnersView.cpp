/*
 * Shows the winners list on a library clip in a web, iPad or phone look. The constructor collects
 * the rows and wires the paging controls, and reset puts the board into its state without winners.
 * addWinner hands the list to Winners and compares the player's booked positions before and after;
 * a new top-three win on the web plays an animation that ends in drawRows, and other cases draw at
 * once. Paging moves the offset kept in Winners and draws again. m_drawnOffset remembers a full
 * page already drawn, so that it is not filled twice.
 */
#include "round/controls/WinnersView.h"

#include <cmath>

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "framework/util/Utils.h"
#include "round/engine/RoomProtocol.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {

bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

// A label the art does not have leaves the clip on its current frame, so one call can serve
// several variants of the art.
void goTo(const std::shared_ptr<rt::MovieClip>& clip, const std::string& label) {
    if (clip && hasLabel(*clip, label)) clip->gotoAndStop(label);
}

void setText(const rt::DisplayObjectContainer& parent, const char* name, const std::string& text) {
    if (auto field = parent.getChildByNameAs<rt::TextField>(name)) field->setText(text);
}

// A comma goes in where the digits still to come are a multiple of three. For 1234567 that is
// before index 1 and index 4, giving "1,234,567"; the test i > 0 keeps "123" from starting with a
// comma.
std::string withCommas(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return value < 0 ? "-" + out : out;
}

void empty(const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
    if (holder) holder->removeChildren();
}

} // namespace

WinnersView::WinnersView(Winners& winners, WinnersLook look, WinnersViewHooks hooks, std::string library)
    : m_winners(winners), m_look(look), m_hooks(std::move(hooks)) {
    std::string error;
    m_content = fw::createLibraryClip(library, CLIP, &error);
    if (!m_content) {
        rt::debugOut("Winners: the board stays empty: " + error);
        return;
    }
    if (m_look != WinnersLook::Web) fw::GPUTools::replaceTextfields(m_content.get());
    m_content->setMouseEnabled(false);
    fw::ClipUtil::stopAllTimelines(m_content.get());
    // A row number without a row ends the rows.
    for (int n = 1;; ++n) {
        auto row = m_content->getChildByNameAs<rt::MovieClip>(ROW_PREFIX + std::to_string(n));
        if (!row) break;
        m_rows.push_back(row);
        // The resting height is kept because fillRow shifts the top row and needs a fixed base to
        // start from.
        m_rowY.push_back(row->y());
    }
    // Returns null when the art lacks the control, which is why m_up and m_down are tested before
    // each use. The click listener is registered with m_life.
    auto wire = [this](const char* name, void (WinnersView::*move)()) -> std::shared_ptr<rt::DisplayObject> {
        auto control = m_content->getChildByNameAs<rt::DisplayObject>(name);
        if (!control) return nullptr;
        control->addEventListener(rt::MouseEvent::CLICK, m_life, [this, move](rt::Event&) { (this->*move)(); });
        return control;
    };
    if (m_look == WinnersLook::Web) {
        m_up = wire("upBtn", &WinnersView::moveUp);
        m_down = wire("downBtn", &WinnersView::moveDown);
        m_firstMc = m_content->getChildByNameAs<rt::DisplayObjectContainer>("firstMc");
        // m_placeMc is looked up inside m_firstMc, so when it is set m_firstMc is set too.
        // placeAnimation and finishPlaceAnimation rely on this and do not test either.
        if (m_firstMc) m_placeMc = m_firstMc->getChildByNameAs<rt::MovieClip>("mc");
        if (m_placeMc)
            if (auto avatar = m_placeMc->getChildByNameAs<rt::DisplayObjectContainer>("avatar"))
                m_placeHolder = avatar->getChildByNameAs<rt::DisplayObjectContainer>("holder");
    } else if (m_look == WinnersLook::IPad) {
        m_up = wire("hitboxUp", &WinnersView::moveUp);
        m_down = wire("hitboxDown", &WinnersView::moveDown);
    }
    // Only the web's board plays the place animation: where the same board
    // art carries it on another look, its resting first frame would sit over
    // the board's title.
    if (m_look != WinnersLook::Web)
        if (auto first = m_content->getChildByName("firstMc")) first->setVisible(false);
    // This also rewinds the paging offset in the shared Winners object, but leaves its records
    // alone.
    reset();
}

WinnersView::~WinnersView() {
    // The clip may have been moved to the top layer and outlive this view, so its end handler is
    // taken off here.
    if (m_placeMc) fw::ClipUtil::removePlayOnceEvent(*m_placeMc);
}

// Rows count from 1; a number outside the collected rows gives null, so callers must test the
// result.
std::shared_ptr<rt::MovieClip> WinnersView::row(int n) const {
    if (n < 1 || n > static_cast<int>(m_rows.size())) return nullptr;
    return m_rows[static_cast<std::size_t>(n - 1)];
}

std::string WinnersView::moneyText(int position) const {
    if (!m_hooks.rewardFor) return "0";
    const double fraction = m_hooks.payoutFraction ? m_hooks.payoutFraction() : 1.0;
    // The small subtraction keeps floating-point noise from adding a coin: 100 * 0.07 comes out
    // slightly above 7 and would round up to 8. A real fraction still rounds up, as 50.5 does to
    // 51.
    return withCommas(static_cast<long long>(std::ceil(m_hooks.rewardFor(position).coins * fraction - 1e-9)));
}

void WinnersView::reset() {
    if (!m_content) return;
    m_winners.reset();
    m_nextPhoneRow = 1;
    const bool tournament = m_hooks.tournamentRoom && m_hooks.tournamentRoom();
    const bool prizes = m_hooks.hasRankRewards && m_hooks.hasRankRewards();
    for (int n = 1; n <= m_winners.rowsPerPage(); ++n) {
        auto r = row(n);
        if (!r) break;
        r->setMouseEnabled(false);
        r->setY(m_rowY[static_cast<std::size_t>(n - 1)]);
        if (m_look == WinnersLook::Phone) {
            goTo(r, n == 1 ? "first" : "oneDigit");
            setText(*r, "pos_txt", std::to_string(n));
            empty(r->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder"));
            continue;
        }
        goTo(r, tournament ? "tournament" : "normal");
        auto item = r->getChildByNameAs<rt::MovieClip>("item");
        if (!item) continue;
        goTo(item, n == 1 ? "prizeFirt" : "prizeNormal");
        setText(*item, "pos_txt", std::to_string(n));
        setText(*item, "name_txt", "");
        // No prize comes back without rank rewards, without the rankRow hook or past the end of
        // the table; the coins and tickets are then blank.
        const std::optional<RankReward> prize =
            !prizes ? std::nullopt : m_hooks.rankRow ? m_hooks.rankRow(n) : std::optional<RankReward>();
        if (prize) {
            const double fraction = m_hooks.payoutFraction ? m_hooks.payoutFraction() : 1.0;
            setText(*item, "money_txt", withCommas(static_cast<long long>(std::ceil(prize->coins * fraction - 1e-9))));
            setText(*item, "tickets_txt", withCommas(prize->tickets));
        } else {
            setText(*item, "money_txt", "");
            setText(*item, "tickets_txt", "");
        }
        empty(item->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder"));
    }
    // No offset is ever -1, so the next drawRows cannot take the page for one already drawn.
    m_drawnOffset = -1;
    if (m_up) m_up->setVisible(false);
    if (m_down) m_down->setVisible(false);
    if (m_firstMc) {
        m_firstMc->setVisible(false);
        fw::ClipUtil::stopAllTimelines(m_firstMc.get());
    }
    // An animation still playing from the last round would otherwise finish into the new one and
    // draw its rows.
    if (m_placeMc) fw::ClipUtil::removePlayOnceEvent(*m_placeMc);
    m_animating = false;
}

void WinnersView::addWinner(const std::vector<std::string>& list) {
    if (!m_content) return;
    // Winners::addWinner returns nothing, so a longer list of own positions is the sign of a new
    // win. A repeated list books nothing and does not start the animation again.
    const auto ownBefore = m_winners.myPos().size();
    m_winners.addWinner(list);
    if (m_firstMc) m_firstMc->setVisible(false);
    const bool booked = m_winners.myPos().size() > ownBefore;
    const int position = booked ? m_winners.myPos().back() : 0;
    const bool tutorial = m_hooks.tutorialRoom && m_hooks.tutorialRoom();
    if (booked && position < 4 && !tutorial && m_look == WinnersLook::Web && m_placeMc) {
        // The rows are not drawn yet: finishPlaceAnimation does that when the clip has played.
        placeAnimation();
        return;
    }
    drawRows();
}

void WinnersView::placeAnimation() {
    empty(m_placeHolder);
    m_firstMc->setVisible(true);
    if (m_placeHolder && m_hooks.loadPicture && !m_winners.winners().empty())
        m_hooks.loadPicture(Winners::picture(m_winners.winners().back()), m_placeHolder, 32);
    m_placeMc->setVisible(true);
    if (m_hooks.topLayer)
        if (auto top = m_hooks.topLayer()) fw::Utils::relocate(*m_placeMc, *top);
    m_animating = true;
    // Rewinds the clip, which may have stopped on a later frame after an earlier win.
    m_placeMc->gotoAndStop(1);
    fw::ClipUtil::playOnce(m_placeMc, m_life.guard([this](rt::MovieClip&) { finishPlaceAnimation(); }));
}

void WinnersView::finishPlaceAnimation() {
    m_animating = false;
    if (m_hooks.playSound) m_hooks.playSound(FINISH_SOUND);
    // Both are hidden because the animated clip may no longer be a child of m_firstMc after
    // relocate.
    m_placeMc->setVisible(false);
    m_firstMc->setVisible(false);
    drawRows();
}

// With 4 winners on 3 rows, offset 0 shows only the down control and offset 1 only the up control.
void WinnersView::showControls() {
    const bool paged = m_winners.totalWinners() > m_winners.rowsPerPage();
    if (m_up) m_up->setVisible(paged && m_winners.canMoveUp());
    if (m_down) m_down->setVisible(paged && m_winners.canMoveDown());
}

int WinnersView::pictureSize(int position) const {
    if (m_look == WinnersLook::Phone) return 0;
    if (m_look == WinnersLook::IPad) return position == 1 ? 57 : 47;
    return position == 1 ? 32 : 26;
}

// "Maria_17" is shown as "Maria". Only the shown name is cut; Winners::picture needs the whole one
// for the file path.
std::string WinnersView::botName(const std::string& name) {
    const auto cut = name.find('_');
    return cut == std::string::npos ? name : name.substr(0, cut);
}

void WinnersView::fillRow(int n, int position, const std::string& entry) {
    auto r = row(n);
    if (!r) return;
    const auto winner = readWinner(entry);
    std::string name;
    if (winner) name = winner->bot ? botName(winner->name) : winner->name;
    else {
        // The board's own extra-ball entries: "lottery& &<card>".
        const auto first = entry.find('&');
        const auto second = first == std::string::npos ? first : entry.find('&', first + 1);
        // For "lottery& &2" the separators are at 7 and 9, so the name is the single blank at 8.
        if (second != std::string::npos) name = entry.substr(first + 1, second - first - 1);
    }
    if (m_look == WinnersLook::Phone) {
        auto holder = r->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
        empty(holder);
        if (holder && m_hooks.loadPicture) m_hooks.loadPicture(Winners::picture(entry), holder, 0);
        // A phone row gets only the picture; its place number was written by reset.
        return;
    }
    const bool tournament = m_hooks.tournamentRoom && m_hooks.tournamentRoom();
    // The label is set before "item" is looked up, as a change of frame can change a clip's
    // children.
    goTo(r, tournament ? "tournament" : "normal");
    double y = m_rowY[static_cast<std::size_t>(n - 1)];
    if (n == 1 && position != 1) y += LOWER_TOP_ROW;
    r->setY(y);
    auto item = r->getChildByNameAs<rt::MovieClip>("item");
    if (!item) return;
    // The style follows the position, not the row: after one step down, row 1 shows position 2 and
    // takes "normal".
    goTo(item, position == 1 ? "first" : "normal");
    setText(*item, "pos_txt", std::to_string(position));
    setText(*item, "name_txt", name);
    if (m_hooks.hasRankRewards && m_hooks.hasRankRewards()) {
        setText(*item, "money_txt", moneyText(position));
        setText(*item, "tickets_txt", withCommas(m_hooks.rewardFor ? m_hooks.rewardFor(position).tickets : 0));
    }
    auto holder = item->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
    // Cleared first, so the picture of the row's previous winner does not stay under the new one.
    empty(holder);
    if (holder && m_hooks.loadPicture) m_hooks.loadPicture(Winners::picture(entry), holder, pictureSize(position));
}

void WinnersView::drawRows() {
    if (!m_content) return;
    // Comes before the early return: a new winner beyond a full page changes no row, yet the down
    // control must appear.
    showControls();
    const int total = m_winners.totalWinners();
    if (total == 0 || m_winners.firstShown() == m_drawnOffset) return;
    const int perPage = m_winners.rowsPerPage();
    const int rows = total <= 3 ? total : perPage;
    const auto& list = m_winners.winners();
    if (m_look == WinnersLook::Phone) {
        // m_nextPhoneRow lasts between calls, so a filled row is not loaded again. With one winner
        // row 1 is filled; when the second arrives the loop starts at row 2.
        for (; m_nextPhoneRow <= rows; ++m_nextPhoneRow) {
            const int at = m_winners.firstShown() + m_nextPhoneRow - 1;
            if (at >= total) break;
            fillRow(m_nextPhoneRow, at + 1, list[static_cast<std::size_t>(at)]);
        }
    } else {
        for (int n = 1; n <= rows; ++n) {
            const int at = m_winners.firstShown() + n - 1;
            if (at >= total) break;
            fillRow(n, at + 1, list[static_cast<std::size_t>(at)]);
        }
    }
    for (int n = 1; n <= rows; ++n)
        if (auto r = row(n)) {
            r->setVisible(true);
            r->setMouseEnabled(true);
        }
    // Only a full page is marked as drawn. With 2 winners on 3 rows the offset stays 0 when the
    // third arrives, and a mark would keep that row from being filled.
    if (total >= perPage) m_drawnOffset = m_winners.firstShown();
}

void WinnersView::moveUp() {
    if (!m_winners.canMoveUp()) return;
    m_winners.moveUp();
    drawRows();
}

void WinnersView::moveDown() {
    if (!m_winners.canMoveDown()) return;
    m_winners.moveDown();
    drawRows();
}

// One call moves one row however long the swipe is; dx is ignored, and a dy of 0 does nothing.
void WinnersView::touchInputHandler(double /*dx*/, double dy) {
    if (dy < 0) moveDown();
    else if (dy > 0) moveUp();
}

} // namespace bingo::round
