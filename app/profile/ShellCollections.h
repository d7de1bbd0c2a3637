#pragma once
// The collections in the running game: the catalogue built from the loaded
// "collectionsData" document over the player's save, the end-of-round award
// check and the views the round summary and the reward popups read them by.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/CollectionStore.h"
#include "economy/collections/CheckCollections.h"
#include "economy/collections/Collections.h"
#include "economy/collections/CollectionsHooks.h"
#include "economy/summary/SummaryPorts.h"

namespace bingo {

class ShellEconomy;
class ShellPanda;
class ShellPets;

struct ShellCollectionsContext {
    ShellEconomy* economy = nullptr;
    eco::Achievements* achievements = nullptr;
    // The room catalogue; null counts as no rooms.
    const content::Rooms* rooms = nullptr;
    bool mobile = false;
    // The room being played (a zero room between rounds).
    std::function<eco::PlayedRoom()> playedRoom;
    // What the award check reads of the round just ended.
    std::function<eco::RoundFacts()> roundFacts;
    eco::SurpriseQuests* quests = nullptr;
    std::int32_t surpriseRoomId = -1;
    // A bought item's record in the payment vault, its debit report and the
    // top bar's medals; whether a room's content is still downloading.
    std::function<void(bool medals, std::function<void(bool)> done)> buyVaultItem;
    std::function<void(const std::string& report, const std::string& key, std::int64_t price)> reportDebit;
    std::function<void()> refreshMedals;
    std::function<bool(std::int32_t roomId)> isDownloading;
    // The award check's report of an achievement reached ("GAME_ACHIEVEMENT").
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class ShellCollections final : public eco::summary::SummaryCollections, public eco::CollectionStore {
public:
    explicit ShellCollections(ShellCollectionsContext context);
    ~ShellCollections() override;
    ShellCollections(const ShellCollections&) = delete;
    ShellCollections& operator=(const ShellCollections&) = delete;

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

private:
    static eco::CollectionItemInfo info(const eco::WrpCollectionItem& item);

    ShellCollectionsContext m_ctx;
    std::unique_ptr<eco::Collections> m_collections;
    std::unique_ptr<ShellPanda> m_panda;
    std::unique_ptr<ShellPets> m_pets;
    std::unique_ptr<eco::CheckCollections> m_check;
    std::unique_ptr<eco::CollectionsProgress> m_progress;
    rt::XmlDocumentPtr m_roomsDocument;
    std::vector<eco::CollectionItemPtr> m_round;
};

} // namespace bingo
