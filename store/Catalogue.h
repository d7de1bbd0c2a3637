#pragma once
// The purchase catalogue: the fixed item keys and purchase types, the
// sellable keys of the game data, the price rows the game service answers
// from its "PayVaultItems" table, and the device store's product-id list.
// Prices are always the service's: the client only shows what it answered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace store {

namespace item {
inline constexpr const char* EXTRA_ROUND_TOURNEY = "extra_Round_Tourney";
inline constexpr const char* SPIN_AGAIN = "spin_again";
inline constexpr const char* SPIN_AGAIN_MB = "spin_again_Mb";
inline constexpr const char* WHEEL_SPIN = "spin_pack_1";
inline constexpr const char* ALL_SMILEYS = "all_smileys";
inline constexpr const char* ALL_ACHIEVEMENTES = "all_achievements";
} // namespace item

namespace type {
inline constexpr const char* SMILEY = "smiley";
inline constexpr const char* POWERUP = "powerup";
inline constexpr const char* DAILYSPIN = "dailySpin";
inline constexpr const char* STARTERPACK = "starterpack";
inline constexpr const char* TOURNAMENT = "tournament";
inline constexpr const char* COINS_CONVERTER = "coinsConverter";
inline constexpr const char* PROMOTION_PACK = "promotionPack";
inline constexpr const char* WHEELSPIN = "wheelSpin";
} // namespace type

inline constexpr int FBC_COST_IN_CENTS = 10;
inline constexpr const char* LOCAL_CURRENCY_DEFAULT = "USD";
inline constexpr const char* NO_STARTER_PACK = "no_starter_pack";
inline constexpr const char* NO_PROMOTION_PACK = "no_promotion_pack";

// One pack row of the game data ("token", "ticket" or "spin").
struct PackRow {
    std::string id;
    std::int64_t amount = 0;
    std::string iosId;
    double priceFbc = 0;         // price_fbc: social-network credits (10 US cents each)
    std::int64_t centsGp = 0;    // cents_gp: the price in US cents
    bool vip = false;            // vip="true": offered to VIP players only, listed by no shop
    std::string vips;            // the VIP bonus percentages by VIP level, "," between them
    int iconFrame = 1;
};

// The game data's sellable rows, in document order.
struct CatalogueData {
    std::vector<std::string> smileys;          // smiliesShop/smilie@key
    std::vector<PackRow> tokens;               // tokens/token
    std::vector<PackRow> tickets;              // tickets/ticket
    std::vector<PackRow> spins;                // spins/spin
    std::vector<std::string> powerUpPackages;  // powerUpPackages/powerUpPackage@id
    std::optional<std::string> premiumPowerUpIosId; // powerUpPackages/powerUpPackagePremium@id_ios
    std::int64_t premiumPowerUps = 0;               // powerUpPackages/powerUpPackagePremium@amount
};

// Reads the rows from the game document's root; missing elements give
// empty lists, rows without their key are skipped.
CatalogueData readCatalogueData(const rt::XmlNode& gameRoot);

// One answered object of the price table; a key the table lacks is none.
struct PriceRow {
    std::string key;
    std::optional<double> priceFBC;
    std::optional<double> priceCoins;
};

class Catalogue {
public:
    // Builds the price keys and the smiley list; the pack suffixes are the
    // current starter and promotion packs' store suffixes (none: no pack).
    void build(CatalogueData data, std::optional<std::string> starterSuffix,
               std::optional<std::string> promotionSuffix);

    // The keys to ask the price table for, in the order of the request.
    std::vector<std::string> priceRequestKeys() const;
    void setPriceRows(std::vector<std::optional<PriceRow>> rows) { m_rows = std::move(rows); }

    // The price of an item key: the last row of the key with a non-zero
    // "PriceFBC" or else "PriceCoins"; 200 for the two spin-again keys
    // without a price, -1 for any other key.
    std::int64_t getCost(const std::string& item) const;
    bool isPriceFBC(const std::string& item) const;

    // The device store's product ids (prefix: the store identifier and a dot).
    std::vector<std::string> storeProductIds(const std::string& prefix,
                                             const std::vector<std::string>& promotionItems) const;

    const std::vector<std::string>& smilies() const { return m_smilies; }
    const CatalogueData& data() const { return m_data; }
    const std::string& starterSuffix() const { return m_starterSuffix; }
    // The current offers' store suffixes, once the offers are known (none:
    // no such pack).
    void setPackSuffixes(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix);
    const std::string& promotionSuffix() const { return m_promotionSuffix; }
    // The row whose store product id is this one, last to first (null: none).
    const PackRow* tokenByProduct(const std::string& productId) const;
    const PackRow* ticketByProduct(const std::string& productId) const;
    const PackRow* spinByProduct(const std::string& productId) const;
    // The premium power-up pack as a row (its store product id and its
    // power-ups), when this is its product id; none otherwise.
    std::optional<PackRow> premiumPowerUpByProduct(const std::string& productId) const;
    // Among the first five coin rows, fifth to first, the one of this amount.
    const PackRow* tokenByAmount(std::int64_t amount) const;

private:
    struct Price {
        std::optional<double> value;
        bool fbc = false;
    };
    Price scan(const std::string& item) const;

    CatalogueData m_data;
    std::vector<std::string> m_priceKeys;
    std::vector<std::string> m_smilies;
    std::vector<std::optional<PriceRow>> m_rows;
    std::string m_starterSuffix = NO_STARTER_PACK;
    std::string m_promotionSuffix = NO_PROMOTION_PACK;
};

} // namespace store
