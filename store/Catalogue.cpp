/*
 * Turns the game data into lists of things for sale and answers questions about their keys, prices
 * and store product ids. readCatalogueData() parses the document and build() keeps the result and
 * derives the price keys from it. The keys from priceRequestKeys() are meant for the price table,
 * whose answer comes back through setPriceRows(); until then getCost() has just its fallbacks.
 * Pack lookups read the parsed data and do not depend on the price rows.
 */
#include "store/Catalogue.h"

#include <algorithm>

namespace store {

namespace {
// Reads one list of packs, keeping document order, which the limits of five further down rely on.
// A missing list gives an empty vector, and missing numbers become 0, or 1 for iconFrame. Rows
// without an id are kept here; build() leaves such tickets out of the price keys.
std::vector<PackRow> packRows(const rt::XmlNode& root, const char* list, const char* row) {
    std::vector<PackRow> out;
    const rt::XmlNode parent = root ? root.child(list) : rt::XmlNode();
    if (!parent) return out;
    for (const rt::XmlNode& n : parent.children(row)) {
        PackRow r{n.attribute("id"), n.attributeInt("amount", 0), n.attribute("ios_id")};
        r.priceFbc = n.attributeDouble("price_fbc", 0);
        r.centsGp = n.attributeInt("cents_gp", 0);
        r.vip = n.attribute("vip") == "true";
        r.vips = n.attribute("vips");
        r.iconFrame = static_cast<int>(n.attributeInt("iconFrame", 1));
        out.push_back(std::move(r));
    }
    return out;
}

// Searches backwards, so the last of several rows with the same product id wins. Rows without a
// product id are passed over, so an empty id finds nothing. The pointer refers into the given
// vector and is invalid once that vector is replaced, as build() does.
const PackRow* lastByProduct(const std::vector<PackRow>& rows, const std::string& productId) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!it->iosId.empty() && it->iosId == productId) return &*it;
    return nullptr;
}

// Zero counts as no price, the same as an absent value.
bool positive(const std::optional<double>& v) { return v && *v != 0; }
} // namespace

CatalogueData readCatalogueData(const rt::XmlNode& root) {
    CatalogueData d;
    if (!root) return d;
    if (const rt::XmlNode shop = root.child("smiliesShop"))
        for (const rt::XmlNode& s : shop.children("smilie"))
            if (!s.attribute("key").empty()) d.smileys.push_back(s.attribute("key"));
    d.tokens = packRows(root, "tokens", "token");
    d.tickets = packRows(root, "tickets", "ticket");
    d.spins = packRows(root, "spins", "spin");
    if (const rt::XmlNode packs = root.child("powerUpPackages")) {
        for (const rt::XmlNode& p : packs.children("powerUpPackage"))
            if (!p.attribute("id").empty()) d.powerUpPackages.push_back(p.attribute("id"));
        // The premium pack is taken up when it has an "id_ios" attribute; otherwise the optional
        // stays empty, which later means there is no such pack.
        if (const rt::XmlNode premium = packs.child("powerUpPackagePremium"); premium && premium.hasAttribute("id_ios"))
        {
            d.premiumPowerUpIosId = premium.attribute("id_ios");
            d.premiumPowerUps = premium.attributeInt("amount", 0);
        }
    }
    return d;
}

// Starts the key lists afresh, so it can be called again with new data. Price rows set earlier
// stay in place, while pointers handed out by the product lookups become invalid.
void Catalogue::build(CatalogueData data, std::optional<std::string> starterSuffix,
                      std::optional<std::string> promotionSuffix) {
    m_data = std::move(data);
    m_priceKeys.clear();
    m_smilies.clear();
    for (const std::string& key : m_data.smileys) {
        m_priceKeys.push_back(key);
        m_smilies.push_back(key);
    }
    // Tickets are priced by id, but tokens and spins add no keys here.
    for (const PackRow& t : m_data.tickets)
        if (!t.id.empty()) m_priceKeys.push_back(t.id);
    for (const std::string& p : m_data.powerUpPackages) m_priceKeys.push_back(p);
    setPackSuffixes(std::move(starterSuffix), std::move(promotionSuffix));
}

// An absent suffix and an empty one both become the "no pack" constant, so other code has one
// value to compare with.
void Catalogue::setPackSuffixes(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix) {
    m_starterSuffix = starterSuffix && !starterSuffix->empty() ? *starterSuffix : NO_STARTER_PACK;
    m_promotionSuffix = promotionSuffix && !promotionSuffix->empty() ? *promotionSuffix : NO_PROMOTION_PACK;
}

// Data keys come first, in the order smileys, tickets, power-up packages, and then the six fixed
// keys. They are added to a copy, so repeated calls do not pile up.
std::vector<std::string> Catalogue::priceRequestKeys() const {
    std::vector<std::string> keys = m_priceKeys;
    for (const char* k : {item::EXTRA_ROUND_TOURNEY, item::SPIN_AGAIN, item::SPIN_AGAIN_MB, item::ALL_SMILEYS,
                          item::ALL_ACHIEVEMENTES, item::WHEEL_SPIN})
        keys.emplace_back(k);
    return keys;
}

// Goes from the last row to the first, and a row with neither price does not end the search. If a
// key has a row with 500 coins and a later one with zeros, the result is 500 coins. Within a row
// the FBC price is preferred.
Catalogue::Price Catalogue::scan(const std::string& item) const {
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        if (!*it || (*it)->key != item) continue;
        if (positive((*it)->priceFBC)) return {(*it)->priceFBC, true};
        if (positive((*it)->priceCoins)) return {(*it)->priceCoins, false};
    }
    return {};
}

std::int64_t Catalogue::getCost(const std::string& item) const {
    const Price p = scan(item);
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    if (p.value) return static_cast<std::int64_t>(*p.value);
    if (item == item::SPIN_AGAIN_MB || item == item::SPIN_AGAIN) return 200;
    return -1;
}

bool Catalogue::isPriceFBC(const std::string& item) const { return scan(item).fbc; }

std::vector<std::string> Catalogue::storeProductIds(const std::string& prefix,
                                                    const std::vector<std::string>& promotionItems) const {
    std::vector<std::string> ids;
    // At most five rows of each kind are listed, fewer if the data has fewer.
    const std::size_t tokens = std::min<std::size_t>(5, m_data.tokens.size());
    for (std::size_t i = 0; i < tokens; ++i) ids.push_back(m_data.tokens[i].iosId);
    const std::size_t tickets = std::min<std::size_t>(5, m_data.tickets.size());
    // Tickets go in reverse: with three rows the order is 2, 1, 0. The decrement inside the
    // condition lets the unsigned index stop at 0 without wrapping.
    for (std::size_t i = tickets; i-- > 0;) ids.push_back(m_data.tickets[i].iosId);
    ids.push_back(prefix + item::EXTRA_ROUND_TOURNEY);
    if (m_starterSuffix != NO_STARTER_PACK) ids.push_back(prefix + m_starterSuffix);
    const bool promotion = m_promotionSuffix != NO_PROMOTION_PACK;
    if (promotion) ids.push_back(prefix + m_promotionSuffix);
    // The current promotion was added just above, so it is skipped here to avoid listing it twice.
    for (const std::string& name : promotionItems)
        if (!promotion || name != m_promotionSuffix) ids.push_back(prefix + name);
    if (m_data.premiumPowerUpIosId) ids.push_back(*m_data.premiumPowerUpIosId);
    return ids;
}

const PackRow* Catalogue::tokenByProduct(const std::string& productId) const {
    return lastByProduct(m_data.tokens, productId);
}
const PackRow* Catalogue::ticketByProduct(const std::string& productId) const {
    return lastByProduct(m_data.tickets, productId);
}
const PackRow* Catalogue::spinByProduct(const std::string& productId) const {
    return lastByProduct(m_data.spins, productId);
}

// Builds a row by value, since the premium pack is not stored as a PackRow. An amount of zero or
// less counts as no pack.
std::optional<PackRow> Catalogue::premiumPowerUpByProduct(const std::string& productId) const {
    if (!m_data.premiumPowerUpIosId || *m_data.premiumPowerUpIosId != productId || m_data.premiumPowerUps <= 0)
        return std::nullopt;
    PackRow row;
    row.id = productId;
    row.iosId = productId;
    row.amount = m_data.premiumPowerUps;
    return row;
}

// Looks at the same first five tokens that storeProductIds() lists. If the third and fifth rows
// share an amount, the fifth is returned.
const PackRow* Catalogue::tokenByAmount(std::int64_t amount) const {
    const std::size_t n = std::min<std::size_t>(5, m_data.tokens.size());
    for (std::size_t i = n; i-- > 0;)
        if (m_data.tokens[i].amount == amount) return &m_data.tokens[i];
    return nullptr;
}

} // namespace store
