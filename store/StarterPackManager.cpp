/*
 * Decides whether the starter pack may be offered, from a pack read out of XML and counters kept
 * in one save object. Until init has loaded a pack, pack() gives null and active() false. The
 * bought mark is stored under the pack's id beside the counters. A purchase can end the offer in
 * two ways: setLastPurchaseTime restarts the waiting days, and saveBoughtPack closes it for that
 * pack.
 */
#include "store/StarterPackManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/dev/Dev.h"
#include "store/VipsManager.h"

namespace store {

namespace {
std::string childText(const rt::XmlNode& node, const char* name) { return node.child(name).text(); }

// The number must run to the end of the text: "4.99" gives 4.99, while "4.99x", "inf" and an empty
// text give nothing.
std::optional<double> realOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

std::optional<WrpStarterPack> readStarterPack(const rt::XmlNode& root) {
    const rt::XmlNode node = root ? root.child("starterPack") : rt::XmlNode();
    if (!node) {
        fw::Dev::log("starter pack: the data file has no starterPack element; no offer");
        return std::nullopt;
    }
    WrpStarterPack pack;
    pack.id = childText(node, "id");
    if (pack.id.empty()) {
        fw::Dev::log("starter pack: the pack has no id; no offer");
        return std::nullopt;
    }
    pack.name = childText(node, "name");
    pack.tickets = childText(node, "tickets");
    pack.coins = childText(node, "coins");
    pack.powerups = childText(node, "powerups");
    const auto price = realOf(childText(node, "price"));
    pack.price = price.value_or(0);
    const auto active = realOf(childText(node, "active"));
    // Only the number 1 switches the pack on: "1" and "1.0" do, "true" does not parse and leaves
    // it off.
    pack.isActive = active && *active == 1;
    pack.main_button_text = childText(node, "main_button_text");
    pack.itemIOS = childText(node, "itemIOS");
    // A pack without a price cannot be sold: it is never offered.
    if (!price || *price <= 0) {
        fw::Dev::log("starter pack: " + pack.id + " has no price; not offered");
        // The pack is still returned, so pack() can find it while active() refuses it.
        pack.isActive = false;
    }
    return pack;
}

StarterPackManager::StarterPackManager(OfferSave save, VipsManager& vips, StarterPackHooks hooks)
    : m_save(std::move(save)), m_vips(vips), m_hooks(std::move(hooks)) {}

void StarterPackManager::init(std::int64_t resetShowAdsDays, const rt::XmlNode& dataRoot) {
    m_save.setField(kAttribute, "resetShowAdsTime", resetShowAdsDays > 0 ? resetShowAdsDays : 0);
    m_pack = readStarterPack(dataRoot);
    const std::int64_t count = sessions();
    // The count goes 1, 2 and so on up to 11 and stays there, past the offer's range, so the offer
    // does not come round again. A negative count restarts at 1.
    if (count < kMaxSessions) setSessions(count < 0 ? 1 : count + 1);
    m_initialised = true;
}

// The pointer leads into m_pack and holds only until init loads a pack again.
const WrpStarterPack* StarterPackManager::pack() {
    if (!m_pack) return nullptr;
    nlohmann::json record = m_save.object(kAttribute);
    const auto it = record.find(m_pack->id);
    if (it == record.end()) {
        // Written the first time the pack is looked up.
        m_save.setField(kAttribute, m_pack->id, 0);
        return &*m_pack;
    }
    // Only a numeric 1 counts as bought; a value of another type leaves the pack on offer.
    return it->is_number() && it->get<double>() == 1 ? nullptr : &*m_pack;
}

bool StarterPackManager::active() {
    if (m_hooks.excludedPlayer && m_hooks.excludedPlayer()) return false;
    const double now = m_hooks.nowSeconds ? m_hooks.nowSeconds() : 0;
    const std::int64_t days = m_save.integer(kAttribute, "resetShowAdsTime");
    // With 3 days set, the wait is 259200 seconds: a purchase 200000 seconds ago still blocks the
    // offer, one 300000 seconds ago does not.
    if (now - static_cast<double>(lastPurchaseTime()) < static_cast<double>(days) * 86400) return false;
    // pack() may write to the save, so an excluded or waiting player never gets this far.
    const WrpStarterPack* current = pack();
    if (!current || !current->isActive) return false;
    const std::int64_t count = sessions();
    return count >= 2 && count < 10;
}

void StarterPackManager::setLastPurchaseTime() {
    const double now = m_hooks.nowSeconds ? m_hooks.nowSeconds() : 0;
    m_save.setField(kAttribute, "lastPurchaseTime", static_cast<std::int64_t>(std::llround(now)));
    m_vips.addBuy();
}

void StarterPackManager::saveBoughtPack(const std::string& packId) {
    if (packId.empty()) return;
    // The hook is copied into the callback, so the callback does not reach back into the manager
    // when the save completes.
    m_save.setField(kAttribute, packId, 1, [hook = m_hooks.boughtSaved] {
        if (hook) hook();
    });
}

std::string numberText(double value, int precision) {
    if (precision < 0) precision = 0;
    const double scale = std::pow(10.0, precision);
    // Halves are rounded away from zero before printing, so 12.5 with no decimals gives "13",
    // where printing alone could give "12".
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision, rounded);
    return text;
}

} // namespace store
