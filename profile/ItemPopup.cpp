/*
 * Shows one collection item at a time and carries out its purchase, sending or requesting. init
 * loads the art and wires the buttons, then updateInfo redraws everything for the tile at m_index;
 * the arrows move that index and call updateInfo again. updateInfo gathers facts from the item and
 * the services, passes them to describeItem and itemButtons, and leaves m_item, m_price and
 * m_buttons behind for the press handlers. Those handlers therefore act on what was last drawn.
 * m_closed marks the end, after which buying and closing do nothing more.
 */
#include "profile/ItemPopup.h"

#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileEntry.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/TextField.h"

namespace profile {

namespace {

// The description shrinks to fit its field down to this size.
constexpr double kSmallestInfoSize = 8;
constexpr double kPictureSide = 64;
// The popup centred over the profile.
constexpr double kOffsetX = 150, kOffsetY = 60;

// Without a locale instance each id simply has no text, which the description code accepts.
std::optional<std::string> locale(const std::string& id) {
    fw::Locale* l = fw::Locale::i();
    return l ? l->getString(id) : std::nullopt;
}

void setButton(const std::shared_ptr<fw::Button>& button, const ButtonState& state) {
    if (!button || !button->clip()) return;
    button->clip()->setVisible(state.shown);
    button->setEnabled(state.enabled);
}

} // namespace

// An index past the end falls back to the first tile. The check reads m_tiles rather than the
// moved-from parameter, which works because m_tiles is declared before m_index and so is
// initialised first. The services are kept by reference and must outlive the popup.
ItemPopup::ItemPopup(const ProfileServices& services, bool mobile, std::vector<ItemTileFacts> tiles, std::size_t index,
                     ItemPopupOptions options)
    : fw::BingoUIScreen(fw::PropertySet{}), m_services(services), m_mobile(mobile), m_tiles(std::move(tiles)),
      m_index(index < m_tiles.size() ? index : 0), m_options(std::move(options)) {}

// If the art fails to load, the popup stays without content and buttons. updateInfo, setArrows and
// setButton check for that, so later calls do no harm.
void ItemPopup::init() {
    fw::PropertySet art;
    try {
        art = fw::fromLibrary(kLibrary, "itemPopup", fw::UIManager::i()->popupContainer);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading profile item popup: ") + e.what());
        if (m_services.assetFail) m_services.assetFail("Error loading Info", 5000);
        return;
    }
    makeContent(art);
    if (!content()) return;
    fw::BingoUIScreen::init();
    if (m_services.place) {
        m_services.place(*content());
        // The offset is added to the position that is there after place has run, so it has to come
        // second.
        content()->setX(content()->x() + kOffsetX);
        content()->setY(content()->y() + kOffsetY);
        // The stage's shade behind the popup stays over the whole stage.
        if (auto shade = content()->getChildByName("stageShade"); shade && content()->scaleX() && content()->scaleY()) {
            // The shade is a child of the content, so the shift is undone in the content's own
            // scale. At a scale of 0.5 the shade moves back 300 units, which are the 150 the popup
            // moved. A scale of zero is excluded because it is the divisor.
            shade->setX(shade->x() - kOffsetX / content()->scaleX());
            shade->setY(shade->y() - kOffsetY / content()->scaleY());
        }
    }
    addButton("closeBtn", [this](rt::Event&) { pressClose(); });
    m_buy = addButton("buyBtn", [this](rt::Event&) { pressBuy(); });
    m_buyToken = addButton("buyTokenBtn", [this](rt::Event&) { pressBuy(); });
    m_send = addButton("sendBtn", [this](rt::Event&) { pressSend(false); });
    m_request = addButton("requestBtn", [this](rt::Event&) { pressSend(true); });
    m_left = addButton("leftArrowBtn", [this](rt::Event&) { previous(); });
    m_right = addButton("rightArrowBtn", [this](rt::Event&) { next(); });
    setArrows();
    updateInfo();
}

// Reads the live count from the store, whereas a tile's count was taken when the popup opened. It
// gives 0 without an item or a store.
std::int64_t ItemPopup::ownCount() const {
    eco::Collections* collections = m_services.collections ? m_services.collections() : nullptr;
    return m_item && collections ? collections->count(m_item->key) : 0;
}

// Written as index + 1 < size because size - 1 would wrap round for an empty list.
void ItemPopup::setArrows() {
    if (m_left && m_left->clip()) m_left->clip()->setVisible(m_index > 0);
    if (m_right && m_right->clip()) m_right->clip()->setVisible(m_index + 1 < m_tiles.size());
}

// The tutorial stays on its one item. The index is unsigned, so stepping below 0 must be stopped
// before the decrement.
void ItemPopup::previous() {
    if (m_options.tutorial || m_index == 0) return;
    --m_index;
    setArrows();
    updateInfo();
}

void ItemPopup::next() {
    if (m_options.tutorial || m_index + 1 >= m_tiles.size()) return;
    ++m_index;
    setArrows();
    updateInfo();
}

// Needs m_item to be set; updateInfo and getProgress check it before calling.
DescriptionInput ItemPopup::descriptionInput() const {
    DescriptionInput in;
    in.key = m_item->key;
    in.rarity = m_item->rarity;
    in.room = m_item->room;
    in.mystery = m_options.mystery;
    in.available = m_available;
    // -1 means there is no disco room. The comparison is made in 64 bits, so an unsigned room
    // number cannot be mistaken for a negative one.
    const std::int32_t disco = m_services.discoRoomId ? m_services.discoRoomId() : -1;
    in.disco = disco >= 0 && static_cast<std::int64_t>(m_item->room) == disco;
    in.saturday = m_item->isSaturday;
    const content::Rooms* rooms = m_services.rooms ? m_services.rooms() : nullptr;
    if (rooms) in.roomName = rooms->room(static_cast<std::int32_t>(m_item->room)).attribute("name");
    in.weeklyBingos = m_services.weeklyCollectionBingos ? m_services.weeklyCollectionBingos() : std::string();
    for (std::size_t i = 0; i < m_item->conditionArray.size(); ++i) {
        const eco::ConditionPart part = eco::WrpCollectionItem::conditionPart(m_item->conditionArray[i]);
        DescribedCondition c{part.kind, part.value, std::nullopt};
        // The names are keyed by the condition's position. A condition without one keeps an empty
        // countName and shows no progress.
        if (auto it = m_item->conditionItemName.find(i); it != m_item->conditionItemName.end()) c.countName = it->second;
        in.conditions.push_back(std::move(c));
    }
    in.text = locale;
    const auto room = static_cast<std::int32_t>(m_item->room);
    // Adds up the source's prefixes for the item's room: 3 on Saturdays and 2 on Sundays give 5
    // for a weekend condition. The function holds this, so the input must not outlive the popup;
    // both callers use it at once and drop it.
    in.counter = [this, room](const CounterSource& source) -> std::int64_t {
        if (source.level) return m_services.level ? m_services.level() : 1;
        std::int64_t sum = 0;
        if (m_services.achievementCounter)
            for (const auto& prefix : source.prefixes) sum += m_services.achievementCounter(prefix, room);
        return sum;
    };
    return in;
}

std::string ItemPopup::getProgress(std::size_t condition) const {
    return m_item ? conditionProgress(descriptionInput(), condition) : std::string();
}

// Reads m_item and m_price, so both must already belong to the current tile.
ButtonInput ItemPopup::buttonInput(std::int64_t owned) const {
    ButtonInput in;
    in.owned = owned;
    in.freeGift = m_item->freeGift;
    in.tutorial = m_options.tutorial;
    in.premium = m_item->isPremium;
    in.room = m_item->room;
    in.price = m_price;
    in.coinPrice = m_item->price;
    // Without room data the defaults stand: not a blackout room, and live.
    if (const content::Rooms* rooms = m_services.rooms ? m_services.rooms() : nullptr) {
        const rt::XmlNode room = rooms->room(static_cast<std::int32_t>(m_item->room));
        const std::string type = room.attribute("type");
        in.blackoutRoom = type == "blackout" || type == "blackoutSpecial";
        in.roomLive = room.attribute("enabled") == "true";
    }
    in.standaloneWeb = !m_mobile && m_services.standaloneWeb && m_services.standaloneWeb();
    in.rare = m_item->rarity == "rare";
    in.wheelReward = m_item->isWheelReward;
    // With no service to ask, the wheel counts as expired, and a wheel reward then follows the
    // ordinary buy rules.
    in.wheelExpired = !m_services.wheelCollectionExpired || m_services.wheelCollectionExpired();
    return in;
}

// The result is kept in m_buttons because pressSend checks it again before acting.
void ItemPopup::setButtons(std::int64_t owned) {
    m_buttons = itemButtons(buttonInput(owned));
    setButton(m_send, m_buttons.send);
    setButton(m_request, m_buttons.request);
    setButton(m_buy, m_buttons.buy);
    setButton(m_buyToken, m_buttons.buyToken);
    for (const auto& b : {m_buy, m_buyToken})
        if (b) {
            b->setText(localeText("IDS_TAVI_BUY"));
            b->setValue(m_buttons.value);
        }
    if (m_buy && m_buy->clip()) show(m_buy->clip(), "lock", m_buttons.buyLockShown);
}

// The order matters: the description needs m_item and m_available, and the buttons need m_price. A
// tile without an item leaves m_item null, and the buy and send handlers then ignore presses.
void ItemPopup::updateInfo() {
    if (!content() || m_tiles.empty()) return;
    const ItemTileFacts& tile = m_tiles[m_index];
    m_item = tile.item;
    if (!m_item) return;
    m_available = tile.count > 0;
    rt::DisplayObjectContainer* c = content().get();
    // A mystery item that is not owned shows a general title and the clue picture in place of its
    // own name and picture.
    const bool hidden = m_options.mystery && !m_available;
    setText(c, "name_txt", hidden ? localeText("IDS_TAVI_ITEM_MYSTERY_COLLECTION_TITLE") : m_item->name);
    const ItemText text = describeItem(descriptionInput());
    setText(c, "info_txt", text.description);
    if (auto info = childAs<rt::TextField>(c, "info_txt")) {
        if (m_options.mystery) info->setMouseEnabled(false);
        rt::TextFormat format = info->defaultTextFormat();
        double size = format.size.value_or(12);
        // The height is measured again after each reduction, so the text stops at the first size
        // that fits with 4 units to spare. From 12 it takes at most four steps to reach 8, even if
        // the text still does not fit.
        while (info->textHeight() + 4 > info->height() && size > kSmallestInfoSize) {
            size -= 1;
            format.size = size;
            info->setTextFormat(format);
        }
    }
    setText(c, "rarity_txt", text.rarityLine);
    setText(c, "premium_txt", m_item->isPremium ? localeText("IDS_TAVI_ITEM_PREMIUM") : std::string());
    // The previous picture goes before the new one is made, and the holder is emptied too, so
    // stepping through the tiles does not pile pictures up.
    if (m_picture) m_picture->destroy(true);
    m_picture.reset();
    if (m_mobile) show(c, "itemPopUpPh", false);
    if (auto holder = childAs<rt::DisplayObjectContainer>(c, "boxcollectiblePopup.iconHolder")) {
        while (holder->numChildren() > 0) holder->removeChildAt(0);
        const std::string address = contentAddress(hidden ? kMysteryClue : m_item->path, m_services.assetUrl);
        if (!address.empty()) m_picture = std::make_unique<fw::LoadingImage>(address, holder, kPictureSide, kPictureSide, false, true);
    }
    // Zero in the tutorial, medals for a rare item, coins otherwise. pressBuy compares the same
    // value with the player's balance.
    m_price = m_options.tutorial ? 0 : (m_item->rarity == "rare" ? m_item->rareItemPrice : m_item->price);
    const std::int64_t owned = ownCount();
    setText(c, "boxcollectiblePopup.collectiblesNumbertTxt", std::to_string(owned));
    setButtons(owned);
}

// The flag is set before the manager is called, so a second call during or after the removal does
// nothing.
void ItemPopup::close() {
    if (m_closed) return;
    m_closed = true;
    if (auto* manager = fw::UIManager::i())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void ItemPopup::pressClose() {
    if (m_options.tutorial) return;
    close();
}

// Checks the button's state itself, since the method is public and can be called without the
// button.
void ItemPopup::pressSend(bool request) {
    if (!m_item) return;
    const ButtonState& state = request ? m_buttons.request : m_buttons.send;
    if (!state.shown || !state.enabled) return;
    // Holds the popup alive through the hook and close, either of which might release the last
    // other reference.
    auto keep = shared_from_this();
    rt::callHook(m_services.sendItem, "profile: sendItem", "collection_" + m_item->key, request, m_options.update);
    close();
}

// A press after closing is ignored, so one popup cannot buy twice.
void ItemPopup::pressBuy() {
    if (!m_item || m_closed) return;
    auto keep = shared_from_this();
    eco::Collections* collections = m_services.collections ? m_services.collections() : nullptr;
    if (!collections) return;
    if (m_options.tutorial) {
        // The tutorial's item is free, as its button says.
        collections->add(m_item->key);
        tutorialAchievement();
        return;
    }
    const bool medals = m_item->rarity == "rare";
    const std::int64_t have = medals ? (m_services.medals ? m_services.medals() : 0) : (m_services.coins ? m_services.coins() : 0);
    if (have >= m_price) {
        // The store can still refuse although the balance was enough; the popup then closes with
        // no sound, tracking or reload.
        const bool bought = medals ? collections->buyRareItem(m_item->key, m_options.purchased)
                                   : collections->buy(m_item->key, m_options.purchased);
        if (bought) {
            if (m_services.playSound) m_services.playSound("buy");
            if (m_services.trackItemBuy) m_services.trackItemBuy(*m_item, medals ? "BM" : "CN", m_price);
            // Must run before close, because destroy clears the update callback.
            afterPurchase();
            close();
            return;
        }
    } else if (m_services.noMoney) {
        m_services.noMoney(medals, localeText("IDS_TAVI_PROFILE_COLLECTIONS"));
    }
    close();
}

void ItemPopup::afterPurchase() {
    // The callback is taken out before it runs, so it cannot run a second time even if it leads
    // back here. A moved-from std::function has no specified content, hence the explicit null.
    auto update = std::move(m_options.update);
    m_options.update = nullptr;
    if (update) update();
    if (m_services.collectionsChanged) m_services.collectionsChanged();
}

// Marking the popup closed first turns later presses of buy and calls to close into no-ops. When
// tutorialItemBought is set it takes over entirely; otherwise the popups are cleared before
// collectionComplete runs, so nothing it opens is removed with them.
void ItemPopup::tutorialAchievement() {
    m_closed = true;
    if (m_services.tutorialItemBought) return m_services.tutorialItemBought();
    if (auto* manager = fw::UIManager::i()) manager->removeAllPopupScreens();
    if (m_services.collectionCompleteDue && m_services.collectionCompleteDue() && m_services.collectionComplete)
        m_services.collectionComplete();
}

// Dropping m_item makes pressBuy, pressSend and getProgress return early if they are still called
// afterwards.
void ItemPopup::destroy() {
    if (m_picture) m_picture->destroy();
    m_picture.reset();
    for (auto* b : {&m_buy, &m_buyToken, &m_send, &m_request}) {
        if (*b) removeButton(b->get());
        b->reset();
    }
    m_options.update = nullptr;
    m_item.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace profile
