#pragma once
// The coin shop ("AddCoins"), the ticket shop ("CoinsConvert") and the spin
// shop ("AddSpins") of the "store" library: five packs of the game data on
// tiles "coins1".."coins5" ("ticket1".., "spins1"..), each with its amount
// ("text_coins", "text_tickets", "text_spins"), its price label
// ("text_price", optional "money_type", "img_coin"), pressed to "down" and
// bought with a click. A purchase goes through the purchase
// service; its completion (the pay dialog's or the page's, after the grant,
// or the device store's report) records the purchase and closes the shop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/screens/BingoUIScreen.h"
#include "store/BundleRules.h"
#include "store/StoreTabs.h"

namespace store {

enum class BundleKind { Coins, Tickets, Spins };

// What a shop needs of the game, filled by the app.
struct BundleShopHooks {
    std::vector<PackRow> packs;  // the listable packs, tile 1 first
    Host host = Host::CanvasPage;
    bool amazon = false;
    bool socialConnected = false;
    bool abTest = false;         // the store's newer layout
    // Local prices apply: asks the social network for "/me?fields=currency";
    // the answer's currency, or none when it holds none. Unset: labels of the host.
    std::function<void(std::function<void(std::optional<LocalCurrency>)>)> askCurrency;
    std::function<int()> vipLevel;
    std::function<int()> playerLevel;
    std::function<int()> roomIdTrack;
    std::function<bool()> isExpender;
    // Starts the purchase of a pack whose grant is params (tickets or
    // spins); done(item, paymentId) after a web grant (coins: the pack's
    // amount as text, once the coins are in the vault), failed when the
    // purchase failed or was given up.
    std::function<void(const PackRow&, nlohmann::json params, std::function<void(const std::string&, const std::string&)> done,
                       std::function<void()> failed)>
        buy;
    // Records of a completed purchase.
    std::function<void()> countersChanged;        // redraw the tickets or the spins
    std::function<void()> firstPurchase;          // the first-purchase flag
    std::function<void()> purchaseTime;           // the last purchase time (and segments on a device)
    std::function<void(const std::string& productId, double dollars, const std::string& orderId,
                       const std::string& source)>
        trackTransaction;
    std::function<void(const std::string& event, nlohmann::json fields)> track;
    std::function<void(const std::string& placement)> placement;  // an ads content placement (device builds)
    // A placement whose continuation the platform runs (none: the continuation runs at once).
    std::function<void(const std::string& placement, std::function<void()> then)> placementThen;
    std::function<void()> showOfferButton;        // the top bar's offer button, the lobby being current
    std::function<void()> lobbyRefresh;           // after a close by its button or a purchase
    std::function<void(const std::string& text)> assetFail;
    StoreTabActions tabs;
    // The ticket shop's opener: after a completed purchase, and when the
    // player gives up (its close button, a failed purchase).
    std::function<void()> completeBuy;
    std::function<void()> failBuy;
};

class BundleShop : public fw::BingoUIScreen {
public:
    static constexpr const char* STATE_NORMAL = "normal";
    static constexpr const char* STATE_DOWN = "down";
    static constexpr const char* STATE_OVER = "over";

    BundleShop(fw::PropertySet props, BundleKind kind, BundleShopHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_kind(kind), m_hooks(std::move(hooks)) {}
    const char* className() const override {
        return m_kind == BundleKind::Coins ? "AddCoins" : m_kind == BundleKind::Tickets ? "CoinsConvert" : "AddSpins";
    }
    // Builds the shop into the popup layer and registers it; none when its
    // art is missing (the asset-failure notice says so).
    static std::shared_ptr<BundleShop> show(BundleKind kind, BundleShopHooks hooks);
    static const char* symbolOf(BundleKind kind, bool abTest);
    static const char* ownTab(BundleKind kind) {
        return kind == BundleKind::Coins ? "tabCoins" : kind == BundleKind::Tickets ? "tabTickets" : "tabSpins";
    }

    BundleKind kind() const { return m_kind; }
    // Press then click, as the player does.
    void press(std::size_t tile);
    void clickBuy();
    // The close button: the ticket shop's opener gives up, the lobby refreshes.
    void close() { finish(true, true); }
    // Completions: the pay dialog's and the page's (after the grant), and
    // the device store's (after the report granted and saved).
    void onBuySucces(const std::string& item, const std::string& paymentId);
    void onBuySuccesWeb(const std::string& item);
    void onBuySuccesMobile(const std::string& item);
    // The promotion code hides the shop's promotion button; it has none.
    void hidePromotion() {}

    std::size_t tiles() const { return m_tiles.size(); }
    std::string tileText(std::size_t tile, const char* child) const;
    bool closeWithoutBuy() const { return m_closeWithoutBuy; }
    StoreTabs* storeTabs() const { return m_tabs.get(); }
    void destroy() override;

protected:
    void init() override;

private:
    struct Tile {
        std::shared_ptr<rt::MovieClip> clip;
        PackRow pack;
    };
    const char* tilePrefix() const {
        return m_kind == BundleKind::Coins ? "coins" : m_kind == BundleKind::Tickets ? "ticket" : "spins";
    }
    const char* amountChild() const {
        return m_kind == BundleKind::Coins ? "text_coins" : m_kind == BundleKind::Tickets ? "text_tickets" : "text_spins";
    }
    // Which bundle the tracking events name: "coinBundle", "ticketBundle", "spinBundle".
    std::string bundleName() const {
        return m_kind == BundleKind::Coins ? "coinBundle" : m_kind == BundleKind::Tickets ? "ticketBundle" : "spinBundle";
    }
    void completeCoins(const std::string& route, const PackRow& pack, const std::string& paymentId);
    void wireTile(std::size_t index);
    // Removes the shop once; refresh: the lobby refreshes (not on a tab switch).
    void finish(bool fromCloseButton, bool refresh);
    void setHostLabels();
    void setLocalLabels(const std::optional<LocalCurrency>& currency);
    void complete(const std::string& route, const std::string& item, const std::string& paymentId);
    std::int64_t total(const PackRow& pack) const;
    const PackRow* packOf(const std::string& item) const;
    nlohmann::json trackFields() const;

    BundleKind m_kind;
    BundleShopHooks m_hooks;
    std::vector<Tile> m_tiles;
    std::string m_webCurrency = LOCAL_CURRENCY_DEFAULT;
    bool m_closeWithoutBuy = false;
    bool m_closed = false;
    std::unique_ptr<StoreTabs> m_tabs;
};

} // namespace store
