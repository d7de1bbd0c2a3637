/*
 * Shows packs on tiles, sells the pressed one and reports the result through the hooks, each of
 * which is tested before it is called. The selection is not stored apart: press() puts one clip on
 * STATE_DOWN, and clickBuy() looks for the clip with that label. The buy hook receives the pack, a
 * record of the grant and two continuations. A completion goes through complete(), which hands
 * coin packs to completeCoins(). Completions, the close button and tab switches all end in
 * finish(), which removes the shop once.
 */
#include "store/BundleShop.h"

#include <algorithm>
#include <set>

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace store {

namespace {
// A null parent or a missing child gives null, so the helpers below quietly skip parts that a
// layout does not have.
std::shared_ptr<rt::DisplayObject> child(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}

void setShown(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, bool shown) {
    if (auto c = child(parent, name)) c->setVisible(shown);
}

} // namespace

const char* BundleShop::symbolOf(BundleKind kind, bool abTest) {
    // The spin shop has a single layout, so abTest makes no difference to it.
    if (kind == BundleKind::Spins) return "SpinsShopNew";
    if (kind == BundleKind::Coins) return abTest ? "CoinsShopNew" : "CoinsShop";
    return abTest ? "TicketsShopNew" : "TicketsShop";
}

std::shared_ptr<BundleShop> BundleShop::show(BundleKind kind, BundleShopHooks hooks) {
    // Copied out first because hooks is moved into the new shop, and the handler below still needs
    // this function if building fails.
    const auto fail = hooks.assetFail;
    const std::string name = kind == BundleKind::Coins ? "Coins" : kind == BundleKind::Tickets ? "Ticket" : "Spins";
    std::shared_ptr<BundleShop> shop;
    try {
        shop = fw::create<BundleShop>(
            fw::fromLibrary("store", symbolOf(kind, hooks.abTest), fw::UIManager::i()->popupContainer), kind,
            std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log("Error loading " + std::string(kind == BundleKind::Tickets ? "Tickets" : name) + " Shop: " + e.what());
        if (fail) fail("Error loading " + name + " shop");
        return nullptr;
    }
    // Reached only when building succeeded, so a shop that threw is never registered as a popup.
    fw::UIManager::i()->addPopUpScreen(shop);
    return shop;
}

void BundleShop::init() {
    fw::BingoUIScreen::init();
    // Its art is drawn for one stage: on each its panel stands in the
    // middle and its shade covers the whole stage.
    fw::centreNamedPanelOnStage(content().get(), "dim");
    addButton("closeBtn", [this](rt::Event&) { close(); });
    if (child(content(), "buyBtn")) {
        // Wired but hidden: a click on a tile already buys.
        if (auto button = addButton("buyBtn", [this](rt::Event&) { clickBuy(); })) button->setVisible(false);
    }
    // Counts packs separately from tiles, and moves on only when a clip exists. If the second clip
    // is missing, the second pack goes to the third clip, so an index in m_tiles can differ from
    // the number in the clip's name.
    std::size_t next = 0;
    for (std::size_t tile = 1; tile <= kBundleTiles; ++tile) {
        auto clip = content()->getChildByNameAs<rt::MovieClip>(tilePrefix() + std::to_string(tile));
        if (!clip) {
            fw::Dev::log(std::string("Falta BUYBTN: ") + (m_kind == BundleKind::Tickets ? "tickets" : tilePrefix()) +
                         std::to_string(tile));
            continue;
        }
        // A list shorter than the tiles leaves the rest hidden.
        if (next >= m_hooks.packs.size()) {
            clip->setVisible(false);
            continue;
        }
        m_tiles.push_back({clip, m_hooks.packs[next++]});
        wireTile(m_tiles.size() - 1);
    }
    if (m_hooks.askCurrency) {
        // The host's labels stand until the social network answers.
        setHostLabels();
        // The answer can come after the shop has closed, so the callback that uses this is tied to
        // the shop's lifetime.
        m_hooks.askCurrency(lifetime().guard([this](std::optional<LocalCurrency> currency) { setLocalLabels(currency); }));
    } else {
        setHostLabels();
    }
    if (m_kind == BundleKind::Tickets) {
        setShown(content(), "starterPackBtn", false);
        setShown(content(), "btn_saleOff", false);
    } else if (m_hooks.host == Host::Mobile && !m_hooks.abTest) {
        setShown(content(), "tapjoyBtn", false);
    }
    // Holds until a completion clears it. finish() reads it to tell a plain close from one after a
    // purchase.
    m_closeWithoutBuy = true;
    // Without an isExpender hook the player counts as no expender, and the message shows.
    if (child(content(), "non_expender_message"))
        setShown(content(), "non_expender_message", !(m_hooks.isExpender && m_hooks.isExpender()));
    if (m_hooks.track) {
        nlohmann::json fields = trackFields();
        // The window event adds a suffix to the bundle name, as in "coinBundleWindow", while the
        // click event in clickBuy() sends the bare name.
        fields["item_id"] = bundleName() + "Window";
        m_hooks.track("APP_ITEM_SHOWED", std::move(fields));
    }
    // A tab switch closes with both flags false: the ticket shop's opener is not told of a failure
    // and the lobby is not refreshed, as another shop opens next.
    m_tabs = std::make_unique<StoreTabs>(content(), [this](const std::string&) { finish(false, false); }, ownTab(m_kind), m_hooks.tabs);
}

void BundleShop::wireTile(std::size_t index) {
    Tile& tile = m_tiles[index];
    // The label has to start as something other than STATE_DOWN, or clickBuy() would take an
    // untouched tile for the pressed one.
    tile.clip->gotoAndStop(STATE_NORMAL);
    setText(tile.clip, amountChild(), groupedNumber(tile.pack.amount));
    if (m_hooks.abTest) {
        const char* container = m_kind == BundleKind::Coins     ? "coinContainer"
                                : m_kind == BundleKind::Tickets ? "ticketContainer"
                                                                : "spinContainer";
        const char* icon = m_kind == BundleKind::Coins ? "coin" : m_kind == BundleKind::Tickets ? "ticket" : "spin";
        auto holder = tile.clip->getChildByNameAs<rt::DisplayObjectContainer>(container);
        if (auto clip = holder ? holder->getChildByNameAs<rt::MovieClip>(icon) : nullptr) clip->gotoAndStop(tile.pack.iconFrame);
    }
    // Only a first value: init() calls setHostLabels() after all tiles are wired, and that writes
    // the price again.
    setText(tile.clip, "text_price",
            m_kind != BundleKind::Tickets && m_hooks.host == Host::Mobile ? storeLabel(tile.pack.priceFbc) : std::string());
    setShown(tile.clip, "img_coin", false);
    tile.clip->setButtonMode(true);
    tile.clip->setUseHandCursor(true);
    // Mouse events then target the clip itself and not the texts or icons inside it.
    tile.clip->setMouseChildren(false);
    // The handlers capture the index and not the tile reference, because m_tiles is still growing
    // and a later push_back may move its elements.
    tile.clip->addEventListener(rt::MouseEvent::MOUSE_DOWN, lifetime(), [this, index](rt::Event&) { press(index); });
    if (m_hooks.host != Host::Mobile) {
        tile.clip->addEventListener(rt::MouseEvent::MOUSE_OVER, lifetime(), [this, index](rt::Event&) {
            // Hovering must not overwrite STATE_DOWN, since that label is the only record of the
            // pressed tile.
            if (m_tiles[index].clip->currentLabel() != STATE_DOWN) m_tiles[index].clip->gotoAndStop(STATE_OVER);
        });
        tile.clip->addEventListener(rt::MouseEvent::MOUSE_OUT, lifetime(), [this, index](rt::Event&) {
            if (m_tiles[index].clip->currentLabel() != STATE_DOWN) m_tiles[index].clip->gotoAndStop(STATE_NORMAL);
        });
    }
    tile.clip->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this](rt::Event&) { clickBuy(); });
}

void BundleShop::setHostLabels() {
    const bool moneyTypeShop = m_kind != BundleKind::Tickets;
    for (Tile& tile : m_tiles) {
        // Decided tile by tile, because the money field is optional in the art. It changes both
        // what is written and how the price text ends.
        const bool hasMoneyType = moneyTypeShop && child(tile.clip, "money_type");
        const PriceLabel label = buildLabel(tile.pack, m_hooks.host, m_hooks.socialConnected, m_webCurrency, hasMoneyType);
        const std::string amount = groupedNumber(tile.pack.amount);
        setText(tile.clip, amountChild(), m_kind == BundleKind::Spins ? "x" + amount : amount);
        if (hasMoneyType) setText(tile.clip, "money_type", label.moneyType);
        setShown(tile.clip, "img_coin", label.priceIcon);
        setText(tile.clip, "text_price", label.price);
    }
}

// Also runs when the answer held no currency: the labels are then rewritten in dollars with the
// price icon shown.
void BundleShop::setLocalLabels(const std::optional<LocalCurrency>& currency) {
    if (currency) m_webCurrency = currency->code;
    const bool moneyTypeShop = m_kind != BundleKind::Tickets;
    for (Tile& tile : m_tiles) {
        const bool hasMoneyType = moneyTypeShop && child(tile.clip, "money_type");
        const PriceLabel label = localLabel(tile.pack, currency, hasMoneyType);
        setText(tile.clip, amountChild(), groupedNumber(tile.pack.amount));
        if (hasMoneyType) setText(tile.clip, "money_type", label.moneyType);
        setText(tile.clip, "text_price", label.price);
        setShown(tile.clip, m_kind == BundleKind::Spins ? "img_spin" : "img_coin", label.priceIcon);
    }
}

void BundleShop::press(std::size_t index) {
    // Resets every other tile, so at most one is down. An index outside the list leaves none down,
    // and clickBuy() then does nothing.
    for (std::size_t i = 0; i < m_tiles.size(); ++i) m_tiles[i].clip->gotoAndStop(i == index ? STATE_DOWN : STATE_NORMAL);
}

nlohmann::json BundleShop::trackFields() const {
    return {{"level_cd", m_hooks.playerLevel ? m_hooks.playerLevel() : 0},
            {"room_id", m_hooks.roomIdTrack ? m_hooks.roomIdTrack() : 0}};
}

std::int64_t BundleShop::total(const PackRow& pack) const {
    // Passing false lets fractional percentages count. Without a vipLevel hook the level is 0 and
    // the bare amount results.
    return vipTotal(pack, m_hooks.vipLevel ? m_hooks.vipLevel() : 0, false);
}

void BundleShop::clickBuy() {
    const auto down = std::find_if(m_tiles.begin(), m_tiles.end(),
                                   [](const Tile& t) { return t.clip->currentLabel() == STATE_DOWN; });
    if (down == m_tiles.end() || !m_hooks.buy) return;
    // Copied, so the pack stays usable even if a hook closes the shop and its tiles are cleared.
    const PackRow pack = down->pack;
    if (m_hooks.track) {
        nlohmann::json fields = trackFields();
        fields["item_id"] = bundleName();
        // Spin packs are tracked by id, coin and ticket packs by iosId.
        fields["sku"] = m_kind == BundleKind::Spins ? pack.id : pack.iosId;
        m_hooks.track("APP_ITEM_CLICKED", std::move(fields));
    }
    // The record a pending purchase keeps and its recovery grants from.
    nlohmann::json params{{"revenue", static_cast<double>(pack.centsGp) / 100},
                          {"amount", std::to_string(pack.amount)}};
    // The tracking fields are merged in and then renamed: level_cd becomes xp and room_id becomes
    // roomId. The old keys are erased so that the record holds each value once.
    params.update(trackFields());
    params["xp"] = params["level_cd"];
    params["roomId"] = params["room_id"];
    params.erase("level_cd");
    params.erase("room_id");
    // The key names what is granted, while "amount" keeps the bare count. A ticket pack of 100
    // with a 10 percent bonus gives tickets 110 beside amount "100". Coins carry no bonus here,
    // and spins carry one only on the standalone page.
    if (m_kind == BundleKind::Tickets) params["tickets"] = total(pack);
    else if (m_kind == BundleKind::Coins) params["coins"] = pack.amount;
    else params["spins"] = m_hooks.host == Host::StandalonePage ? total(pack) : pack.amount;
    const bool page = m_hooks.host == Host::StandalonePage;
    m_hooks.buy(
        pack, std::move(params),
        lifetime().guard([this, page](const std::string& item, const std::string& paymentId) {
            // The page route has no use for the payment id, so it is dropped here.
            if (page) onBuySuccesWeb(item);
            else onBuySucces(item, paymentId);
        }),
        lifetime().guard([this] {
            // A failed purchase on a canvas page gives the opener's purchase up.
            if (m_kind != BundleKind::Tickets || m_hooks.host == Host::StandalonePage) return;
            // Moved out and cleared before the call, so that a later press of the close button
            // cannot report the same failure again. A moved-from function is not certain to be
            // empty, hence the explicit null.
            if (auto fail = std::move(m_hooks.failBuy)) {
                m_hooks.failBuy = nullptr;
                fail();
            }
        }));
}

// Coin packs are named by their amount, the others by their id.
const PackRow* BundleShop::packOf(const std::string& item) const {
    // Coin packs match on plain digits, "2500" and not the grouped "2,500". The result points into
    // m_tiles and is valid only while the tiles are kept.
    for (const Tile& t : m_tiles)
        if (m_kind == BundleKind::Coins ? std::to_string(t.pack.amount) == item : t.pack.id == item) return &t.pack;
    return nullptr;
}

// The route decides the tracked amount, the ending of the source name and whether a payment id is
// passed on.
void BundleShop::onBuySucces(const std::string& item, const std::string& paymentId) { complete("dialog", item, paymentId); }
void BundleShop::onBuySuccesWeb(const std::string& item) { complete("page", item, ""); }
void BundleShop::onBuySuccesMobile(const std::string& item) { complete("store", item, ""); }

void BundleShop::complete(const std::string& route, const std::string& item, const std::string& paymentId) {
    // An empty item is treated like an unknown one: nothing is recorded, but the shop still closes
    // as after a purchase.
    const PackRow* found = item.empty() ? nullptr : packOf(item);
    if (found && m_kind == BundleKind::Coins) return completeCoins(route, *found, paymentId);
    if (found) {
        const PackRow pack = *found;
        const bool tickets = m_kind == BundleKind::Tickets;
        const bool store = route == "store";
        // The store route counts the bare amount, the other two count the VIP total.
        const std::int64_t granted = store ? pack.amount : total(pack);
        if (m_hooks.countersChanged) m_hooks.countersChanged();
        // Purchases reported by the device store do not set the first-purchase flag from here.
        if (!store && m_hooks.firstPurchase) m_hooks.firstPurchase();
        if (m_hooks.purchaseTime) m_hooks.purchaseTime();
        // Which amount the store-buy event carries and when, by shop and route.
        // (tickets as text, spins as a number).
        nlohmann::json amount;
        bool send = true;
        // With 50 in the pack and a 10 percent bonus, tickets report "55" by dialog or page and
        // "50" by store.
        if (tickets) {
            amount = std::to_string(route == "dialog" || route == "page" ? granted : pack.amount);
            // The store route sends the event even for a zero amount. The dialog tests the bare
            // amount and the page tests the granted one.
            send = store || (route == "dialog" ? pack.amount != 0 : granted != 0);
        } else {
            // Spins include the bonus on the page route alone: the same pack of 50 reports 55
            // there and 50 by dialog or store.
            const std::int64_t spins = route == "page" ? granted : pack.amount;
            amount = spins;
            send = route != "page" || spins > 0;
        }
        if (send && m_hooks.track) {
            nlohmann::json fields = trackFields();
            fields["currency_cd"] = tickets ? "TK" : "SP";
            fields["amount"] = amount;
            fields["item_sku"] = tickets && store ? pack.iosId : pack.id;
            fields["flow"] = "source";
            m_hooks.track("GAME_STOREBUY", std::move(fields));
        }
        // The dialog route keeps the bare name, the page adds "_WEB" and the store adds "_MBL".
        std::string source = tickets ? "COINSCONVERT_SUCCESS" : "ADDSPINS_SUCCESS";
        if (route == "page") source += "_WEB";
        else if (store) source += "_MBL";
        if (m_hooks.trackTransaction)
            m_hooks.trackTransaction(pack.id, static_cast<double>(pack.centsGp) / 100, route == "dialog" ? paymentId : "", source);
        if (tickets) {
            // Taken out of the hooks before it runs, so the opener hears of success once, and
            // before finish() removes the shop.
            if (auto done = std::move(m_hooks.completeBuy)) {
                m_hooks.completeBuy = nullptr;
                done();
            }
            // Only these amounts have a placement, for example "buy_tickets100". Any other amount
            // skips it.
            static const std::set<std::int64_t> placed{50, 100, 225, 550, 1100};
            if (store && m_hooks.host == Host::Mobile && !m_hooks.amazon && placed.count(pack.amount) && m_hooks.placement)
                m_hooks.placement("buy_tickets" + std::to_string(pack.amount));
        }
    } else {
        fw::Dev::log("store: a completed purchase named no pack of this shop (" + item + "); nothing recorded");
    }
    // Must be cleared before finish(), which would otherwise treat this as a close without a
    // purchase and show the offer button or a closing placement.
    m_closeWithoutBuy = false;
    finish(false, true);
}

// The coins are in the vault already (the service credits a paid order, the
// store's report credits a device purchase): the shop reloads the balance,
// records the purchase and closes.
void BundleShop::completeCoins(const std::string& route, const PackRow& pack, const std::string& paymentId) {
    // The pack is a reference into m_tiles, so everything that reads it has to come before
    // finish().
    const bool store = route == "store";
    if (m_hooks.countersChanged) m_hooks.countersChanged();
    if (!store && m_hooks.firstPurchase) m_hooks.firstPurchase();
    if (m_hooks.purchaseTime) m_hooks.purchaseTime();
    if ((store || pack.amount != 0) && m_hooks.track) {
        nlohmann::json fields = trackFields();
        fields["currency_cd"] = "CN";
        // Coins are reported as the bare amount in text, whatever the route or VIP level.
        fields["amount"] = std::to_string(pack.amount);
        fields["item_sku"] = pack.iosId;
        fields["flow"] = "source";
        m_hooks.track("GAME_STOREBUY", std::move(fields));
    }
    std::string source = "ADDCOINS_SUCCESS";
    if (route == "page") source += "_WEB";
    else if (store) source += "_MBL";
    if (m_hooks.trackTransaction)
        m_hooks.trackTransaction(pack.iosId, static_cast<double>(pack.centsGp) / 100, route == "dialog" ? paymentId : "",
                                 source);
    m_closeWithoutBuy = false;
    static const std::set<std::int64_t> placed{800, 2500, 5000, 10000, 50000};
    if (store && m_hooks.host == Host::Mobile && !m_hooks.amazon && placed.count(pack.amount) && m_hooks.placementThen) {
        // The shop closes once the placement is done with.
        m_hooks.placementThen("buy_coins" + std::to_string(pack.amount),
                              lifetime().guard([this] { finish(false, true); }));
        return;
    }
    finish(false, true);
}

void BundleShop::finish(bool fromCloseButton, bool refresh) {
    // Makes repeated closes harmless, such as a placement's continuation running after the player
    // has already pressed the close button.
    if (m_closed) return;
    // Only giving up by the close button tells the ticket shop's opener of a failure. Completions
    // and tab switches pass false.
    if (fromCloseButton && m_kind == BundleKind::Tickets) {
        if (auto fail = std::move(m_hooks.failBuy)) {
            m_hooks.failBuy = nullptr;
            fail();
        }
    }
    m_closed = true;
    // Removing the popup may release the last reference to this shop, so the values needed
    // afterwards are copied to locals first.
    const BundleShopHooks hooks = m_hooks;
    const bool withoutBuy = m_closeWithoutBuy;
    const BundleKind kind = m_kind;
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    // The shop is gone now: only the copies below are used.
    if (!refresh) return;  // a tab switch: the tab bar opens the other shop
    if (withoutBuy && kind == BundleKind::Tickets && hooks.showOfferButton) hooks.showOfferButton();
    // Skipped after a purchase, which may have run its own placement in complete() or
    // completeCoins().
    if (withoutBuy && hooks.host == Host::Mobile && !hooks.amazon && hooks.placement)
        hooks.placement(kind == BundleKind::Tickets ? "close_tickets" : "close_coins");
    if (hooks.lobbyRefresh) hooks.lobbyRefresh();
}

std::string BundleShop::tileText(std::size_t tile, const char* name) const {
    // Tiles count from 0 here. An index out of range or a missing field gives an empty text.
    if (tile >= m_tiles.size()) return {};
    auto field = m_tiles[tile].clip->getChildByNameAs<rt::TextField>(name);
    return field ? field->text() : std::string();
}

void BundleShop::destroy() {
    // The tabs go first, since their callback holds this and would reach a shop already being
    // taken down.
    m_tabs.reset();
    m_tiles.clear();
    fw::BingoUIScreen::destroy();
}

} // namespace store
