/*
 * Turns campaign data into a promotion pack and decides when that pack may be offered. Start-up
 * polls until the campaign client is ready, then loads a pack; later loads replace it or clear it.
 * Queries go through the loaded pack, which is held back while the starter pack's counters are too
 * low. Player counters and bought marks live in one saved record, separate from the pack held in
 * memory.
 */
#include "store/PromotionManager.h"

#include <cmath>
#include <cstdlib>

#include "framework/dev/Dev.h"
#include "store/StarterPackManager.h"

namespace store {

namespace {
// Accepts a JSON number or a text that starts with one, and gives none for anything else. With
// integer set, 3.7 becomes 3 and the text "12abc" becomes 12; a text with no leading number, such
// as "abc", gives none.
std::optional<double> numberIn(const nlohmann::json& data, const char* key, bool integer) {
    const auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    if (it->is_number()) {
        const double v = it->get<double>();
        return std::isfinite(v) ? std::optional<double>(integer ? std::trunc(v) : v) : std::nullopt;
    }
    if (!it->is_string()) return std::nullopt;
    const std::string text = it->get<std::string>();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = integer ? static_cast<double>(std::strtoll(text.c_str(), &end, 10)) : std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// -1 for a missing or empty value and for 0.
double signedOrMinusOne(const nlohmann::json& data, const char* key, bool integer) {
    const auto v = numberIn(data, key, integer);
    return v && *v != 0 ? *v : -1;
}

// Values that are neither text nor null are kept as their JSON spelling, so an id sent as the
// number 5 becomes "5". An empty text stays empty and does not take the fallback.
std::string textIn(const nlohmann::json& data, const char* key, const char* fallback) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
}
} // namespace

WrpPromotion readPromotion(const nlohmann::json* data) {
    WrpPromotion p;
    if (!data || !data->is_object()) return p;
    p.id = textIn(*data, "id", "undefined");
    p.tickets = static_cast<std::int64_t>(signedOrMinusOne(*data, "tickets", true));
    p.price = signedOrMinusOne(*data, "price", false);
    p.itemIOS = textIn(*data, "itemIOS", "");
    p.main_button_text = textIn(*data, "main_button_text", "undefined");
    p.mainButtonImage = textIn(*data, "main_button_image", "undefined");
    p.sessionCond = textIn(*data, "sessionCond", "undefined");
    p.sessions = static_cast<std::int64_t>(numberIn(*data, "sessions", true).value_or(0));
    p.room = signedOrMinusOne(*data, "room", false);
    return p;
}

PromotionManager::PromotionManager(OfferSave save, StarterPackManager& starter, PromotionHooks hooks)
    : m_save(std::move(save)), m_starter(starter), m_hooks(std::move(hooks)) {}

void PromotionManager::init(std::function<void()> settled) {
    if (m_hooks.crmReady && m_hooks.crmReady()) {
        loadPack();
        if (settled) settled();
        return;
    }
    // The counter is tested before it is raised: calls seeing 0 to 4 each schedule another try,
    // and the one seeing 5 gives up, after about ten seconds of waiting. Without a timer hook it
    // settles at once.
    if (m_retries > CRM_MAX_RETRY_TIMES || !m_hooks.after) {
        if (settled) settled();
        return;
    }
    ++m_retries;
    m_hooks.after(kRetrySeconds, [this, settled = std::move(settled)]() mutable { init(std::move(settled)); });
}

void PromotionManager::loadPack(const std::string& type, bool hookCall) {
    const auto data = m_hooks.campaignData ? m_hooks.campaignData(type) : std::nullopt;
    // No campaign drops the earlier pack, and the load does not count as a first one for the
    // popup-again rule below.
    if (!data) {
        m_pack.reset();
        return;
    }
    if (!hookCall) {
        if (m_alreadyLoaded && m_hooks.allowPopupAgain) m_hooks.allowPopupAgain();
        m_alreadyLoaded = true;
    }
    // Data that is not an object still yields a pack, filled with defaults: it can be shown, but
    // sellable refuses its -1 tickets and price.
    m_pack = readPromotion(data->is_object() ? &*data : nullptr);
}

const WrpPromotion* PromotionManager::pack() {
    if (!m_pack) return nullptr;
    // The threshold applies only while the starter manager is initialised and has a pack of its
    // own. With sessions at 3, a count of 2 withholds this pack and a count of 3 releases it.
    if (m_starter.initialised() && m_starter.pack()) {
        const std::int64_t count = m_pack->sessionCond == "game" ? m_starter.playSessions() : m_starter.sessions();
        if (count < m_pack->sessions) return nullptr;
    }
    return &*m_pack;
}

bool PromotionManager::sellable(const WrpPromotion& pack) { return pack.tickets > 0 && pack.price > 0; }

bool PromotionManager::active() {
    if (m_hooks.webGuest && m_hooks.webGuest()) return false;
    return pack() != nullptr;
}

// Works from the loaded pack, not from pack(), so the number stays the same while the starter pack
// has precedence. An unlisted id shares "0" with having no pack.
std::string PromotionManager::promNumber() const {
    if (!m_pack) return "0";
    if (m_pack->id == "promotion_499") return "1";
    if (m_pack->id == "promotion_1990") return "2";
    if (m_pack->id == "promotion_990") return "3";
    if (m_pack->id == "promotion_2990") return "4";
    return "0";
}

bool PromotionManager::firstShow() const {
    const nlohmann::json record = m_save.object(kAttribute);
    const auto it = record.find("firstShow");
    // Anything but a stored boolean true reads as false, including a missing record or the number
    // 1.
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

void PromotionManager::setFirstShow(bool value) { m_save.setField(kAttribute, "firstShow", value); }

void PromotionManager::saveBoughtPack(const std::string& packId) {
    if (packId.empty()) return;
    // The whole record is read, changed and written back, so marks of packs bought earlier
    // survive. Resetting firstShow makes the next promotion count as a first showing again.
    nlohmann::json record = m_save.object(kAttribute);
    record[packId] = 1;
    record["firstShow"] = false;
    record["sessions"] = 0;
    if (!m_save.set) return fw::Dev::log("promotions: no player object; " + packId + " not marked bought");
    m_save.set(kAttribute, std::move(record));
    // The hook is copied into the callback, so the callback does not reach back into the manager
    // when the store finishes.
    m_save.store([hook = m_hooks.boughtSaved] {
        if (hook) hook();
    });
}

std::int64_t PromotionManager::getTimeLeft() const {
    const auto left = m_hooks.popupTimeLeft ? m_hooks.popupTimeLeft() : std::nullopt;
    return left.value_or(0);
}

std::int64_t PromotionManager::timeLeft() {
    const std::int64_t left = getTimeLeft();
    // Zero does not withdraw, because getTimeLeft also gives 0 when there is no popup or timer; a
    // countdown has to fall below zero first.
    if (left < 0 && m_hooks.withdraw) m_hooks.withdraw();
    return left;
}

} // namespace store
