#pragma once
// The collectible items: the catalogue built from the collections document
// (the current list the player can see and win, and the full list that is
// never replaced), the player's owned count of each item in the save
// attribute "collections", additions and removals behind the guarded save,
// purchases for coins or bingo medals, and the rules over whole
// collections: completions, random drops, the panda sub-collections and
// the pet sets.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"
#include "economy/collections/WrpCollectionItem.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadedItems.h"

namespace content {
class Rooms;
}

namespace eco {

class Coins;
class BingoMedal;

// What the collections read of the room being played.
struct PlayedRoom {
    std::int32_t roomId = 0;
    std::int32_t roomIdTrack = 0;
    // The room's `collectionsId`, else its own id.
    std::int32_t collectionsId = 0;
    std::string type;
    // The drop chances as fractions.
    double rarityRare = 0.10;
    double rarityUncommon = 0.30;
    // The pets room's id; below 0 when the catalogue has none.
    std::int32_t puppyRoomId = -1;
};

struct CollectionServices {
    // The room catalogue: completions walk its rooms, the free-collection
    // test and the drops read its records. Null counts as no rooms.
    const content::Rooms* rooms = nullptr;
    std::function<PlayedRoom()> playedRoom;
    // An installed application: purchases look in the full catalogue.
    std::function<bool()> mobile;
    // The room's content is still being downloaded.
    std::function<bool(std::int32_t roomId)> isDownloading;
    // Uniform in [0, 1); the default is the program's generator.
    std::function<double()> random;
    // Today's UTC weekday for the items' weekday rule; none takes the framework clock's.
    std::optional<int> weekday;
    // The payment vault's consumed "all_achievements" purchase, for coins
    // (medals false) or bingo medals; done(true) when it went through.
    std::function<void(bool medals, std::function<void(bool)> done)> buyVaultItem;
    // The service's sale of an item for coins: it charges the item's price
    // and records the item as the player's; told gets whether it was paid
    // and the vault's balance after it (below 0 when no answer came).
    std::function<void(const std::string& key, std::function<void(bool paid, std::int64_t balance)> told)>
        sellItem;  // optional: without a service the price is charged as a coin change
    // The same sale of a rare item for bingo medals: the service takes its
    // medal price from the player's record and tells the medals left.
    std::function<void(const std::string& key, std::function<void(bool paid, std::int64_t medals)> told)>
        sellRareItem;  // optional: without a service the medals are taken by the record's own save
    // The debit report ("coin_debit" or "bingoMedal_debit") of an item's price.
    std::function<void(const std::string& report, const std::string& key, std::int64_t price)> reportDebit;
    // Refreshes the medal count of the top bar.
    std::function<void()> refreshMedals;
};

class Collections {
public:
    static constexpr const char* LOADER_NAME = "collectionsData";
    static constexpr const char* SAVE_ATTRIBUTE = "collections";
    static constexpr std::int32_t PATTERN_ROOM = 13;
    static constexpr std::int32_t PANDA_ROOM = 19;
    static constexpr std::int32_t SPECIALS = 0;
    static constexpr std::int32_t NEVER_LISTED_ROOM = 50;
    static constexpr const char* SAVING_ERROR_KIND = "collections";

    Collections(EconomyKit& kit, CollectionServices services, Coins* coins = nullptr, BingoMedal* medals = nullptr);
    ~Collections();
    Collections(const Collections&) = delete;
    Collections& operator=(const Collections&) = delete;
    static Collections* i();

    // Builds both lists from the collections document, its conditional
    // blocks resolved; a second call does nothing. A document without a
    // `collections` element gives an empty catalogue and a log line.
    void init(const rt::XmlDocumentPtr& document);
    // The same from the document loaded under "collectionsData", which is
    // then released from the loads.
    void init(rt::LoadedItems& loads);
    bool built() const { return m_built; }

    // ---- lookups (new lists of the shared records, in catalogue order) ----
    std::vector<CollectionItemPtr> getItemsByRoom(std::int32_t roomId, bool includeNormal = true,
                                                  bool includePremium = true) const;
    std::vector<CollectionItemPtr> getItemsByArchitecture(std::int32_t roomId, bool includeNormal = true,
                                                          bool includePremium = true) const;
    std::vector<CollectionItemPtr> getAvailableItemsByArchitecture(std::int32_t roomId, bool includeNormal = true,
                                                                   bool includePremium = true) const;
    // The later of two items with one key; null when none.
    CollectionItemPtr getItem(const std::string& key) const;
    CollectionItemPtr getItemByArchitecture(const std::string& key) const;
    const std::vector<CollectionItemPtr>& collectionItems() const { return m_current; }
    void setCollectionItems(std::vector<CollectionItemPtr> items) { m_current = std::move(items); }
    // The current list becomes the items of the full list whose room passes
    // the test (the room catalogue's answer to the available rooms).
    void keepCollectionItems(const std::function<bool(std::int32_t room)>& keep);
    // The items of the available rooms plus every item of room 0.
    void keepAvailableRooms(const std::vector<std::int32_t>& available);
    // The room of every item of the full list, in catalogue order.
    std::vector<std::int32_t> collectionItemRooms() const;
    const std::vector<CollectionItemPtr>& allItems() const { return m_full; }
    nlohmann::json& collectionObj();

    // ---- counts (a friend's stored "collections" object reads without storing) ----
    std::int64_t count(const std::string& key, const nlohmann::json* friendCollections = nullptr);
    int countPerRoom(std::int32_t roomId, const nlohmann::json* friendCollections = nullptr);

    // ---- changes ----
    void add(const std::string& key, Done callback = {});
    void remove(const std::string& key, Done callback = {});
    // False when no catalogue holds the key or the price is above the
    // balance. The price is debited first, so a second quick purchase meets
    // the lowered balance; then the item is added, and once its save holds
    // the vault purchase and the report follow and the callback runs.
    // refused: the vault refused the debit and the item was taken back.
    bool buy(const std::string& key, Done callback = {}, Done refused = {});
    bool buyRareItem(const std::string& key, Done callback = {});

    bool noPriceCollections(std::int32_t roomId) const;
    bool allNoPriceCollections() const;

    // ---- completed collections ----
    int completedCollections(const nlohmann::json* friendCollections = nullptr);
    bool CheckForCompletedCollections();
    std::int64_t getLastCompleted();
    void saveLastCompleted();
    std::string getLastRoomCompleted();
    void saveLastRoomCompleted(const std::string& text);
    bool isOldRoomCompleted(std::int32_t roomId);
    void checkLastRoomCompleted();

    // ---- drops ----
    CollectionItemPtr getCollectibleItem(std::int32_t roomId);
    CollectionItemPtr getItemByRoomAndRarity(std::int32_t roomId, double draw);
    CollectionItemPtr addCollectionRoomRandomly(std::int32_t roomId);

    // ---- panda sub-collections ----
    int countPandaCollections() const;
    int countPandaTotalItems() const;
    int countTotalPandaCollectionItems(int n) const;
    int countPandaCollectionItemsCompleted(int n, const nlohmann::json* friendCollections = nullptr);
    std::vector<CollectionItemPtr> getPandaCollectionItems(int n) const;
    bool isPandaCollectionCompleted(int n, const nlohmann::json* friendCollections = nullptr);
    int countPandaCollectionsCompleted(const nlohmann::json* friendCollections = nullptr);
    int countTotalPandaCollectionItemsCompleted(const nlohmann::json* friendCollections = nullptr);
    int checkNewPandaCollectionCompleted();
    void savePandaCollectionCompleted(int n);

    // ---- pet sets ----
    CollectionItemPtr getCollectionPuppies(int pet) const;
    void completedPuppies();
    std::int64_t lastIdPuppy();
    // Stores the value; saves unless the caller's next save carries it.
    void setLastIdPuppy(std::int64_t value, bool saveNow = true);
    std::string getLastCompletedPuppies();
    void saveLastCompletedPuppie(int set);
    // The set numbers of the stored list, in order.
    std::vector<int> lastCompletedPuppiesList();

private:
    using Items = std::vector<CollectionItemPtr>;
    static Items select(const Items& from, std::int32_t roomId, bool normal, bool premium, bool skipDisabled);
    Items petItems() const;
    bool roomComplete(std::int32_t roomId, const nlohmann::json* friendCollections);
    void saveCount(const std::string& key, bool addition, Done callback, std::optional<std::string> registry);
    bool purchase(const std::string& key, bool medals, Done callback, Done refusedCallback = {});
    // Asks the service to sell the item for medals; false when no ask went out.
    bool sellForMedals(const std::string& key, std::int64_t price, std::shared_ptr<bool> refused);
    double draw();
    PlayedRoom played() const;

    EconomyKit& m_kit;
    CollectionServices m_s;
    Coins* m_coins;
    BingoMedal* m_medals;
    Items m_current;
    Items m_full;
    bool m_built = false;
    rt::Lifetime m_life;
};

} // namespace eco
