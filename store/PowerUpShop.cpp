/*
 * Runs the power-up shop popup from its opening through purchases to its teardown, with the game
 * reached through the callbacks and flags in m_hooks. show creates the screen, and init binds the
 * art's named clips to buttons and cells and then fills them. A coin purchase goes from buyPack to
 * the buyCoinItem hook and comes back through a success or a failure callback. The success
 * callback adds the drawn power-ups before it redraws the cells, since the cells read their counts
 * from m_hooks.powerUps. Purchases lock the buy and close buttons while the coin service works,
 * and m_closedWithoutBuying decides whether close asks for a placement first.
 */
#include "store/PowerUpShop.h"

#include "economy/PowerUps.h"
#include "framework/controls/ToolTip.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "service/TransWatch.h"
#include "store/BundleRules.h"

namespace store {

namespace {
constexpr int kPremium = 20;
constexpr int kCells = 5;

// A missing parent or field is passed over, so one call can serve layouts that lack some of the
// texts.
void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}

void toNormal(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    auto clip = parent ? parent->getChildByNameAs<rt::MovieClip>(name) : nullptr;
    if (!clip) return;
    try {
        clip->gotoAndStop("normal");
    } catch (const std::exception&) {
        clip->gotoAndStop(1);  // art without the label
    }
}

// Repeatable power-ups go in the first row, once-a-round ones in the
// second. The game data may list more of one kind than its row has cells:
// those take the free cells of the other row, so every power-up the player
// can hold has a cell with its picture, name and count.
struct PowerUpRows {
    std::vector<const eco::PowerUpKind*> mult, once;
};

// The result points into kinds, which must therefore outlive it. Example with 5 repeatable and 4
// once-a-round cells: of three repeatable and six once-a-round kinds, four of the latter fill
// their row, and the other two become the fourth and fifth entries of the repeatable row.
PowerUpRows powerUpRows(const std::vector<eco::PowerUpKind>& kinds, std::size_t multCells, std::size_t onceCells) {
    PowerUpRows rows;
    std::vector<const eco::PowerUpKind*> over;
    for (const eco::PowerUpKind& kind : kinds) {
        const bool once = kind.amountPerGame == 1;
        auto& row = once ? rows.once : rows.mult;
        (row.size() < (once ? onceCells : multCells) ? row : over).push_back(&kind);
    }
    // The overflow is placed only after the whole list has been read, so a stray kind cannot take
    // a cell that a later kind of the right sort needs.
    for (const eco::PowerUpKind* kind : over) {
        if (rows.once.size() < onceCells) rows.once.push_back(kind);
        else if (rows.mult.size() < multCells) rows.mult.push_back(kind);
        else fw::Dev::log("store: no cell left for the power-up " + kind->id);
    }
    return rows;
}
} // namespace

// Without a root or a package list the result has no coin packs and no premium pack. Amounts and
// prices that are absent read as 0.
PowerUpPacks readPowerUpPacks(const rt::XmlNode& root) {
    PowerUpPacks out;
    const rt::XmlNode list = root ? root.child("powerUpPackages") : rt::XmlNode();
    if (!list) return out;
    for (const rt::XmlNode& p : list.children("powerUpPackage")) {
        // The shop's art has three coin packs, so further entries are ignored in list order.
        if (out.packs.size() == 3) break;
        out.packs.push_back({p.attribute("id"), static_cast<int>(p.attributeInt("amount", 0)), p.attributeInt("price_coins", 0)});
    }
    if (const rt::XmlNode premium = list.child("powerUpPackagePremium"))
        out.premium = PremiumPowerUpPack{premium.attribute("id"), premium.attribute("id_ios"),
                                         static_cast<int>(premium.attributeInt("amount", 0)), premium.attribute("price_usd")};
    return out;
}

// Each bound is exclusive: 499 gives coins_lessthan500, 500 gives coins_lessthan800, and from 1200
// on the result is empty and init asks for no placement.
std::string coinsPlacement(std::int64_t coins) {
    if (coins < 500) return "coins_lessthan500";
    if (coins < 800) return "coins_lessthan800";
    if (coins < 1200) return "coins_lessthan1200";
    return "";
}

std::string requestText(const std::string& askText, const std::string& againText, bool enabled, bool standalone,
                        int hoursLeft) {
    // The standalone web gets the asking text even while the request is locked, because
    // setUpRequest hides the whole pack there.
    if (enabled || standalone) return askText;
    std::string text = againText;
    // Only the first $X is replaced, so "in $X hours" with 5 left reads "in 5 hours". A text
    // without the mark passes this step as it is.
    if (const auto at = text.find("$X"); at != std::string::npos) text.replace(at, 2, std::to_string(hoursLeft));
    // "1 hours" reads "1 hour".
    if (hoursLeft <= 1 && !text.empty()) text.pop_back();
    return text;
}

// Returns null when the screen cannot be built, after logging the reason and telling assetFail, so
// callers must check the result. The popup manager sees only a shop that was built.
std::shared_ptr<PowerUpShop> PowerUpShop::show(PowerUpShopHooks hooks) {
    // Copied before hooks is moved into the new shop, because the catch block still needs it
    // afterwards.
    const auto fail = hooks.assetFail;
    std::shared_ptr<PowerUpShop> shop;
    try {
        shop = fw::create<PowerUpShop>(fw::fromLibrary("store", hooks.abTest ? "powerUpShopNew" : "powerUpShop",
                                                       fw::UIManager::i()->popupContainer),
                                       std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no power-up shop: ") + e.what());
        if (fail) fail("Error loading PowerUp shop");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(shop);
    return shop;
}

// The order matters: unwanted art is removed before the cells are collected, and the cells exist
// before updatePowerUps fills them.
void PowerUpShop::init() {
    fw::BingoUIScreen::init();
    // Its art is drawn for one stage: on each its panel stands in the
    // middle and its shade covers the whole stage.
    fw::centreNamedPanelOnStage(content().get(), "dim");
    const auto& art = content();
    // Stays set for as long as the shop is open; destroy clears it again.
    if (m_hooks.powerUps) m_hooks.powerUps->powerShopShow = true;
    // The newer layout has four once-a-round cells. With the fifth clip gone, the cell loop below
    // finds nothing to add for it, and powerUpRows counts one cell fewer.
    if (m_hooks.abTest)
        if (auto cell = art->getChildByName("once_5")) art->removeChild(*cell);
    // Without a text hook the id itself is shown, so a label is not left blank.
    auto text = [this](const std::string& id) { return m_hooks.text ? m_hooks.text(id) : id; };
    setText(art, "text", text("IDS_TAVI_POWERUP_SHOP"));
    setText(art, "meTxt", text("IDS_TAVI_POWERUP_SHOP_ME"));
    if (!m_hooks.mobile && !m_hooks.abTest)
        for (int n = 1; n <= 3; ++n) setText(art, "desc_" + std::to_string(n), text("IDS_TAVI_POWERUP_BUY"));
    // With the clip removed, fillCells finds no tip for the fifth once-a-round cell and registers
    // none.
    if (auto tip = art->getChildByName("tooltipPowUp_once_5")) {
        if (!m_hooks.mobile) art->removeChild(*tip);
        else if (m_hooks.abTest) tip->setVisible(false);
    }
    // Packs count from 1 in the art and from 0 in the vector. A pack missing from the data gets no
    // button.
    for (int n = 1; n <= static_cast<int>(m_hooks.packs.packs.size()); ++n) {
        const PowerUpPack& pack = m_hooks.packs.packs[static_cast<std::size_t>(n - 1)];
        const std::string packName = "pack_" + std::to_string(n);
        toNormal(art, packName);
        auto packClip = art->getChildByNameAs<rt::DisplayObjectContainer>(packName);
        auto buyClip = packClip ? packClip->getChildByNameAs<rt::MovieClip>("buy_" + std::to_string(n)) : nullptr;
        if (buyClip) {
            auto button = addButtonInstance(buyClip, [this, n](rt::Event&) { buyPack(n); });
            button->setValue(groupedNumber(pack.priceCoins));
            button->setText(text("IDS_TAVI_BUY"));
            m_buy.push_back(button);
        }
        // The amount fields count from 0 while the packs count from 1: pack_1 shows its amount in
        // desc_0_number, pack_3 in desc_2_number.
        setText(art, "desc_" + std::to_string(n - 1) + "_number", std::to_string(pack.amount));
    }
    toNormal(art, "pack_20");
    if (auto premiumClip = art->getChildByNameAs<rt::DisplayObjectContainer>("pack_20")) {
        // The canvas page charges in the social network's credits: the
        // pack's price in credits with their mark, never a money code.
        const bool credits = !m_hooks.mobile && !m_hooks.standaloneWeb;
        auto dollarClip = premiumClip->getChildByNameAs<rt::MovieClip>("buy_20");
        auto creditsClip = premiumClip->getChildByNameAs<rt::MovieClip>("buy_20_credits");
        if (!creditsClip) fw::Dev::log("power-up shop: no buy_20_credits");
        // Art without the credits clip falls back to the dollar button, so the premium pack can
        // still be bought. Only one of the two clips is shown and made a button.
        const bool inCredits = credits && creditsClip;
        if (dollarClip) dollarClip->setVisible(!inCredits);
        if (creditsClip) creditsClip->setVisible(inCredits);
        auto buyClip = inCredits ? creditsClip : dollarClip;
        if (buyClip && m_hooks.packs.premium) {
            auto button = addButtonInstance(buyClip, [this](rt::Event&) { buyPack(kPremium); });
            if (inCredits) {
                button->setText(text("IDS_TAVI_BUY"));
                button->setValue(creditsLabel(creditsForDollars(m_hooks.packs.premium->priceUsd)));
            } else {
                button->setText(m_hooks.packs.premium->priceUsd);
            }
            m_buy.push_back(button);
        }
    }
    // The premium amount takes the field after those of the three coin packs.
    if (m_hooks.packs.premium) setText(art, "desc_3_number", std::to_string(m_hooks.packs.premium->amount));
    if (art->getChildByName("pack_request")) setUpRequest();
    m_close = addButton("closeBtn", [this](rt::Event&) { close(); });
    // fillCells pairs a vector position with the clip number one above it when it looks up the
    // tooltip, so the art's cells must be numbered without gaps.
    for (int k = 1; k <= kCells; ++k) {
        if (auto cell = art->getChildByNameAs<rt::MovieClip>("mult_" + std::to_string(k)))
            m_mult.push_back(std::make_unique<PowerUpShopEntry>(cell, m_hooks.abTest, m_hooks.mobile, m_hooks.amazon));
        const int onceCells = m_hooks.mobile ? 4 : 5;
        if (k > onceCells) {
            // The phones have no fifth once-per-round cell: the art's blank
            // one would stand in the row as an empty tile.
            if (auto cell = art->getChildByName("once_" + std::to_string(k))) cell->setVisible(false);
            continue;
        }
        if (auto cell = art->getChildByNameAs<rt::MovieClip>("once_" + std::to_string(k)))
            m_once.push_back(std::make_unique<PowerUpShopEntry>(cell, m_hooks.abTest, m_hooks.mobile, m_hooks.amazon));
    }
    // The first fill sets ids, names and counts without lightning, and does not call
    // powerUpsChanged.
    updatePowerUps(false);
    // Set once the shop is filled; only a successful coin purchase in buyPack clears it.
    m_closedWithoutBuying = true;
    if (m_hooks.mobile && !m_hooks.amazon && m_hooks.placement && m_hooks.coins)
        if (const std::string placement = coinsPlacement(m_hooks.coins()); !placement.empty()) m_hooks.placement(placement, {});
    // Leaving for another shop takes the store screen this shop is the page of along.
    m_tabs = std::make_unique<StoreTabs>(art, [this](const std::string&) {
        // Copied first, because removing the shop may end this object and its hooks with it.
        const auto left = m_hooks.leftForShop;
        removeShop();
        if (left) left();
    }, "tabPowerUps", m_hooks.tabs);
}

// Expects the art to have pack_request, which init checks before the call. A missing
// requestUnlocked hook counts as locked.
void PowerUpShop::setUpRequest() {
    auto pack = content()->getChildByNameAs<rt::DisplayObjectContainer>("pack_request");
    auto clip = pack ? pack->getChildByNameAs<rt::MovieClip>("requestBtn") : nullptr;
    const bool unlocked = m_hooks.requestUnlocked && m_hooks.requestUnlocked();
    if (m_hooks.standaloneWeb) {
        pack->setVisible(false);
        // The first coin pack's amount ("desc_0_number") stays: it is that pack's, not the request's.
        if (auto part = content()->getChildByName("desc_0")) part->setVisible(false);
    }
    // Without the button clip m_request stays null; request is reached only through that button's
    // click, so it can use m_request unchecked.
    if (!clip) return;
    m_request = addButtonInstance(clip, [this](rt::Event&) { request(); });
    m_request->setEnabled(unlocked);
    const std::string suffix = m_hooks.mobile ? "_MB" : "";
    auto text = [this](const std::string& id) { return m_hooks.text ? m_hooks.text(id) : id; };
    m_request->setText(requestText(text("IDS_TAVI_POWER_UP_REQUEST_ASK" + suffix), text("IDS_TAVI_POWER_UP_REQUEST_AGAIN" + suffix),
                                   unlocked, m_hooks.standaloneWeb, m_hooks.requestHoursLeft ? m_hooks.requestHoursLeft() : 0));
}

// A device player who is not connected, or has no socialConnected hook, is sent to guestPowerUp
// instead. The button then stays enabled, so the player can ask again after connecting.
void PowerUpShop::request() {
    if (m_hooks.mobile && !(m_hooks.socialConnected && m_hooks.socialConnected())) {
        if (m_hooks.guestPowerUp) m_hooks.guestPowerUp();
        return;
    }
    // Disabled before the hook runs, so a second click cannot send the request twice.
    m_request->setEnabled(false);
    if (m_hooks.requestPowerUps) m_hooks.requestPowerUps();
    const std::string suffix = m_hooks.mobile ? "_MB" : "";
    auto text = [this](const std::string& id) { return m_hooks.text ? m_hooks.text(id) : id; };
    // The hours are read after the request has been sent, so the label shows the cool-down that
    // the request started. The asking text can be empty, since a locked, non-standalone call does
    // not use it.
    m_request->setText(requestText("", text("IDS_TAVI_POWER_UP_REQUEST_AGAIN" + suffix), false, false,
                                   m_hooks.requestHoursLeft ? m_hooks.requestHoursLeft() : 0));
    if (m_hooks.track) m_hooks.track("SOCIAL_SHARE", {{"share_type_cd", "POWER_UP"}});
}

// Fills one row from the shared sorting of both kinds, so a row may also hold overflow from the
// other. Without m_hooks.powerUps the cells stay hidden, as their constructor left them.
void PowerUpShop::fillCells(std::vector<std::unique_ptr<PowerUpShopEntry>>& cells, const char* prefix, bool oncePerRound,
                            bool animate) {
    eco::PowerUps* powerUps = m_hooks.powerUps;
    if (!powerUps) return;
    // Both rows are worked out on each call from the real cell counts, so the two fills agree on
    // where every kind goes.
    const PowerUpRows rows = powerUpRows(powerUps->kinds(), m_mult.size(), m_once.size());
    const std::vector<const eco::PowerUpKind*>& kinds = oncePerRound ? rows.once : rows.mult;
    for (std::size_t k = 0; k < kinds.size() && k < cells.size(); ++k) {
        const eco::PowerUpKind& kind = *kinds[k];
        const std::string tipName = std::string("tooltipPowUp_") + prefix + std::to_string(k + 1);
        if (auto tip = content()->getChildByNameAs<rt::DisplayObjectContainer>(tipName)) {
            setText(tip, "descTxt", powerUps->getInfo(kind.id));
            // This runs again after each purchase, so the old tip is taken off before the new one
            // is registered. The name is already finished text, hence useLocale is off.
            fw::ToolTip::unRegister(*cells[k]->content());
            fw::ToolTip::registerToolTip(cells[k]->content(), tip, {.textId = powerUps->getName(kind.id), .useLocale = false});
        }
        const int owned = powerUps->count(kind.id);
        // animateBuy passes only a count and keeps the id given by setValues, so the kinds must
        // keep their order for as long as the shop is open.
        if (animate) cells[k]->animateBuy(owned);
        else cells[k]->setValues(kind.id, powerUps->getName(kind.id), owned);
    }
}

// With animate set, the cells show the gains and the top bar is told to redraw. It must run after
// the counts have changed, or animateBuy sees no difference and does nothing.
void PowerUpShop::updatePowerUps(bool animate) {
    fillCells(m_mult, "mult_", false, animate);
    fillCells(m_once, "once_", true, animate);
    if (animate && m_hooks.powerUpsChanged) m_hooks.powerUpsChanged();
}

// Gives a fresh object that callers extend with their own fields. Level and room read 0 when their
// hooks are not set.
nlohmann::json PowerUpShop::levelAndRoom() const {
    return {{"level_cd", m_hooks.playerLevel ? m_hooks.playerLevel() : 0}, {"room_id", m_hooks.roomIdTrack ? m_hooks.roomIdTrack() : 0}};
}

// The coins a pack took, in the device platform's form or the web's.
void PowerUpShop::trackCoinDebit(const PowerUpPack& pack) {
    if (!m_hooks.track) return;
    const nlohmann::json level = levelAndRoom();
    // The player's level travels as a string of JSON, so level 7 becomes {"xp":7}, while the room
    // id goes into the report's own level field.
    const std::string data = nlohmann::json{{"xp", level["level_cd"]}}.dump();
    if (m_hooks.mobile)
        m_hooks.track("coin_debit", {{"subtype1", "economy"}, {"subtype2", "powerup"}, {"subtype3", pack.id},
                                     {"value", pack.priceCoins}, {"level", level["room_id"]}, {"data", data}});
    else
        m_hooks.track("coin_debit", {{"n", "coin_debit"}, {"s", m_hooks.playerId ? m_hooks.playerId() : std::string()},
                                     {"v", pack.priceCoins}, {"l", level["room_id"]}, {"st1", "economy"},
                                     {"st2", "powerup"}, {"st3", pack.id}, {"data", data}});
}

// The close button is locked along with the buy buttons, so the shop cannot be closed by it while
// a coin purchase is under way. The request button is not affected.
void PowerUpShop::setButtonsEnabled(bool on) {
    for (const auto& b : m_buy) b->setEnabled(on);
    if (m_close) m_close->setEnabled(on);
}

void PowerUpShop::buyPack(int number) {
    if (number == kPremium) {
        if (!m_hooks.packs.premium || !m_hooks.buyPremium) return;
        // Copied so that the callback has its own pack when the payment finishes later.
        const PremiumPowerUpPack pack = *m_hooks.packs.premium;
        m_hooks.buyPremium(pack, lifetime().guard([this, pack](const std::string& item, const std::string& orderId) {
            updatePowerUps(true);
            nlohmann::json fields = levelAndRoom();
            fields.update({{"currency_cd", "PW"}, {"amount", pack.amount}, {"item_sku", item}, {"flow", "source"}});
            if (m_hooks.track) m_hooks.track("GAME_STOREBUY", std::move(fields));
            // atof reads the leading number of the price text, so "4.99" is reported as 4.99 and
            // text that starts with no number as 0.
            if (m_hooks.trackTransaction)
                m_hooks.trackTransaction(item, std::atof(pack.priceUsd.c_str()), orderId, "POWERUPSHOP_SUCCESS");
            if (m_hooks.purchaseTime) m_hooks.purchaseTime();
        }));
        return;
    }
    // Other numbers are ignored, including a coin pack the game data does not have.
    if (number < 1 || number > static_cast<int>(m_hooks.packs.packs.size())) return;
    const PowerUpPack pack = m_hooks.packs.packs[static_cast<std::size_t>(number - 1)];
    // A balance equal to the price is enough: 500 coins buy a pack for 500. Without a coins hook
    // the check is skipped and buyCoinItem decides.
    if (m_hooks.coins && m_hooks.coins() < pack.priceCoins) {
        if (m_hooks.noMoney) m_hooks.noMoney(m_hooks.text ? m_hooks.text("IDS_TAVI_POWER_UPS") : "Power-Ups");
        return;
    }
    // Opened only after the checks above, so a refused click leaves no record. Each path from here
    // on has to end it. One field is enough because the buttons are locked during the purchase.
    m_record = svc::TransWatch::begin("Buy powerup", "Amount: " + std::to_string(pack.amount) +
                                                         " Cost: " + std::to_string(pack.priceCoins) + " Pack: " + pack.id);
    if (m_hooks.track) {
        nlohmann::json fields = levelAndRoom();
        fields.update({{"currency_cd", "CN"}, {"amount", pack.priceCoins}, {"item_id", pack.id}, {"flow", "sink"}});
        m_hooks.track("GAME_ITEMBUY", std::move(fields));
    }
    // Must come before buyCoinItem: if that hook answered at once, locking afterwards would leave
    // the buttons disabled for good.
    setButtonsEnabled(false);
    if (!m_hooks.buyCoinItem) {
        svc::TransWatch::end(m_record, "failed");
        return setButtonsEnabled(true);
    }
    m_hooks.buyCoinItem(
        pack.id,
        lifetime().guard([this, pack] {
            // addDrawn reports here how many units each power-up id gained, and each id then gets
            // its own tracking event.
            std::map<std::string, int> added;
            if (m_hooks.powerUps)
                m_hooks.powerUps->addDrawn(m_hooks.packPowerUps ? m_hooks.packPowerUps() : std::vector<std::string>{},
                                           pack.amount, &added);
            if (m_hooks.track)
                for (const auto& [id, units] : added) {
                    nlohmann::json fields = levelAndRoom();
                    fields.erase("room_id");
                    fields.update({{"currency_cd", "PW"}, {"item_id", pack.id}, {"flow", "source"}, {"powerup_id", id},
                                   {"amount", units}});
                    m_hooks.track("GAME_ITEMBUY", std::move(fields));
                }
            // Comes after addDrawn, because the cells compare their old counts with the new ones
            // to show the gain.
            updatePowerUps(true);
            if (m_hooks.coinsChanged) m_hooks.coinsChanged();
            if (m_hooks.inRoomSaved) m_hooks.inRoomSaved();
            setButtonsEnabled(true);
            fw::SfxMgr::i()->playSound("buy");
            svc::TransWatch::end(m_record, "successful");
            // From now on close goes straight to removal without asking for the close_powerups
            // placement.
            m_closedWithoutBuying = false;
            if (pack.priceCoins > 0) trackCoinDebit(pack);
        }),
        lifetime().guard([this] {
            svc::TransWatch::end(m_record, "failed");
            setButtonsEnabled(true);
        }));
}

// Does the display and reporting work of buyPack's premium callback for a purchase finished by the
// device store. It reports idIos as the item and has no order id to pass on.
void PowerUpShop::onBuySuccesMobile(const PremiumPowerUpPack& pack) {
    updatePowerUps(true);
    nlohmann::json fields = levelAndRoom();
    fields.update({{"currency_cd", "PW"}, {"amount", pack.amount}, {"item_sku", pack.idIos}, {"flow", "source"}});
    if (m_hooks.track) m_hooks.track("GAME_STOREBUY", std::move(fields));
    if (m_hooks.trackTransaction)
        m_hooks.trackTransaction(pack.idIos, std::atof(pack.priceUsd.c_str()), "", "POWERUPSHOP_SUCCESS_MBL");
    if (m_hooks.purchaseTime) m_hooks.purchaseTime();
}

void PowerUpShop::removeShop() {
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

// Works once: later calls return at the flag, also while a placement is still to call finish.
void PowerUpShop::close() {
    if (m_closing) return;
    m_closing = true;
    // Copied because finish may destroy the shop, and with it m_hooks, before these two are
    // called.
    const auto refresh = m_hooks.lobbyRefresh;
    const auto closed = m_hooks.closed;
    // The placement may answer when the shop is already gone. The weak pointer then skips the
    // removal without keeping the screen alive, and the lobby is still refreshed.
    auto finish = [weak = std::weak_ptr<PowerUpShop>(std::static_pointer_cast<PowerUpShop>(shared_from_this())), refresh] {
        if (auto shop = weak.lock()) shop->removeShop();
        if (refresh) refresh();
    };
    // A device shop left without a purchase asks for its placement first.
    if (m_hooks.mobile && !m_hooks.amazon && m_closedWithoutBuying && m_hooks.placement)
        m_hooks.placement("close_powerups", finish);
    else
        finish();
    // Does not wait for the placement: when one was asked for, closed runs as soon as that call
    // returns, possibly before finish.
    if (closed) closed();
}

// The tooltips are released while content() is still there, and the cells, buttons and tabs go
// before the base class tears the screen down.
void PowerUpShop::destroy() {
    // Copied out so that it can be called last, when the base class has finished.
    const auto offer = m_hooks.showOfferButton;
    if (m_hooks.powerUps) m_hooks.powerUps->powerShopShow = false;
    if (content()) fw::ToolTip::unRegisterAll(*content());
    m_mult.clear();
    m_once.clear();
    m_buy.clear();
    m_tabs.reset();
    fw::BingoUIScreen::destroy();
    if (offer) offer();
}

} // namespace store
