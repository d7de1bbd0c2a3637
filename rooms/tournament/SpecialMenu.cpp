/*
 * Builds the tournament screen and runs its entry panel. The state read from the save decides the
 * panel's frame and button: play, buy an extra round, or wait. Purchase answers, granted rounds
 * and the day's end finish in `updateInfo`, which reads the save afresh instead of patching the
 * panel. Outside the normal state a frame listener drives the countdown and rolls the day over.
 * The screen creates its parts in `init` and drops them in `destroy`, before its base is
 * destroyed.
 */
#include "rooms/tournament/SpecialMenu.h"

#include <algorithm>
#include <cstdio>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "rooms/tournament/MyRounds.h"
#include "rooms/tournament/SpecialResults.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/core/EmptyHook.h"

namespace rooms {

namespace {

std::string said(const TournamentServices& s, const std::string& id) { return s.text ? s.text(id) : id; }

void showChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name, bool visible) {
    if (!parent) return;
    if (auto child = parent->getChildByName(name)) child->setVisible(visible);
}

std::string twoDigits(std::int64_t n) {
    char buf[24];
    // Two is the minimum width: 5 gives "05", and 123 stays "123". The buffer has room for the
    // longest 64-bit number, 20 characters with its sign.
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
    return buf;
}

} // namespace

// --- entry panel ---

SpecialMenuEntry::SpecialMenuEntry(fw::BaseUIScreen& owner, std::shared_ptr<rt::DisplayObjectContainer> panel,
                                   const TournamentServices& services)
    : m_owner(owner), m_panel(std::move(panel)), m_services(services) {
    if (m_panel) {
        m_panel->setMouseEnabled(false);
        m_info = m_panel->getChildByNameAs<rt::MovieClip>("info");
    }
    updateInfo();
}

SpecialMenuEntry::~SpecialMenuEntry() {
    if (m_frameListener && m_panel) m_panel->removeEventListener(m_frameListener);
}

void SpecialMenuEntry::countdownTexts(std::int64_t secondsLeft, std::string& hs, std::string& min, std::string& sec) {
    // Whole days are dropped: 3725 gives 01hs 02min 05sec, and 90061, which is a day and 3661
    // seconds, gives 01hs 01min 01sec.
    hs = twoDigits((secondsLeft / 3600) % 24) + "hs";
    min = twoDigits((secondsLeft / 60) % 60) + "min";
    sec = twoDigits(secondsLeft % 60) + "sec";
}

void SpecialMenuEntry::updateInfo() {
    // The old button is taken off the owner before its clip is forgotten, because the frame chosen
    // below may hold a different one. Once the clip pointer is reset there is nothing left to
    // remove it by.
    if (m_actionClip) m_owner.removeButton(m_actionClip.get());
    m_action.reset();
    m_actionClip.reset();
    if (!m_info || !m_services.save) return;
    Tournament t(*m_services.save);
    m_state = t.entryState();
    const char* label = m_state == TournamentEntry::Normal ? "normal" : m_state == TournamentEntry::BuyExtra ? "buyExtra" : "wait";
    const char* button = m_state == TournamentEntry::Normal ? "playBtn" : m_state == TournamentEntry::BuyExtra ? "buyBtn" : "waitBtn";
    // The frame comes first: the button and the texts below are looked up in what it shows.
    m_info->gotoAndStop(std::string(label));
    if (m_services.localize) m_services.localize(*m_info);
    m_actionClip = m_info->getChildByNameAs<rt::MovieClip>(button);
    if (m_actionClip) {
        switch (m_state) {
        case TournamentEntry::Normal:
            m_action = m_owner.addButtonInstance(m_actionClip, [this](rt::Event&) {
                rt::callHook(m_services.playRoom, "tournament menu: playRoom");
            });
            break;
        case TournamentEntry::BuyExtra:
            m_action = m_owner.addButtonInstance(m_actionClip, [this](rt::Event&) { buyExtra(); });
            // A free round shows the price 0, and `buyExtra` then takes it without a purchase.
            if (t.freeExtraRound() > 0) {
                setChildText(m_actionClip, "labelTxt", said(m_services, "IDS_TAVI_TOURNAMENT_FREE"));
                setChildText(m_actionClip, "priceTxt", "0");
            } else {
                // A negative value stands for no known price and leaves the field empty; a shown 0
                // would read as free.
                const std::int64_t price = m_services.price ? m_services.price(m_services.rules.extraRoundItem) : -1;
                setChildText(m_actionClip, "priceTxt", price >= 0 ? Leaderboard::grouped(price) : std::string());
            }
            // A purchase under way keeps the button disabled: no second charge.
            if (m_action) m_action->setEnabled(!m_pending);
            if (m_services.remindRoundsReady) m_services.remindRoundsReady(t.tomorrowTime());
            break;
        case TournamentEntry::Wait:
            m_action = m_owner.addButtonInstance(m_actionClip, [](rt::Event&) {});
            if (m_action) m_action->setEnabled(false);
            break;
        }
    }
    setChildText(m_info, "text_remaining", said(m_services, "IDS_TAVI_TOURNAMENT_ROUNDS_REMAINING"));
    setChildText(m_info, "text_remaining_number", std::to_string(t.roundsRemaining()));
    setChildText(m_info, "payMoneyTxt", "10-1000");
    setChildText(m_info, "payTicketsTxt", "1-50");
    setChildText(m_info, "payoutsTxt", said(m_services, "IDS_TAVI_PAYOUTS"));
    setChildText(m_info, "collectionsTxt", said(m_services, "IDS_TAVI_COLLECTION"));
    setChildText(m_info, "text_cardCost_free", "Free");
    if (!m_services.mobile) {
        const int items = m_services.roomItems ? static_cast<int>(m_services.roomItems().size()) : 0;
        const int owned = m_services.ownedInRoom ? m_services.ownedInRoom() : 0;
        setChildText(m_info, "collectionsCount", std::to_string(owned) + "/" + std::to_string(items));
        resetCollections();
    }
    // Both other states show the countdown, including the one that offers an extra round.
    const bool waiting = m_state != TournamentEntry::Normal;
    for (const char* name : {"text_hs", "text_min", "text_sec"}) showChild(m_info, name, waiting);
    // One listener is enough, however often the panel is updated. If a new round makes the state
    // normal again, it keeps running with the texts hidden, until the day ends or the panel is
    // destroyed.
    if (waiting && !m_frameListener && m_panel) {
        // Starting at 60 makes the first frame write the texts at once, since 61 is not below 10.
        // After that they are written on every tenth frame.
        m_frames = 60;
        m_frameListener = m_panel->addEventListener(rt::Event::ENTER_FRAME, m_life, [this](rt::Event&) { frame(); });
    }
}

void SpecialMenuEntry::resetCollections() {
    if (m_services.mobile || !m_info) return;
    // The strip is made on first use and only reset afterwards, because `updateInfo` comes here on
    // each redraw of the web panel.
    if (!m_strip) m_strip = std::make_unique<CollectionStrip>(m_owner, m_info, m_services);
    m_strip->reset();
}

void SpecialMenuEntry::frame() {
    if (!m_services.save || !m_services.serverNow) return;
    Tournament t(*m_services.save);
    const std::int64_t now = m_services.serverNow();
    const std::int64_t left = t.tomorrowTime() - now;
    if (left <= 0) {
        m_panel->removeEventListener(m_frameListener);
        // The id is cleared before `updateInfo`, which can then add a listener again if the new
        // state still waits. The day is rolled over in between, so that the redraw reads the new
        // state from the save.
        m_frameListener = 0;
        t.rollOver(now, m_services.rules);
        updateInfo();
        return;
    }
    if (++m_frames < 10) return;
    m_frames = 0;
    std::string hs, min, sec;
    countdownTexts(left, hs, min, sec);
    setChildText(m_info, "text_hs", hs);
    setChildText(m_info, "text_min", min);
    setChildText(m_info, "text_sec", sec);
}

void SpecialMenuEntry::buyExtra() {
    if (m_pending || !m_services.save) return;
    Tournament t(*m_services.save);
    // The state is read again, as the save may have changed since the button was drawn.
    if (t.entryState() != TournamentEntry::BuyExtra) return;
    if (t.takeFreeExtraRound()) {
        updateInfo();
        return;
    }
    if (!m_services.purchase) {
        fw::Dev::log("tournament: no purchase service; the extra round is not bought");
        return;
    }
    // On the web the button stays disabled until the payment is answered
    // (no second charge); a device purchase is answered only by the store's
    // grant, under the store's waiting popup.
    if (!m_services.mobile) {
        // Set before the call: if the answer came within it, setting the flag afterwards would
        // leave the button disabled.
        m_pending = true;
        if (m_action) m_action->setEnabled(false);
    }
    m_services.purchase->purchase(m_life, m_services.rules.extraRoundItem, [this](bool bought, const std::string& orderId) {
        // Cleared before `updateInfo`, which enables the new button from this flag. That redraw
        // runs after a refused purchase too, so the player can try again.
        m_pending = false;
        // The store's grant has raised the counters, from the round the
        // service granted for the paid order; here only what follows it.
        if (bought) {
            if (m_services.refreshVault) m_services.refreshVault();
            if (m_services.playSound) m_services.playSound("buy");
            trackPurchase(false, orderId);
        }
        updateInfo();
    });
}

// A device purchase is recorded here without an order id. m_pending needs no clearing, since only
// purchases off mobile set it.
void SpecialMenuEntry::onBuySuccesMobile() {
    if (m_services.refreshVault) m_services.refreshVault();
    if (m_services.playSound) m_services.playSound("buy");
    trackPurchase(true, "");
    updateInfo();
}

// Plays no sound and sends no records, unlike a completed purchase; it only unlocks the button and
// redraws the panel.
void SpecialMenuEntry::extraRoundGranted() {
    m_pending = false;
    updateInfo();
}

// The purchase's records; the value is the store's price in cents.
void SpecialMenuEntry::trackPurchase(bool mobile, const std::string& orderId) {
    const std::string item = m_services.rules.extraRoundItem;
    const std::int64_t price = m_services.price ? m_services.price(item) : -1;
    // An unknown price counts as 0. A price of 25 gives 250, and the transaction hooks below
    // receive 250 / 100 = 2.5; the cast to double keeps the fraction.
    const std::int64_t value = std::max<std::int64_t>(0, price) * 10;
    const int level = m_services.level ? m_services.level() : 0;
    if (m_services.purchaseCompleted) m_services.purchaseCompleted();
    const nlohmann::json bought = {{"currency_cd", "TRND"},       {"amount", 1},
                                   {"item_sku", item},            {"level_cd", level},
                                   {"room_id", std::to_string(Tournament::ROOM_ID)}, {"flow", "source"}};
    if (mobile) {
        if (m_services.revenue)
            m_services.revenue(static_cast<double>(value), {{"type", "direct"},
                                                            {"subtype1", "iOS"},
                                                            {"subtype2", "extraRound"},
                                                            {"subtype3", "extra_Round_Tourney"}});
        if (m_services.track) m_services.track("GAME_STOREBUY", bought);
        if (m_services.transaction)
            m_services.transaction("extra_Round_Tourney", static_cast<double>(value) / 100, "", "SPECIALMENUENTRY_SUCCESS_MBL");
        // Device purchases end here, so the web records below are not sent as well.
        return;
    }
    if (m_services.track) {
        const std::string user = m_services.userId ? m_services.userId() : std::string();
        m_services.track("mtu", {{"s", user}, {"v", value}, {"tu", "direct"}, {"st1", "Retry"}, {"st2", item}});
        m_services.track("evt", {{"s", user}, {"v", value}, {"n", "spent_FBC"}, {"l", std::to_string(level)},
                                 {"st1", "Retry"}, {"st2", item}});
    }
    if (m_services.transaction)
        m_services.transaction(item, static_cast<double>(value) / 100, orderId, "SPECIALMENUENTRY_SUCCESS");
    if (m_services.track) m_services.track("GAME_STOREBUY", bought);
}

// --- screen ---

std::shared_ptr<SpecialMenu> SpecialMenu::make(std::shared_ptr<const TournamentServices> services) {
    // A failed build becomes a log line, a notice and a null result, so callers have to test the
    // pointer.
    try {
        return fw::create<SpecialMenu>(fw::fromLibrary(LIBRARY, CLASS), services);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading Tournament: ") + e.what());
        if (services && services->errorNotice) services->errorNotice("Error loading Tournament", 5000);
        return nullptr;
    }
}

void SpecialMenu::init() {
    fw::BingoUIScreen::init();
    if (!m_content || !m_services) return;
    // The parts made below keep references to these services, and the screen's shared pointer
    // keeps them alive.
    const TournamentServices& s = *m_services;
    rt::Loop& loop = fw::AppContext::current().loop();
    // `Results` throws without a ranking service, so that case is settled here and only the title
    // is set.
    if (s.rankings)
        m_today = std::make_unique<TodayResults>(*this, loop, childContainer(m_content, "resultsMc"), s);
    else {
        fw::Dev::log("tournament: no ranking service; today's board stays empty");
        TodayResults::setTitle(childContainer(m_content, "resultsMc"), s);
    }
    if (s.save) {
        // The day is opened first, because the rounds panel and the entry panel read the save
        // right after it.
        Tournament(*s.save).openToday();
        // The temporary does all its work in its constructor, so it and the Tournament passed to
        // it may both end with this statement.
        MyRounds(childContainer(m_content, "myRoundsMc"), Tournament(*s.save), s);
    }
    m_entry = std::make_unique<SpecialMenuEntry>(*this, childContainer(m_content, "playMc"), s);
    addButton("mainMenuBtn", [this](rt::Event&) {
        if (m_services->toLobby) m_services->toLobby();
    });
    if (s.showTopBar) s.showTopBar();
    // Yesterday's results come once a tournament day.
    if (s.save) {
        Tournament t(*s.save);
        if (t.showYesterday() == 0) {
            // Counted before the popup opens, so a popup that fails to open is not tried again
            // until the count is back at 0.
            t.setShowYesterday(t.showYesterday() + 1);
            m_yesterday = SpecialResults::open(m_services);
        }
    }
    if (s.firstVisit) s.firstVisit(m_content);
}

// Does nothing when there is no entry panel, because `init` stopped early or `destroy` has already
// run.
void SpecialMenu::onBuySuccesMobile() {
    if (m_entry) m_entry->onBuySuccesMobile();
}

void SpecialMenu::extraRoundGranted() {
    if (m_entry) m_entry->extraRoundGranted();
}

void SpecialMenu::destroy() {
    // Both parts refer to this screen as their owner, so they go while it is still whole: the
    // entry panel removes its frame listener, and today's board cancels its timer.
    m_entry.reset();
    m_today.reset();
    if (m_yesterday) {
        // The popup may have been closed already; only one still standing is taken off the
        // manager.
        if (!m_yesterday->destroyed() && fw::UIManager::i()) fw::UIManager::i()->removePopupScreen(m_yesterday);
        m_yesterday.reset();
    }
    fw::BingoUIScreen::destroy();
}

} // namespace rooms
