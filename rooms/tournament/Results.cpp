/*
 * Connects a `Leaderboard` to its clips: arrow and tab clicks go to the board, the board answers
 * through `changed`, and `draw` copies the current page into the slots. The constructor hooks up
 * `changed` before it asks for rows, and on today's board a timer also flips the view. The
 * services are held by reference and read again on clicks and draws, so they must outlive the
 * object. The text helpers at the top also serve the rounds and entry panels.
 */
#include "rooms/tournament/Results.h"

#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/StoredCounter.h"

namespace rooms {

void setChildText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name,
                  const std::string& text) {
    // A null parent is accepted, so the result of `childContainer` can be passed on unchecked.
    if (!parent) return;
    if (auto field = parent->getChildByNameAs<rt::TextField>(name)) field->setText(text);
}

std::shared_ptr<rt::DisplayObjectContainer> childContainer(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                                           const std::string& name) {
    return parent ? parent->getChildByNameAs<rt::DisplayObjectContainer>(name) : nullptr;
}

namespace {

std::string said(const TournamentServices& s, const std::string& id) { return s.text ? s.text(id) : id; }

void show(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name, bool visible) {
    if (!parent) return;
    if (auto child = parent->getChildByName(name)) child->setVisible(visible);
}

} // namespace

Results::Results(fw::BaseUIScreen& owner, rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> layout,
                 const TournamentServices& services, bool today)
    : m_owner(owner), m_loop(loop), m_layout(std::move(layout)), m_services(services), m_today(today) {
    // Thrown before the board is built, since the next statement dereferences the service;
    // `SpecialMenu::init` tests for it first.
    if (!m_services.rankings) throw std::logic_error("a tournament board needs the ranking service");
    m_board = std::make_unique<Leaderboard>(*m_services.rankings, m_services.rules, today, m_services.pageSize,
                                            m_services.rankingId, svc::kStoredCounterBias);
    m_board->changed = [this] { draw(); };
    // Without a layout the board exists but is not started, and `draw` does nothing.
    if (!m_layout) return;
    show(m_layout, "loadingMc", false);
    setChildText(m_layout, "scoreTxt", said(m_services, "IDS_TAVI_RESULT_SCORE"));
    if (auto tabs = m_layout->getChildByNameAs<rt::MovieClip>("tabs")) {
        tabs->gotoAndStop(std::string("all_selected"));
        show(tabs, "hit", false);
        if (!m_services.teamTab) {
            // The strip stays, greyed, and does nothing.
            if (auto hit = tabs->getChildByName("hit")) {
                hit->setVisible(true);
                hit->setAlpha(0.2);
            }
        }
        tabs->setButtonMode(m_services.teamTab);
        tabs->addEventListener(rt::MouseEvent::CLICK, m_owner.lifetime(), [this](rt::Event&) {
            if (!m_services.teamTab) return;
            // `selectTab` already redraws the rows through `changed`; what is left here is the tab
            // strip's own frame, its texts and the connect panel.
            m_board->selectTab(m_board->tab() == Leaderboard::Tab::All ? Leaderboard::Tab::Team : Leaderboard::Tab::All);
            if (auto t = m_layout->getChildByNameAs<rt::MovieClip>("tabs")) {
                t->gotoAndStop(std::string(m_board->tab() == Leaderboard::Tab::All ? "all_selected" : "team_selected"));
                if (m_services.localize) m_services.localize(*t);
            }
            showConnect();
        });
    }
    if (auto up = m_layout->getChildByNameAs<rt::MovieClip>("upBtn"))
        m_up = m_owner.addButtonInstance(up, [this](rt::Event&) { m_board->up(); });
    if (auto down = m_layout->getChildByNameAs<rt::MovieClip>("downBtn"))
        m_down = m_owner.addButtonInstance(down, [this](rt::Event&) { m_board->down(); });
    if (m_services.mobile)
        if (auto panel = childContainer(m_layout, "connectFb"))
            if (auto button = panel->getChildByNameAs<rt::MovieClip>("connectBtn"))
                m_connect = m_owner.addButtonInstance(button, [this](rt::Event&) { connect(); });
    // Hidden when not on mobile too: there m_connect stays null, so `showConnect` returns at once
    // and does not bring the panel back.
    show(m_layout, "connectFb", false);
    // The slots stay hidden until `draw` has rows for them.
    for (int s = 1; s <= m_services.pageSize; ++s) show(m_layout, "item_" + std::to_string(s), false);
    // Slots beyond the page size stay hidden for good (phones show fewer).
    for (int s = m_services.pageSize + 1; m_layout->getChildByName("item_" + std::to_string(s)); ++s)
        show(m_layout, "item_" + std::to_string(s), false);
    // The team ids go in before `start`, so that the own entry's reply asks for the whole team.
    // Without them it would ask for the player alone.
    if (m_services.teamTab && m_services.friendIds) m_board->setTeam(m_services.friendIds());
    m_board->start();
    if (m_today) m_timer = m_loop.setInterval(TOGGLE_MS, [this] { m_board->toggle(); });
}

Results::~Results() {
    // The timer's callback uses m_board, so it must not outlive this object. An id of 0 means no
    // timer was set, as on yesterday's board.
    if (m_timer) m_loop.cancelTimer(m_timer);
}

// The team tab of a phone player who is not connected: the connect panel
// instead of a team; the all tab hides it.
void Results::showConnect() {
    if (!m_connect) return;
    show(m_layout, "connectFb", m_board->tab() == Leaderboard::Tab::Team && !m_services.connected);
}

void Results::connect() {
    if (!m_services.connectSocial) return fw::Dev::log("tournament board: no social login here");
    // Disabled while the login is under way, so it is not started twice. The pointer needs no
    // test, since only this button's handler calls `connect`.
    m_connect->setEnabled(false);
    m_services.connectSocial(m_life, [this](const std::string&) {
        // Cancelled or failed: the player may try again.
        if (m_connect) m_connect->setEnabled(true);
    });
}

void Results::draw() {
    if (!m_layout) return;
    // Asked once per drawing: `page` records the index it returns, and a second call would lose
    // the request to reload the avatars.
    const Leaderboard::Page page = m_board->page();
    setChildText(m_layout, "scoreTxt", said(m_services, page.prizeHeader ? "IDS_TAVI_RESULT_PRIZE" : "IDS_TAVI_RESULT_SCORE"));
    for (int s = 0; s < m_services.pageSize; ++s) {
        auto row = m_layout->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(s + 1));
        if (!row) continue;
        // A short page hides the slots left over: 3 rows in 10 slots hide item_4 to item_10.
        if (static_cast<std::size_t>(s) >= page.rows.size()) {
            row->setVisible(false);
            continue;
        }
        const Leaderboard::Row& r = page.rows[static_cast<std::size_t>(s)];
        // The frame is chosen before the fields are filled, so the texts go to the fields of the
        // frame on show.
        row->gotoAndStop(std::string(r.own ? "player" : "others"));
        row->setVisible(true);
        setChildText(row, "posTxt", std::to_string(r.position));
        setChildText(row, "nameTxt", r.name);
        setChildText(row, "scoreTxt", r.value);
        if (auto coin = row->getChildByNameAs<rt::MovieClip>("coin")) {
            coin->gotoAndStop(1);
            coin->setVisible(r.coinIcon);
        }
        show(row, "ticket", r.ticketIcon);
        if (page.reloadAvatars) {
            if (auto holder = childContainer(row, "imageHolder")) {
                // Emptied first, or each reload would stack another picture on the last.
                holder->removeChildren();
                // Rows carry no pictures of their own here: the default avatar.
                try {
                    const fw::LibraryClass avatar = fw::Assets::getLibraryClass("worldSpecial", "defaultAvatar", false);
                    if (auto picture = avatar ? avatar.create() : nullptr) holder->addChild(picture);
                } catch (const std::exception& e) {
                    // A failed avatar costs only the picture; the other rows and the arrows are
                    // still updated.
                    fw::Dev::log(std::string("tournament board: no default avatar: ") + e.what());
                }
            }
        }
    }
    if (m_up) m_up->setEnabled(page.upEnabled);
    if (m_down) m_down->setEnabled(page.downEnabled);
}

TodayResults::TodayResults(fw::BaseUIScreen& owner, rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> layout,
                           const TournamentServices& services)
    : Results(owner, loop, layout, services, true) {
    // The base received a copy of `layout`, not a moved pointer, so it is still usable here.
    setTitle(layout, services);
}

void TodayResults::setTitle(const std::shared_ptr<rt::DisplayObjectContainer>& layout,
                            const TournamentServices& services) {
    setChildText(layout, "titleTxt", said(services, "IDS_TAVI_TODAY_RESULT_TITLE"));
}

} // namespace rooms
