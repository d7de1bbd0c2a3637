#pragma once
// The store in the running game: the purchase catalogue read from the game
// data, the purchase service wired to the player's vault, save, counters,
// the hosting page and the device store, the shops of the store and the
// out-of-currency popup. Made with the economy, once the save has loaded.
#include <functional>
#include <memory>
#include <string>

#include "economy/SmileyPurchases.h"
#include "service/GetFriendsFB.h"
#include "store/BundleShop.h"
#include "store/Catalogue.h"
#include "store/NoMoney.h"
#include "store/PowerUpShop.h"
#include "store/BuyItemPopup.h"
#include "store/CollectionShop.h"
#include "store/RescueCollectionPopup.h"
#include "store/SmileyShop.h"
#include "store/StoreScreens.h"
#include "store/Purchases.h"
#include "app/lobby/LobbyFeatureNeighbours.h"

namespace rt {
class Loop;
}
namespace eco {
class Collections;
}
namespace fw {
class LoadingImage;
}
namespace svc {
class FBManager;
class SavePlayerIO;
}
namespace standin {
class PageBridge;
}

namespace bingo {

class ShellEconomy;

struct ShellStoreContext {
    rt::Loop* loop = nullptr;
    svc::FBManager* login = nullptr;
    svc::SavePlayerIO* save = nullptr;
    ShellEconomy* economy = nullptr;
    standin::PageBridge* page = nullptr;
    bool mobile = false;
    // The store identifier and a dot: the prefix of the store's own product ids.
    std::string productPrefix;
    // The game's site id at the web portal (a setting; empty: the portal sells nothing).
    std::string portalSiteId;
    std::function<void(const std::string& kind)> refreshTopBar;
    // Spins into the prize wheel's count (none before the bonuses exist).
    std::function<void(std::int64_t)> addSpins;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // The social network's graph, for the player's own currency.
    svc::GraphRequest graph;
    std::function<int()> playerLevel;
    // The room the player is in, for the shops' tracking (0 in the lobby).
    std::function<int()> roomIdTrack;
    // The player bought something within the look-back of the operator's
    // interstitials (the bundle shops spare a spender their message).
    std::function<bool()> recentSpender;
    // A tutorial is on show (the collection shop's tutorial layout).
    std::function<bool()> tutorialShowing;
    // The lobby after a shop closed: the doors and the top bar's groups.
    std::function<void()> lobbyRefresh;
    // The top bar's offer button, while the lobby is the screen.
    std::function<void()> showOfferButton;
    std::function<void(const std::string& text)> assetFail;
    // Power-ups bought while a room is on show: saved at once.
    std::function<void()> powerUpsBoughtInRoom;
    // The collections of the catalogue and the rooms document's rooms.
    std::function<eco::Collections*()> collections;
    std::function<std::vector<store::ShopRoom>()> rooms;
    // A room whose content came by download (its full catalogue and its
    // downloaded door picture), and the address of a content file through
    // the downloaded-asset cache.
    std::function<bool(std::int32_t roomId)> roomDownloaded;
    std::function<std::string(const std::string& path)> resolveAsset;
    // The art of the collection popups (the item popup's library and the
    // rescue rooms' panels), fetched once on demand; done runs once it is in.
    std::function<void(std::function<void()> done)> loadCollectionArt;
    std::function<void(std::int32_t roomId)> playRoom;
    // After a collection purchase: the lobby's team board and door counts.
    std::function<void()> lobbyCollectionsChanged;
    // The friend picker for a gift kind, as a gift or a request.
    std::function<void(const std::string& kind, bool request)> selectFriend;
    // A phone guest without the social network is offered the connection instead.
    std::function<void()> guestGift;
    // A purchase's revenue record (the tracking log, the page's pixel, the lifetime spend).
    std::function<void(const std::string& productId, double dollars, const std::string& orderId,
                       const std::string& source)>
        trackTransaction;
    // The out-of-currency popup: the surprise room's quest (bingo medals), and
    // the analytics event of missing tickets or medals.
    std::function<void()> openSurpriseQuest;
    std::function<void(const std::string& event)> trackMissing;
    // Asking friends for power-ups through the shared gifts table: whether
    // the cool-down has passed, its whole hours left, and the request itself.
    std::function<bool()> requestUnlocked;
    std::function<int()> requestHoursLeft;
    std::function<void()> requestPowerUps;
    // The offers' grants (the starter pack), added to the purchase service's hooks.
    std::function<void(store::PurchaseHooks&)> offerPurchaseHooks;
    std::function<void(const std::string& source)> starterPackOffer;
    // Every completed purchase: the last purchase time and the VIP log.
    std::function<void()> purchaseCompleted;
    // The player's VIP level as the service last told it (0: none).
    std::function<int()> vipLevel;
    // The lobby's side of the full-screen store and the subscription popup
    // (the top bar, the loading indicator, the deferred libraries).
    std::function<void(store::StoreHooks&)> fillStoreScreen;
    std::function<void(store::StoreLobbySide&)> fillStoreLobbySide;
    // The social network's subscription dialog.
    std::function<void()> subscribe;
};

class ShellStore final : public LobbyStoreDoors {
public:
    explicit ShellStore(ShellStoreContext context);
    ~ShellStore() override;
    ShellStore(const ShellStore&) = delete;
    ShellStore& operator=(const ShellStore&) = delete;

    // The page's answers and the price table.
    void init();
    // On a device, once the offers are known (the starter pack and the
    // promotions started): the store's products, the current offers' and the
    // promotion items' among them, with their report callback (whose queue
    // is then reported). Once per run; a later call keeps the first list.
    void registerStoreProducts(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix,
                               const std::vector<std::string>& promotionItems);
    // The coin and ticket openers of the top bar, the store tabs and the
    // out-of-currency popup: on the web portal its own payment page.
    void openCoins();
    void openTickets(std::function<void()> completeBuy = {}, std::function<void()> failBuy = {});
    std::shared_ptr<store::BundleShop> openCoinShop();
    // The ticket shop with its opener's continuations, and the spin shop.
    std::shared_ptr<store::BundleShop> openTicketShop(std::function<void()> completeBuy = {},
                                                      std::function<void()> failBuy = {});
    std::shared_ptr<store::BundleShop> openSpinShop();
    // The power-up shop; closed: the store screen's own close handler, and
    // leftForShop its handler of a tab that leaves for another shop.
    std::shared_ptr<store::PowerUpShop> openPowerUpShop(std::function<void()> closed = {},
                                                        std::function<void()> leftForShop = {});
    std::shared_ptr<store::SmileyShop> openSmileyShop();
    std::shared_ptr<store::CollectionShop> openCollectionShop();
    // The full-screen store (its page: the power-up shop) and the
    // subscription offer, opened from the top bar's settings panel.
    std::shared_ptr<store::Store> openStore();
    std::shared_ptr<store::SuscriptionShop> openSubscription();
    // A rescue room's collection panel, once its art is in.
    void openRescueCollection(const content::RoomData& room) override;
    // The lobby's doors into the store.
    void openCoinPage() override { openCoins(); }
    void openTicketPage() override { openTickets(); }
    void openPowerUpPage() override { openPowerUpShop(); }
    void openFullStore() override { openStore(); }
    void openSubscriptionOffer() override { openSubscription(); }
    // One item of a list for coins; bought runs once a purchase is saved.
    std::shared_ptr<store::BuyItemPopup> openItemPopup(std::vector<eco::CollectionItemPtr> items, std::size_t index,
                                                       std::function<void()> bought);
    std::shared_ptr<store::NoMoney> noMoney(store::NoMoneyRequest request);
    void recoverItemsFromVault() { m_purchases->recoverItemsFromVault(); }

    // What a completed purchase leaves: the lifetime spend of the player;
    // on the web also the deposit's amount to the social network's and the
    // ad network's conversion trackers.
    void trackTransaction(const std::string& productId, double dollars, const std::string& orderId,
                          const std::string& source);
    // A real-money purchase on the web: the first one sets the saved flag
    // and reports the first deposit.
    static void markWebPurchase();

    store::Catalogue& catalogue() { return m_catalogue; }
    store::Purchases& purchases() { return *m_purchases; }

private:
    // The smileys' purchase layer: coin purchases through the vault, premium
    // ones as orders of the service.
    class SmileyPurchases final : public eco::SmileyPurchases {
    public:
        explicit SmileyPurchases(store::Purchases& purchases) : m_purchases(purchases) {}
        void buyFBItemStandalone(const std::string& key, const std::string&, const std::string&, const std::string&,
                                 Bought) override;
        void buyFBItem(const std::string& kind, const std::string& key, const std::string&, Bought) override;
        void buyCoinItems(const std::string& itemKey, std::function<void()> done) override;

    private:
        store::Purchases& m_purchases;
    };
    store::PurchaseHooks purchaseHooks();
    store::BundleShopHooks bundleHooks(store::BundleKind kind);
    store::StoreTabActions tabActions();
    store::PowerUpPacks powerUpPacks() const;
    std::function<void()> offerButtonAfterShop();

    ShellStoreContext m_ctx;
    // The pictures of the open collection shop's cells.
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictures;
    std::shared_ptr<fw::LoadingImage> m_itemPicture;  // the item popup's
    store::Catalogue m_catalogue;
    std::unique_ptr<store::Purchases> m_purchases;
    std::unique_ptr<SmileyPurchases> m_smileyPurchases;
    bool m_initialised = false;
    bool m_productsRegistered = false;
    rt::Lifetime m_life;
};

} // namespace bingo
