#pragma once
// The collections in the running game: the catalogue built from the loaded
// "collectionsData" document over the player's save, the end-of-round award
// check and the views the round summary and the reward popups read them by.
// What they need of the other features is their neighbours
// (CollectionNeighbours.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/CollectionStore.h"
#include "economy/collections/CheckCollections.h"
#include "economy/collections/Collections.h"
#include "economy/collections/CollectionsHooks.h"
#include "economy/summary/SummaryPorts.h"
#include "app/profile/CollectionNeighbours.h"
#include "runtime/core/Wiring.h"

namespace bingo {

class ShellEconomy;
class ShellPanda;
class ShellPets;

class ShellCollections final : public eco::summary::SummaryCollections, public eco::CollectionStore {
public:
    explicit ShellCollections(CollectionNeighbours neighbours);
    ~ShellCollections() override;
    ShellCollections(const ShellCollections&) = delete;
    ShellCollections& operator=(const ShellCollections&) = delete;
    // The teardown's first phase, asked by the summary that owns them: the
    // economy's tickets no longer read the collections' progress, and the
    // set lets go of every neighbour (the services it handed out find none).
    void release();

    // The round's items as the play world collected them, before the check.
    void beginRound(const std::vector<std::string>& worldItems);

    // The summary's view.
    void doCheck(std::int64_t coins) override;
    std::vector<std::string> roundItems() const override;
    bool checkForCompletedCollections() override { return m_collections->CheckForCompletedCollections(); }
    void completedPuppies() override { m_collections->completedPuppies(); }
    int checkNewPandaCollectionCompleted() override { return m_collections->checkNewPandaCollectionCompleted(); }
    std::string lastCompletedPuppies() const override { return m_collections->getLastCompletedPuppies(); }
    int lastIdPuppy() const override { return static_cast<int>(m_collections->lastIdPuppy()); }

    // The popups' view.
    int count(const std::string& key) const override;
    void add(const std::string& key) override { m_collections->add(key); }
    std::optional<eco::CollectionItemInfo> getItem(const std::string& key) const override;
    std::vector<eco::CollectionItemInfo> getItemsByRoom(int room) const override;
    std::vector<eco::CollectionItemInfo> getItemsByArchitecture(int room) const override;
    bool CheckForCompletedCollections() const override { return m_collections->CheckForCompletedCollections(); }
    std::string getLastRoomCompleted() const override { return m_collections->getLastRoomCompleted(); }
    void saveLastCompleted() override { m_collections->saveLastCompleted(); }

    eco::Collections& collections() { return *m_collections; }
    ShellPanda& panda() { return *m_panda; }
    ShellPets& pets() { return *m_pets; }
    const CollectionNeighbours& neighbours() const { return m_n; }

private:
    static eco::CollectionItemInfo info(const eco::WrpCollectionItem& item);
    // Asks the service to sell the item, for coins or for bingo medals.
    void askSale(const std::string& key, bool medals, std::function<void(bool, std::int64_t)> told);

    CollectionNeighbours m_n;
    std::unique_ptr<eco::Collections> m_collections;
    std::unique_ptr<ShellPanda> m_panda;
    std::unique_ptr<ShellPets> m_pets;
    std::unique_ptr<eco::CheckCollections> m_check;
    std::unique_ptr<eco::CollectionsProgress> m_progress;
    rt::XmlDocumentPtr m_roomsDocument;
    std::vector<eco::CollectionItemPtr> m_round;
    // The economy whose tickets read the progress; null once released.
    ShellEconomy* m_economy = nullptr;
    // The items this run asked the service to sell, for their requests' ids.
    std::uint64_t m_itemsSold = 0;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
