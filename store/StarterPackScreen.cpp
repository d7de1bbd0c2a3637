/*
 * Shows the starter pack offer and takes a purchase through to its reward animation.
 * findStarterRows and starterPackTexts prepare the contents and wording without needing a screen,
 * and show opens the popup with them. A purchase goes through webCompletion or onBuySuccesMobile
 * to rewardAnimation and endPurchase; a plain close goes through finishClose, which also runs the
 * closed hook. Callbacks that may come late hold weak pointers and also test m_destroyed, because
 * the object can outlive its removal from the screen.
 */
#include "store/StarterPackScreen.h"

#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "framework/util/NumberUtil.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace store {

namespace {
// Gives the first row whose attribute equals the value. The comparison is by text, so "0500" does
// not find "500".
std::optional<OfferRow> rowOf(const rt::XmlNode& list, const char* element, const char* key, const std::string& value) {
    if (!list) return std::nullopt;
    for (const rt::XmlNode& node : list.children(element)) {
        if (node.attribute(key) != value) continue;
        OfferRow row;
        row.id = node.attribute("id");
        row.amount = node.attributeInt("amount", 0);
        row.priceFbc = static_cast<double>(node.attributeInt("price_fbc", 0));
        return row;
    }
    return std::nullopt;
}

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& art, const char* name, const std::string& text) {
    // A missing field or missing art is passed over, so art that lacks one text still opens.
    if (auto field = art ? art->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}
} // namespace

std::optional<StarterPackRows> findStarterRows(const rt::XmlNode& gameRoot, const WrpStarterPack& pack) {
    // Coins are looked up by amount, the other two by id: a pack with coins "5000" takes the token
    // row whose amount is written "5000".
    const auto coins = rowOf(gameRoot ? gameRoot.child("tokens") : rt::XmlNode(), "token", "amount", pack.coins);
    const auto tickets = rowOf(gameRoot ? gameRoot.child("tickets") : rt::XmlNode(), "ticket", "id", pack.tickets);
    const auto powerUps =
        rowOf(gameRoot ? gameRoot.child("powerUpPackages") : rt::XmlNode(), "powerUpPackage", "id", pack.powerups);
    // All three rows are needed, since the regular price is the sum of their prices.
    if (!coins || !tickets || !powerUps) {
        fw::Dev::log("starter pack: " + pack.id + " names a row the game data lacks; not offered");
        return std::nullopt;
    }
    return StarterPackRows{*coins, *tickets, *powerUps};
}

StarterPackTexts starterPackTexts(const WrpStarterPack& pack, const StarterPackRows& rows) {
    StarterPackTexts t;
    t.coins = fw::NumberUtil::format(static_cast<double>(rows.coins.amount), 0, ",");
    t.tickets = std::to_string(rows.tickets.amount);
    t.powerUps = std::to_string(rows.powerUps.amount);
    // Dividing by 10 brings the row prices to the unit of pack.price: rows of 100, 50 and 50 give
    // 10 + 5 + 5 = 20, shown as "$20.00".
    const double total = rows.coins.priceFbc / 10 + rows.tickets.priceFbc / 10 + rows.powerUps.priceFbc / 10;
    t.price = "$" + numberText(pack.price, 2);
    t.regular = "$" + numberText(total, 2);
    // With a total of 20 and a pack price of 5 this is 15 / 20 * 100, so "75%". A total of 0 gives
    // "0%" instead of a division by zero.
    t.discount = numberText(total > 0 ? (total - pack.price) / total * 100 : 0, 0) + "%";
    return t;
}

std::shared_ptr<StarterPackScreen> StarterPackScreen::show(WrpStarterPack pack, StarterPackRows rows,
                                                           StarterPackScreenHooks hooks) {
    std::shared_ptr<StarterPackScreen> popup;
    try {
        popup = fw::create<StarterPackScreen>(fw::fromLibrary(kLibrary, kClass, fw::UIManager::i()->popupContainer),
                                              std::move(pack), std::move(rows), std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("starter pack: no popup: ") + e.what());
        // Null tells the caller that no popup opened, so neither the buy nor the closed hook will
        // be called from it.
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void StarterPackScreen::init() {
    fw::BingoUIScreen::init();
    auto art = content();
    // Stops the nested clips too, so that the reward animations do not run before a purchase.
    fw::ClipUtil::stopAllTimelines(art.get());
    auto coins = art ? art->getChildByNameAs<rt::MovieClip>("gettingCoins") : nullptr;
    auto tickets = art ? art->getChildByNameAs<rt::MovieClip>("gettingTickets") : nullptr;
    // Both clips are kept or neither, because rewardAnimation needs the pair.
    if (coins && tickets) {
        m_gettinCoins = coins;
        m_gettinTickets = tickets;
        coins->setVisible(false);
        tickets->setVisible(false);
    }
    // Frames count from 1, so this holds the popup on its first frame.
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(art)) clip->gotoAndStop(1);
    // Its art is drawn for one stage: on each its panel stands in the
    // middle and its shade covers the whole stage.
    fw::centreNamedPanelOnStage(art.get(), "dim");
    m_texts = starterPackTexts(m_pack, m_rows);
    addButton("closeBtn", [this](rt::Event&) { onCloseClick(); });
    auto buy = addButton("buyBtn", [this](rt::Event&) { onBuyClick(); });
    setText(art, "coins_n", m_texts.coins);
    setText(art, "tickets_n", m_texts.tickets);
    setText(art, "pups_n", m_texts.powerUps);
    if (buy) {
        // The button carries both prices: the pack's own as its value and the undiscounted sum as
        // its text.
        buy->setValue(m_texts.price);
        buy->setText(m_texts.regular);
    }
    setText(art, "coinsTxtprice1", m_texts.discount);
    if (m_hooks.hideOfferButton) m_hooks.hideOfferButton();
    if (m_hooks.track) {
        m_hooks.track("APP_ITEM_SHOWED", {{"item_id", "starterPack"}, {"source", m_hooks.source}});
        m_hooks.track("page_displayed", {{"n", "page_displayed"}, {"st1", "page"}, {"st2", "starterpack"}});
    }
    // Stays true until a purchase completes; onCloseClick reads it to decide whether an ad may
    // come first.
    m_closeWithoutBuy = true;
}

void StarterPackScreen::onBuyClick() {
    if (m_destroyed || !m_hooks.buy) return;
    auto self = std::static_pointer_cast<StarterPackScreen>(shared_from_this());
    // The payment can take longer than the popup lives, and a weak pointer does not keep a closed
    // popup in memory.
    std::weak_ptr<StarterPackScreen> weak = self;
    m_hooks.buy([weak](const std::string& paymentId) {
        // The grant is made and the pack marked bought whether or not the
        // popup is still open; the popup only shows it.
        if (auto open = weak.lock(); open && !open->m_destroyed) open->webCompletion(paymentId);
    });
}

// Does not test m_destroyed itself; the callback in onBuyClick has done so.
void StarterPackScreen::webCompletion(const std::string& paymentId) {
    m_closeWithoutBuy = false;
    if (m_hooks.purchaseShown) m_hooks.purchaseShown();
    if (m_hooks.track) {
        const std::string coins = std::to_string(m_rows.coins.amount);
        const std::string tickets = std::to_string(m_rows.tickets.amount);
        // A pack without coins or tickets sends no event for them.
        if (coins != "0") m_hooks.track("coin_buy", {{"n", "coin_buy"}, {"st1", "economy"}, {"st2", m_pack.id}, {"v", coins}});
        if (tickets != "0")
            m_hooks.track("ticket_buy", {{"n", "ticket_buy"}, {"st1", "economy"}, {"st2", m_pack.id}, {"v", tickets}});
        // The price goes out times 100, so 5 is sent as 500.
        m_hooks.track("mtu", {{"v", m_pack.price * 100}, {"tu", "direct"}, {"st1", "StarterPack"}, {"st2", m_pack.id},
                              {"paymentId", paymentId}});
        // One event for each of the three currencies, sent even when its amount is 0.
        for (const auto& [currency, amount] : {std::pair{"TK", m_rows.tickets.amount}, std::pair{"CN", m_rows.coins.amount},
                                               std::pair{"PW", m_rows.powerUps.amount}})
            m_hooks.track("GAME_STOREBUY", {{"currency_cd", currency}, {"amount", std::to_string(amount)},
                                            {"item_sku", m_pack.id}, {"flow", "source"}});
    }
    rewardAnimation();
}

// Unlike webCompletion, this tests m_destroyed itself, sends the amounts as numbers and not as
// text, and reports only the coin and ticket events.
void StarterPackScreen::onBuySuccesMobile() {
    if (m_destroyed) return;
    m_closeWithoutBuy = false;
    if (m_hooks.purchaseShown) m_hooks.purchaseShown();
    if (m_hooks.track) {
        m_hooks.track("coin_buy", {{"subtype1", "economy"}, {"subtype2", m_pack.id}, {"value", m_rows.coins.amount}});
        m_hooks.track("ticket_buy", {{"subtype1", "economy"}, {"subtype2", m_pack.id}, {"value", m_rows.tickets.amount}});
    }
    rewardAnimation();
}

void StarterPackScreen::rewardAnimation() {
    // Without the animation clips the purchase ends at once, so the popup still closes.
    if (!m_gettinCoins || !m_gettinTickets) return endPurchase();
    m_gettinCoins->setVisible(true);
    m_gettinTickets->setVisible(true);
    fw::ClipUtil::playOnce(m_gettinCoins);
    auto self = std::static_pointer_cast<StarterPackScreen>(shared_from_this());
    std::weak_ptr<StarterPackScreen> weak = self;
    // Only the tickets clip reports its end, so its length decides when the popup closes; the
    // coins clip just plays beside it.
    fw::ClipUtil::playOnce(m_gettinTickets, [weak](rt::MovieClip&) {
        if (auto open = weak.lock(); open && !open->m_destroyed) open->endPurchase();
    });
}

void StarterPackScreen::endPurchase() {
    // Removed without the closing steps: the lobby is not told to go on.
    remove();
}

void StarterPackScreen::onCloseClick() {
    if (m_destroyed) return;
    // The ad comes first only when all four conditions hold. After a purchase m_closeWithoutBuy is
    // false and the popup closes directly.
    if (m_hooks.mobile && !m_hooks.amazon && m_closeWithoutBuy && m_hooks.adPlacement) {
        auto self = std::static_pointer_cast<StarterPackScreen>(shared_from_this());
        std::weak_ptr<StarterPackScreen> weak = self;
        // The popup stays up until the placement calls back, and the return below keeps
        // finishClose from running right away as well.
        m_hooks.adPlacement("close_beginnerdiscount", [weak] {
            if (auto open = weak.lock(); open && !open->m_destroyed) open->finishClose();
        });
        return;
    }
    finishClose();
}

void StarterPackScreen::finishClose() {
    // Copied out because remove() may destroy the popup and its hooks; the hook then runs with the
    // popup already gone.
    auto closed = m_hooks.closed;
    remove();
    if (closed) closed();
}

void StarterPackScreen::remove() {
    // Makes a second call harmless, for example when a close click and the end of the animation
    // both lead here.
    if (m_destroyed) return;
    if (fw::UIManager::i()->hasPopupScreen())
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void StarterPackScreen::destroy() {
    // Set before the base class takes the screen down, so a callback that fires meanwhile already
    // sees the popup as gone.
    m_destroyed = true;
    fw::BingoUIScreen::destroy();
}

} // namespace store
