/*
 * Draws the weekly team bar and pays its four rewards. The constructor and updateWeekly read the
 * thresholds and the team total and place the bar, icons and tooltips; checkWeeklyBonus then marks
 * each icon as received, collectable or normal. A click on an icon (web) or a tap on the bar
 * (mobile) leads to collect, which stores the reward's marker, credits it through the service
 * callbacks and plays the icon's animation. Those callbacks may come back after the bar is gone,
 * so they work on copies and check a lifetime token before touching the object. destroy drops the
 * display parts and pays coins still waiting.
 */
#include "bonus/Weekly.h"

#include "framework/controls/ToolTip.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "service/TransWatch.h"

namespace bonus {

namespace {

constexpr WeeklyReward kOrder[] = {WeeklyReward::Coins, WeeklyReward::PowerUps, WeeklyReward::Tickets,
                                   WeeklyReward::Collections};
// Looked up with index(), the enum's numeric value, as are kTooltipIds, kIconAt and the per-icon
// member arrays. Reordering WeeklyReward means reordering all of these.
constexpr const char* kIcons[] = {"coins", "powerups", "tickets", "collections"};
constexpr const char* kTooltipIds[] = {"IDS_TAVI_WEEKLY_TOOLTIP_1", "IDS_TAVI_WEEKLY_TOOLTIP_2",
                                       "IDS_TAVI_WEEKLY_TOOLTIP_3", "IDS_TAVI_WEEKLY_TOOLTIP_4"};
// Where each icon sits along the bar's mask, in per cent of its width.
constexpr double kIconAt[] = {25, 50, 75, 98};
constexpr const char* kEntry = "Weekly Bonus";

Weekly* g_current = nullptr;

// The search resumes behind the inserted text, so a replacement containing the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void setText(const std::shared_ptr<rt::DisplayObject>& field, const std::string& text, bool html = false) {
    // The cast turns a missing child, or one that is not a text field, into a no-op, so callers
    // pass getChildByName results unchecked.
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(field)) html ? t->setHtmlText(text) : t->setText(text);
}

// A whole part of q * span / 100 with q the whole percentage of (total - from) over (to - from).
int stretch(std::int64_t total, std::int64_t from, std::int64_t to, int base, int span) {
    const std::int64_t q = (total - from) * 100 / (to - from);
    return base + static_cast<int>(q * span / 100);
}

} // namespace

// An invalid element leaves the amounts at 0, and armIcon offers no reward whose amount is 0.
// Three rewards are also kept as text for the tooltips; the collection's tooltip names no amount.
WeeklyTable readWeeklyTable(const rt::XmlNode& e) {
    WeeklyTable t;
    if (!e.valid()) return t;
    t.coinsBingos = e.attributeInt("coinsBingos");
    t.coinsReward = e.attributeInt("coinsReward");
    t.powerupsBingos = e.attributeInt("powerupsBingos");
    t.powerupsReward = e.attributeInt("powerupsReward");
    t.ticketsBingos = e.attributeInt("ticketsBingos");
    t.ticketsReward = e.attributeInt("ticketsReward");
    t.collectionBingos = e.attributeInt("collectionBingos");
    t.collectionReward = e.attributeInt("collectionReward");
    t.coinsText = e.attribute("coinsReward");
    t.powerupsText = e.attribute("powerupsReward");
    t.ticketsText = e.attribute("ticketsReward");
    return t;
}

// Tested from the highest threshold down, so a branch that calls stretch has the total below its
// upper bound and, for totals of 0 or more, not below its lower one: the divisor stays positive
// even when two thresholds are equal. With tickets at 30 and the collection at 50, a total of 37
// gives q = 7 * 100 / 20 = 35 and frame 75 + 35 * 20 / 100 = 82. The last stretch ends below 95;
// reaching the collection threshold jumps to 100.
int weeklyProgressFrame(std::int64_t total, const WeeklyTable& t) {
    const std::int64_t c = t.coinsBingos, p = t.powerupsBingos, k = t.collectionBingos, tk = t.ticketsBingos;
    if (total >= k) return 100;
    if (total >= tk) return stretch(total, tk, k, 75, 20);
    if (total >= p) return stretch(total, p, tk, 50, 25);
    if (total >= c) return stretch(total, c, p, 25, 25);
    return stretch(total, 0, c, 0, 25);
}

Weekly::Weekly(std::shared_ptr<rt::DisplayObjectContainer> area, WeeklyServices services)
    : m_area(std::move(area)), m_s(std::move(services)) {
    g_current = this;
    if (!m_area) return;
    m_bar = std::dynamic_pointer_cast<rt::MovieClip>(m_area->getChildByName("weeklyBar"));
    readTable();
    // The devices show the team's total once the friends' data is in.
    m_total = m_s.mobile || !m_s.store ? 0 : m_s.store->currentWeekTeamBingos();
    fw::Dev::log("Weekly. TeamB: " + std::to_string(m_total) + " Coins: " + std::to_string(m_table.coinsBingos) +
                 " PwUp: " + std::to_string(m_table.powerupsBingos) + " Tickets: " +
                 std::to_string(m_table.ticketsBingos) + " Cols: " + std::to_string(m_table.collectionBingos));
    // Comes before placeTooltips, which reads the icon positions set in here.
    showFigures();
    // The tooltips must be held before placeTooltips runs: on mobile it takes them off the area,
    // where a lookup by name would no longer find them.
    for (WeeklyReward r : kOrder) m_tooltips[index(r)] = tooltip(r);
    placeTooltips();
    setAllNormal();
    refreshCountdown();
    m_area->addEventListener(rt::Event::ENTER_FRAME, m_life, [this](rt::Event&) { refreshCountdown(); });
}

Weekly::~Weekly() {
    destroy();
    // A newer bar may have registered itself before this one is destroyed; it must stay current.
    if (g_current == this) g_current = nullptr;
}

Weekly* Weekly::current() { return g_current; }

// Null once destroy has dropped the area, though a bar hidden by hideBonus is still returned
// because m_bar keeps it.
std::shared_ptr<rt::MovieClip> Weekly::bar() const { return m_area ? m_bar : nullptr; }

std::shared_ptr<rt::MovieClip> Weekly::icon(WeeklyReward reward) const {
    auto b = bar();
    return b ? std::dynamic_pointer_cast<rt::MovieClip>(b->getChildByName(kIcons[index(reward)])) : nullptr;
}

// Prefers the held tooltip, since on mobile it is usually off the area. The children's names count
// from 1, hence the + 1.
std::shared_ptr<rt::DisplayObjectContainer> Weekly::tooltip(WeeklyReward reward) const {
    if (m_tooltips[index(reward)]) return m_tooltips[index(reward)];
    return m_area ? m_area->getChildByNameAs<rt::DisplayObjectContainer>("tooltip" + std::to_string(index(reward) + 1))
                  : nullptr;
}

void Weekly::readTable() { m_table = readWeeklyTable(m_s.element ? m_s.element() : rt::XmlNode()); }

void Weekly::showFigures() {
    setText(m_area->getChildByName("bingos_txt"), std::to_string(m_total));
    if (m_s.store) setText(m_area->getChildByName("time_txt"), m_s.store->timeLeft(), true);
    // Frames start at 1 while a total of 0 gives 0.
    if (auto b = bar()) b->gotoAndStop(std::max(1, weeklyProgressFrame(m_total, m_table)));
    placeIcons();
}

// Positions follow the mask, not the bar: with the mask at x 10 and 200 wide, an icon at 50 per
// cent lands at 10 + 200 * 50 / 100 = 110.
void Weekly::placeIcons() {
    auto b = bar();
    auto mask = b ? b->getChildByName("barMask") : nullptr;
    if (!mask) return;
    for (WeeklyReward r : kOrder)
        if (auto i = icon(r)) i->setX(mask->x() + mask->width() * kIconAt[index(r)] / 100);
}

void Weekly::placeTooltips() {
    auto b = bar();
    for (WeeklyReward r : kOrder) {
        auto tip = m_tooltips[index(r)];
        if (!tip) continue;
        if (m_s.mobile) {
            // Shown while the player presses its icon.
            if (tip->parent()) tip->parent()->removeChild(*tip);
            continue;
        }
        tip->setVisible(false);
        // The icon's x is relative to the bar but the tooltip sits on the area, so the bar's x is
        // added: bar at 20 and icon at 110 put the tooltip at 165.
        if (auto i = icon(r)) tip->setX((b ? b->x() : 0) + i->x() + 35);
    }
}

void Weekly::setAllNormal() {
    for (WeeklyReward r : kOrder)
        if (auto i = icon(r)) i->gotoAndStop("normal");
}

void Weekly::refreshCountdown() {
    // m_frames starts at 60, so the first call refreshes at once; after that one call in ten does.
    if (!m_area || ++m_frames < 10) return;
    m_frames = 0;
    if (m_s.store) setText(m_area->getChildByName("time_txt"), m_s.store->timeLeft(), true);
}

void Weekly::updateWeekly() {
    if (!m_area) return;
    readTable();
    // On mobile this is where the total first arrives, as the constructor leaves it at 0.
    m_total = m_s.store ? m_s.store->currentWeekTeamBingos() : 0;
    showFigures();
    // Skipped on mobile, where it would take away a tooltip the player is holding open.
    if (!m_s.mobile) placeTooltips();
    // Puts collectable and received icons back to "normal" too; checkWeeklyBonus has to run
    // afterwards to show their states again.
    setAllNormal();
    refreshCountdown();
}

std::int64_t Weekly::amount(WeeklyReward r) const {
    switch (r) {
    case WeeklyReward::Coins: return m_table.coinsReward;
    case WeeklyReward::PowerUps: return m_table.powerupsReward;
    case WeeklyReward::Tickets: return m_table.ticketsReward;
    case WeeklyReward::Collections: return m_table.collectionReward;
    }
    return 0;
}

std::int64_t Weekly::threshold(WeeklyReward r) const {
    switch (r) {
    case WeeklyReward::Coins: return m_table.coinsBingos;
    case WeeklyReward::PowerUps: return m_table.powerupsBingos;
    case WeeklyReward::Tickets: return m_table.ticketsBingos;
    case WeeklyReward::Collections: return m_table.collectionBingos;
    }
    return 0;
}

// "#" becomes the threshold and "[N]" the amount exactly as the game data writes it. Without a
// text service the id itself is used as the text. Collections returns early because it has no
// written amount.
std::string Weekly::tooltipText(WeeklyReward r) const {
    const std::string id = kTooltipIds[index(r)];
    std::string text = replaceAll(m_s.text ? m_s.text(id) : id, "#", std::to_string(threshold(r)));
    if (r == WeeklyReward::Collections) return text;
    const std::string& written = r == WeeklyReward::Coins      ? m_table.coinsText
                                 : r == WeeklyReward::PowerUps ? m_table.powerupsText
                                                               : m_table.ticketsText;
    return replaceAll(text, "[N]", written);
}

std::string Weekly::iconState(WeeklyReward reward) const {
    auto i = icon(reward);
    return i ? i->currentLabel() : "";
}

// Can be called repeatedly: the old listeners' lifetimes are reset before new ones are added, so
// one press does not collect through several listeners.
void Weekly::checkWeeklyBonus() {
    if (!m_area || !m_s.store) return;
    for (WeeklyReward r : kOrder) armIcon(r);
    auto b = bar();
    if (!m_s.mobile || !b) return;
    m_taps.reset();
    b->addEventListener(rt::MouseEvent::CLICK, m_taps, [this](rt::Event&) { collectPending(); });
}

// Chooses the icon's frame and listeners. A reward already received wins over the other tests. To
// be collectable, the total must reach the threshold (25 of 25 is enough), the amount must be
// above 0, the store must report play in the previous week, and this object must not have begun
// collecting it.
void Weekly::armIcon(WeeklyReward r) {
    auto i = icon(r);
    const std::size_t n = index(r);
    if (!i) return;
    m_iconLife[n].reset();
    if (m_s.store->hasReceivedPrev(r)) {
        i->gotoAndStop("afterClick");
    } else if (m_total >= threshold(r) && amount(r) > 0 && m_s.store->hasPlayedPrevWeek() && !m_collecting[n]) {
        i->gotoAndStop("beforeClick");
        i->setButtonMode(true);
        // Mobile icons get no click listener of their own; the flag waits for the tap on the bar
        // that runs collectPending.
        if (m_s.mobile) m_pending[n] = true;
        else i->addEventListener(rt::MouseEvent::CLICK, m_iconLife[n], [this, r](rt::Event&) { collect(r); });
    } else {
        i->gotoAndStop("normal");
    }
    const std::string text = tooltipText(r);
    auto tip = m_tooltips[n];
    if (!tip) return;
    if (!m_s.mobile) {
        fw::ToolTipOptions options;
        options.textId = text;
        // The text is already looked up and has its figures filled in, so it must not be treated
        // as an id.
        options.useLocale = false;
        fw::ToolTip::registerToolTip(i, tip, options);
        return;
    }
    setText(tip->getChildByName("text"), text);
    // Held weakly so that the listeners do not keep the tooltip alive after destroy releases it.
    std::weak_ptr<rt::DisplayObjectContainer> held = tip;
    i->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_iconLife[n], [this, held](rt::Event&) {
        if (auto t = held.lock(); t && m_area && !t->parent()) m_area->addChild(t);
    });
    i->addEventListener(rt::MouseEvent::ROLL_OUT, m_iconLife[n], [held](rt::Event&) {
        if (auto t = held.lock(); t && t->parent()) t->parent()->removeChild(*t);
    });
}

void Weekly::collectPending() {
    for (WeeklyReward r : kOrder)
        if (m_pending[index(r)]) {
            // Cleared before collecting, so the same pending reward is not taken twice.
            m_pending[index(r)] = false;
            collect(r);
        }
    m_taps.reset();
}

// Without an icon or its "ani" clip there is nothing to wait for, so the follow-up runs at once.
// The move to "click" comes before the lookup of "ani", which is searched for on that frame.
void Weekly::playCollected(WeeklyReward reward, std::function<void()> then) {
    auto i = m_area ? icon(reward) : nullptr;
    auto ani = i ? (i->gotoAndStop("click"), std::dynamic_pointer_cast<rt::MovieClip>(i->getChildByName("ani"))) : nullptr;
    if (!ani) {
        if (i) i->gotoAndStop("afterClick");
        if (then) then();
        return;
    }
    // The callback holds the icon weakly and does not use this object, so it can finish after the
    // bar has been destroyed.
    std::weak_ptr<rt::MovieClip> held = i;
    fw::ClipUtil::playOnce(ani, [held, then](rt::MovieClip&) {
        if (auto icon = held.lock()) icon->gotoAndStop("afterClick");
        if (then) then();
    });
}

// Runs at most once per reward for this object: m_collecting is set here before any callback can
// run and is not cleared again. The store's marker covers rewards received earlier.
void Weekly::collect(WeeklyReward r) {
    const std::size_t n = index(r);
    if (!m_area || !m_s.store || m_collecting[n] || m_s.store->hasReceivedPrev(r)) return;
    m_collecting[n] = true;
    if (auto i = icon(r)) {
        m_iconLife[n].reset();
        i->setButtonMode(false);
    }
    WeeklyBonus& store = *m_s.store;
    const std::int64_t a = amount(r);
    // Copied because the callbacks below can outlive this object and its m_s.
    const WeeklyServices s = m_s;
    switch (r) {
    case WeeklyReward::Coins: {
        const auto entry = svc::TransWatch::begin(kEntry, std::to_string(a) + "C");
        store.saveLastReceived(r);
        store.deleteOldWeeks();
        svc::TransWatch::end(entry, "successful");
        // The coins come when the animation ends, or at once when the bar goes first.
        auto paid = std::make_shared<bool>(false);
        // Handed to both the animation and destroy, whichever comes first. The copies share one
        // flag, so the first call credits the coins and a later one returns; the entry can
        // therefore stay in m_payOnDestroy after payment.
        const auto pay = [s, a, paid] {
            if (*paid) return;
            *paid = true;
            if (s.creditCoins) s.creditCoins(a);
        };
        m_payOnDestroy.push_back(pay);
        playCollected(r, pay);
        if (s.playSound) s.playSound("bonus_coins");
        break;
    }
    case WeeklyReward::PowerUps: {
        const auto entry = svc::TransWatch::begin(kEntry, std::to_string(a) + "P");
        store.saveLastReceived(r);
        // Credited before the animation starts, so destroy has nothing left to pay for this
        // reward.
        if (s.addPowerUpPack) s.addPowerUpPack(a);
        svc::TransWatch::end(entry, "successful");
        playCollected(r, {});
        if (s.boardPowerUps) s.boardPowerUps();
        if (s.playSound) s.playSound("bonus_rayo");
        break;
    }
    case WeeklyReward::Tickets: {
        const auto entry = svc::TransWatch::begin(kEntry, std::to_string(a) + "T");
        store.saveLastReceived(r);
        const std::string written = m_table.ticketsText;
        // addTickets may answer after the bar is gone. The token tells saved whether playCollected
        // can still be called; if not, the counter is refreshed directly. The written amount is
        // copied above for the same reason.
        const std::weak_ptr<bool> alive = m_life.token();
        const auto saved = [this, s, a, entry, written, alive] {
            svc::TransWatch::end(entry, "successful");
            if (rt::alive(alive))
                playCollected(WeeklyReward::Tickets, [s] {
                    if (s.refreshTickets) s.refreshTickets();
                });
            else if (s.refreshTickets)
                s.refreshTickets();
            if (written != "0" && s.trackTickets) s.trackTickets(a, written);
            if (s.playSound) s.playSound("bonus_tickets");
        };
        if (s.addTickets) s.addTickets(a, saved);
        else saved();
        break;
    }
    case WeeklyReward::Collections: {
        const auto entry = svc::TransWatch::begin(kEntry, "");
        store.saveLastReceived(r);
        const std::weak_ptr<bool> alive = m_life.token();
        // The item's name is known only when the service answers, so the log entry opens with an
        // empty detail and receives the name on closing. No item leaves it empty, and the board
        // and sound follow either way.
        const auto shown = [this, s, r, entry, alive](std::optional<std::string> item) {
            svc::TransWatch::end(entry, "successful", item ? "Col.Item: " + *item : "");
            if (rt::alive(alive)) playCollected(r, {});
            if (s.boardCollections) s.boardCollections();
            if (s.playSound) s.playSound("bonus_diamond");
        };
        if (s.addWeeklyItem) s.addWeeklyItem(shown);
        else shown(std::nullopt);
        break;
    }
    }
}

void Weekly::hideBonus() {
    auto b = bar();
    // The parent check makes a second call do nothing. m_bar keeps the removed bar alive for
    // showBonus.
    if (b && m_area && b->parent() == m_area.get()) m_area->removeChild(*b);
}

void Weekly::showBonus() {
    if (!m_area) return;
    if (m_bar) m_area->addChild(m_bar);
}

void Weekly::destroy() {
    // A null area marks the object as destroyed, so the destructor's call after an explicit
    // destroy returns here.
    if (!m_area) return;
    // A coin reward waiting for its animation is paid now.
    auto pays = std::move(m_payOnDestroy);
    // From here the ticket and collection callbacks find their token dead and skip the animation.
    m_life.reset();
    m_taps.reset();
    for (auto& l : m_iconLife) l.reset();
    // Must come before the area and bar are released, since icon() finds nothing afterwards.
    for (WeeklyReward r : kOrder)
        if (auto i = icon(r)) fw::ToolTip::unRegister(*i);
    for (auto& t : m_tooltips) t.reset();
    m_area.reset();
    m_bar.reset();
    // Runs last and from a local list, so a credit that calls back into destroy finds the area
    // gone and returns.
    for (auto& pay : pays) pay();
}

} // namespace bonus
