// The collection popups in the running game: a rescue room's panel from
// its lobby door, and the item popup it opens, buying through the
// collections (the coins debited first, the item taken back on a refusal).
#include "app/store/ShellStore.h"

#include "app/economy/ShellEconomy.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/context/AppContext.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "service/FBManager.h"

namespace bingo {

void ShellStore::openRescueCollection(const content::RoomData& room) {
    auto open = [this, room] {
        eco::Collections* collections = m_ctx.collections ? m_ctx.collections() : nullptr;
        store::RescueCollectionHooks h;
        h.items = [collections](std::int32_t roomId) {
            return collections ? collections->getItemsByRoom(roomId, true, true) : std::vector<eco::CollectionItemPtr>{};
        };
        h.count = [collections](const std::string& key) { return collections ? collections->count(key) : 0; };
        h.openItem = [this](std::vector<eco::CollectionItemPtr> items, std::size_t index, std::function<void()> refresh) {
            openItemPopup(std::move(items), index, std::move(refresh));
        };
        h.playRoom = m_ctx.playRoom;
        h.checkCompleted = [collections] {
            if (collections && collections->CheckForCompletedCollections()) eco::openPopup<eco::CollectionComplete>();
        };
        h.assetFail = m_ctx.assetFail;
        store::RescueCollectionPopup::show(room, std::move(h));
    };
    if (m_ctx.loadCollectionArt)
        m_ctx.loadCollectionArt(m_life.guard(open));
    else
        open();
}

std::shared_ptr<store::BuyItemPopup> ShellStore::openItemPopup(std::vector<eco::CollectionItemPtr> items,
                                                               std::size_t index, std::function<void()> bought) {
    eco::Collections* collections = m_ctx.collections ? m_ctx.collections() : nullptr;
    store::BuyItemHooks h;
    h.mobile = m_ctx.mobile;
    h.standaloneWeb = m_ctx.login && m_ctx.login->isStandaloneWeb();
    ShellEconomy* economy = m_ctx.economy;
    h.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    h.count = [collections](const std::string& key) { return collections ? collections->count(key) : 0; };
    h.buy = [collections, refresh = m_ctx.refreshTopBar](const std::string& key, std::function<void()> done) {
        if (!collections) return false;
        const bool started = collections->buy(key, std::move(done), [] {
            fw::Dev::log("store: the collection purchase was refused; the coins and the item are back");
        });
        if (refresh) refresh("Money");
        return started;
    };
    h.noMoney = [this] { noMoney({true, fw::Locale::i()->getString("IDS_TAVI_PROFILE_COLLECTIONS").value_or("")}); };
    h.picture = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        m_itemPicture = std::make_shared<fw::LoadingImage>(path, holder);
    };
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    h.track = m_ctx.track;
    h.playerLevel = m_ctx.playerLevel;
    h.trackedRoomId = m_ctx.roomIdTrack;
    h.lobbyCollectionsChanged = m_ctx.lobbyCollectionsChanged;
    h.selectFriend = m_ctx.selectFriend;
    h.socialConnected = [login = m_ctx.login] { return login && login->fbConneted(); };
    h.guestGift = m_ctx.guestGift;
    h.assetFail = m_ctx.assetFail;
    return store::BuyItemPopup::show(std::move(items), index, std::move(bought), std::move(h));
}

} // namespace bingo
