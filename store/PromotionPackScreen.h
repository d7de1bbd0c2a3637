#pragma once
// The popups of sale campaigns, drawn by the campaign popup kit and framed
// as a popup of the game: "buy" sells the current promotion pack on the
// build's store (its tickets granted by the purchase itself, which marks the
// pack bought), "close" closes and, when a trigger opened it, asks for the
// next campaign. At most one is rendered or open at a time; the last one
// built stays known after it closed, so its countdown can still be read.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "crm/CampaignPopupScreen.h"
#include "crm/PopupKit.h"
#include "store/PromotionManager.h"

namespace store {

struct PromotionPackHooks {
    crm::PopupKit kit;
    bool mobile = false;
    std::function<crm::Campaign(const std::string& trigger)> campaign;
    std::function<void()> markCompleted;          // the "GAME_LOAD" campaign bought
    std::function<void()> showNext;               // the "GAME_LOAD_2" campaign
    std::function<double()> stageWidth, stageHeight;
    std::function<bool()> lobbyCurrent;
    std::function<void()> lobbyContinue;
    std::function<void()> closeTopSettings;
    std::function<void()> hideOfferButton;
    // Starts the purchase of the pack; webDone runs once a web purchase was granted.
    std::function<void(const WrpPromotion& pack, std::function<void(const std::string& paymentId)> webDone)> buy;
    std::function<void()> purchaseShown;          // the counters redrawn
    std::function<void()> hideShopPromotion;      // optional: the tickets shop shows no promotion button to hide
    std::function<void()> buyedPromotion;         // the session room told
    std::function<std::string()> levelText;       // {"xp": level}
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class PromotionPackScreen {
public:
    PromotionPackScreen(PromotionManager& promotions, PromotionPackHooks hooks);

    // Shows the popup of the sale campaign held for the trigger.
    void loadCRMPopup(bool main = true, const std::string& type = "GAME_LOAD", bool fromTrigger = true);
    // Seconds left on the last built popup's countdown; none without one.
    std::optional<std::int64_t> getTimeLeft() const;
    // The device store's grant of the pack, while its popup is open.
    bool onBuySuccesMobile();
    // Closes the open popup (its countdown ran out).
    void closeOpen();
    void clearCurrent() {
        m_current.reset();
        m_currentCampaign.reset();
        m_currentRendered = false;
    }
    bool showing() const { return m_showing; }
    bool currentPopupRendered() const { return m_currentRendered; }
    std::shared_ptr<crm::CampaignPopupScreen> openPopup() const;
    const std::string& source() const { return m_source; }

private:
    void opened(std::shared_ptr<crm::CampaignPopupScreen> screen, bool main);
    void clicked(const std::string& id, const std::string& type, bool fromTrigger);
    void onCloseClick();
    void onBuyClick();
    void webCompletion(const std::string& paymentId);
    void endPurchase();
    void offerEvent(const std::string& step, bool web = false);

    PromotionManager& m_promotions;
    PromotionPackHooks m_hooks;
    std::shared_ptr<crm::Popup> m_current;
    crm::Campaign m_currentCampaign;  // its description keeps the countdown
    std::weak_ptr<crm::CampaignPopupScreen> m_open;
    std::optional<WrpPromotion> m_pack;
    bool m_main = true;
    std::string m_source;
    bool m_showing = false;
    bool m_currentRendered = false;
    rt::Lifetime m_life;
};

} // namespace store
