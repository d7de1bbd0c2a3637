/*
 * Shows up to five coin packs with their prices and passes a chosen pack on to the buy hook.
 * init() fills the tiles with amounts and a placeholder price, then asks for the prices;
 * showPrices() stores the answer in m_cents and redraws the price fields. buy() consults m_cents,
 * so a pack cannot be bought before its price is known.
 */
#include "store/CoinShop.h"

#include <cstdio>

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"

namespace store {

namespace {
// The number of tiles looked up in the art, "pack_1" to "pack_5". Packs beyond the fifth are not
// shown.
constexpr std::size_t kPacks = 5;

// The index counts from 0 but the art's names from 1, so index 0 is "pack_1".
std::shared_ptr<rt::DisplayObjectContainer> tile(const std::shared_ptr<rt::DisplayObjectContainer>& content,
                                                 std::size_t index) {
    return content ? content->getChildByNameAs<rt::DisplayObjectContainer>("pack_" + std::to_string(index + 1)) : nullptr;
}

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}
} // namespace

// The remainder is padded to two digits: 1205 cents give 12 and 05, shown as "$12.05".
std::string priceText(std::int64_t cents) {
    char text[32];
    std::snprintf(text, sizeof text, "$%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return text;
}

std::shared_ptr<CoinShop> CoinShop::show(CoinShopHooks hooks) {
    std::shared_ptr<CoinShop> shop;
    try {
        shop = fw::create<CoinShop>(fw::fromLibrary("store", "AddCoins", fw::UIManager::i()->popupContainer),
                                    std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no coin shop: ") + e.what());
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(shop);
    return shop;
}

void CoinShop::init() {
    fw::BingoUIScreen::init();
    addButton("closeBtn", [this](rt::Event&) { close(true); });
    // Leaving through a tab closes with false, so the closed hook is not called.
    m_tabs = std::make_unique<StoreTabs>(content(), [this](const std::string&) { close(false); }, kTab, m_hooks.tabs);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < kPacks; ++i) {
        auto t = tile(content(), i);
        if (!t) continue;
        // Tiles without a pack are hidden: with three packs, "pack_4" and "pack_5" disappear.
        if (i >= m_hooks.packs.size()) {
            t->setVisible(false);
            continue;
        }
        ids.push_back(m_hooks.packs[i].id);
        setText(t, "amountTxt", std::to_string(m_hooks.packs[i].amount));
        // Stands in the field until the prices are answered.
        setText(t, "priceTxt", "...");
        if (auto button = t->getChildByNameAs<rt::MovieClip>("buyBtn"))
            addButtonInstance(button, [this, i](rt::Event&) { buy(i); });
    }
    // The answer may come later, so the callback, which uses this, is wrapped by the popup's
    // lifetime guard.
    if (m_hooks.loadPrices)
        m_hooks.loadPrices(ids, lifetime().guard([this](std::map<std::string, std::int64_t> cents) { showPrices(cents); }));
}

void CoinShop::showPrices(const std::map<std::string, std::int64_t>& cents) {
    m_cents = cents;
    for (std::size_t i = 0; i < kPacks && i < m_hooks.packs.size(); ++i) {
        const auto it = m_cents.find(m_hooks.packs[i].id);
        // A pack missing from the answer shows "-" and stays unbuyable, because buy() looks in the
        // same map.
        setText(tile(content(), i), "priceTxt", it == m_cents.end() ? "-" : priceText(it->second));
    }
}

std::string CoinShop::shownPrice(std::size_t index) const {
    auto t = tile(content(), index);
    auto field = t ? t->getChildByNameAs<rt::TextField>("priceTxt") : nullptr;
    return field ? field->text() : std::string();
}

void CoinShop::buy(std::size_t index) {
    if (index >= m_hooks.packs.size()) return;
    const PackRow& pack = m_hooks.packs[index];
    // A tap before the answer, or on a pack without a price, is logged and dropped. A listed price
    // of 0 counts as known.
    if (!m_cents.count(pack.id)) {
        fw::Dev::log("store: the coin pack " + pack.id + " has no price yet; not bought");
        return;
    }
    if (m_hooks.buy) m_hooks.buy(pack);
}

void CoinShop::onBuySuccesMobile(const std::string& amount) { m_lastBought = amount; }

void CoinShop::close(bool fromCloseButton) {
    // The hook is copied before the popup is removed, since the removal may release the popup and
    // m_hooks with it. It runs afterwards, so whatever it opens comes after this popup has been
    // taken down.
    auto closed = fromCloseButton ? m_hooks.closed : std::function<void()>();
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (closed) closed();
}

void CoinShop::destroy() {
    // The tabs were built on this screen's content, so they go before the base class tears it
    // down.
    m_tabs.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace store
