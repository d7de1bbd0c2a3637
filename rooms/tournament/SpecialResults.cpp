/*
 * Shows a player how yesterday's tournament ended and settles the prize with the services on the
 * way. open() builds the popup and init() sends the claim while the content stays hidden.
 * replied() is the turning point: it stores the reply in m_result, passes the prize on, and then
 * either reveals the content or removes the popup. close() and removeSelf() read that same
 * m_result to choose the story, the animation and the ticket record. Every removal started here
 * goes through removeSelf(), while destroy() releases the timer, the board and the clips.
 */
#include "rooms/tournament/SpecialResults.h"

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "rooms/tournament/SpecialMenu.h"
#include "rooms/tournament/Tournament.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace rooms {

// The last two digits are tested before the last one, because 11, 12 and 13 take "th" although
// they end in 1, 2 and 3. So 111 has tens 11 and gives "111th", while 121 has tens 21 and falls
// through to "121st".
std::string SpecialResults::place(std::int64_t position) {
    const std::int64_t tens = position % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (position % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(position) + suffix;
}

std::shared_ptr<SpecialResults> SpecialResults::open(std::shared_ptr<const TournamentServices> services) {
    fw::UIManager* manager = fw::UIManager::i();
    std::shared_ptr<SpecialResults> popup;
    try {
        // Creation reports failure by throwing, so the popup is handed to the manager only after
        // the try block; a failed one is logged and never listed.
        popup = fw::create<SpecialResults>(fw::fromLibrary(SpecialMenu::LIBRARY, CLASS, manager->popupContainer),
                                           std::move(services));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading worldSpecial->resultsTotal: ") + e.what());
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void SpecialResults::init() {
    fw::BingoUIScreen::init();
    if (!m_content || !m_services) return;
    const TournamentServices& s = *m_services;
    // Without a text service the id itself is displayed, so the fields are still filled.
    const auto said = [&s](const char* id) { return s.text ? s.text(id) : std::string(id); };
    setChildText(m_content, "titleTxt", said("IDS_TAVI_RESULT_TITLE"));
    setChildText(m_content, "rankTxt", said("IDS_TAVI_RESULT_RANK"));
    setChildText(m_content, "playerTxt", said("IDS_TAVI_RESULT_PLAYER"));
    // Neutral values until replied() writes the real ones; the place stays blank because it is not
    // known yet.
    setChildText(m_content, "coinsTxt", "0");
    setChildText(m_content, "ticketsTxt", "0");
    setChildText(m_content, "positionTxt", "");
    addButton("closeBtn", [this](rt::Event&) { close(); });
    // The continue button and the share box are the web's.
    if (!s.mobile) {
        addButton("continueBtn", [this](rt::Event&) { close(); });
    } else {
        for (const char* name : {"continueBtn", "shareBtn"})
            if (auto child = m_content->getChildByName(name)) child->setVisible(false);
    }
    // Both reward clips are taken off the content but kept alive by the members, so neither is
    // displayed before close() adds one back. A clip the layout lacks leaves its member null,
    // which close() handles.
    for (auto* held : {&m_gettingCoin, &m_gettingTicket}) {
        const char* name = held == &m_gettingCoin ? "gettingCoin" : "gettingTicket";
        if ((*held = m_content->getChildByName(name))) m_content->removeChild(**held);
    }
    m_content->setVisible(false);
    if (!s.claimYesterday) {
        fw::Dev::log("tournament: no prize service; yesterday's results are not asked for");
        return;
    }
    // The callback holds a bare this, so the popup's lifetime is passed along with the request.
    s.claimYesterday(lifetime(), [this](YesterdayResult result) { replied(result); });
}

void SpecialResults::replied(const YesterdayResult& result) {
    m_result = result;
    const TournamentServices& s = *m_services;
    // The prize is passed on before the content is checked: a payment already made must be
    // credited and recorded even if the popup can no longer be displayed.
    if (!result.paid.none()) {
        if (s.prizeCredited) s.prizeCredited(result.paid);
        trackPrize(result);
    }
    if (!m_content) return;
    // Leaving here keeps the popup hidden from start to end, since setVisible(true) comes later.
    // With forceLast an unplaced player gets through, and the place text is then left empty.
    if (!result.placed && !Tournament::forceLast) {
        removeSelf();
        return;
    }
    m_content->setVisible(true);
    setChildText(m_content, "coinsTxt", std::to_string(result.paid.coins));
    setChildText(m_content, "ticketsTxt", std::to_string(result.paid.tickets));
    setChildText(m_content, "positionTxt", result.placed ? place(result.position) : "");
    // Must follow the write to "positionTxt", because the layout is computed from the measured
    // width of that text.
    if (!s.mobile) centreSentence();
    if (s.rankings)
        m_board = std::make_unique<Results>(*this, fw::AppContext::current().loop(), m_content, s, false);
}

// One "TOURNAMENT_PRIZE" per currency paid; both carry the balances taken
// once, after the prize.
void SpecialResults::trackPrize(const YesterdayResult& result) const {
    const TournamentServices& s = *m_services;
    if (!s.track) return;
    nlohmann::json fields{{"level_cd", s.level ? s.level() : 0},
                          {"players", result.participants},
                          {"pos", result.position},
                          {"regular_curr_balance", (s.coins ? s.coins() : 0) + result.paid.coins},
                          {"premiun_curr_balance", s.tickets ? s.tickets() : 0},
                          {"flow", "source"}};
    for (const auto& [currency, amount] : {std::pair{"CN", result.paid.coins}, std::pair{"TK", result.paid.tickets}}) {
        // A currency that was not paid gets no record: 250 coins and 0 tickets give a single "CN"
        // event. The shared fields object is reused, with just the currency and the amount
        // overwritten in each pass.
        if (amount <= 0) continue;
        fields["currency_cd"] = currency;
        fields["amount"] = amount;
        s.track("TOURNAMENT_PRIZE", fields);
    }
}

// "You came", the place and "in ..." side by side without gaps, the three
// centred within the width of "yesterdayTxt".
void SpecialResults::centreSentence() {
    auto line = m_content->getChildByNameAs<rt::TextField>("yesterdayTxt");
    rt::TextField* parts[3] = {};
    const char* names[3] = {"youCameTxt", "positionTxt", "inTxt"};
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        auto field = m_content->getChildByNameAs<rt::TextField>(names[i]);
        if (!field || !line) return;
        parts[i] = field.get();
        field->setWidth(field->textWidth() + 4);
        total += field->width();
    }
    // Half of the space left over goes in front of the first part. With the line at x 100 and 300
    // wide, and parts of 80, 40 and 60, the total is 180, so the parts start at 160, 240 and 280
    // and leave 60 free on both sides.
    double x = line->x() + (line->width() - total) / 2;
    for (rt::TextField* field : parts) {
        field->setX(x);
        x += field->width();
    }
}

void SpecialResults::close() {
    // The popup stays up while the reward animation runs, so its buttons can be pressed again;
    // m_closing keeps a second press from posting the story twice or starting another timer.
    if (m_closing || !m_content) return;
    m_closing = true;
    const TournamentServices& s = *m_services;
    // A place in the top ten (or the developer's forced board) is posted.
    if (Tournament::forceLast || (m_result.placed && m_result.position < 11)) {
        const std::int64_t now = s.serverNow ? s.serverNow() : 0;
        if (s.post) s.post("winTournament", {{"time", now}});
        else fw::Dev::log("tournament: no social stories; the tournament win is not posted");
    }
    const TournamentPrize& paid = m_result.paid;
    if (paid.none()) {
        removeSelf();
        return;
    }
    // The reward animation: the first clip to end closes the popup.
    std::shared_ptr<rt::DisplayObject> anim = paid.coins > 0 ? m_gettingCoin : m_gettingTicket;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(anim);
    // A missing clip, or one that is no MovieClip, must not hold the popup open, so it goes at
    // once.
    if (!clip) {
        removeSelf();
        return;
    }
    m_content->addChild(anim);
    clip->gotoAndPlay(1);
    const double frames = std::max(1, clip->totalFrames());
    rt::Loop& loop = fw::AppContext::current().loop();
    // The clip's length in milliseconds at 24 frames a second, plus one second for a prize of
    // tickets alone. A clip of 48 frames gives 2000 for coins and 3000 for tickets only.
    const double delay = frames * 1000.0 / 24.0 + (paid.tickets > 0 && paid.coins <= 0 ? 1000.0 : 0.0);
    // The timer holds a bare this, so it first checks the lifetime token; an expired or false
    // token means the popup must not be touched.
    std::weak_ptr<bool> alive = lifetime().token();
    m_closeTimer = loop.setTimeout(delay, [this, alive] {
        const auto on = alive.lock();
        if (!on || !*on) return;
        // Cleared before the removal, so that destroy() does not try to cancel a timer that has
        // already fired.
        m_closeTimer = 0;
        removeSelf();
    });
}

void SpecialResults::removeSelf() {
    if (!fw::AppContext::exists()) return;
    // The tickets of the prize are told once, as the popup goes.
    if (m_result.paid.tickets > 0 && m_services->track) {
        const TournamentServices& s = *m_services;
        m_services->track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "win_bingo"},
                                            {"value", std::to_string(m_result.paid.tickets)},
                                            {"level", std::to_string(Tournament::ROOM_ID)},
                                            {"data", "{\"xp\":" + std::to_string(s.level ? s.level() : 0) + "}"}});
        // Zeroing the amount is what makes the record a single one should removeSelf() run again.
        // Nothing that still needs the paid tickets may come after this.
        m_result.paid.tickets = 0;
    }
    // The local shared pointer keeps this object alive until the manager has finished removing it.
    auto self = std::static_pointer_cast<SpecialResults>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
}

void SpecialResults::destroy() {
    if (!m_content) return;
    // The pending close timer is cancelled before the rest is torn down. Once the application
    // context is gone there is no loop to ask, so only the id is cleared.
    if (m_closeTimer && fw::AppContext::exists()) fw::AppContext::current().loop().cancelTimer(m_closeTimer);
    m_closeTimer = 0;
    m_board.reset();
    m_gettingCoin.reset();
    m_gettingTicket.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace rooms
