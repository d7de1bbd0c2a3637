#pragma once
// The surprise room's quest in the running game: the quest of the game data
// over the player save, counted only in the surprise room (the bingo kinds
// of each confirmed bingo, the cards of each round, the first places of the
// collection check), completed and paid when a round there ends, and its two
// popups, opened from the top bar and over the round summary.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/collections/CheckCollections.h"
#include "rooms/surprise/SurpriseRoomQuestPopups.h"
#include "rooms/surprise/SurpriseRoomQuests.h"
#include "round/cards/BingoDetection.h"
#include "app/economy/EconomyLaterNeighbours.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/specialrooms/SurpriseNeighbours.h"
#include "runtime/core/Wiring.h"

namespace bingo {

class ShellSurprise : public eco::SurpriseQuests,
                      public LobbySurpriseDoors,
                      public StoreSurpriseQuest,
                      public EconomyCardRefusal {
public:
    explicit ShellSurprise(SurpriseNeighbours neighbours);
    ~ShellSurprise() override;
    ShellSurprise(const ShellSurprise&) = delete;
    ShellSurprise& operator=(const ShellSurprise&) = delete;

    // The first phase of the teardown: lets go of every neighbour, so
    // none of its hooks reaches another feature while the owners go (the
    // open popups keep the root's services they were given).
    void release();
    const SurpriseNeighbours& neighbours() const { return m_n; }

    // The game data's quest; a quest that cannot work as written is logged once.
    static rooms::QuestData questOfGameData();
    // The surprise room as the game data names it (-1: none).
    static std::int32_t surpriseRoomId();

    rooms::SurpriseRoomQuestManager& manager() { return *m_manager; }
    // The lobby's opening step.
    void setUp() override { m_manager->setUp(); }
    bool questAlreadyCompleted() const override { return m_manager->checkQuestAlreadyCompleted(); }
    // A card purchase in the room: refused, with the limit's message, in
    // the surprise room once the day's quests are used up.
    bool refusesCards(int roomId) const override;
    // Today's quest, or the limit's message once it is exhausted.
    void openQuest() override;
    // The top bar's quest button: as openQuest, with the quest's help over
    // it the first time the player opens it there, and the click tracked.
    void openFromTopBar() override;
    static constexpr const char* kHelpViewed = "questHelpViewedOnce";
    std::shared_ptr<rooms::SurpriseRoomQuestHelpPopup> helpPopup() const { return m_help.lock(); }
    std::shared_ptr<rooms::SurpriseRoomQuestCompletedPopup> completedPopup() const { return m_completed.lock(); }

    // The claims' counters, counting the quest kinds too in the surprise room.
    round::ClaimAchievements withQuests(round::ClaimAchievements claims);
    // A round with bought cards starts in the room.
    void cardsBought(int roomId, int cards);
    // The summary of a round has opened: in the surprise room the quest is
    // tested and paid.
    void roundEnded(int roomId);

    void save1stPlaceBingo(const std::string& kind) override;

private:
    bool inSurpriseRoom(int roomId) const;
    void notice(const std::string& text, int ms) const {
        if (m_n.root) m_n.root->notice(text, ms);
    }
    void track(const std::string& event) const;

    SurpriseNeighbours m_n;
    std::unique_ptr<rooms::SurpriseRoomQuestManager> m_manager;
    std::shared_ptr<rooms::QuestPopupServices> m_popups;
    std::weak_ptr<rooms::SurpriseRoomQuestCompletedPopup> m_completed;
    std::weak_ptr<rooms::SurpriseRoomQuestHelpPopup> m_help;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
