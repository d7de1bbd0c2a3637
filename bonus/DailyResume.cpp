/*
 * Shows the day's tickets as three figures with their total, counts down to the next collection
 * and takes the player through collecting them. init() fills the texts and starts a per-frame
 * countdown, which switches the popup from waiting to ready. A press in the ready state runs
 * collect(); the answer goes through showPaid() and collected(), and animationEnded() tracks the
 * result and closes. m_sum is shared along this path: it holds the counted figures first and the
 * paid ones after the answer. m_asks and m_collected keep repeated presses and late answers to one
 * collection.
 */
#include "bonus/DailyResume.h"

#include <algorithm>
#include <utility>

#include "bonus/DailyBonus.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/util/Utils.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/TransWatch.h"

namespace bonus {

namespace {
const DailyGiftServices& gifts() { return DailyGifts::i(); }
bool ask(const std::function<bool()>& f) { return f && f(); }
// How long a collection waits for the service's answer before the popup
// takes presses again (the next press asks for the same collection).
constexpr double kCollectAnswerMs = 10000;
} // namespace

// A count function that is not set, or a missing store, gives 0 for its figure.
DailyTicketsSum dailyTicketsNow() {
    const DailyGiftServices& s = gifts();
    DailyTicketsSum sum;
    sum.base = s.baseTickets;
    sum.collections = s.collectionTickets ? s.collectionTickets() : 0;
    const std::optional<DailyTier> tier = s.store ? s.store->receivedBonus() : std::nullopt;
    sum.teamMates = tier && !ask(s.tutorialShowing) ? tier->tickets : 0;
    return sum;
}

// When the function is dropped, close() falls back to the lobby's own popup sequence.
DailyResume::DailyResume(std::function<void()> closeCallback)
    : eco::RewardPopup(eco::popupArt("leaderBoard_extras", "_DailyResume", nullptr)) {
    // With the safety switch on, a close function given here is not kept.
    if (!ask(gifts().dailySpinSafety)) m_closeCallBack = std::move(closeCallback);
}

// The base init runs first, as content() is checked right after it; without the art the popup
// closes before a button or listener exists. The countdownStep() at the end settles the waiting or
// ready look at once instead of a frame later.
void DailyResume::init() {
    eco::RewardPopup::init();
    const DailyGiftServices& s = gifts();
    if (!content()) {
        fw::Dev::log("Error creating DailyResume: the class \"_DailyResume\" of \"leaderBoard_extras\" is missing");
        close();
        return;
    }
    const bool premium = ask(s.premium);
    // The entry opened here is ended in close(), provided the popup got as far as ready.
    m_entry = svc::TransWatch::begin("Daily Bonus", premium ? "premium" : "");
    if (s.track)
        s.track("APP_ITEM_CLICKED", trackedBalances({{"item_id", "daily reward"}}));
    // The frame is chosen before the buttons and texts are looked up, since the jump draws parts
    // of the art anew.
    if (auto face = std::dynamic_pointer_cast<rt::MovieClip>(content()); face && face->totalFrames() > 1) {
        face->gotoAndStop(premium ? "premium" : "normal");
        // The frame drew its shade anew, at the phones' size.
        fw::stretchPhoneShadesOnTablet(*face);
        fw::widenPhoneShades(*face);
    }
    m_collect = addButton("collectBtn", [this](rt::Event&) { pressCollect(); });
    m_close = addButton("closeBtn", [this](rt::Event&) { pressClose(); });
    addButton("addfriendsBtn", [this](rt::Event&) { pressInvite(); });
    if (m_collect) m_collect->setText(eco::localeText("IDS_TAVI_DAILY_BUTTON"));
    if (!ask(s.socialConnected))
        if (auto invite = child("addfriendsBtn")) invite->setVisible(false);

    m_sum = dailyTicketsNow();
    const std::string collectionsDone = std::to_string(s.completedCollections ? s.completedCollections() : 0);
    const std::string rooms = std::to_string(s.roomCount ? s.roomCount() : 0);
    setText("collectionsDescTxt",
            eco::replaceAll(eco::localeText("IDS_TAVI_DAILY_COLLECTION_DESC"), "$collections", collectionsDone) + " " + rooms);
    // A player at the top tier (or beyond it) reads 0 or less here, as the tiers stand.
    const std::optional<DailyTier> next = s.store ? s.store->nextBonus() : std::nullopt;
    const std::int64_t active = s.store ? s.store->getActiveTeamMates() : 0;
    // With the next tier at 10 team mates and 7 active, 3 more are wanted. Without a next tier
    // both this count and the reward read 0.
    const std::int64_t friendsWanted = next ? next->teamMates - active : 0;
    // One friend more is said in the table's own words for one.
    const char* friendsText = friendsWanted == 1 ? "IDS_TAVI_DAILY_FRIEND_BONUS_DESC_ONE" : "IDS_TAVI_DAILY_FRIEND_BONUS_DESC";
    setText("temmatesDescTxt",
            eco::replaceAll(eco::localeText(friendsText), "$friends", std::to_string(friendsWanted)));
    setText("temmatesDescRewardTxt", std::to_string(next ? next->tickets : 0));
    setText("baseNumberTxt", std::to_string(m_sum.base));
    setText("temmatesNumberTxt", std::to_string(m_sum.teamMates));
    setText("collectionsNumberTxt", std::to_string(m_sum.collections));
    setText("ticketsTxt", std::to_string(m_sum.total()));
    // The icon waits on frame 1 until collected() moves it to frame 2.
    if (auto icon = clip("ticketIcon")) icon->gotoAndStop(1);
    // The listener is bound to m_countdown, so resetting that lifetime is what ends the countdown.
    content()->addEventListener(rt::Event::ENTER_FRAME, m_countdown, [this](rt::Event&) { countdownStep(); });
    countdownStep();
}

// Runs each frame until the wait is over. Tickets last taken at 100000 with the clock at 179200
// leave 100000 + 82800 - 179200 = 3600 seconds, shown as "1:00:00"; from 182800 on nothing is left
// and the popup turns ready.
void DailyResume::countdownStep() {
    const DailyGiftServices& s = gifts();
    const double last = s.store ? s.store->lastReceivedBonus() : 0;
    const double left = std::max(0.0, last + kWait - (s.now ? s.now() : 0));
    if (left > 0) {
        showWaiting();
        if (m_collect) m_collect->setText(countdownClock(left));
        return;
    }
    m_countdown.reset();
    showReady();
}

// Called on every waiting frame, so the flag keeps the switch to one pass. The close control is
// left enabled here: through collect() it closes a popup that is not ready.
void DailyResume::showWaiting() {
    if (m_waitingShown) return;
    m_waitingShown = true;
    for (const char* name : {"collectTxt", "inTxt"})
        if (auto c = child(name)) c->setVisible(true);
    if (auto c = child("totalTxt")) c->setVisible(false);
    if (m_collect) m_collect->setEnabled(false);
    if (auto box = child("checkBoxShare")) box->setVisible(false);
}

void DailyResume::showReady() {
    const DailyGiftServices& s = gifts();
    m_ready = true;
    for (const char* name : {"collectTxt", "inTxt"})
        if (auto c = child(name)) c->setVisible(false);
    if (auto c = child("totalTxt")) c->setVisible(true);
    if (m_collect) {
        m_collect->setEnabled(true);
        m_collect->setText(eco::localeText("IDS_TAVI_DAILY_BUTTON"));
    }
    if (auto box = clip("checkBoxShare")) {
        box->setVisible(true);
        // The box is built once, and ticked before the listener is added, so this first tick does
        // not reach the handler.
        if (!m_share) {
            m_share = createChild<fw::CheckBox>(fw::PropertySet::withContent(box));
            // The box starts ticked; the player may untick it before collecting.
            m_share->check();
            m_share->addEventListener(rt::Event::CHANGE, lifetime(), [this](rt::Event&) {
                const DailyGiftServices& g = gifts();
                // The placement runs at most once per popup, on the first untick that passes these
                // checks.
                if (m_share->isChecked() || m_placementRun || !g.mobile || g.amazon || !g.contentPlacement) return;
                m_placementRun = true;
                g.contentPlacement("uncheck_sharerewards", {});
            });
        }
        // A disabled box can still be ticked, which is why collected() also asks whether it is
        // enabled before it calls the post an explicit share.
        m_share->setEnabled(ask(s.socialConnected));
    }
}

void DailyResume::pressCollect() { collect(); }

// The close control does exactly what the collect control does.
void DailyResume::pressClose() { collect(); }

// Before the wait is over this just closes. Once ready it sends the shown total to addTickets and
// keeps the popup open, with its controls off, until the answer or the timer comes.
void DailyResume::collect() {
    if (m_collecting || closed()) return;
    setCollecting(true);
    m_countdown.reset();
    if (!m_ready) return close();
    const DailyGiftServices& s = gifts();
    // The click is tracked and the time stored on the first ask alone: a repeated ask belongs to
    // the same collection and must not move the 23-hour wait.
    const bool firstAsk = m_asks == 0;
    const std::int64_t asked = ++m_asks;
    if (firstAsk) {
        if (s.track)
            s.track("APP_ITEM_CLICKED",
                    trackedBalances({{"item_id", "DAILY_RESUME_COLLECT_CLICKED"}}));
        if (s.store) s.store->saveLastReceivedBonus();
    }
    const std::int64_t total = m_sum.total();
    // The answer is bound to the popup's lifetime but not to one ask. An answer that arrives after
    // the controls came back still completes the collection, and any later one finds m_collected
    // set.
    auto then = rt::owned(lifetime(), std::function<void(std::int64_t)>([this](std::int64_t added) {
        // However many presses asked, the tickets come once.
        if (m_collected) return;
        m_collected = true;
        // The timer may have given the controls back already, so they are taken away again before
        // the closing steps.
        setCollecting(true);
        showPaid(added);
        collected();
    }));
    // Added once: a failed save is the ticket store's to retry.
    if (!s.addTickets) return then(total);
    s.addTickets(total, then);
    // The answer may come before addTickets returns, and then no timer is needed.
    if (m_collected) return;
    // An answer that never comes does not hold the popup: its controls come
    // back, and a press asks again for the same collection.
    fw::AppContext::current().loop().setTimeout(kCollectAnswerMs, lifetime().guard([this, asked] {
        // A timer acts for the ask that set it, and not once the tickets came or the popup closed.
        if (m_collected || !m_collecting || asked != m_asks || closed()) return;
        fw::Dev::log("daily tickets: the service did not answer the collection; the popup takes presses again");
        setCollecting(false);
    }));
}

// Shown as 100 base, 50 collections and 30 team mates, a payment of 200 becomes 100, 50 and 50;
// one of 120 becomes 100, 20 and 0; one of 80 becomes 80, 0 and 0. A positive payment is split
// without remainder; zero or less gives three zeros.
DailyTicketsSum paidSum(const DailyTicketsSum& shown, std::int64_t paid) {
    if (paid == shown.total()) return shown;
    DailyTicketsSum sum;
    if (paid <= 0) return sum;
    // The base and the collections are what the claim named; what the
    // service counted otherwise is its count of the team mates.
    if (paid >= shown.base + shown.collections) {
        sum = shown;
        sum.teamMates = paid - shown.base - shown.collections;
        return sum;
    }
    sum.base = std::min(shown.base, paid);
    sum.collections = paid - sum.base;
    return sum;
}

// Must run before collected(): m_sum itself is replaced, so the post, the tracking and the final
// total all follow the paid figures.
void DailyResume::showPaid(std::int64_t paid) {
    if (paid == m_sum.total()) return;
    fw::Dev::log("daily tickets: the service paid " + std::to_string(paid) + " where " + std::to_string(m_sum.total()) +
                 " were shown; the popup shows what was paid");
    m_sum = paidSum(m_sum, paid);
    setText("baseNumberTxt", std::to_string(m_sum.base));
    setText("temmatesNumberTxt", std::to_string(m_sum.teamMates));
    setText("collectionsNumberTxt", std::to_string(m_sum.collections));
    setText("ticketsTxt", std::to_string(m_sum.total()));
}

// The flag and the controls change together; the flag alone already stops a second collect() when
// the art lacks a button.
void DailyResume::setCollecting(bool collecting) {
    m_collecting = collecting;
    if (m_collect) m_collect->setEnabled(!collecting);
    if (m_close) m_close->setEnabled(!collecting);
}

// Tracks and posts first, then plays the icon's animation when the art has one; animationEnded()
// follows when it has played, or at once without it.
void DailyResume::collected() {
    const DailyGiftServices& s = gifts();
    if (s.track)
        s.track("APP_ITEMLOAD_END", trackedBalances({{"item_id", "DAILY_RESUME_PLAYERIO"}}));
    // The activity is posted either way; only a ticked box makes it the
    // player's own share, which friends may claim.
    // Nothing paid (the service refused the day) is nothing to tell friends.
    const bool explicitShare = m_share && m_share->enabled() && m_share->isChecked() && m_sum.total() > 0;
    if (s.postDailyTickets && m_sum.total() > 0) s.postDailyTickets(m_sum.total(), explicitShare);
    if (explicitShare && s.track) s.track("SOCIAL_SHARE", {{"share_type_cd", "DAILY_RESUME"}});
    auto icon = clip("ticketIcon");
    if (icon && icon->totalFrames() > 1) {
        icon->gotoAndStop(2);
        // The icon flies above the popup: it goes into the popup's layer,
        // where it is on screen now.
        if (rt::DisplayObjectContainer* layer = content() ? content()->parent() : nullptr) {
            fw::Utils::relocate(*icon, *layer);
            // Remembered because the icon now sits outside the popup's content and has to be taken
            // off the layer separately.
            m_liftedIcon = icon;
        }
        if (auto ani = icon->getChildByNameAs<rt::MovieClip>("ani")) {
            // The callback holds a weak reference, so the animation neither keeps the popup alive
            // nor acts on a destroyed one.
            std::weak_ptr<DailyResume> self = std::static_pointer_cast<DailyResume>(shared_from_this());
            fw::ClipUtil::playOnce(ani, [self](rt::MovieClip&) {
                if (auto popup = self.lock(); popup && !popup->destroyed()) popup->animationEnded();
            });
            return;
        }
    }
    animationEnded();
}

void DailyResume::animationEnded() {
    if (closed()) return;
    const DailyGiftServices& s = gifts();
    dropLiftedIcon();
    // An icon that was not lifted is still in the content and is hidden here.
    if (auto icon = child("ticketIcon")) icon->setVisible(false);
    if (s.refreshTickets) s.refreshTickets();
    const std::int64_t total = m_sum.total();
    if (s.track) {
        // The economy event's level field carries the room, while the player's level travels as xp
        // in its data text.
        const int level = s.level ? s.level() : 0;
        const int room = s.roomId ? s.roomId() : 0;
        const std::string data = nlohmann::json{{"xp", level}}.dump();
        // A day paid with 0 tickets gives no ticket credit event, yet GAME_DAILYBONUS below is
        // still sent with amount 0.
        if (total > 0)
            trackEconomy("ticket_credit",
                         {{"subtype1", "economy"}, {"subtype2", "dailybonus"}, {"value", total}, {"level", room}, {"data", data}},
                         {{"v", std::to_string(total)}, {"l", std::to_string(room)}, {"st1", "economy"}, {"st2", "dailybonus"}, {"data", data}});
        s.track("GAME_DAILYBONUS", {{"currency_cd", "TK"}, {"amount", total}, {"amt_base", m_sum.base},
                                    {"amt_collections", m_sum.collections}, {"amt_team", m_sum.teamMates},
                                    {"level_cd", level}, {"flow", "source"}});
    }
    // 86400000 ms is 24 hours, one more than the wait, so the next tickets are already due when
    // the reminder fires.
    if (s.notify && s.deviceNowMs) s.notify(s.deviceNowMs() + kReminderMs, kReminderText, kReminderType);
    close();
}

// Inviting does not ask for the tickets. The function is copied before close(), so calling it
// needs nothing from the popup afterwards.
void DailyResume::pressInvite() {
    if (closed()) return;
    auto invite = gifts().inviteFriends;
    close();
    if (invite) invite();
}

void DailyResume::close() {
    if (closed()) return;
    // Keeps the object alive through leave() and the callback, as members are still read after
    // both.
    auto keep = shared_from_this();
    m_countdown.reset();
    const bool wasReady = m_ready;
    leave();
    const DailyGiftServices& s = gifts();
    if (m_closeCallBack) {
        // The member is emptied before the call, so the function runs at most once.
        auto callback = std::move(m_closeCallBack);
        m_closeCallBack = nullptr;
        callback();
    } else if (ask(s.inMainMenu) && s.continueMainMenu) {
        s.continueMainMenu();
    }
    if (wasReady) {
        svc::TransWatch::end(m_entry, "successful");
        m_entry.reset();
    }
}

// The member is emptied as the icon is removed, so the second call, from destroy() after
// animationEnded(), does nothing.
void DailyResume::dropLiftedIcon() {
    if (auto icon = std::exchange(m_liftedIcon, nullptr)) fw::Utils::remove(icon.get());
}

void DailyResume::destroy() {
    m_countdown.reset();
    // However the popup goes, the icon it lifted goes with it.
    dropLiftedIcon();
    eco::RewardPopup::destroy();
}

} // namespace bonus
