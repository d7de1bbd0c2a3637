/*
 * Loads a campaign, asks its user-data address whether the player has reached the goal, and opens
 * either the offer or the reward. init waits for the glue and calls loadPack, whose answer goes to
 * checked and from there to showPopUp; collectReward ends the campaign. Limits and completion live
 * in the stored record, which is read afresh through a hook and written back whole.
 * m_displayRegistered marks a display still waiting for the answer. Hooks that are not set are
 * skipped or replaced by a default.
 */
#include "crm/CrossPromotionManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crm/PopupKit.h"
#include "framework/dev/Dev.h"
#include "framework/util/StringUtil.h"

namespace crm {

namespace {

CrossPromotionManager* s_manager = nullptr;
constexpr double kDay = 86400;

// A null counts as absent. A value that is not a string is given as its JSON text, so the number
// 12 reads "12".
std::string textField(const nlohmann::json& d, const char* key) {
    const auto it = d.find(key);
    if (it == d.end() || it->is_null()) return "undefined";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// An integer field: none when absent or not a number (a limit that is none
// does not apply).
std::optional<std::int64_t> integerField(const nlohmann::json& d, const char* key, bool zeroIsNone = false) {
    const auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Below 9e15 a double still holds whole numbers exactly and the cast is defined. The negated
    // form also turns away NaN, which fails every comparison.
    if (!(std::fabs(v) < 9e15)) return std::nullopt;
    const auto n = static_cast<std::int64_t>(v);
    // Tested after truncation, so 0.5 counts as zero as well.
    if (zeroIsNone && n == 0) return std::nullopt;
    return n;
}

// A date in UTC seconds: -1 when absent, not a number or 0.
double timeField(const nlohmann::json& d, const char* key) {
    const auto it = d.find(key);
    if (it == d.end() || !it->is_number() || it->get<double>() == 0) return -1;
    return it->get<double>();
}

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// A missing key reads as 0, so a new record starts with zero counters, and 0 under "start" or a
// display key means not yet written.
double number(const nlohmann::json& record, const std::string& key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0;
}

} // namespace

CrossPromotionFields readCrossPromotionFields(const nlohmann::json& data) {
    // Data that is not an object is read as an empty one, which gives every field its absent
    // value. The reference keeps the temporary alive to the end of the function.
    const nlohmann::json& d = data.is_object() ? data : nlohmann::json::object();
    CrossPromotionFields f;
    f.id = textField(d, "id");
    f.rewardType = integerField(d, "rewardType");
    f.rewardAmount = integerField(d, "rewardAmount", true).value_or(-1);
    f.rewardText = textField(d, "rewardText");
    f.promotionImageURL = textField(d, "promotionImageURL");
    f.promotionIconURL = textField(d, "promotionIconURL");
    f.startDate = timeField(d, "startDate");
    f.endDate = timeField(d, "endDate");
    f.daysRequiredOnNewInstall = integerField(d, "daysRequiredOnNewInstall");
    f.limitDisplayingPerDay = integerField(d, "limitDisplayingPerDay");
    f.limitDisplayingEver = integerField(d, "limitDisplayingEver");
    f.gameURL = textField(d, "gameURL");
    f.ruleText = textField(d, "ruleText");
    f.rewardImageURL = textField(d, "rewardImageURL");
    f.rewardAfterCompletionText = textField(d, "rewardAfterCompletionText");
    f.userDataURL = textField(d, "userDataURL");
    f.userDataFields = textField(d, "userDataFields");
    f.mainButtonTxt = textField(d, "main_button_text");
    return f;
}

// A comma in userDataFields means that two ids are asked for. Without a social login the user id
// is blank, so the first comma in the address is dropped with it: "ids=[FBID],[IDFV]" becomes
// "ids=,[IDFV]", then "ids=[IDFV]", then the device id is filled in. With a login and no comma,
// the device id is left blank.
std::string userDataAddress(const CrossPromotionFields& f, bool socialConnected, const std::string& userId,
                            const std::string& androidId) {
    std::string url = f.userDataURL;
    const bool twoIds = f.userDataFields.find(',') != std::string::npos;
    if (socialConnected) {
        replaceFirst(url, "[FBID]", fw::StringUtil::urlEncode("fb" + userId));
        replaceFirst(url, "[IDFV]", twoIds ? fw::StringUtil::urlEncode(androidId) : std::string());
    } else {
        replaceFirst(url, "[FBID]", "");
        if (twoIds) replaceFirst(url, ",", "");
        replaceFirst(url, "[IDFV]", fw::StringUtil::urlEncode(androidId));
    }
    return url;
}

// Minutes are dropped: 93784 seconds give 1 day and 26 % 24 = 2 hours. NaN and values too large
// for the cast count as 0.
std::string expiryText(double seconds) {
    const auto s = static_cast<std::int64_t>(std::trunc(std::fabs(seconds) < 9e15 ? seconds : 0));
    return "Expires in " + std::to_string(s / 86400) + " days " + std::to_string((s / 3600) % 24) + " hours";
}

CrossPromotionManager::CrossPromotionManager(rt::Loop& loop, CrossPromotionHooks hooks)
    : m_loop(loop), m_hooks(std::move(hooks)) {
    // The first manager must be destroyed before another is made, since its destructor is what
    // frees the slot.
    if (s_manager) throw std::logic_error("Cannot create a second CrossPromotionManager");
    s_manager = this;
}

CrossPromotionManager::~CrossPromotionManager() {
    if (s_manager == this) s_manager = nullptr;
}

CrossPromotionManager* CrossPromotionManager::instance() { return s_manager; }

// The first try and four retries make five, so it gives up after about 8 seconds. An unset
// glueReady counts as not ready.
void CrossPromotionManager::init() {
    if (m_hooks.glueReady && m_hooks.glueReady()) return loadPack();
    if (m_retries >= kGlueRetries - 1) return;
    ++m_retries;
    m_loop.setTimeout(kGlueRetryMs, m_life.guard([this] { init(); }));
}

void CrossPromotionManager::loadPack(const std::string& trigger) {
    m_campaign = m_hooks.getEventData ? m_hooks.getEventData(trigger) : nullptr;
    m_has = m_campaign != nullptr;
    if (!m_campaign) return;
    m_fields = readCrossPromotionFields(m_campaign->value("data", nlohmann::json::object()));
    const std::string url = userDataAddress(m_fields, m_hooks.socialConnected && m_hooks.socialConnected(),
                                            m_hooks.userId ? m_hooks.userId() : "",
                                            m_hooks.androidId ? m_hooks.androidId() : "");
    // Set before the fetch, because a hook that answers at once would otherwise find it false and
    // show nothing. A showPopUp call made while the answer is pending clears it, so the late
    // answer opens no second popup.
    m_displayRegistered = true;
    if (!m_hooks.fetch) {
        fw::Dev::log("cross-promotion: no way to ask the user data");
        return;
    }
    m_hooks.fetch(
        url, m_life.guard([this](const std::string& body) { checked(body); }),
        m_life.guard([this](const std::string& error) {
            m_displayRegistered = false;
            fw::Dev::log("cross-promotion: the user data could not be read: " + error);
        }));
}

void CrossPromotionManager::checked(const std::string& body) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded()) {
        m_displayRegistered = false;
        fw::Dev::log("cross-promotion: the user data is not JSON");
        return;
    }
    // Three outcomes: none opens nothing, false leads to the offer, true to the reward.
    const std::optional<bool> passed = completionTestPasses(m_fields.userDataFields, answer);
    if (!passed) {
        m_displayRegistered = false;
        return;
    }
    if (*passed) m_completed = true;
    if (m_displayRegistered) showPopUp(false);
}

nlohmann::json CrossPromotionManager::record() const {
    std::optional<nlohmann::json> r = m_hooks.loadRecord ? m_hooks.loadRecord() : std::nullopt;
    return r && r->is_object() ? *r : nlohmann::json::object();
}

// Replaces the whole record, so a caller has to start from record() and change that copy, or the
// other keys are lost.
void CrossPromotionManager::store(nlohmann::json r) {
    if (m_hooks.storeRecord) m_hooks.storeRecord(r);
}

// Midnight UTC of the day: 1700000000 gives 19675 whole days, or 1699920000.
std::int64_t CrossPromotionManager::dayStart(double now) const {
    return static_cast<std::int64_t>(std::floor(now / kDay) * kDay);
}

bool CrossPromotionManager::crossPromotionCompleted() const {
    const nlohmann::json r = record();
    const auto it = r.find("XPromoComplete" + m_fields.id);
    return it != r.end() && it->is_boolean() && it->get<bool>();
}

double CrossPromotionManager::crossPromotionDayOfLastDisplay() const {
    return number(record(), "DayOfLastDisplay" + m_fields.id);
}

// force skips the display limits and the once-per-run check, and the display is not counted. A
// campaign already completed opens nothing even then.
void CrossPromotionManager::showPopUp(bool force) {
    m_displayRegistered = false;
    if (!m_campaign) return;
    const double now = m_hooks.now ? m_hooks.now() : 0;
    nlohmann::json r = record();
    if (!force) {
        const auto& days = m_fields.daysRequiredOnNewInstall;
        if (days && *days > 0 && now < number(r, "start") + static_cast<double>(*days) * kDay) return;
        const auto& ever = m_fields.limitDisplayingEver;
        if (ever && *ever > 0 && number(r, "displaysTotal") >= static_cast<double>(*ever)) return;
        const auto& perDay = m_fields.limitDisplayingPerDay;
        if (perDay && *perDay > 0) {
            const auto today = static_cast<double>(dayStart(now));
            if (number(r, "today") != today) {
                r["today"] = today;
                r["displaysToday"] = 0;
                store(r);
            }
            if (number(r, "displaysToday") >= static_cast<double>(*perDay)) return;
        }
    }
    if (m_popUpShowed && !force) return;
    m_popUpShowed = true;
    const std::string dayKey = "DayOfLastDisplay" + m_fields.id;
    // Written only while it is 0, so despite its name the key holds the time of the first display,
    // from which the expiry is measured.
    if (number(r, dayKey) == 0) {
        r[dayKey] = now;
        store(r);
    }
    if (crossPromotionCompleted()) return;
    if (m_completed) {
        if (m_hooks.openReward) m_hooks.openReward();
        return;
    }
    if (!force) {
        // The day may still need turning over here, because the check above runs only when a daily
        // limit is set.
        const auto today = static_cast<double>(dayStart(now));
        if (number(r, "today") != today) {
            r["today"] = today;
            r["displaysToday"] = 0;
        }
        r["displaysTotal"] = number(r, "displaysTotal") + 1;
        r["displaysToday"] = number(r, "displaysToday") + 1;
        store(r);
    }
    // The span from the campaign's first display to its end, the same at
    // every display; a campaign without an end shows none rather than a
    // negative span.
    const double firstDisplay = number(r, dayKey);
    const double expiry = m_fields.endDate > 0 ? std::max(0.0, m_fields.endDate - firstDisplay) : 0;
    if (m_hooks.openOffer) m_hooks.openOffer(expiry);
}

// Opens nothing itself; it tells whether the campaign is inside its dates. Both bounds are
// exclusive. An absent start (-1) lets any present time through, while an absent end (-1) makes
// the answer false. "start", from which showPopUp counts the days since install, is written even
// outside the dates.
bool CrossPromotionManager::show() {
    if (!m_hooks.loadRecord || !m_hooks.loadRecord() || crossPromotionCompleted()) return false;
    const double now = m_hooks.now ? m_hooks.now() : 0;
    nlohmann::json r = record();
    if (number(r, "start") == 0) {
        r["start"] = now;
        store(r);
    }
    if (now > m_fields.startDate && now < m_fields.endDate) {
        r["XPromoSaw" + m_fields.id] = true;
        store(r);
        return true;
    }
    return false;
}

void CrossPromotionManager::collectReward() {
    if (!m_campaign || crossPromotionCompleted()) return;
    nlohmann::json r = record();
    // Stored before the credit, so that a second call finds the campaign completed and returns
    // without paying again.
    r["XPromoComplete" + m_fields.id] = true;
    store(r);
    // An absent amount (-1) pays nothing: a reward never takes from the player.
    if (m_hooks.credit && m_fields.rewardType && m_fields.rewardAmount > 0)
        m_hooks.credit(m_fields.id, *m_fields.rewardType, m_fields.rewardAmount);
    if (m_hooks.markEventCompletion) m_hooks.markEventCompletion(textOf(*m_campaign, "eventTypeId"));
}

} // namespace crm
