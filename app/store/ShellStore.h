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
#include "app/profile/ProfileNeighbours.h"
#include "app/bonus/BonusNeighbours.h"
#include "app/bonus/DailyGiftNeighbours.h"
#include "app/specialrooms/TournamentNeighbours.h"
#include "app/store/OffersNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/summary/SummaryNeighbours.h"
#include "runtime/core/Wiring.h"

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

class ShellStore final : public LobbyStoreDoors,
                         public ProfileStoreDoors,
                         public SummaryVaultRecords,
                         public BonusStoreDoors,
                         public DailyGiftStoreDoors,
                         public TournamentStoreDoors,
                         public OfferStoreDoors {
public:
    explicit ShellStore(StoreNeighbours neighbours);
    ~ShellStore() override;
    ShellStore(const ShellStore&) = delete;
    ShellStore& operator=(const ShellStore&) = delete;

    // The first phase of the teardown: lets go of every neighbour and its place in the economy's smiley purchases, so
    // none of its hooks reaches another feature while the owners go.
    void release();
    const StoreNeighbours& neighbours() const { return m_n; }

    // The page's answers and the price table.
    void init();
    // On a device, once the offers are known (the starter pack and the
    // promotions started): the store's products, the current offers' and the
    // promotion items' among them, with their report callback (whose queue
    // is then reported). Once per run; a later call keeps the first list.
    void registerStoreProducts(std::optional<std::string> starterSuffix, std::optional<std::string> promotionSuffix,
                               const std::vector<std::string>& promotionItems) override;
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
    // A popup the player asked for is fetching its art and shows once it is
    // in: notices that come by themselves wait for it rather than stand under it.
    bool popupOnItsWay() const { return m_popupsLoading > 0; }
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
    // The profile's doors: the out-of-currency popup for coins, else medals,
    // and the power-up shop.
    bool openNoMoney(bool coins, const std::string& toBuy) override;
    // The bonuses' door to the spin shop.
    bool openSpinPage() override { return openSpinShop() != nullptr; }
    void openPowerUpShopThen(std::function<void()> closed) override { openPowerUpShop(std::move(closed)); }
    void recoverItemsFromVault() { m_purchases->recoverItemsFromVault(); }
    // The round summary's collection item bought for coins: its consumed record in the vault.
    void recordCollectionItem(std::function<void(bool)> done) override;
    // The store promotion's popup (app/store/ShellStorePromotion.cpp): its
    // coins are the service's to credit, once per player; the player's
    // record keeps that they were had.
    void openPromotion(const std::string& text, int coins);

    // What a completed purchase leaves: the lifetime spend of the player;
    // on the web also the deposit's amount to the social network's and the
    // ad network's conversion trackers.
    void trackTransaction(const std::string& productId, double dollars, const std::string& orderId,
                          const std::string& source);
    // A real-money purchase on the web: the first one sets the saved flag
    // and reports the first deposit.
    static void markWebPurchase();

    store::Catalogue& catalogue() { return m_catalogue; }
    store::Purchases& purchases() override { return *m_purchases; }
    // The daily gifts' and the tournament's doors: an item's price, its
    // purchases, the out-of-coins popup and a purchase's records.
    std::int64_t itemCost(const std::string& item) override { return m_catalogue.getCost(item); }
    store::Purchases& itemPurchases() override { return *m_purchases; }
    void showNoMoney(store::NoMoneyRequest request) override { noMoney(std::move(request)); }
    void trackItemTransaction(const std::string& item, double dollars, const std::string& orderId,
                              const std::string& source) override {
        trackTransaction(item, dollars, orderId, source);
    }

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
    // The player's level (0 without an economy), the room on show for the
    // shops' tracking, and the top bar's counter of a kind.
    int playerLevel() const;
    std::int32_t roomIdTrack() const;
    void refreshTopBar(const std::string& kind);
    // The art of the collection popups (the item popup's library and the
    // rescue rooms' panels), fetched once on demand; done runs once it is in.
    void loadCollectionArt(std::function<void()> done);
    // Tickets or medals missing: the device's platform event, else the analytics event.
    void trackMissing(const std::string& event);

    StoreNeighbours m_n;
    // The pictures of the open collection shop's cells.
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictures;
    std::shared_ptr<fw::LoadingImage> m_itemPicture;  // the item popup's
    store::Catalogue m_catalogue;
    std::unique_ptr<store::Purchases> m_purchases;
    std::unique_ptr<SmileyPurchases> m_smileyPurchases;
    bool m_initialised = false;
    bool m_productsRegistered = false;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    int m_popupsLoading = 0;
    rt::Lifetime m_life;
};

} // namespace bingo
