#pragma once
// The coin shop ("AddCoins" of the "store" library): the store hub's coin
// page with the tab row, five coin packs ("pack_1" to "pack_5", each with
// "amountTxt", "priceTxt" and "buyBtn") and "closeBtn". Each pack shows the
// price the game service's table holds for it, which is the price charged;
// a pack the table does not price cannot be bought.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/screens/BingoUIScreen.h"
#include "store/Catalogue.h"
#include "store/StoreTabs.h"

namespace store {

struct CoinShopHooks {
    std::vector<PackRow> packs;  // the first five coin packs
    // The price in cents of each pack id, as the service's table holds it.
    std::function<void(std::vector<std::string> packIds, std::function<void(std::map<std::string, std::int64_t>)>)>
        loadPrices;
    std::function<void(const PackRow&)> buy;
    StoreTabActions tabs;
    std::function<void()> closed;  // closed by its own button: the lobby refreshes
};

// "$1.99" for 199 cents.
std::string priceText(std::int64_t cents);

class CoinShop : public fw::BingoUIScreen {
public:
    static constexpr const char* kTab = "tabCoins";
    CoinShop(fw::PropertySet props, CoinShopHooks hooks) : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "AddCoins"; }
    static std::shared_ptr<CoinShop> show(CoinShopHooks hooks);

    void buy(std::size_t index);
    void close(bool fromCloseButton = true);
    // A device grant while the shop is open (the amount as text).
    void onBuySuccesMobile(const std::string& amount);
    const std::string& lastBought() const { return m_lastBought; }
    std::string shownPrice(std::size_t index) const;
    StoreTabs* tabs() const { return m_tabs.get(); }
    void destroy() override;

protected:
    void init() override;

private:
    void showPrices(const std::map<std::string, std::int64_t>& cents);

    CoinShopHooks m_hooks;
    std::map<std::string, std::int64_t> m_cents;
    std::unique_ptr<StoreTabs> m_tabs;
    std::string m_lastBought;
};

} // namespace store
