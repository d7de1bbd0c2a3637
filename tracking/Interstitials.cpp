/*
 * Decides when a full-screen ad may appear and carries the request to the hosting page or to a
 * device's SDK. On the web, show() applies mustBeDisplayed() and then takes a short game-load path
 * or the bingo-end path, whose overlay and muted music last until ended() runs, called by the page
 * or by the timer. Counters and the last display time live in the player's record and the local
 * stores, so they outlast these objects. On devices, initiallizePlayHaven() has to run before
 * requests, listeners or preloads have an effect.
 */
#include "tracking/Interstitials.h"

#include <cmath>

#include "runtime/store/LocalStore.h"

namespace tracking {

namespace {
constexpr double kDaySeconds = 86400;

// Reads a JSON number as an int. Fractions are cut toward zero, so 2.9 gives 2; strings, booleans
// and null give the fallback.
int whole(const nlohmann::json& v, int fallback) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return static_cast<int>(v.get<double>());
    return fallback;
}
} // namespace

bool boughtWithin(const nlohmann::json& vips, double nowSeconds, int days) {
    // The shape is checked before reading because operator[] on a const JSON object must not be
    // given a missing key.
    if (!vips.is_object() || !vips.contains("buys") || !vips["buys"].is_array()) return false;
    const double since = nowSeconds - static_cast<double>(days) * kDaySeconds;
    for (const auto& t : vips["buys"])
        if (t.is_number() && t.get<double>() > since) return true;
    return false;
}

// ---- the operator's interstitials ----

nlohmann::json* HalvexInterstitial::record() const {
    // The pointer leads into the player object itself, so what callers write through it is what
    // save() later keeps. A stored value of another type is replaced by an empty object, which
    // lets callers use keys without checking again.
    nlohmann::json* r = m_h.attribute ? m_h.attribute(RECORD, nlohmann::json::object()) : nullptr;
    if (r && !r->is_object()) *r = nlohmann::json::object();
    return r;
}

bool HalvexInterstitial::isExpender() const {
    nlohmann::json* vips = m_h.attribute ? m_h.attribute("vips", nlohmann::json::object()) : nullptr;
    const double now = m_h.nowSeconds ? m_h.nowSeconds() : 0;
    return vips && boughtWithin(*vips, now, m_settings.avoidExpendersDays);
}

bool HalvexInterstitial::mustBeDisplayed(const std::string& kind) const {
    if (isExpenderCheck()) return false;
    // The daily and tutorial rules below concern game-load alone; other kinds are held back by
    // nothing but the spender check.
    if (kind != GAME_LOAD) return true;
    if (m_settings.showOneTimeInADay) {
        nlohmann::json* r = record();
        const double now = m_h.nowSeconds ? m_h.nowSeconds() : 0;
        // Rounds down to midnight UTC: 1,800,000,000 / 86,400 is 20,833.3, so the day starts at
        // 20,833 * 86,400 = 1,799,971,200. A display at or after that second and before the next
        // midnight blocks another.
        const double dayStart = std::floor(now / kDaySeconds) * kDaySeconds;
        if (r && r->contains("lastTimeGameLoadDisplayed") && (*r)["lastTimeGameLoadDisplayed"].is_number()) {
            const double last = (*r)["lastTimeGameLoadDisplayed"].get<double>();
            if (last >= dayStart && last < dayStart + kDaySeconds) return false;
        }
    }
    if (m_settings.tutorialCheck) {
        // A missing player object or session count reads as not played yet, so the ad is held
        // back.
        nlohmann::json* packs = m_h.attribute ? m_h.attribute("packs", nlohmann::json::object()) : nullptr;
        const bool played = packs && packs->is_object() && packs->contains("sessions") &&
                            whole((*packs)["sessions"], 0) > 1;
        if (!played) return false;
    }
    return true;
}

void HalvexInterstitial::show(const std::string& kind) {
    if (!m_h.pageAvailable || !m_h.pageAvailable()) return;
    if (!mustBeDisplayed(kind)) return;
    m_showing = true;
    if (kind == GAME_LOAD) {
        // Counted before the record is looked up, so the count advances and reaches the page even
        // while the player object is not loaded.
        const int count = getSessionsForInterstitials();
        if (nlohmann::json* r = record()) {
            (*r)["lastTimeGameLoadDisplayed"] = m_h.connectionSeconds ? m_h.connectionSeconds() : 0;
            if (m_h.save) m_h.save();
        }
        if (m_h.callPage) m_h.callPage(GAME_LOAD, nlohmann::json::array({count}));
        return;
    }
    if (kind != BINGO_ENDS) return;
    if (m_h.allowPageDomain) m_h.allowPageDomain();
    // The callback, the overlay and the timer are all in place before callPage at the end, so even
    // an answer given during that call finds everything ended() has to undo.
    if (m_h.addCallback) m_h.addCallback(ENDED_CALLBACK, m_life.guard([this] { ended(); }));
    disableMusic();
    if (m_h.showOverlay) m_h.showOverlay();
    // A timer left from an earlier bingo-end show would otherwise cut this one short.
    if (m_overlayTimer) m_loop.cancelTimer(m_overlayTimer);
    // A page that never answers: the overlay and the music come back all
    // the same after the wait, so the room is not left silent for good.
    m_overlayTimer = m_loop.setTimeout(m_settings.loadingTimeOut * 1000.0, m_life.guard([this] {
        // This timer has already fired; clearing its id first keeps ended() from cancelling it.
        m_overlayTimer = 0;
        if (m_showing) {
            ended();
            return;
        }
        if (m_h.hideOverlay) m_h.hideOverlay();
    }));
    if (m_h.callPage) m_h.callPage(BINGO_ENDS, nlohmann::json::array());
}

void HalvexInterstitial::ended() {
    if (m_h.removeCallback) m_h.removeCallback(ENDED_CALLBACK);
    // Has to be cleared before enableMusic(), which does nothing while an ad is showing.
    m_showing = false;
    if (m_overlayTimer) m_loop.cancelTimer(m_overlayTimer);
    m_overlayTimer = 0;
    if (m_h.hideOverlay) m_h.hideOverlay();
    enableMusic();
}

void HalvexInterstitial::disableMusic() {
    // Remembers the state before muting, so that enableMusic() does not start music the player had
    // turned off.
    m_musicWasOn = m_h.musicOn && m_h.musicOn();
    if (m_h.setMusic) m_h.setMusic(false);
}

void HalvexInterstitial::enableMusic() {
    if (m_showing || !m_musicWasOn || !m_h.setMusic) return;
    m_h.setMusic(true);
}

bool HalvexInterstitial::shouldShowBingoInterstitial() {
    nlohmann::json* r = record();
    if (!r) return false;
    // "bingo_count" has two uses: it counts summaries during the grace, then the position within
    // the interval. With grace 2 and interval 3, calls one and two store 1 and 2. The third
    // exceeds the grace, loads the count with 3 and is due at once, which resets it to 1. Calls
    // four and five raise it to 3, and the sixth is due.
    const int grace = m_settings.bingoStarts, interval = m_settings.bingoInterval;
    bool passed = r->value("bingo_honey_moon_period", false) == true;
    if (!passed) {
        const int n = whole(r->value("bingo_count", nlohmann::json(0)), 0) + 1;
        if (n > grace) {
            (*r)["bingo_honey_moon_period"] = true;
            (*r)["bingo_count"] = interval;
            passed = true;
        } else {
            (*r)["bingo_count"] = n;
        }
        if (m_h.save) m_h.save();
    }
    if (!passed) return false;
    const int c = whole(r->value("bingo_count", nlohmann::json(interval)), interval);
    // An interval of 0 makes every summary after the grace due, since the count is not negative
    // here.
    const bool due = c >= interval;
    (*r)["bingo_count"] = due ? 1 : c + 1;
    if (m_h.save) m_h.save();
    return due;
}

int HalvexInterstitial::getSessionsForInterstitials() {
    rt::LocalStore* analytics = m_h.store ? m_h.store("analytics") : nullptr;
    rt::LocalStore* counts = m_h.store ? m_h.store("halvexInterstitials") : nullptr;
    if (!counts) return 1;
    // A stored game version marks a player who has been here before, so an empty count starts as
    // if one session had passed: the first call returns 2, then 3. Without a version the results
    // are 1, then 2.
    const bool versioned = analytics && analytics->has("gameVersion") && !analytics->get("gameVersion").is_null();
    int sessions = whole(counts->get("gameSessions", 0), 0);
    if (versioned && sessions == 0) sessions = 1;
    sessions = sessions == 0 ? 1 : sessions + 1;
    counts->set("gameSessions", sessions);
    if (m_h.flush) m_h.flush(*counts);
    return sessions;
}

// ---- the second vendor's ad units ----

std::string MopubKey::id(const MopubIds& ids, const MopubDevice& device) const {
    // Flags are tried in placement order and the first one set wins, even when several are.
    for (int placement = 0; placement < 5; ++placement) {
        if (!m_flags[placement]) continue;
        // Columns 0 and 1 are Android phone and tablet, 2 and 3 the same for other platforms; an
        // Android tablet gives 0 + 1 = 1.
        const int column = (device.android ? 0 : 2) + (device.tablet ? 1 : 0);
        return ids.units[placement][column];
    }
    return device.android ? ids.androidFallback : ids.otherFallback;
}

// ---- the mediation chooser ----

void AdsApiManager::loadData(const std::string& token) {
    // Nothing clears this flag, so each chooser loads once.
    if (m_loading) return;
    m_loading = true;
    const nlohmann::json stored = m_store.get("choiceIndex", "");
    if (stored.is_string() && !stored.get<std::string>().empty()) {
        try {
            // std::stoi throws on text that is not a number or does not fit an int; both cases
            // restart the order at its first entry.
            m_index = std::stoi(stored.get<std::string>());
        } catch (const std::exception&) {
            m_index = 0;
        }
    }
    // Without a way to fetch, the load goes on as an unanswered request and falls back to the
    // stored list.
    if (!m_h.get) return received(std::nullopt);
    m_h.get(m_h.apiHost + ORDER_PATH + "?token=" + token,
            m_life.guard([this](std::optional<std::string> body) { received(body); }));
}

void AdsApiManager::received(const std::optional<std::string>& body) {
    if (!body) {
        // No answer: the list of the last run's answer.
        const nlohmann::json stored = m_store.get("json", "");
        if (stored.is_string()) parse(stored.get<std::string>());
        return;
    }
    parse(*body);
    m_store.set("json", *body);
}

void AdsApiManager::parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("response") || !doc["response"].is_object()) return;
    // value() returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the function.
    const nlohmann::json& order = doc["response"].value("sdk_order", nlohmann::json());
    if (!order.is_array()) return;
    std::vector<std::string> choices;
    for (const auto& c : order)
        if (c.is_string()) choices.push_back(c.get<std::string>());
    // Replaced only after the checks above, so a malformed answer leaves the previous list in use.
    m_choices = std::move(choices);
}

std::string AdsApiManager::getNextChoice() {
    if (m_choices.empty()) return API_DEFAULT;
    // The index points at the next entry and may stand one past the end. With three entries, the
    // third pick stores "3" and the following call wraps to 0.
    if (m_index < 0 || m_index >= static_cast<int>(m_choices.size())) m_index = 0;
    std::string choice = m_choices[static_cast<std::size_t>(m_index)];
    ++m_index;
    m_store.set("choiceIndex", std::to_string(m_index));
    return choice;
}

// ---- the device's ads SDK ----

void PlayHavenWrapper::initiallizePlayHaven() {
    // A repeated call keeps the SDK it has and reports another game open; the factory runs again
    // only if it returned none.
    if (!m_sdk && m_factory) m_sdk = m_factory();
    if (m_sdk && m_sdk->supported()) m_sdk->reportGameOpen();
}

void PlayHavenWrapper::makePlayHavenContentRequest(const std::string& placement, bool showImmediately) {
    if (!isSupported()) return;
    // Remembered for preloadNextPlayHavenInterstitial(), which picks the other placement.
    m_last = placement;
    m_sdk->contentRequest(placement, showImmediately);
}

void PlayHavenWrapper::addListener(const std::string& event) {
    if (!m_sdk) return;
    m_sdk->addListener(event, [this, event](const nlohmann::json& e) {
        if (event == EVENT_CONTENT_OVERLAY_DISPLAYED) onContentDisplayed(e);
        else if (event == EVENT_CONTENT_OVERLAY_DISMISSED) onContentDismissed(e);
        else if (event == EVENT_CONTENT_OVERLAY_FAILED) onContentFailed(e);
        else if (m_log) m_log("ads: " + event);
    });
}

void PlayHavenWrapper::removeListener(const std::string& event) {
    if (isSupported() && m_sdk->hasListener(event)) m_sdk->removeListener(event);
}

void PlayHavenWrapper::preloadNextPlayHavenInterstitial() {
    // Spenders are spared the preloads only; a direct content request does not ask this check.
    if (m_spender && m_spender()) return;
    if (!isSupported()) return;
    // Alternates two placements: after "pre_game" comes "post_round"; after another placement, or
    // none yet, comes "pre_game".
    m_sdk->preload(m_last == "pre_game" ? "post_round" : "pre_game");
}

namespace {
std::string text(const nlohmann::json& e, const char* key) {
    return e.is_object() && e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
}
} // namespace

void PlayHavenWrapper::onContentDisplayed(const nlohmann::json& e) {
    if (m_log) m_log("Content displayed:" + text(e, "placementId"));
}

void PlayHavenWrapper::onContentDismissed(const nlohmann::json& e) {
    // Comes before the log test so that the next ad is requested even without a logger.
    preloadNextPlayHavenInterstitial();
    if (m_log)
        m_log("Content dismissed: " + text(e, "placementId") + " for " + dismissalText(text(e, "dismissalReason")));
}

void PlayHavenWrapper::onContentFailed(const nlohmann::json& e) {
    preloadNextPlayHavenInterstitial();
    if (!m_log) return;
    m_log("ContentFailed:" + text(e, "placementId") + "=" + text(e, "errorMessage"));
    m_log("ContentFailed");
}

std::string PlayHavenWrapper::dismissalText(const std::string& reason) {
    if (reason == "PHPublisherApplicationBackgroundTriggeredDismiss") return "app backgrounded.";
    if (reason == "PHPublisherNoContentTriggeredDismiss") return "no content available.";
    if (reason == "PHPublisherNativeCloseButtonTriggeredDismiss") return "user button closed.";
    if (reason == "PHPublisherContentUnitTriggeredDismiss") return "user content triggered.";
    return "unknown";
}

} // namespace tracking
