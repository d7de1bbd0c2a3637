#pragma once
// The starter pack: a one-time bundle of coins, tickets and power-ups sold at
// a discount in the player's first application starts. Its contents come
// from "content/starterPackNew.xml"; the player's counters live in the
// player object ("packs"): the starts counted up to 11, the rounds started,
// the days after a purchase during which no offer shows, the time of the
// last purchase of any kind and, per pack id, 0 until bought and 1 after.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/data/XmlNode.h"
#include "store/OfferSave.h"

namespace store {

class VipsManager;

struct WrpStarterPack {
    std::string id;
    std::string name;
    std::string tickets;   // the id of a ticket row of the game data
    std::string coins;     // the amount of a coin row of the game data
    std::string powerups;  // the id of a power-up package of the game data
    double price = 0;      // US dollars
    bool isActive = false;
    std::string main_button_text;
    std::string itemIOS;   // the store suffix of its product id
};

// The pack of the data file's root (its "starterPack" element); none when it
// has no such element or no id (logged).
std::optional<WrpStarterPack> readStarterPack(const rt::XmlNode& root);

struct StarterPackHooks {
    std::function<double()> nowSeconds;  // the server clock
    // A guest of the standalone page, or a player of the portal page.
    std::function<bool()> excludedPlayer;
    // The pack was marked bought and the save stored.
    std::function<void()> boughtSaved;
};

class StarterPackManager {
public:
    static constexpr const char* kAttribute = "packs";
    static constexpr std::int64_t kMaxSessions = 11;

    StarterPackManager(OfferSave save, VipsManager& vips, StarterPackHooks hooks);

    // At each start: the bootstrap's days without an offer after a
    // purchase, the pack from its data file, and one more start counted.
    void init(std::int64_t resetShowAdsDays, const rt::XmlNode& dataRoot);
    bool initialised() const { return m_initialised; }

    // The loaded pack unless it is marked bought.
    const WrpStarterPack* pack();
    // The offer runs from the 2nd to the 9th start, for a pack that is on
    // and not bought, when no purchase was made within the set days, and
    // never for a web guest or on the portal page.
    bool active();

    std::int64_t sessions() const { return m_save.integer(kAttribute, "sessions"); }
    void setSessions(std::int64_t value) { m_save.setField(kAttribute, "sessions", value); }
    std::int64_t playSessions() const { return m_save.integer(kAttribute, "playsessions"); }
    void setPlaySessions(std::int64_t value) { m_save.setField(kAttribute, "playsessions", value); }
    std::int64_t lastPurchaseTime() const { return m_save.integer(kAttribute, "lastPurchaseTime"); }
    // Every purchase completion: the time stored, and one entry in the VIP log.
    void setLastPurchaseTime();
    // Marks the pack bought, in memory at once and in the save.
    void saveBoughtPack(const std::string& packId);
    bool bought(const std::string& packId) const { return m_save.integer(kAttribute, packId, 0) == 1; }

    bool popupShowed = false;

private:
    OfferSave m_save;
    VipsManager& m_vips;
    StarterPackHooks m_hooks;
    std::optional<WrpStarterPack> m_pack;
    bool m_initialised = false;
};

// The price and discount texts of the popup: the number rounded to that
// many decimals and written with exactly that many (5 -> "5.00").
std::string numberText(double value, int precision);

} // namespace store
