/*
 * Turns the client's fetched campaigns into popup decisions. init names the player and device,
 * listens for the outcome and starts the fetch; onFetched then stores one pick per trigger in
 * m_eventDict, which later requests, completions and showings read through getEventData. A popup
 * request passes its gates before dispatch chooses a screen by the campaign's type.
 * handleDeactivate stamps the time that handleActivate measures against to decide on a new fetch.
 * CRMTrigger::popupShowed stands apart: it works on the record it is handed and touches neither
 * the client nor the picks.
 */
#include "crm/QORCRMWrapperManager.h"

#include <cmath>

#include "framework/dev/Dev.h"
#include "runtime/core/EmptyHook.h"

namespace crm {

namespace {

// The living instance, not owned: the constructor sets it and the destructor clears it, so
// getInstance answers null outside that span.
QORCRMWrapperManager* s_glue = nullptr;

// An unset question hook counts as no. For the gates this cuts both ways: without sessionConnected
// no popup passes, while without tutorialShowing that gate stands open.
bool ask(const std::function<bool()>& hook) { return hook && hook(); }

// A dispatch hook: the app fills every one, so an empty one is a wiring fault.
void missing(const char* name) { rt::emptyHook(std::string("CRM glue: ") + name); }
void reach(const std::function<void()>& hook, const char* name) {
    if (hook) return hook();
    missing(name);
}
void reach(const std::function<void(const std::string&)>& hook, const char* name, const std::string& trigger) {
    if (hook) return hook(trigger);
    missing(name);
}

// A missing or non-text type gives an empty kind, which matches no branch in dispatch. Callers
// test the campaign for null first.
std::string kindOf(const Campaign& campaign) {
    const auto it = campaign->find("type");
    return it != campaign->end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The list is kept by hand: a hook added to the struct must be added here too, or its absence goes
// unreported.
std::vector<std::string> CRMGlueHooks::missingSlots() const {
    return rt::unsetSlots("CRM glue", {RT_SLOT(*this, amazon), RT_SLOT(*this, retinaTablet),
                                       RT_SLOT(*this, socialConnected), RT_SLOT(*this, socialUserId),
                                       RT_SLOT(*this, deviceId), RT_SLOT(*this, roomsVersion),
                                       RT_SLOT(*this, sessionConnected), RT_SLOT(*this, starterPackOffered),
                                       RT_SLOT(*this, tutorialShowing), RT_SLOT(*this, starterPackSessions),
                                       RT_SLOT(*this, mainMenuCurrent), RT_SLOT(*this, onPromotionsInit),
                                       RT_SLOT(*this, showPromotionPopup), RT_SLOT(*this, loadSalePack),
                                       RT_SLOT(*this, salePackOffered), RT_SLOT(*this, purchasesReady),
                                       RT_SLOT(*this, loadCRMPopup), RT_SLOT(*this, showWhatsNewCRMPopUp),
                                       RT_SLOT(*this, loadCrossPromotion), RT_SLOT(*this, resetWhatsNewPopup),
                                       RT_SLOT(*this, dropSalePack), RT_SLOT(*this, setHasCrossPromotion),
                                       RT_SLOT(*this, deviceNowSeconds), RT_SLOT(*this, reloadIntervalSeconds),
                                       RT_SLOT(*this, clearRefundMarkers), RT_SLOT(*this, salePopupRendered),
                                       RT_SLOT(*this, clearSalePopup), RT_SLOT(*this, hideStarterPackButton),
                                       RT_SLOT(*this, resetStarterPackPopup)});
}

QORCRMWrapperManager::QORCRMWrapperManager(QORCRMManager& client, CRMGlueHooks hooks)
    : m_client(client), m_hooks(std::move(hooks)) {
    if (s_glue) throw std::logic_error("Cannot create a second QORCRMWrapperManager");
    s_glue = this;
    // The check reads m_hooks when it is asked, so hooks filled later through hooks() count as
    // set.
    m_wiring = rt::Wiring::addHolder([this] { return m_hooks.missingSlots(); });
}

// The client must outlive the glue, because the listeners are removed from it here.
QORCRMWrapperManager::~QORCRMWrapperManager() {
    unlisten();
    if (s_glue == this) s_glue = nullptr;
}

QORCRMWrapperManager* QORCRMWrapperManager::getInstance() { return s_glue; }

void QORCRMWrapperManager::unlisten() {
    for (auto id : m_listeners) m_client.removeEventListener(id);
    m_listeners.clear();
}

void QORCRMWrapperManager::init() {
    // Drops the pair left by an init whose fetch has not ended, so that listeners do not pile up.
    unlisten();
    m_listeners.push_back(
        m_client.addEventListener(QORCRMEvent::INIT_SUCCESS, m_life, [this](rt::Event&) { onFetched(true); }));
    m_listeners.push_back(
        m_client.addEventListener(QORCRMEvent::INIT_FAILURE, m_life, [this](rt::Event&) { onFetched(false); }));
    std::optional<std::string> platform, size;
    if (ask(m_hooks.amazon)) platform = "amazon";
    if (ask(m_hooks.retinaTablet)) size = "retina";
    const bool social = ask(m_hooks.socialConnected);
    std::string user = social && m_hooks.socialUserId ? m_hooks.socialUserId() : "";
    // An empty social id falls back as well, so a connected player without one is named by the
    // device.
    if (user.empty() && m_hooks.deviceId) user = m_hooks.deviceId();
    std::optional<std::string> version;
    if (m_hooks.roomsVersion) version = m_hooks.roomsVersion();
    m_client.init("bingo", user, platform, size, version, false, 0);
}

void QORCRMWrapperManager::onFetched(bool ok) {
    unlisten();
    if (ok) {
        // Each pick is reported as a showing now, whether its popup is ever
        // shown or not: that is what `maxTimesShown` counts.
        std::map<std::string, Campaign> picked;
        // A trigger with nothing to show still gets an entry, holding null. The picks are gathered
        // aside and then replace the earlier set as a whole.
        for (const char* trigger : {GAME_LOAD, GAME_LOAD_2, OUT_OF_TICKETS})
            picked[trigger] = m_client.checkForEvent(trigger, true);
        m_eventDict = std::move(picked);
    }
    // Set after a failure too: it says that a fetch has ended, not that there are picks.
    m_initialised = true;
    if (!ok) return;
    // Still false at the first success, which therefore rebuilds nothing. The hooks run after
    // m_eventDict is replaced, so one that asks getEventData sees the new picks.
    if (m_refresh) {
        if (m_hooks.resetWhatsNewPopup) m_hooks.resetWhatsNewPopup();
        if (m_hooks.loadSalePack) m_hooks.loadSalePack(GAME_LOAD);
        if (m_hooks.loadCrossPromotion) m_hooks.loadCrossPromotion(GAME_LOAD);
    }
    m_refresh = true;
}

// Null covers several cases: no successful fetch yet, picks discarded on a return, an unknown
// trigger, or a trigger that had nothing to show.
Campaign QORCRMWrapperManager::getEventData(const std::string& trigger) const {
    if (!m_eventDict) return nullptr;
    const auto it = m_eventDict->find(trigger.empty() ? GAME_LOAD : trigger);
    return it == m_eventDict->end() ? nullptr : it->second;
}

void QORCRMWrapperManager::showCRMPopup(std::string trigger, bool fromMainMenu, bool fromTopBar, bool fromStarterPack) {
    if (!ask(m_hooks.sessionConnected)) return;
    if (ask(m_hooks.starterPackOffered) && !fromStarterPack) return;
    if (ask(m_hooks.tutorialShowing)) return;
    // Only a count of exactly 1 refuses; 0, 2 or an unset hook pass.
    if (m_hooks.starterPackSessions && m_hooks.starterPackSessions() == 1) return;
    Campaign campaign = getEventData(trigger);
    if (!campaign && trigger == GAME_LOAD) {
        // The name changes along with the pick, so dispatch hands its hooks the trigger the
        // campaign really came from.
        trigger = GAME_LOAD_2;
        campaign = getEventData(trigger);
    }
    if (!campaign) return;
    dispatch(campaign, trigger, fromMainMenu, fromTopBar);
}

void QORCRMWrapperManager::dispatch(const Campaign& campaign, const std::string& trigger, bool fromMainMenu,
                                    bool fromTopBar) {
    const std::string kind = kindOf(campaign);
    if (kind == "sale") {
        // Away from the main menu such a request opens nothing. When both flags are set,
        // fromMainMenu wins.
        if (fromMainMenu || fromTopBar) {
            if (!ask(m_hooks.mainMenuCurrent)) return;
            if (fromMainMenu) return reach(m_hooks.onPromotionsInit, "onPromotionsInit");
            return reach(m_hooks.showPromotionPopup, "showPromotionPopup");
        }
        // The pack is loaded before salePackOffered is asked, since the answer depends on what was
        // just built.
        reach(m_hooks.loadSalePack, "loadSalePack", trigger);
        if (ask(m_hooks.purchasesReady) && ask(m_hooks.salePackOffered)) reach(m_hooks.loadCRMPopup, "loadCRMPopup", trigger);
    } else if (kind == "room") {
        if (ask(m_hooks.mainMenuCurrent)) reach(m_hooks.showWhatsNewCRMPopUp, "showWhatsNewCRMPopUp");
    } else if (kind == "CrossPromotion") {
        reach(m_hooks.loadCrossPromotion, "loadCrossPromotion", trigger);
    }
}

void QORCRMWrapperManager::markEventCompletion(const std::string& trigger) {
    const Campaign campaign = getEventData(trigger);
    if (!campaign) return;
    m_client.markEventCompletion(campaign);
    if (deletePromoAfterPurchase > 0) {
        const std::string kind = kindOf(campaign);
        if (kind == "sale" && m_hooks.dropSalePack) m_hooks.dropSalePack();
        if (kind == "CrossPromotion" && m_hooks.setHasCrossPromotion) m_hooks.setHasCrossPromotion(false);
    }
}

void QORCRMWrapperManager::markEventShown(const std::string& trigger) {
    if (const Campaign campaign = getEventData(trigger)) m_client.markEventShown(campaign);
}

void QORCRMWrapperManager::handleDeactivate() {
    // Without a clock the stamp is 0, which handleActivate reads as no recorded departure and
    // answers with a fetch.
    m_deactivatedAt = m_hooks.deviceNowSeconds ? std::round(m_hooks.deviceNowSeconds()) : 0;
    if (m_hooks.clearRefundMarkers) m_hooks.clearRefundMarkers();
}

void QORCRMWrapperManager::handleActivate() {
    const double now = m_hooks.deviceNowSeconds ? std::round(m_hooks.deviceNowSeconds()) : 0;
    const double interval = m_hooks.reloadIntervalSeconds ? m_hooks.reloadIntervalSeconds() : 0;
    // With an interval of 300, a return after 100 or exactly 300 seconds changes nothing, while
    // one after 301 fetches again.
    if (m_deactivatedAt != 0 && now - m_deactivatedAt <= interval) return;
    if (deletePromoAfterEnterForeground > 0) {
        // From here until a fetch succeeds, getEventData answers null. With the setting off, the
        // old picks keep serving in the meantime.
        m_eventDict.reset();
        if (m_hooks.dropSalePack) m_hooks.dropSalePack();
        if (ask(m_hooks.salePopupRendered) && m_hooks.hideStarterPackButton) m_hooks.hideStarterPackButton();
        if (m_hooks.clearSalePopup) m_hooks.clearSalePopup();
        if (m_hooks.setHasCrossPromotion) m_hooks.setHasCrossPromotion(false);
    }
    if (deleteStarterPackAfterEnterForeground > 0) {
        if (m_hooks.hideStarterPackButton) m_hooks.hideStarterPackButton();
        if (m_hooks.resetStarterPackPopup) m_hooks.resetStarterPackPopup();
    }
    init();
    m_deactivatedAt = 0;
}

// With timesPerDay 2, rooms 7 and 8 each show once and a second entry to 7 is refused. Room 8
// brings the count to 2 and stamps lastDayShowed, which closes all rooms for the window. A limit
// of 0 refuses every popup.
bool CRMTrigger::popupShowed(nlohmann::json& record, int roomId, double now, const std::function<void()>& save) {
    if (!record.is_object()) record = nlohmann::json::object();
    auto numberOf = [&record](const char* key) {
        const auto it = record.find(key);
        return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    auto store = [&](const std::string& key, nlohmann::json value) {
        record[key] = std::move(value);
        if (save) save();
    };
    const double last = numberOf("lastDayShowed");
    const auto limit = static_cast<double>(timesPerDay);
    if (last != 0 && now - last > kWindowSeconds && numberOf("timesShowed") >= limit) {
        // Forgets the rooms as well as the count, so each room may show again. The old stamp is
        // kept; being past the window, it no longer blocks.
        record = nlohmann::json::object();
        store("timesShowed", 0);
        store("lastDayShowed", last);
    }
    // At exactly 82800 seconds neither this test nor the reset applies, and the count, still at
    // its limit, refuses below.
    if (last != 0 && now - last < kWindowSeconds) return true;
    if (numberOf("timesShowed") >= limit) return true;
    const std::string key = std::to_string(roomId);
    if (!record.contains(key)) store(key, 0);
    if (record[key].is_number() && record[key].get<double>() != 0) return true;
    store(key, 1);
    const double count = numberOf("timesShowed") + 1;
    store("timesShowed", count);
    // The window starts at the popup that reaches the limit, not at the first one.
    if (count == limit) store("lastDayShowed", now);
    return false;
}

} // namespace crm
