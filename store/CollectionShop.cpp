/*
 * Draws one room of collection items at a time and sells the items for coins. Rooms come already
 * filtered in the hooks; moving to another room changes the index and rebuilds the door, the texts
 * and the cells from scratch. A click goes from a cell's position to its item key, and the key
 * alone carries the purchase on, since a rebuild discards the cells while a result is still
 * pending. A lock shared by every shop instance is taken before the purchase hook is called and
 * given back by its result. Balances, counts and prices are read through the hooks and items, and
 * nothing is saved here.
 */
#include "store/CollectionShop.h"

#include <utility>

#include "framework/controls/DisplayUtil.h"
#include "framework/display/ClipUtil.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/assets/Assets.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "store/BundleRules.h"

namespace store {

namespace {
// The distance between neighbouring cells' origins, not the size of the art: updateCollections()
// multiplies it by column and row.
constexpr double kWebCell = 135;
constexpr double kMobileCellWidth = 180;
constexpr double kMobileCellHeight = 230;

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}

// An exception from the jump is logged and goes no further. The purchase callbacks rely on this:
// one escaping there would skip the setCellsLocked(false) that follows and leave the cells dead.
void goTo(const std::shared_ptr<rt::MovieClip>& clip, const std::string& label) {
    try {
        clip->gotoAndStop(label);
    } catch (const std::exception&) {
        fw::Dev::log("Error settting collection entry frame: " + label);
    }
}

// Null when the cell's art has no badge, so each use tests the result first.
std::shared_ptr<rt::DisplayObjectContainer> badge(const std::shared_ptr<rt::MovieClip>& cell) {
    return cell->getChildByNameAs<rt::DisplayObjectContainer>("countMc");
}

// The same "mc" that countText() walks through, but asked for as a MovieClip because its timeline
// is to be played.
std::shared_ptr<rt::MovieClip> badgeClip(const std::shared_ptr<rt::MovieClip>& cell) {
    return badge(cell) ? badge(cell)->getChildByNameAs<rt::MovieClip>("mc") : nullptr;
}

// The badge and its "mc" back on their first frames, standing still.
void resetBadge(const std::shared_ptr<rt::MovieClip>& cell) {
    if (auto counter = std::dynamic_pointer_cast<rt::MovieClip>(badge(cell))) counter->gotoAndStop(1);
    if (auto mc = badgeClip(cell)) mc->gotoAndStop(1);
}

// Walks countMc, mc, mc2, countTxt; a missing link gives null, and the count is then simply not
// written.
std::shared_ptr<rt::TextField> countText(const std::shared_ptr<rt::MovieClip>& cell) {
    auto mc = badge(cell) ? badge(cell)->getChildByNameAs<rt::DisplayObjectContainer>("mc") : nullptr;
    auto mc2 = mc ? mc->getChildByNameAs<rt::DisplayObjectContainer>("mc2") : nullptr;
    return mc2 ? mc2->getChildByNameAs<rt::TextField>("countTxt") : nullptr;
}
} // namespace

// Keeps the input order, which is the order the arrows follow. With an empty noPrice the price
// test is skipped and unpriced rooms stay in.
std::vector<ShopRoom> collectionShopRooms(const std::vector<ShopRoom>& all, const std::function<bool(std::int32_t)>& noPrice) {
    std::vector<ShopRoom> out;
    for (const ShopRoom& r : all) {
        if (!r.enabled) continue;
        if (r.type == "puppies" || r.type == "snakes" || r.type == "caterpillar" || r.type == "pandaJam") continue;
        if (r.id == 500 || r.id == 400 || r.id == 300) continue;
        if (noPrice && noPrice(r.id)) continue;
        out.push_back(r);
    }
    return out;
}

// Any positive step moves right, and any other value moves left. The index must lie inside a
// non-empty list; an empty list gives 0.
std::size_t stepRoom(const std::vector<ShopRoom>& rooms, std::size_t index, int step) {
    if (rooms.empty()) return 0;
    const std::size_t last = rooms.size() - 1;
    auto next = [&](std::size_t i) -> std::size_t {
        if (step > 0) return i < last ? i + 1 : i;
        return i > 0 ? i - 1 : i;
    };
    std::size_t to = next(index);
    // Room 13 is never shown from an arrow; at either end the step stops short of it.
    if (rooms[to].id == 13) {
        // With ids 12, 13, 14, a step right from index 0 lands on 1, finds room 13 and goes on to
        // 2. With only 12, 13 there is nothing beyond, so beyond equals to and the starting index
        // 0 is returned.
        const std::size_t beyond = next(to);
        to = beyond != to ? beyond : index;
    }
    return to;
}

std::string downloadedDoorPath(std::int32_t roomId) { return "mobile/store/store_" + std::to_string(roomId) + ".png"; }

// Cuts at the last space, so "Big Gold Room" with "Glimmo" gives "Big Gold Glimmo". A one-word
// name has no space to cut at and gets the suffix appended whole.
std::string roomDescription(const std::string& name, const std::string& suffix) {
    const auto space = name.rfind(' ');
    const std::string head = space == std::string::npos ? name : name.substr(0, space);
    return head + " " + suffix;
}

// A function-local static rather than a member, so a purchase's result can still release it after
// the shop that started the purchase is gone.
CollectionBuyingLock& CollectionShop::lock() {
    static CollectionBuyingLock shared;
    return shared;
}

std::shared_ptr<CollectionShop> CollectionShop::show(CollectionShopHooks hooks) {
    // Copied out before the hooks are moved into the new shop, because the catch block below still
    // needs it.
    const auto fail = hooks.assetFail;
    std::shared_ptr<CollectionShop> shop;
    try {
        shop = fw::create<CollectionShop>(fw::fromLibrary("store", "_CollectionShop", fw::UIManager::i()->popupContainer),
                                          std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no collection shop: ") + e.what());
        // The caller gets null after a failure, and no popup has been added by then.
        if (fail) fail("Error loading Collection shop");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(shop);
    return shop;
}

// The room browser and its panel are required and throw when absent; the arrows are optional, so
// later code tests them. The panel must exist before the first updateCollections(), or the cells
// would be built without being put on show.
void CollectionShop::init() {
    fw::BingoUIScreen::init();
    // Its art is drawn for one stage: on each its panel stands in the
    // middle and its shade covers the whole stage.
    fw::centreNamedPanelOnStage(content().get(), "dim");
    addButton("closeBtn", [this](rt::Event&) { close(); });
    m_tabRoom.content = content()->getChildByNameAs<rt::DisplayObjectContainer>("perRoomMc");
    if (!m_tabRoom.content) throw std::runtime_error("the collection shop has no perRoomMc");
    fw::ClipUtil::stopAllTimelines(m_tabRoom.content.get());
    if (auto right = m_tabRoom.content->getChildByNameAs<rt::MovieClip>("rightBtn"))
        m_tabRoom.right = addButtonInstance(right, [this](rt::Event&) { step(1); });
    if (auto left = m_tabRoom.content->getChildByNameAs<rt::MovieClip>("leftBtn"))
        m_tabRoom.left = addButtonInstance(left, [this](rt::Event&) { step(-1); });
    auto panelClip = m_tabRoom.content->getChildByNameAs<rt::DisplayObjectContainer>("panel_mc");
    if (!panelClip) throw std::runtime_error("the collection shop has no panel_mc");
    fw::PanelOptions options;
    // The panel lives across room changes: updateCollections() only empties it, and destroy() ends
    // it.
    options.autoDestroy = false;
    options.swipe = m_hooks.mobile;
    m_tabRoom.panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    m_tabRoom.index = 0;
    updateCollections();
    // This callback takes the popup away directly instead of through close(), so it triggers
    // neither the placement nor the lobby refresh.
    m_tabs = std::make_unique<StoreTabs>(content(), [this](const std::string&) {
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    }, "tabAchievements", m_hooks.tabs);
}

// At either end the index stays the same, yet the room is still redrawn.
void CollectionShop::step(int direction) {
    m_tabRoom.index = stepRoom(m_hooks.rooms, m_tabRoom.index, direction);
    updateCollections();
}

// An id not in the list changes nothing. Room 13 can be reached this way, as the arrows' skipping
// lives in stepRoom().
void CollectionShop::gotoRoom(std::int32_t roomId) {
    for (std::size_t i = 0; i < m_hooks.rooms.size(); ++i)
        if (m_hooks.rooms[i].id == roomId) {
            m_tabRoom.index = i;
            updateCollections();
            return;
        }
}

// Completion wins over ownership: a cell with count 3 rests on "owned" until the whole room is
// complete, then on "completed".
std::string CollectionShop::restFrame(const CollectionEntry& cell) const {
    if (cell.complete) return "completed";
    return cell.count > 0 ? "owned" : "normal";
}

// The text is written even while the badge is hidden. The picture is grey at count 0 and gets its
// colour back with the first one owned, also during a tutorial, when the badge stays hidden.
void CollectionShop::showCount(CollectionEntry& cell) {
    if (auto text = countText(cell.clip)) text->setText("x" + std::to_string(cell.count));
    if (auto b = badge(cell.clip)) b->setVisible(cell.count > 0 && !tutorial());
    if (auto holder = cell.clip->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder"))
        holder->setFilters(cell.count > 0 ? rt::FilterList{} : rt::FilterList{fw::DisplayUtil::desaturateFilter()});
}

void CollectionShop::updateCollections() {
    if (m_tabRoom.panel) m_tabRoom.panel->removeAll();
    m_tabRoom.cells.clear();
    // Must come before the indexing below, since index 0 is out of range for an empty list.
    if (m_hooks.rooms.empty()) {
        if (m_tabRoom.left) m_tabRoom.left->setEnabled(false);
        if (m_tabRoom.right) m_tabRoom.right->setEnabled(false);
        return;
    }
    const ShopRoom& room = m_hooks.rooms[m_tabRoom.index];
    const auto items = m_hooks.items ? m_hooks.items(room.id) : std::vector<eco::CollectionItemPtr>{};
    // Without a playerLevel hook the player counts as level 1. A level 5 room is locked at level 4
    // and open at 5. The flag drives the padlock and the buy callback; attempt() does not refuse a
    // purchase because of it.
    const bool locked = room.level > (m_hooks.playerLevel ? m_hooks.playerLevel() : 1);
    if (auto padlock = m_tabRoom.content->getChildByName("lock")) padlock->setVisible(locked);
    if (auto door = m_tabRoom.content->getChildByNameAs<rt::DisplayObjectContainer>("roomMc")) {
        while (door->numChildren() > 0) door->removeChildAt(0);
        showDoor(room, door);
    }
    setText(m_tabRoom.content, "nameRoomTxt", room.name);
    setText(m_tabRoom.content, "descRoomTxt", roomDescription(room.name, m_hooks.text ? m_hooks.text("IDS_TAVI_GLIMMO") : "Glimmo"));
    // Judged over all items of the room, including those the loop below gives no cell. One item
    // with count 0 makes the room incomplete.
    bool complete = true;
    for (const auto& item : items)
        if ((m_hooks.count ? m_hooks.count(item->key) : 0) < 1) complete = false;
    const double width = m_hooks.mobile ? kMobileCellWidth : kWebCell;
    const double height = m_hooks.mobile ? kMobileCellHeight : kWebCell;
    std::size_t shown = 0;
    const fw::LibraryClass art = fw::Assets::getLibraryClass("store", "itemAchievements");
    for (const auto& item : items) {
        // Only an item with both a rarity and a zero price is left out; a free item without a
        // rarity still gets a cell.
        if (!item->rarity.empty() && item->price == 0) continue;
        auto clip = art ? std::dynamic_pointer_cast<rt::MovieClip>(art.create()) : nullptr;
        // Every cell uses the same art, so the loop ends at the first failure; the arrows are
        // still updated after it.
        if (!clip) break;
        CollectionEntry cell{clip, nullptr, item, m_hooks.count ? m_hooks.count(item->key) : 0, complete, locked};
        setText(clip, "nameTxt", item->name);
        if (auto holder = clip->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder"); holder && m_hooks.picture)
            m_hooks.picture(item->path, holder);
        if (auto button = clip->getChildByNameAs<rt::MovieClip>("buyBtn")) {
            // The position this cell takes at the push_back below. Nothing between here and there
            // may skip the cell, or the button would buy a different item.
            const std::size_t index = m_tabRoom.cells.size();
            cell.buy = addButtonInstance(button, [this, index](rt::Event&) { buy(index); });
            cell.buy->setText(m_hooks.text ? m_hooks.text("IDS_TAVI_BUY") : "Buy");
            cell.buy->setValue(groupedNumber(item->price));
            // The player can change rooms while a purchase is pending, so new buttons start
            // disabled then; the result enables whichever cells are on show.
            cell.buy->setEnabled(!lock().buying);
        }
        if (auto soon = clip->getChildByName("comingSoon")) soon->setVisible(false);
        resetBadge(clip);
        showCount(cell);
        goTo(clip, restFrame(cell));
        // Two columns; during a tutorial on the web, one.
        const bool oneColumn = !m_hooks.mobile && tutorial();
        clip->setX(oneColumn ? 0.0 : static_cast<double>(shown % 2) * width);
        // The row is an integer division: the fourth cell (shown is 3) stands at x 135, y 135 on
        // the web and x 180, y 230 on mobile. In one column it stands at y 405.
        clip->setY(static_cast<double>(oneColumn ? shown : shown / 2) * height);
        if (m_tabRoom.panel) m_tabRoom.panel->addChild(clip);
        m_tabRoom.cells.push_back(std::move(cell));
        ++shown;
    }
    if (m_tabRoom.left) m_tabRoom.left->setEnabled(m_tabRoom.index > 0);
    if (m_tabRoom.right) m_tabRoom.right->setEnabled(m_tabRoom.index + 1 < m_hooks.rooms.size());
}

// Gives -1 for a cell that is not there, which keeps it apart from an item owned 0 times.
std::int64_t CollectionShop::shownCount(std::size_t cell) const { return cell < m_tabRoom.cells.size() ? m_tabRoom.cells[cell].count : -1; }

// The static empty pointer gives the reference something lasting to bind to. A reference to a real
// cell holds only until the next updateCollections().
const std::shared_ptr<rt::MovieClip>& CollectionShop::cellClip(std::size_t cell) const {
    static const std::shared_ptr<rt::MovieClip> none;
    return cell < m_tabRoom.cells.size() ? m_tabRoom.cells[cell].clip : none;
}

// The store library's door of the room; a stand-alone room's comes with its
// own room library. A room without one shows the lobby's picture.
void CollectionShop::showDoor(const ShopRoom& room, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
    if (m_tabRoom.doorPicture) m_tabRoom.doorPicture->destroy();
    m_tabRoom.doorPicture.reset();
    // A downloaded room ends here even without a doorPicture hook; the libraries are not tried for
    // it.
    if (m_hooks.downloaded && m_hooks.downloaded(room.id)) {
        if (m_hooks.doorPicture) m_tabRoom.doorPicture = m_hooks.doorPicture(downloadedDoorPath(room.id), holder);
        return;
    }
    const std::string id = std::to_string(room.id);
    // Room 21 is looked up as "sDoor_21" in "store", or as "sDoor_SA_21" in "room_21" when it
    // stands alone.
    const std::string library = room.standAlone ? "room_" + id : "store";
    const std::string name = room.standAlone ? "sDoor_SA_" + id : "sDoor_" + id;
    fw::LibraryClass art;
    // A throwing lookup is treated like a missing door: art stays empty and the lobby's picture is
    // used.
    try {
        art = fw::Assets::getLibraryClass(library, name);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: ") + e.what());
    }
    if (auto door = art ? art.create() : nullptr) {
        door->setName(name);
        holder->addChild(door);
        return;
    }
    fw::Dev::log("store: no door " + name + " in the " + library + " library; the lobby's picture stands in");
    if (m_hooks.door) m_tabRoom.doorPicture = m_hooks.door(room.id, holder);
}

// The badge plays its timeline once; back on its first frame it shows the
// count again.
void CollectionShop::playBadge(CollectionEntry& cell) {
    auto mc = badgeClip(cell.clip);
    if (!mc || mc->totalFrames() <= 1) return;
    // The clip holds this script, so a strong pointer to the clip would keep it alive through
    // itself. The shop may also be gone by the last frame.
    const std::weak_ptr<rt::MovieClip> played = mc;
    const std::weak_ptr<CollectionShop> weak = std::static_pointer_cast<CollectionShop>(shared_from_this());
    mc->addFrameScript(mc->totalFrames(), [played, weak, key = cell.item->key] {
        auto clip = played.lock();
        if (!clip) return;
        clip->gotoAndStop(1);
        auto shop = weak.lock();
        if (!shop) return;
        // The cells may have been rebuilt during the play, so the match needs both the key and
        // this very badge; a new cell of the same item has another clip.
        for (CollectionEntry& c : shop->m_tabRoom.cells)
            if (c.item->key == key && badgeClip(c.clip) == clip) shop->showCount(c);
    });
    mc->gotoAndPlay(1);
}

void CollectionShop::setCellsLocked(bool locked) {
    for (CollectionEntry& c : m_tabRoom.cells) {
        c.clip->setMouseChildren(!locked);
        if (c.buy) c.buy->setEnabled(!locked);
    }
}

void CollectionShop::buy(std::size_t index) {
    if (index < m_tabRoom.cells.size()) attempt(m_tabRoom.cells[index].item->key);
}

// The key is taken by value because the caller passes one that lives in a cell, and the cell may
// be discarded before the retry or the result comes.
void CollectionShop::attempt(std::string key) {
    std::size_t index = m_tabRoom.cells.size();
    for (std::size_t i = 0; i < m_tabRoom.cells.size(); ++i)
        if (m_tabRoom.cells[i].item->key == key) index = i;
    if (index == m_tabRoom.cells.size()) return;  // the cell went with its room: the click is dropped
    // Each retry starts again from the top, so the cell, the lock and the coins are checked
    // afresh, and it repeats while the lock is held.
    if (lock().buying) {
        // Another purchase settles: this click is tried again in a second.
        if (m_hooks.after) m_hooks.after(1, lifetime().guard([this, key] { attempt(key); }));
        return;
    }
    // A reference into the cells vector, used down to the tracking call: nothing called in between
    // may run updateCollections(), which clears that vector.
    CollectionEntry& cell = m_tabRoom.cells[index];
    goTo(cell.clip, "over");
    const std::int64_t price = cell.item->price;
    // Read before the purchase starts, since the hooks called below could change whether a
    // tutorial is showing.
    const bool callBack = cell.locked || tutorial();
    // A balance equal to the price is enough. This return comes before the lock is taken, so there
    // is nothing to release.
    if (m_hooks.coins && m_hooks.coins() < price) {
        if (m_hooks.noMoney) m_hooks.noMoney();
        goTo(cell.clip, restFrame(cell));
        return;
    }
    // Taken before the buy hook is called: were it set afterwards, a result delivered during the
    // call would release first and the lock would then stay held.
    lock().buying = true;
    fw::SfxMgr::i()->playSound("buy");
    setCellsLocked(true);
    // The lock is released on the purchase's own result, whether the shop is still open or not.
    auto release = [] { lock().buying = false; };
    const bool started = m_hooks.buy && m_hooks.buy(
        key,
        [release, weak = std::weak_ptr<CollectionShop>(std::static_pointer_cast<CollectionShop>(shared_from_this())), key] {
            // Comes before the check for a living shop; otherwise closing the shop during a
            // purchase would block buying for the rest of the run.
            release();
            auto shop = weak.lock();
            if (!shop) return;
            for (CollectionEntry& c : shop->m_tabRoom.cells)
                if (c.item->key == key) {
                    // Raises only a cell now on show. If the player has moved to another room no
                    // key matches, and the count hook supplies the number at the next draw.
                    ++c.count;
                    goTo(c.clip, "owned");
                    resetBadge(c.clip);
                    shop->showCount(c);
                    if (!shop->m_hooks.mobile) shop->playBadge(c);
                }
            shop->setCellsLocked(false);
            if (shop->m_hooks.lobbyCollectionsChanged) shop->m_hooks.lobbyCollectionsChanged();
            if (shop->m_hooks.completedCollections) shop->m_hooks.completedCollections();
        },
        [release, weak = std::weak_ptr<CollectionShop>(std::static_pointer_cast<CollectionShop>(shared_from_this()))] {
            release();
            if (auto shop = weak.lock()) shop->setCellsLocked(false);
        });
    // Covers a false answer and a missing buy hook alike. The lock is given back here because no
    // result is expected for a purchase that never started.
    if (!started) {
        release();
        setCellsLocked(false);
        goTo(cell.clip, restFrame(cell));
        return;
    }
    goTo(cell.clip, cell.complete ? "completed" : "normal");
    // Sent once the purchase has started, without waiting for its confirmation.
    if (m_hooks.track)
        m_hooks.track("GAME_ITEMBUY", {{"currency_cd", "CN"}, {"amount", price}, {"item_id", key},
                                       {"level_cd", m_hooks.playerLevel ? m_hooks.playerLevel() : 0}, {"room_id", m_hooks.roomIdTrack ? m_hooks.roomIdTrack() : 0},
                                       {"flow", "sink"}, {"collection_id", cell.item->room},
                                       {"subcollection_id", cell.item->subCollection}});
    // The slot is emptied before the callback runs, so the callback can set a new one without it
    // being wiped afterwards.
    if (callBack)
        if (auto once = std::exchange(m_tabRoom.buyCallBack, nullptr)) once();
}

void CollectionShop::close() {
    if (m_hooks.mobile && !m_hooks.amazon && m_hooks.placement) m_hooks.placement("close_acheivements");
    // Copied first because removing the popup may drop the last reference to this shop, and its
    // hooks with it. No member is read after the removal.
    const auto refresh = m_hooks.lobbyRefresh;
    fw::UIManager* manager = fw::UIManager::i();
    // During a tutorial the tutorial's own steps take the shop away.
    if (manager->hasPopupScreen() && !tutorial())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    // Runs during a tutorial too, although the shop then stays open.
    if (refresh) refresh();
}

void CollectionShop::destroy() {
    if (m_tabRoom.doorPicture) m_tabRoom.doorPicture->destroy();
    m_tabRoom.doorPicture.reset();
    // With the cells gone, a purchase result that arrives while something still holds the shop
    // finds nothing to update. The null tests here let a second call pass over what is already
    // released.
    m_tabRoom.cells.clear();
    if (m_tabRoom.panel) m_tabRoom.panel->destroy();
    m_tabRoom.panel.reset();
    m_tabs.reset();
    m_tabRoom.left.reset();
    m_tabRoom.right.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace store
