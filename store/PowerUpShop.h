#pragma once
// The power-up shop ("powerUpShop", newer layout "powerUpShopNew", of the
// "store" library): three packs of random power-ups for coins ("pack_1" to
// "pack_3" with "buy_1".."buy_3"), the premium pack for real money
// ("pack_20"/"buy_20"), the player's power-ups in cells with tooltips
// ("mult_1".."mult_5" repeatable, "once_1".."once_5" once per round), and the
// request to friends with its cool-down ("pack_request"/"requestBtn").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/data/XmlNode.h"
#include "store/PowerUpShopEntry.h"
#include "store/StoreTabs.h"

namespace eco {
class PowerUps;
}

namespace store {

struct PowerUpPack {
    std::string id;
    int amount = 0;
    std::int64_t priceCoins = 0;
};

struct PremiumPowerUpPack {
    std::string id;
    std::string idIos;
    int amount = 0;
    std::string priceUsd;
};

// The game data's power-up packs: the first three coin packs and the first premium pack.
struct PowerUpPacks {
    std::vector<PowerUpPack> packs;
    std::optional<PremiumPowerUpPack> premium;
};
PowerUpPacks readPowerUpPacks(const rt::XmlNode& gameRoot);

// The ads placement a shop opening on a device asks for by the coin balance ("" for none).
std::string coinsPlacement(std::int64_t coins);
// The request button's text id and its cool-down hours ("" when the id has no "$X").
std::string requestText(const std::string& askText, const std::string& againText, bool enabled, bool standalone,
                        int hoursLeft);

struct PowerUpShopHooks {
    PowerUpPacks packs;
    eco::PowerUps* powerUps = nullptr;
    bool mobile = false;
    bool amazon = false;
    bool standaloneWeb = false;
    bool abTest = false;
    std::function<std::string(const std::string& id)> text;  // locale texts ("" when missing)
    std::function<std::int64_t()> coins;
    std::function<int()> playerLevel;
    // The vault item of a pack bought with the vault's coins and consumed.
    std::function<void(const std::string& item, std::function<void()> done, std::function<void()> failed)> buyCoinItem;
    // The power-up ids the service drew for the pack just bought: what `done`
    // adds, and no more.
    std::function<std::vector<std::string>()> packPowerUps;
    std::function<void()> coinsChanged;        // reload the coin balance and redraw it
    std::function<void()> powerUpsChanged;     // redraw the top bar's power-ups
    std::function<void()> inRoomSaved;         // in a room: save now and tell the room
    std::function<void(const std::string& toBuy)> noMoney;
    // The premium pack for real money; done(item, orderId) once granted.
    std::function<void(const PremiumPowerUpPack&, std::function<void(const std::string&, const std::string&)> done)> buyPremium;
    std::function<void()> purchaseTime;
    std::function<void(const std::string& productId, double dollars, const std::string& orderId,
                       const std::string& source)>
        trackTransaction;
    // Asking friends: the cool-down has passed; the whole hours left; the
    // request itself; a device guest is asked to connect first.
    std::function<bool()> requestUnlocked;
    std::function<int()> requestHoursLeft;
    std::function<void()> requestPowerUps;
    std::function<bool()> socialConnected;
    std::function<void()> guestPowerUp;
    std::function<void(const std::string& event, nlohmann::json fields)> track;
    std::function<std::string()> playerId;  // the web's coin-debit report names the player
    std::function<void(const std::string& placement, std::function<void()> then)> placement;
    std::function<void()> lobbyRefresh;
    // The top bar's offer button, once the shop is gone from the lobby.
    std::function<void()> showOfferButton;
    std::function<int()> roomIdTrack;  // the room the player is in (0 in the lobby)
    std::function<void(const std::string& text)> assetFail;
    std::function<void()> closed;              // the store screen's own close handler
    // The store screen's page left for another shop by a tab: the store
    // goes without giving the lobby back, which that shop's close does.
    std::function<void()> leftForShop;
    StoreTabActions tabs;
};

class PowerUpShop : public fw::BingoUIScreen {
public:
    PowerUpShop(fw::PropertySet props, PowerUpShopHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "PowerUpShop"; }
    static std::shared_ptr<PowerUpShop> show(PowerUpShopHooks hooks);

    void updatePowerUps(bool animate = false);
    // The device store granted and saved the premium pack.
    void onBuySuccesMobile(const PremiumPowerUpPack& pack);
    void buyPack(int number);  // 1..3, 20 the premium pack
    void close();

    bool closedWithoutBuying() const { return m_closedWithoutBuying; }
    // The transaction record of the coin pack purchase in flight.
    const std::optional<std::string>& transactionRecord() const { return m_record; }
    const std::vector<std::unique_ptr<PowerUpShopEntry>>& repeatableCells() const { return m_mult; }
    const std::vector<std::unique_ptr<PowerUpShopEntry>>& oncePerRoundCells() const { return m_once; }
    StoreTabs* storeTabs() const { return m_tabs.get(); }
    void destroy() override;

protected:
    void init() override;

private:
    void setUpRequest();
    void request();
    void fillCells(std::vector<std::unique_ptr<PowerUpShopEntry>>& cells, const char* prefix, bool oncePerRound,
                   bool animate);
    void setButtonsEnabled(bool on);
    void removeShop();
    nlohmann::json levelAndRoom() const;
    void trackCoinDebit(const PowerUpPack& pack);

    PowerUpShopHooks m_hooks;
    std::vector<std::shared_ptr<fw::Button>> m_buy;
    std::shared_ptr<fw::Button> m_close;
    std::shared_ptr<fw::Button> m_request;
    std::vector<std::unique_ptr<PowerUpShopEntry>> m_mult;
    std::vector<std::unique_ptr<PowerUpShopEntry>> m_once;
    bool m_closedWithoutBuying = false;
    bool m_closing = false;
    std::optional<std::string> m_record;
    std::unique_ptr<StoreTabs> m_tabs;
};

} // namespace store
