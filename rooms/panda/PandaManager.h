#pragma once
// What the panda jam room keeps beyond one card: the special panda of the round (a collectible of the panda
// room the player does not own yet, and the card that carries it), the won
// special pandas the profile has not shown yet, and the count of regular
// pandas freed over all rounds. The last two live in the save attribute
// "collections", beside the item counts.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/collections/CheckCollections.h"
#include "economy/collections/Collections.h"
#include "economy/collections/WrpCollectionItem.h"

namespace rooms::panda {

// What the bookkeeping reads and writes of the player's collections.
class PandaCollection {
public:
    virtual ~PandaCollection() = default;
    // The items of the panda room in the full catalogue, normal and premium.
    virtual std::vector<eco::CollectionItemPtr> pandaItems() const = 0;
    virtual std::int64_t count(const std::string& key) = 0;
    virtual eco::CollectionItemPtr item(const std::string& key) const = 0;
    // The stored "collections" object, and a save of it.
    virtual nlohmann::json& store() = 0;
    virtual void save() = 0;
    // One more of the item, saved.
    virtual void add(const std::string& key) = 0;
};

// The player's collections as the game keeps them.
class CatalogPandaCollection : public PandaCollection {
public:
    // save: a save of the player's object.
    CatalogPandaCollection(eco::Collections& collections, std::function<void()> save)
        : m_collections(collections), m_save(std::move(save)) {}
    std::vector<eco::CollectionItemPtr> pandaItems() const override;
    std::int64_t count(const std::string& key) override { return m_collections.count(key); }
    eco::CollectionItemPtr item(const std::string& key) const override { return m_collections.getItem(key); }
    nlohmann::json& store() override { return m_collections.collectionObj(); }
    void save() override {
        if (m_save) m_save();
    }
    void add(const std::string& key) override { m_collections.add(key); }

private:
    eco::Collections& m_collections;
    std::function<void()> m_save;
};

// A picture of the room's entry batch: its load name and content path.
struct RoomPicture {
    std::string name;
    std::string path;
    bool operator==(const RoomPicture&) const = default;
};

class PandaManager : public eco::PandaRound {
public:
    static constexpr std::int32_t PANDA_ROOM = 19;
    static constexpr const char* PENDING_VIEW = "pandaPendingView";
    static constexpr const char* SAVED_PANDAS = "savedPandas";
    static constexpr const char* REGULAR_PANDA = "content/facebook/collection/room_19/Kid.png";

    // random: uniform in [0, 1); pandaTutorial: the panda tutorial runs.
    PandaManager(PandaCollection& collection, std::function<double()> random, std::function<bool()> pandaTutorial);

    static constexpr const char* COLOURS[] = {"yellow", "green", "orange", "cyan"};
    static constexpr int CELEBRATION_PICTURES = 31;
    // Appends the room's pictures for its entry batch: the card backgrounds
    // (the iPad has its own first one), the blocks of each colour and the
    // devices' celebration sequence.
    static void addAssetsToLoader(std::vector<RoomPicture>& loaders, bool ipad);

    // Chooses the round's special panda and its card, clearing `won`: the
    // one the service told for this round's cards, else by its own draw.
    void computeSpecialPanda(int cards);
    // The service drew the round's special panda: its key on the card that
    // carries it, "" on the others; the next choice takes it.
    void tellSpecialPanda(int card, const std::string& key);
    int specialPandaCard = 0;
    eco::CollectionItemPtr specialPandaItem;
    bool wonFlag = false;

    // eco::PandaRound: what the end-of-round check reads.
    bool won() const override { return wonFlag; }
    eco::CollectionItemPtr specialPanda() const override { return specialPandaItem; }
    void pandaCollectionAdded() override;

    // The extra balls freed the card carrying the special panda: it is won,
    // waits for the profile and is added to the collections at once.
    // False when there is none or it was won already.
    bool creditSpecialPanda();
    void addToCollection(const std::string& key) { m_collection.add(key); }

    void loadPendingProfileViews();
    void pandaProfileShown(std::uint32_t subCollection);
    int countPendingViews(std::uint32_t subCollection) const;
    bool isPendingView(const std::string& key) const;
    const std::vector<eco::CollectionItemPtr>& pendingViews() const { return m_pending; }

    void saveRegularPanda(int n);
    std::int64_t getRegularPanda();

private:
    void writePendingViews();

    PandaCollection& m_collection;
    std::function<double()> m_random;
    std::function<bool()> m_pandaTutorial;
    std::vector<eco::CollectionItemPtr> m_pending;
    // What the service told for the coming choice.
    bool m_told = false;
    std::map<int, std::string> m_toldKeys; // by card

};

} // namespace rooms::panda
