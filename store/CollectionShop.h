#pragma once
// The collection shop ("_CollectionShop" of the "store" library): one room
// at a time in its browser, the `CollectionTabRoom` ("perRoomMc": the door
// "roomMc", "nameRoomTxt", "descRoomTxt", the padlock "lock", the arrows and
// the cells' panel "panel_mc", a vertical scrolling panel that a phone also
// swipes), each collection item of the room a cell, a `CollectionEntry`
// ("itemAchievements") with its owned count and a buy button. One purchase settles at a time: the
// lock is taken when a purchase starts and released on its own result, the
// shown count rising only once the purchase is confirmed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/collections/WrpCollectionItem.h"
#include "framework/controls/LoadingImage.h"
#include "framework/controls/Panel.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/ui/Button.h"
#include "store/StoreTabs.h"

namespace store {

// One room of the rooms document as the browser lists it.
struct ShopRoom {
    std::int32_t id = 0;
    std::int32_t level = 1;
    std::string name;
    std::string type;
    bool enabled = true;
    bool standAlone = false;
};

// The rooms the shop lists, in document order: enabled, of none of the
// special kinds, not the mega card, slot machine or coming-soon rooms, and
// with a priced item (noPrice: the room's ordinary items are all free).
std::vector<ShopRoom> collectionShopRooms(const std::vector<ShopRoom>& all,
                                          const std::function<bool(std::int32_t)>& noPrice);
// The next room index for an arrow (+1 or -1): room 13 is stepped over, and
// the index stays inside the list.
std::size_t stepRoom(const std::vector<ShopRoom>& rooms, std::size_t index, int step);
// The door picture of a room whose content is downloaded.
std::string downloadedDoorPath(std::int32_t roomId);
// "Gold Room" gives "Gold " and the suffix; a one-word name stays whole.
std::string roomDescription(const std::string& name, const std::string& suffix);

// The lock shared by every cell of every collection shop for the run.
struct CollectionBuyingLock {
    bool buying = false;
};

struct CollectionShopHooks {
    std::vector<ShopRoom> rooms;  // already filtered
    bool mobile = false;
    bool amazon = false;
    std::function<std::int32_t()> playerLevel;
    std::function<std::int64_t()> coins;
    std::function<std::vector<eco::CollectionItemPtr>(std::int32_t roomId)> items;  // ordinary items of the room
    std::function<std::int64_t(const std::string& key)> count;
    // Buys one for coins: false when it cannot be bought now; bought once
    // saved, refused when the vault refused the debit (the item taken back).
    std::function<bool(const std::string& key, std::function<void()> bought, std::function<void()> refused)> buy;
    std::function<void()> completedCollections;  // after a purchase: a newly completed collection's popup
    // After a confirmed purchase: the lobby's team board and door counts follow.
    std::function<void()> lobbyCollectionsChanged;
    std::function<void()> noMoney;
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder)> picture;
    // The door of a room whose art has no door of its own (the lobby's picture).
    // Both give the picture's loader, which the shop drops when it draws another room.
    std::function<std::shared_ptr<fw::LoadingImage>(std::int32_t roomId, const std::shared_ptr<rt::DisplayObjectContainer>& holder)> door;
    // A room whose content came by download: its door is a picture of the
    // downloaded content (doorPicture, fitted inside the door's place).
    std::function<bool(std::int32_t roomId)> downloaded;
    std::function<std::shared_ptr<fw::LoadingImage>(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder)> doorPicture;
    // A tutorial is on show: the cells stand in one column on the web, show
    // no count badge, and the shop stays until the tutorial takes it away.
    std::function<bool()> tutorialShowing;
    std::function<int()> roomIdTrack;  // the room the player is in (0 in the lobby)
    std::function<std::string(const std::string& id)> text;
    std::function<void(const std::string& event, nlohmann::json fields)> track;
    std::function<void(double seconds, std::function<void()>)> after;  // on the game's clock
    std::function<void(const std::string& placement)> placement;
    std::function<void()> lobbyRefresh;
    std::function<void(const std::string& text)> assetFail;
    StoreTabActions tabs;
};

class CollectionShop : public fw::BingoUIScreen {
public:
    CollectionShop(fw::PropertySet props, CollectionShopHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "CollectionShop"; }
    static std::shared_ptr<CollectionShop> show(CollectionShopHooks hooks);
    static CollectionBuyingLock& lock();

    void updateCollections();
    void gotoRoom(std::int32_t roomId);
    void step(int direction);
    std::size_t roomIndex() const { return m_tabRoom.index; }
    std::int32_t roomId() const { return m_tabRoom.index < m_hooks.rooms.size() ? m_hooks.rooms[m_tabRoom.index].id : -1; }
    // The cells on show: their item keys and shown counts.
    std::size_t cells() const { return m_tabRoom.cells.size(); }
    std::int64_t shownCount(std::size_t cell) const;
    void buy(std::size_t cell);
    // Runs once after the next purchase started in a locked room or during a
    // tutorial, then is forgotten.
    void setBuyCallBack(std::function<void()> callback) { m_tabRoom.buyCallBack = std::move(callback); }
    const std::function<void()>& buyCallBack() const { return m_tabRoom.buyCallBack; }
    // The cells' places and badges, for the layout's checks.
    const std::shared_ptr<rt::MovieClip>& cellClip(std::size_t cell) const;
    const std::shared_ptr<fw::Panel>& panel() const { return m_tabRoom.panel; }
    void close();
    void destroy() override;

protected:
    void init() override;

private:
    // One item cell ("itemAchievements").
    struct CollectionEntry {
        std::shared_ptr<rt::MovieClip> clip;
        std::shared_ptr<fw::Button> buy;
        eco::CollectionItemPtr item;
        std::int64_t count = 0;
        bool complete = false;
        bool locked = false;  // the room is above the player's level
    };
    // The room browser ("perRoomMc") and what it shows.
    struct CollectionTabRoom {
        std::shared_ptr<rt::DisplayObjectContainer> content;
        std::shared_ptr<fw::Button> left, right;
        std::shared_ptr<fw::Panel> panel;  // the cells' window; the shop empties it itself
        std::vector<CollectionEntry> cells;
        std::size_t index = 0;
        std::function<void()> buyCallBack;
        // The door picture on its way or shown; a late one must not land in another room's door place.
        std::shared_ptr<fw::LoadingImage> doorPicture;
    };
    bool tutorial() const { return m_hooks.tutorialShowing && m_hooks.tutorialShowing(); }
    void showDoor(const ShopRoom& room, const std::shared_ptr<rt::DisplayObjectContainer>& holder);
    std::string restFrame(const CollectionEntry& cell) const;
    void showCount(CollectionEntry& cell);
    // The web's one play of the count badge after a purchase.
    void playBadge(CollectionEntry& cell);
    void setCellsLocked(bool locked);
    void attempt(std::string key);

    CollectionShopHooks m_hooks;
    CollectionTabRoom m_tabRoom;
    std::unique_ptr<StoreTabs> m_tabs;
};

} // namespace store
