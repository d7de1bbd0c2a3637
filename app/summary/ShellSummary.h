#pragma once
// The round summary in the running game: made next to the economy when the
// save has loaded. The play world's summary hook opens a GameResume with the
// round read from the world; its credits go to the economy's counters, its
// achievement counters to the save, and its chain of reward popups opens the
// level-up popup and sends the player on (reset world, leave the room).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/ShellCollections.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummarySocial.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "content/RoomData.h"
#include "content/Rooms.h"
#include "economy/collections/Achievements.h"
#include "economy/summary/GameResume.h"
#include "economy/summary/SummaryScreen.h"
#include "rooms/megacard/MegaCardNew.h"
#include "rooms/tournament/Tournament.h"
#include "round/cards/GettingReward.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "service/Save.h"

namespace bingo {

struct ShellSummaryContext {
    rt::Loop* loop = nullptr;
    ShellEconomy* economy = nullptr;
    svc::Save* save = nullptr;
    bool mobile = false;
    // The room catalogue; null counts as no rooms.
    const content::Rooms* rooms = nullptr;
    // Redraws the top bar's counters (coins, tickets, XP, power-ups).
    std::function<void()> refreshTopBar;
    // Redraws one of them ("Money", "Tickets", "XP").
    std::function<void(const std::string& kind)> refreshCounter;
    // The room link's play world, none when the player is out of the room.
    std::function<round::BingoWorld*()> world;
    // Out of the room and back to the lobby.
    std::function<void()> leaveToLobby;
    // After the day's last tournament round: out of the room to the
    // tournament screen; and the day score filed on the rankings.
    std::function<void()> tournamentScreen;
    std::function<void(std::int64_t scoreWithOffset)> sendTournamentScore;
    // Any other tournament round: the room stays, on a new in-game screen.
    std::function<void()> newInGameScreen;
    // The reduced-wait room after a long round: left and joined again.
    std::function<void()> rejoinRoom;
    std::function<void(const std::string& line)> log;
    // The profile popup at a room's collection page; closed runs when it closes.
    std::function<void(int roomId, std::function<void()> closed)> profileAt;
    // The content placements the summary's buttons ask for, with the game's
    // counts of rounds won and lost since the room was entered.
    eco::summary::SummaryPlacements placements;
    // The surprise room's quests (its first places) and its room.
    eco::SurpriseQuests* quests = nullptr;
    std::int32_t surpriseRoomId = -1;
    // The login and the social features (made after the summary) for the
    // story posts and the round's share; no login posts nothing.
    svc::FBManager* login = nullptr;
    std::function<ShellSocial*()> social;
    // The tutorials showing as a summary opens, and the way out of a
    // special room's tutorial once its summary's chain ends.
    std::function<eco::summary::TutorialState()> tutorial;
    std::function<void(int roomId)> playRealRoom;
    // The web's bingo-end interstitial: whether one is due (each ask counts
    // a summary) and its request.
    std::function<bool()> interstitialDue;
    std::function<void()> bingoEndInterstitial;
    // The mystery rooms: whether the room being played is one, whether a
    // room is, its tickets reward, and the clue step (`closed` once the
    // clues unlocked have been shown).
    std::function<bool()> inMysteryRoom;
    std::function<bool(int roomId)> isMysteryRoom;
    std::function<int()> mysteryTicketsReward;
    std::function<void(std::function<void()> closed)> mysteryClues;
    // An item bought for coins or medals: its vault record and its debit
    // report; whether a room's content is still downloading.
    std::function<void(bool medals, std::function<void(bool)> done)> buyVaultItem;
    std::function<void(const std::string& report, const std::string& key, std::int64_t price)> reportDebit;
    std::function<bool(std::int32_t roomId)> roomDownloading;
    // The game's tracking, for the reports made after a round.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class ShellSummary final : public StoreCollectionSource, public MegaCardProgress {
public:
    explicit ShellSummary(ShellSummaryContext context);
    ~ShellSummary();
    ShellSummary(const ShellSummary&) = delete;
    ShellSummary& operator=(const ShellSummary&) = delete;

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

private:
    class Popups;
    class AchievementsPort;
    eco::summary::SummaryServices services();
    void removeSummary();
    void showScreen();

    ShellSummaryContext m_ctx;
    std::unique_ptr<eco::Achievements> m_achievements;
    std::unique_ptr<AchievementsPort> m_achievementsPort;
    std::unique_ptr<ShellCollections> m_collections;
    std::unique_ptr<rooms::MegaCardNew> m_megaCard;
    std::unique_ptr<rooms::Tournament> m_tournament;
    std::unique_ptr<Popups> m_popups;
    std::unique_ptr<ShellSummarySocial> m_social;
    std::unique_ptr<eco::summary::GameResume> m_current;
    std::shared_ptr<eco::summary::SummaryScreen> m_screen;
    // The pattern room: the won pattern's animation over the screen, and
    // the pattern it plays (-1: none).
    std::unique_ptr<round::PatternAnimation> m_patternAnim;
    int m_patternShown = -1;
    int m_opened = 0;
    bool m_ownsPopupKit = false;
    rt::Lifetime m_life;
};

} // namespace bingo
