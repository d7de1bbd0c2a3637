/*
 * Shows one collection item at a time out of a list and lets the player buy it, send it or ask for
 * it. show() checks the list, creates the popup and puts it on the popup stack; init() wires the
 * buttons and draws the first page through update(). The arrows call update() again with a
 * neighbouring index, so m_index decides which item buy() and send() act on. Money, counts,
 * pictures and friend picking go through the hooks, which are tested before use so that an unset
 * one is skipped or given a default.
 */
#include "store/BuyItemPopup.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/TextField.h"
#include "store/BundleRules.h"

namespace store {

namespace {
// A null parent or a missing text field is ignored, so update() can pass a box that the art lacks.
void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}

// Replaces the first occurrence alone; a text without the placeholder comes back unchanged.
// "Rarity: [RARITY]" with "Rare" gives "Rarity: Rare".
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
} // namespace

std::shared_ptr<BuyItemPopup> BuyItemPopup::show(std::vector<eco::CollectionItemPtr> items, std::size_t index,
                                                 Bought bought, BuyItemHooks hooks) {
    // Copied before hooks is moved into the new popup, because the catch block below still needs
    // it.
    const auto fail = hooks.assetFail;
    if (items.empty()) {
        fw::Dev::log("store: no collection items to show");
        return nullptr;
    }
    // An index past the end falls back to the first item, which keeps m_index valid for item().
    if (index >= items.size()) index = 0;
    std::shared_ptr<BuyItemPopup> popup;
    try {
        popup = fw::create<BuyItemPopup>(fw::fromLibrary("profile", "itemPopup", fw::UIManager::i()->popupContainer),
                                         std::move(items), index, std::move(bought), std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no item popup: ") + e.what());
        if (fail) fail("Error loading Info");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    // The art is drawn at its own size with no shade: in the middle of the
    // stage, over a shade that dims the collection beneath.
    if (const auto frame = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popup->content()))
        if (const auto panel = frame->getChildByName("bg")) fw::centreOverStageShade(*frame, *panel);
    return popup;
}

// Without a text hook the id itself is shown.
std::string BuyItemPopup::text(const std::string& id) const { return m_hooks.text ? m_hooks.text(id) : id; }

void BuyItemPopup::init() {
    fw::BingoUIScreen::init();
    addButton("closeBtn", [this](rt::Event&) { close(); });
    m_send = addButton("sendBtn", [this](rt::Event&) { send(false); });
    m_request = addButton("requestBtn", [this](rt::Event&) { send(true); });
    m_buy = addButton("buyBtn", [this](rt::Event&) { buy(); });
    m_left = addButton("leftArrowBtn", [this](rt::Event&) {
        // Paging stops at both ends and does not wrap. The test comes before the subtraction
        // because the index is unsigned, and 0 - 1 would become a huge number.
        if (m_index > 0) update(m_index - 1);
    });
    m_right = addButton("rightArrowBtn", [this](rt::Event&) {
        if (m_index + 1 < m_items.size()) update(m_index + 1);
    });
    // The art's medal price button is the profile's (an item bought with
    // medals there); this popup buys for coins alone.
    if (auto medal = content()->getChildByName("buyTokenBtn")) medal->setVisible(false);
    // Comes last because update() sets the state of the buttons stored above; while those pointers
    // are null it would skip them.
    update(m_index);
}

// Redraws the whole page for one item. An index out of range leaves the current page and m_index
// as they were. The entries of m_items must not be null, as they are dereferenced without a test.
void BuyItemPopup::update(std::size_t index) {
    if (index >= m_items.size()) return;
    m_index = index;
    const eco::WrpCollectionItem& it = *m_items[index];
    const std::int64_t owned = m_hooks.count ? m_hooks.count(it.key) : 0;
    auto root = content();
    setText(root, "name_txt", it.name);
    setText(root, "info_txt", text("IDS_TAVI_ITEM_COLLECTION_RARITY_DESC"));
    // The rarity is itself part of a text id: "RARE" looks up the id ending in "_RARE", and the
    // result fills the placeholder of the general rarity text. An empty rarity clears the field,
    // which may still hold the previous item's text.
    setText(root, "rarity_txt", it.rarity.empty() ? std::string()
                                                  : replaced(text("IDS_TAVI_ITEM_COLLECTION_RARITY"), "[RARITY]",
                                                             text("IDS_TAVI_ITEM_COLLECTION_RARITY_" + it.rarity)));
    setText(root, "premium_txt", it.isPremium ? text("IDS_TAVI_ITEM_PREMIUM") : std::string());
    auto box = root->getChildByNameAs<rt::DisplayObjectContainer>("boxcollectiblePopup");
    setText(box, "collectiblesNumbertTxt", std::to_string(owned));
    // The holder is reused from page to page, so the old picture is taken out before the hook is
    // given the holder for the new one.
    if (auto holder = box ? box->getChildByNameAs<rt::DisplayObjectContainer>("iconHolder") : nullptr) {
        while (holder->numChildren() > 0) holder->removeChildAt(0);
        if (m_hooks.mobile)
            if (auto ph = root->getChildByName("itemPopUpPh")) ph->setVisible(false);
        if (m_hooks.picture) m_hooks.picture(it.path, holder);
    }
    // Gifts are hidden on the standalone web unless mobile is set too, and for premium items and
    // items with room 0.
    const bool friendly = !(m_hooks.standaloneWeb && !m_hooks.mobile) && !it.isPremium && it.room != 0;
    if (m_send) {
        m_send->setVisible(friendly);
        // Sending needs a spare copy or a free gift, while asking needs a count of zero. With one
        // copy and no free gift, both buttons are disabled.
        m_send->setEnabled(owned > 1 || it.freeGift > 0);
    }
    if (m_request) {
        m_request->setVisible(friendly);
        m_request->setEnabled(owned == 0);
    }
    if (m_buy) {
        // An item with price 0 is not for sale, so its button is hidden.
        m_buy->setVisible(it.price > 0);
        m_buy->setValue(groupedNumber(it.price));
        m_buy->setText(text("IDS_TAVI_BUY"));
    }
    if (m_left) m_left->setVisible(index > 0);
    if (m_right) m_right->setVisible(index + 1 < m_items.size());
}

void BuyItemPopup::send(bool request) {
    const std::string type = "collection_" + item()->key;
    // A mobile player who is not connected gets the guest offer in place of the friend picker.
    // When no socialConnected hook is set, the picker is used. The popup closes either way.
    if (m_hooks.mobile && m_hooks.socialConnected && !m_hooks.socialConnected()) {
        if (m_hooks.guestGift) m_hooks.guestGift();
    } else {
        rt::callHook(m_hooks.selectFriend, "item shop: selectFriend", type, request);
    }
    close();
}

void BuyItemPopup::buy() {
    // A copy of the item, so the key and price stay the same through the hook calls below,
    // including the tracking after the purchase.
    const eco::WrpCollectionItem it = *item();
    // Having exactly the price is enough: at a price of 500, 499 coins lead to noMoney and 500 go
    // on. Without a coins hook this check is skipped and the buy hook decides alone.
    if (m_hooks.coins && m_hooks.coins() < static_cast<std::int64_t>(it.price)) {
        if (m_hooks.noMoney) m_hooks.noMoney();
        close();
        return;
    }
    fw::SfxMgr::i()->playSound("buy");
    // The caller's callback and the lobby's counts follow the saved purchase,
    // whether this popup is still open or not.
    auto bought = [done = m_bought, lobby = m_hooks.lobbyCollectionsChanged] {
        // The lobby is told first, so its counts are refreshed before the caller's callback runs.
        // Both functions are captured as copies and this is not captured, so the callback does not
        // depend on the popup.
        if (lobby) lobby();
        if (done) done();
    };
    // Tracked when the buy hook returns true; a refusal sends no event. A missing level or room
    // hook is reported as 0.
    if (m_hooks.buy && m_hooks.buy(it.key, std::move(bought)) && m_hooks.track)
        m_hooks.track("GAME_ITEMBUY", {{"currency_cd", "CN"}, {"amount", it.price}, {"item_id", it.key},
                                       {"collection_id", it.room}, {"subcollection_id", it.subCollection},
                                       {"level_cd", m_hooks.playerLevel ? m_hooks.playerLevel() : 0},
                                       {"room_id", m_hooks.trackedRoomId ? m_hooks.trackedRoomId() : 0},
                                       {"flow", "sink"}});
    close();
}

void BuyItemPopup::close() {
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

// Lets go of the button references before the base class tears the screen down.
void BuyItemPopup::destroy() {
    m_send.reset();
    m_buy.reset();
    m_request.reset();
    m_left.reset();
    m_right.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace store
