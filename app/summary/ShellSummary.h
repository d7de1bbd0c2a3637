#pragma once
// The round summary in the running game: made next to the economy when the
// save has loaded. The play world's summary hook opens a GameResume with the
// round read from the world; its credits go to the economy's counters, its
// achievement counters to the save, and its chain of reward popups opens the
// level-up popup and sends the player on (reset world, leave the room). What
// it needs of the other features is its neighbours (SummaryNeighbours.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/ShellCollections.h"
#include "app/summary/LeftGiftBoxes.h"
#include "app/summary/ShellSummarySocial.h"
#include "app/summary/SummaryNeighbours.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "content/RoomData.h"
#include "content/Rooms.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/CollectionSource.h"
#include "economy/summary/GameResume.h"
#include "economy/summary/SummaryScreen.h"
#include "round/cards/GettingReward.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
#include "service/Save.h"

namespace fw {
class LoadingImage;
}

namespace bingo {

class ShellSummary final : public eco::CollectionSource,
                           public MegaCardProgress,
                           public CollectionSummarySteps {
public:
    explicit ShellSummary(SummaryNeighbours neighbours);
    ~ShellSummary();
    ShellSummary(const ShellSummary&) = delete;
    ShellSummary& operator=(const ShellSummary&) = delete;
    // The teardown's first phase: lets go of its neighbours and of what it
    // handed out, and reads its set as an empty one.
    void release();
    const SummaryNeighbours& neighbours() const { return m_n; }

    // The play world's summary hook: settles the round and shows its summary.
    void open(round::BingoWorld& world, const std::vector<std::string>& items);
    // The hook as RoomLink::setSummary takes it.
    std::function<void(round::BingoWorld&, const std::vector<std::string>&)> hook();

    // What the play world hands the summary, read from the world and its room.
    static eco::summary::SummaryRound roundOf(round::BingoWorld& world);
    // What the award check reads of the same round.
    eco::RoundFacts factsOf(round::BingoWorld& world) const;
    // The room being played as the collections read it.
    eco::PlayedRoom playedRoomOf(round::BingoWorld& world) const;

    // The summary on show, none between rounds.
    eco::summary::GameResume* current() const { return m_current.get(); }
    // The reward fly-in of the summary's chain over the play world, from
    // when it starts until the next round's summary (none before).
    const round::GettingReward* flyIn() const;
    // Its screen in the popup layer, none without the popup layer or its art.
    eco::summary::SummaryScreen* screen() const { return m_screen.get(); }
    // The pattern room's win animation over the screen, none elsewhere.
    round::PatternAnimation* patternAnimation() const { return m_patternAnim.get(); }
    eco::Achievements& achievements() { return *m_achievements; }
    // The claims' counters as the play world moves them (a bingo's
    // classified patterns, a daubed instant win), kept in the achievements
    // above; they count nothing once this summary is gone.
    round::ClaimAchievements claimAchievements();
    // The store of the play world's own per-room counters (the cards shown,
    // the round's end, every counted bingo), the same achievements; it
    // reads 0 and keeps nothing once this summary is gone.
    round::AchievementStore achievementStore();
    ShellCollections& collections() override { return *m_collections; }
    eco::Collections& itemCollections() override { return m_collections->collections(); }
    rooms::MegaCardNew& megaCard() override { return *m_megaCard; }
    // A room of the catalogue, null for an unknown id.
    const content::RoomData* roomData(int roomId) const;
    // Summaries opened since the start (each settles one round).
    int opened() const { return m_opened; }
    // The gift boxes of earlier rounds the service still keeps unopened
    // (their summary was left first, the game closed): asked for once the
    // session room joins, opened in the gift popup and credited.
    void openLeftGiftBoxes() { m_leftGiftBoxes->askLeft(); }

private:
    class Popups;
    class AchievementsPort;
    eco::summary::SummaryServices services();
    void removeSummary();
    void showScreen();
    // The neighbours as the summary's steps ask them; each does nothing
    // (or reads none) while its owner is not made.
    round::BingoWorld* playWorld() const {
        const SummaryRoomReads* room = m_n.room.get();
        return room ? room->world() : nullptr;
    }
    void refreshCounter(const std::string& kind) {
        if (m_n.root) m_n.root->refreshTopBar(kind);
    }
    // The top bar's counters the round moves (coins, tickets, XP, power-ups).
    void refreshTopBar() {
        for (const char* kind : {"Money", "Tickets", "XP", "PowerUps"}) refreshCounter(kind);
    }
    void log(const std::string& line) {
        if (m_n.root) m_n.root->log(line);
    }
    eco::summary::TutorialState tutorial() { return m_n.root ? m_n.root->tutorial() : eco::summary::TutorialState{}; }
    // The collections' steps: the round on show, an item bought for coins
    // or medals (its vault record, and the debit report), the top bar's
    // medals and the award check's report.
    eco::PlayedRoom playedRoom() override {
        round::BingoWorld* w = playWorld();
        return w ? playedRoomOf(*w) : eco::PlayedRoom{};
    }
    eco::RoundFacts roundFacts() override {
        round::BingoWorld* w = playWorld();
        return w ? factsOf(*w) : eco::RoundFacts{};
    }
    void buyVaultItem(bool medals, std::function<void(bool)> done) override;
    void reportDebit(const std::string& report, const std::string& key, std::int64_t price) override;
    void refreshMedals() override { refreshCounter("BingoMedals"); }
    void trackAchievement(const std::string& event, const nlohmann::json& fields) override {
        if (m_n.root) m_n.root->track(event, fields);
    }

    SummaryNeighbours m_n;
    std::unique_ptr<eco::Achievements> m_achievements;
    std::unique_ptr<AchievementsPort> m_achievementsPort;
    std::unique_ptr<ShellCollections> m_collections;
    std::unique_ptr<rooms::MegaCardNew> m_megaCard;
    std::unique_ptr<Popups> m_popups;
    std::unique_ptr<LeftGiftBoxes> m_leftGiftBoxes;
    std::unique_ptr<ShellSummarySocial> m_social;
    std::unique_ptr<eco::summary::GameResume> m_current;
    std::shared_ptr<eco::summary::SummaryScreen> m_screen;
    // The pattern room: the won pattern's animation over the screen, and
    // the pattern it plays (-1: none).
    std::unique_ptr<round::PatternAnimation> m_patternAnim;
    int m_patternShown = -1;
    int m_opened = 0;
    bool m_ownsPopupKit = false;
    // The popups' pictures on their way: each lives until it has come.
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictures;
    void loadPicture(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path, double side);
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
