#pragma once
// The offers in the running game: the VIP purchase log, the ad segments'
// purchase time, the starter pack with its popup and the promotion packs of
// the sale campaigns with theirs, made once the player
// object has loaded and started by the lobby chain's managers step. The
// pack is sold through the store's purchase service; its grant (tickets,
// coins, power-ups) is made by the purchase on every route, device report
// or web settlement or a later retry, and marks the pack bought in the same
// save, so it is never sold twice. A promotion pack likewise.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/campaigns/CampaignNeighbours.h"
#include "app/economy/EconomyNeighbours.h"
#include "app/specialrooms/TournamentNeighbours.h"
#include "app/store/OffersNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "runtime/core/Wiring.h"
#include "runtime/core/Lifetime.h"
#include "store/PromotionManager.h"
#include "store/PromotionPackScreen.h"
#include "store/StarterPackManager.h"
#include "store/StarterPackScreen.h"
#include "store/VipsManager.h"

namespace svc {
class FBManager;
class SavePlayerIO;
}
namespace store {
struct PurchaseHooks;
}
namespace crm {
class QORCRMWrapperManager;
}
namespace rt {
class Loop;
}

namespace bingo {

class ShellOffers final : public StoreOfferNeighbour,
                          public EconomySessionJoins,
                          public CampaignSales,
                          public TournamentOfferNeighbour {
public:
    explicit ShellOffers(OffersNeighbours neighbours);
    ~ShellOffers();
    ShellOffers(const ShellOffers&) = delete;
    ShellOffers& operator=(const ShellOffers&) = delete;

    // The first phase of the teardown: lets go of every neighbour, so
    // none of its hooks reaches another feature while the owners go.
    void release();
    const OffersNeighbours& neighbours() const { return m_n; }

    // The lobby chain's managers step: the ad segments (devices) and the
    // starter pack, counting this start.
    void startStarterPack();

    // The purchase service's grant of an offer's store product, and the
    // recovery owner of a starter pack paid on a web host.
    void fillPurchaseHooks(store::PurchaseHooks& hooks) override;

    store::StarterPackManager& starterPack() { return *m_starter; }
    store::PromotionManager& promotions() { return *m_promotions; }
    // The sale campaigns' popups (made once the campaigns exist).
    store::PromotionPackScreen* promotionPopup();
    // A sale campaign's popup: its pack loaded for the trigger, then the
    // popup opened (false while the campaigns have no popup kit to draw it).
    bool openSale(const std::string& trigger, bool fromTrigger) override;
    // Once the session room is joined: the first promotion pack, and once
    // that is known (or given up) the store's products registered on a device.
    void startPromotions();
    int promotionStarts() const { return m_promotionStarts; }
    store::VipsManager& vips() { return *m_vips; }
    // The VIP level the service keeps: asked once per lobby (the service
    // evaluates it then) and stored as told; a popup it makes due opens from
    // the lobby's entry popups, at most one per run.
    void askVipLevel(int lobbyInstance);
    // A session has joined: a lobby left without its answer asks now.
    void sessionJoined() override;
    // The tries to ask (sent, or finding no service to send to).
    int vipTries() const { return m_vipTries; }
    bool vipPopupDue() const { return m_vipDue.has_value(); }
    void openVipPopup();
    store::UserSegments& userSegments() { return *m_segments; }
    bool starterPackOffered() { return m_starter->initialised() && m_starter->active(); }
    // Closed once in this run, from the lobby's chain or the top bar.
    bool starterPackClosed() const { return m_starter->popupShowed; }
    void forgetStarterPackClosed() { m_starter->popupShowed = false; }
    // Opens the starter-pack popup (source: who asked); null when it cannot.
    std::shared_ptr<store::StarterPackScreen> openStarterPack(const std::string& source);
    // Every purchase completion: the time of the last purchase and the VIP log.
    void purchaseCompleted() override;
    // Closing the out-of-coins popup offers the starter pack while it runs.
    void offerStarterPack(const std::string& source) override {
        if (starterPackOffered()) openStarterPack(source);
    }
    int storeVipLevel() override { return static_cast<int>(vips().vipLevel()); }

    // The offer the top bar's offer button stands for now: its label, the
    // seconds it still runs (none: no countdown) and what opens it; none
    // while no offer runs.
    struct CurrentOffer {
        std::string label;
        std::optional<double> secondsLeft;
        std::function<void()> open;
        std::string picture; // the sale's button pictures: a content path without ending; "" none
    };
    std::optional<CurrentOffer> currentOffer();
    static std::string promotionPicture(const std::string& name);

    // The top bar's offer button (built by the lobby): shown while an offer
    // runs, hidden once it is bought or on show. Unset: one log line.
    std::function<void()> showOfferButton;
    std::function<void()> hideOfferButton;

private:
    store::OfferSave offerSave();
    void grantStarterPack(const nlohmann::json& contents);
    nlohmann::json starterContents(const store::WrpStarterPack& pack, const store::StarterPackRows& rows) const;
    std::optional<store::StarterPackRows> starterRows(const store::WrpStarterPack& pack) const;
    void buyStarterPack(const store::WrpStarterPack& pack, const store::StarterPackRows& rows,
                        std::function<void(const std::string&)> webDone);
    void offerButton(bool show);
    void grantPromotion(const nlohmann::json& contents);
    nlohmann::json promotionContents(const store::WrpPromotion& pack) const;
    void buyPromotion(const store::WrpPromotion& pack, std::function<void(const std::string&)> webDone);
    store::PromotionHooks promotionHooks();

    // The neighbours as the offers' steps ask them; each reads none (and
    // does nothing) while its owner is not made.
    crm::QORCRMWrapperManager* glue() const {
        OfferCampaigns* campaigns = m_n.campaigns.get();
        return campaigns ? &campaigns->glue() : nullptr;
    }
    bool lobbyCurrent() const { return m_n.root && m_n.root->lobbyCurrent(); }
    void lobbyContinue() const {
        if (m_n.root) m_n.root->lobbyContinue();
    }
    // Out of a room, the top bar's settings panel closes.
    void closeTopSettings() const {
        if (m_n.root && !m_n.root->inRoom()) m_n.root->closeTopSettings();
    }
    void refreshTopBar(std::initializer_list<const char*> kinds) const {
        if (m_n.root)
            for (const char* kind : kinds) m_n.root->refreshTopBar(kind);
    }
    // The root's steps as the popups' hooks hold them.
    std::function<void(const std::string&, const nlohmann::json&)> tracker() const;
    std::function<void()> lobbyContinuer() const;
    int playerLevel(int none) const;

    OffersNeighbours m_n;
    std::unique_ptr<store::VipsManager> m_vips;
    std::unique_ptr<store::UserSegments> m_segments;
    std::unique_ptr<store::StarterPackManager> m_starter;
    std::unique_ptr<store::PromotionManager> m_promotions;
    std::unique_ptr<store::PromotionPackScreen> m_promotionPopup;
    int m_promotionStarts = 0;
    std::optional<store::VipPopUpKind> m_vipDue;
    int m_vipAskedLobby = -1;
    int m_vipTriedLobby = -1;
    int m_vipAsks = 0;
    int m_vipTries = 0;
    double m_vipBackOffMs = 0;
    bool m_vipRetry = false;  // an ask waits for the service (its back-off)
    bool m_vipWatch = false;  // a due popup waits for the lobby to be free
    // A due VIP popup: the lobby's entry popups go on once the lobby is on
    // show with no popup over it (they open it at their VIP step).
    void offerVipPopup();
    void tryVipLevel();
    void retryVipLevel();
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
