#pragma once
// What the round summary needs of the parts of the game built beside it or
// above it: the collection catalogue and its award check, the achievement
// counters, the daily tournament, the popups of the follow-up chain and the
// special rooms. Each is a small interface; the shell hands in the real
// owners. A part left empty is passed over by the step that needs it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eco::summary {

using Closed = std::function<void()>;

// The social network as the summary's buttons and its first state use it:
// the ask for the publishing permission and the round's coins share.
class SummarySocial {
public:
    static constexpr const char* PUBLISH = "publish_actions";
    virtual ~SummarySocial() = default;
    // Whether to ask for the publishing permission now; each query counts.
    virtual bool shouldAskForPerms() = 0;
    // The player is connected to the social network.
    virtual bool connected() const = 0;
    // The permissions granted, none when they are not known.
    virtual std::optional<std::vector<std::string>> currentPermissions() = 0;
    // The ask is written down, then the permission is requested.
    virtual void askedForPerms() = 0;
    virtual void requestPublishPermission(const std::string& permission) = 0;
    // The share post of a kind ("coins"), at server time t (UTC seconds).
    virtual void requestShared(std::int64_t t, const std::string& kind) = 0;
    // The share of a kind is recorded as made at t.
    virtual void saveCurrentShare(std::int64_t t, const std::string& kind) = 0;
};

// The collection catalogue and the award check of the round.
class SummaryCollections {
public:
    virtual ~SummaryCollections() = default;
    // The award conditions of the round; they add their items to the round's
    // list. `coins`: the round's coins as the summary credits them, the
    // consolation of a lost round included.
    virtual void doCheck(std::int64_t coins) = 0;
    // The round's collection items after the check (the world's list).
    virtual std::vector<std::string> roundItems() const = 0;
    virtual bool checkForCompletedCollections() = 0;
    // The newly completed pet families are written down.
    virtual void completedPuppies() = 0;
    // The panda room's completed sub-collection, 0 when none.
    virtual int checkNewPandaCollectionCompleted() = 0;
    // The stored completed pet families (comma-separated) and how many were shown.
    virtual std::string lastCompletedPuppies() const = 0;
    virtual int lastIdPuppy() const = 0;
};

// The per-room achievement counters.
class SummaryAchievements {
public:
    virtual ~SummaryAchievements() = default;
    // The summary's coins (before doubling) and XP: the streaks of the room
    // and its lifetime sums.
    virtual void summaryCredited(std::int32_t room, std::int64_t coins, std::int64_t xp) = 0;
};

// The daily tournament (rounds of the day and their scores). Ranking
// submission is the tournament's own and waits for it.
class SummaryTournament {
public:
    virtual ~SummaryTournament() = default;
    virtual void saveTodayRounds(std::int64_t score) = 0;
    // A round's stored score; 0 when the round was not played.
    virtual std::int64_t getTodayRounds(int round) const = 0;
    virtual int totalRounds() const = 0;
    virtual int currentRound() const = 0;
};

// The popups and animations the follow-up chain opens. Each calls `closed`
// once when it closes or has nothing to show; an open that fails throws.
class ChainPopups {
public:
    virtual ~ChainPopups() = default;
    virtual void rewardsFlyOver(int coins, int xp, int tickets, bool levelUp, const std::vector<std::string>& items,
                                int gifts, bool goToMenu, Closed closed) = 0;
    virtual void profileOnRoom(int roomId, int coins, int xp, int tickets, bool levelUp,
                               std::vector<std::string> items, int gifts, bool goToMenu, Closed closed) = 0;
    virtual void petFamilyCompleted(int gifts, bool levelUp, const std::vector<std::string>& items, bool goToMenu,
                                    Closed closed) = 0;
    virtual void pandaCollectionCompleted(int gifts, bool levelUp, const std::vector<std::string>& items,
                                          bool goToMenu, int subCollection, Closed closed) = 0;
    virtual void collectionCompleted(Closed closed) = 0;
    virtual void giftBoxes(int gifts, bool levelUp, const std::vector<std::string>& items, bool goToMenu,
                           Closed closed) = 0;
    virtual void itemUnlocked(const std::vector<std::string>& items, bool levelUp, bool goToMenu, Closed closed) = 0;
    virtual void mysteryClues(Closed closed) = 0;
    // `closed` gets nothing: the level-up popup hands itself to the tutorial
    // hook through the summary.
    virtual void levelUp(bool goToMenu, Closed closed) = 0;
    virtual void megaCardCompleted(bool goToMenu, Closed closed) = 0;
};

// Where the chain leaves the player and what the screens around it do.
struct ChainExits {
    // The tournament's last round of the day: the tournament screen.
    std::function<void()> tournamentScreen;
    // Any other tournament round: a new in-game screen.
    std::function<void()> newInGameScreen;
    std::function<void()> resetWorld;
    // The top bar's leave-room action (back to the lobby).
    std::function<void()> leaveRoom;
    // The summary leaves the popup list.
    std::function<void()> removeSummary;
    // The special-room tutorial ended: its real room opens (13, 14, 15, 19).
    std::function<void(int roomId)> playRealRoom;
    std::function<void()> registerWebGuest;
    // The pattern-room tutorial overlay's popups leave the popup list.
    std::function<void()> removeTutorialOverlay;
    // The reduced-wait room is left and joined again (the loading overlay
    // shows, the room link closes without an error popup and joins again).
    std::function<void()> rejoinRoom;
    // The summary is hidden (it stays in the popup list until the end).
    std::function<void()> hideSummary;
    // The share of the round: kind "firstPlace" or "coins", explicit when ticked.
    std::function<void(const std::string& kind, bool explicitShare)> share;
    // Phones: the in-room lobby button shows again once the chain has begun.
    std::function<void()> showLobbyButton;
    std::function<bool()> mysteryRoom;
    std::function<bool()> megaCardComplete;
    // The web build's bingo-end interstitial.
    std::function<void()> bingoEndInterstitial;
    std::function<bool()> interstitialDue;
    std::function<void()> clearWinnerFlag;
    std::function<void()> offerSwipeTutorial;
    // The level reward of a level, empty when the level has none.
    std::function<std::string(int level)> levelReward;
};

} // namespace eco::summary
