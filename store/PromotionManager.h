#pragma once
// Promotion packs: ticket packs sold for real money at a special price for a
// limited time, described by the "data" of the campaign client's sale
// campaign. The manager turns that data into a pack, decides whether it may
// be offered now (the starter pack has precedence for a number of starts or
// rounds), keeps the player's promotion counters ("promotionPacks": the
// first showing since the last purchase, a sessions count and one mark per
// bought pack), reports how long the offer still runs and withdraws it once
// its countdown has run out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/OfferSave.h"

namespace store {

class StarterPackManager;

struct WrpPromotion {
    std::string id = "undefined";
    std::int64_t tickets = -1;
    double price = -1;
    std::string itemIOS;
    std::string main_button_text = "undefined";
    std::string mainButtonImage = "undefined";
    std::string sessionCond = "undefined";
    std::int64_t sessions = 0;
    double room = -1;
};

// The pack of a campaign's "data" (numbers as numbers or as texts); a
// missing key keeps its default, and no data gives the defaults.
WrpPromotion readPromotion(const nlohmann::json* data);

struct PromotionHooks {
    // The campaign client's start-up request has ended (well or not).
    std::function<bool()> crmReady;
    // The "data" of the campaign held for a trigger; none without one.
    std::function<std::optional<nlohmann::json>(const std::string& trigger)> campaignData;
    // A second load that is not a hook load: the lobby may open the popup once more.
    std::function<void()> allowPopupAgain;
    std::function<bool()> webGuest;
    // Seconds left on the current campaign popup's timer (none: no popup or no timer).
    std::function<std::optional<std::int64_t>()> popupTimeLeft;
    // The countdown ran out: the open promotion popups closed, the shop's
    // promotion button and the top bar's offer button hidden.
    std::function<void()> withdraw;
    // A bought pack's mark is stored.
    std::function<void()> boughtSaved;
    std::function<void(double seconds, std::function<void()>)> after;
};

class PromotionManager {
public:
    static constexpr const char* kAttribute = "promotionPacks";
    static constexpr int CRM_MAX_RETRY_TIMES = 4;
    static constexpr double kRetrySeconds = 2;

    PromotionManager(OfferSave save, StarterPackManager& starter, PromotionHooks hooks);

    // Loads the first pack once the campaign client is ready, asking again
    // every 2 s, at most five more times; settled (optional) is called once
    // that ends, with a pack or without.
    void init(std::function<void()> settled = {});
    void loadPack(const std::string& type = "GAME_LOAD", bool hookCall = false);
    void setPack(std::optional<WrpPromotion> pack) { m_pack = std::move(pack); }

    // The pack that may be offered now: none while the starter pack has
    // precedence. A bought pack's mark is kept but not read: a later
    // campaign may sell a pack of the same id again.
    const WrpPromotion* pack();
    // The loaded pack, whether or not the starter pack has precedence now.
    const WrpPromotion* loadedPack() const { return m_pack ? &*m_pack : nullptr; }
    // A pack that grants no tickets, or has no price, is shown but cannot be
    // bought.
    static bool sellable(const WrpPromotion& pack);
    // False for a guest of the standalone page; else whether pack() is some.
    bool active();
    bool show() { return active(); }
    std::string promNumber() const;

    bool firstShow() const;
    void setFirstShow(bool value);
    std::int64_t sessions() const { return m_save.integer(kAttribute, "sessions"); }
    void setSessions(std::int64_t value) { m_save.setField(kAttribute, "sessions", value); }
    void saveBoughtPack(const std::string& packId);

    // Seconds on the current popup's timer (0 without one); timeLeft also
    // withdraws an offer whose countdown ran out while its popup was closed.
    std::int64_t getTimeLeft() const;
    std::int64_t timeLeft();

    std::vector<std::string> promotionItems;
    bool popUpShowed = false;
    bool whatsNewPopUpShowed = false;
    int retries() const { return m_retries; }

private:
    OfferSave m_save;
    StarterPackManager& m_starter;
    PromotionHooks m_hooks;
    std::optional<WrpPromotion> m_pack;
    int m_retries = 0;
    bool m_alreadyLoaded = false;
};

} // namespace store
