// The collection popups in the running game: a rescue room's panel from
// its lobby door, and the item popup it opens, buying through the
// collections (the coins debited first, the item taken back on a refusal).
#include "app/store/ShellStore.h"

#include "app/AssetFailNotice.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/CollectionChanges.h"
#include "content/FilesManager.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/LobbyServices.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"

namespace bingo {

// Fills the hooks of two collection popups, so the popups reach the economy, the lobby and the
// locale through callbacks alone. The room panel waits for its art: openRescueCollection calls
// loadCollectionArt and shows the panel when that reports done, and the panel's openItem hook then
// leads to openItemPopup. Both popups take the collections pointer once, when they are built, and
// with a null pointer their hooks answer zero, an empty list or false. m_popupsLoading stays
// raised for the length of the art load.
void ShellStore::recordCollectionItem(std::function<void(bool)> done) {
    // The two outcomes fold into one bool, and the string the success callback receives is
    // dropped. done is called without a check, so an empty function here would throw.
    purchases().buyCoinItems(
        store::item::ALL_ACHIEVEMENTES, true, [done](const std::string&) { done(true); }, [done] { done(false); });
}

void ShellStore::openRescueCollection(const content::RoomData& room) {
    // The room is copied into the lambda because the caller's reference may be gone by the time
    // the art has loaded. The collections are looked up inside for the same reason: their state
    // counts when the panel opens, not when the door is pressed.
    auto open = [this, room] {
        eco::CollectionSource* source = m_n.collections.get();
        eco::Collections* collections = source ? &source->itemCollections() : nullptr;
        store::RescueCollectionHooks h;
        h.items = [collections](std::int32_t roomId) {
            return collections ? collections->getItemsByRoom(roomId, true, true) : std::vector<eco::CollectionItemPtr>{};
        };
        h.count = [collections](const std::string& key) { return collections ? collections->count(key) : 0; };
        h.openItem = [this](std::vector<eco::CollectionItemPtr> items, std::size_t index, std::function<void()> refresh) {
            openItemPopup(std::move(items), index, std::move(refresh));
        };
        // The handle is captured rather than the pointer it gives now, so each press asks again
        // and does nothing while no room entry is there.
        h.playRoom = [entry = m_n.roomEntry](std::int32_t roomId) {
            if (lobby::RoomEntry* e = entry.get()) e->playRoom(roomId);
        };
        h.checkCompleted = [collections] {
            if (collections && collections->CheckForCompletedCollections()) eco::openPopup<eco::CollectionComplete>();
        };
        h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
        store::RescueCollectionPopup::show(room, std::move(h));
    };
    // Raised before the call because loadCollectionArt can run its callback at once, when the art
    // is already in; the decrement would otherwise come first.
    ++m_popupsLoading;
    loadCollectionArt(m_life.guard([this, open] {
        --m_popupsLoading;
        open();
    }));
}

// Runs in two stages: the profile library first, when there is a profile neighbour, then the
// panels library. done may therefore run before this returns or much later, and callers must cope
// with both.
void ShellStore::loadCollectionArt(std::function<void()> done) {
    auto panels = [files = m_n.files, done = std::move(done)] {
        // A library already loaded, or no files manager to load it with, both count as done, so
        // the popup still opens.
        if (fw::Assets::getLibraryContent("rescueRoomStories") || !files) {
            done();
            return;
        }
        std::vector<rt::LoadRequest> items;
        items.push_back(files->getLibraryLoader("content", "rescueRoomStories", {}, 60000));
        // A panel that did not come shows its own failure notice.
        files->makeLoader({.name = "rescueRoomStories", .maxConnections = 6, .skipFailed = true},
                          {.onComplete = done, .onProgress = {},
                           .onError = [](const rt::LoadItem& item) {
                               // A failed item is only logged here; done hangs on onComplete
                               // alone.
                               fw::Dev::log("store: " + item.name() + " failed: " + item.error());
                           }},
                          std::move(items));
    };
    if (StoreProfileArt* profile = m_n.profile.get())
        profile->loadLibrary(std::move(panels));
    else
        panels();
}

std::shared_ptr<store::BuyItemPopup> ShellStore::openItemPopup(std::vector<eco::CollectionItemPtr> items,
                                                               std::size_t index, std::function<void()> bought) {
    eco::CollectionSource* source = m_n.collections.get();
    eco::Collections* collections = source ? &source->itemCollections() : nullptr;
    store::BuyItemHooks h;
    h.mobile = m_n.mobile;
    h.standaloneWeb = m_n.login && m_n.login->isStandaloneWeb();
    ShellEconomy* economy = m_n.economy;
    // Read at each call, so the popup sees the balance as it stands after a purchase, and 0
    // without an economy.
    h.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    h.count = [collections](const std::string& key) { return collections ? collections->count(key) : 0; };
    // The returned bool says whether a purchase was started, not how it ended. Without collections
    // it is false and done never runs.
    h.buy = [collections, root = m_n.root](const std::string& key, std::function<void()> done) {
        if (!collections) return false;
        const bool started = collections->buy(key, std::move(done), [] {
            fw::Dev::log("store: the collection purchase was refused; the coins and the item are back");
        });
        // Placed after buy so the counter is redrawn with the debit already made; it also runs
        // when nothing was started.
        root->refreshTopBar("Money");
        return started;
    };
    h.noMoney = [this] { noMoney({true, fw::Locale::i()->getString("IDS_TAVI_PROFILE_COLLECTIONS").value_or("")}); };
    h.picture = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        // One member holds the picture, so asking for another releases the store's hold on the
        // previous one.
        m_itemPicture = std::make_shared<fw::LoadingImage>(path, holder);
    };
    // A missing text shows its own id, while the noMoney hook above falls back to an empty name.
    h.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    h.track = [root = m_n.root](const std::string& event, const nlohmann::json& fields) { root->track(event, fields); };
    h.playerLevel = [this] { return playerLevel(); };
    h.trackedRoomId = [this] { return roomIdTrack(); };
    h.lobbyCollectionsChanged = showLobbyEntry;
    h.selectFriend = [root = m_n.root](const std::string& kind, bool request) { root->selectFriend(kind, request); };
    h.socialConnected = [login = m_n.login] { return login && login->fbConneted(); };
    h.guestGift = [] {
        if (auto upsell = svc::GuestGift::show()) fw::UIManager::i()->addPopUpScreen(upsell);
    };
    h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    return store::BuyItemPopup::show(std::move(items), index, std::move(bought), std::move(h));
}

} // namespace bingo
