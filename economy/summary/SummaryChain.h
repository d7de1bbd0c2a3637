#pragma once
// The chain of reward popups after a summary's button: fifteen states in a
// fixed order. Each state acts when the round gives it something to show
// (it opens one popup and waits for its close) or passes straight on; a
// popup that fails to open is logged to the transaction registry and the
// chain moves on as if it had closed. The last state resets the world,
// removes the summary and sends the player on.
#include <functional>
#include <string>
#include <vector>

#include "economy/summary/SummaryPorts.h"
#include "runtime/core/Lifetime.h"

namespace eco::summary {

// True when the stored completed pet families (comma-separated, an empty
// text is an empty list) hold an entry at the count already shown.
bool shouldShowPKCompleted(const std::string& completed, int lastIdPuppy);

// The summary's amounts and flags the chain reads and clears.
struct ChainOutcome {
    int coins = 0, xp = 0, tickets = 0, gifts = 0;
    std::vector<std::string> items;
    int position = 0;
    bool levelUp = false;
    bool goToMenu = false;
};

// The round facts the states decide on.
struct ChainRoom {
    std::string type;
    int patternRoomId = 13;
    bool patternWon = false;
    bool patternTutorial = false, caterpillarTutorial = false, puppiesTutorial = false, pandaTutorial = false;
    bool tutorialShowing = false;
    bool newTutorial = false;
    bool web = false;
    bool webGuest = false;
    bool shareBox = false;     // the summary has a share box and it is enabled
    bool shareTicked = true;
    bool isWinner = false;
    bool swipeTutorialRequested = false;
    int level = 1;             // the player's level when the chain starts
};

class SummaryChain {
public:
    static constexpr const char* STATE_INIT = "init";
    static constexpr const char* STATE_REWARDS = "rewards";
    static constexpr const char* STATE_PROFILE = "profile";
    static constexpr const char* STATE_PUPPIES = "puppies";
    static constexpr const char* STATE_PANDA = "panda";
    static constexpr const char* STATE_GLIMMO = "glimmo";
    static constexpr const char* STATE_GIFT = "gift";
    static constexpr const char* STATE_ACHIEVEMENT = "achievement";
    static constexpr const char* STATE_CLUE_FOUND = "clueFound";
    static constexpr const char* STATE_LEVELUP = "levelup";
    static constexpr const char* STATE_REWARDS2 = "rewards2";
    static constexpr const char* STATE_MEGACARD = "megacard";
    static constexpr const char* STATE_TOURNAMENT = "tournament";
    static constexpr const char* STATE_CRM_POPUPS = "crmpopups";
    static constexpr const char* STATE_FINISHED = "finished";

    struct Parts {
        ChainPopups* popups = nullptr;
        SummaryCollections* collections = nullptr;
        SummaryTournament* tournament = nullptr;
        ChainExits exits;
        std::function<void(const std::string& event)> track;
        // The summary is hidden from "rewards" on.
        std::function<void()> hideSummary;
        SummarySocial* social = nullptr;
        // The server clock in UTC seconds (the share's time).
        std::function<std::int64_t()> nowSeconds;
    };

    SummaryChain(ChainOutcome& outcome, ChainRoom room, Parts parts);

    // Starts the chain once; later calls do nothing.
    void start(bool goToMenu);
    void changeState(const std::string& state);
    const std::string& state() const { return m_state; }
    // Every state entered, in order.
    const std::vector<std::string>& visited() const { return m_visited; }
    bool finished() const { return m_state == STATE_FINISHED; }
    const ChainOutcome& outcome() const { return m_out; }

    // The tutorial's hook on the level-up popup's close (one-shot).
    std::function<void()> closeLevelUpCallBack;
    // The player's level, read when "levelup" decides (after crediting).
    std::function<int()> levelNow;

private:
    // Runs a state's popup; an error is logged and the chain goes to `onError`.
    void attempt(const char* routine, const std::function<void()>& open, const char* onError);
    Closed to(const char* next);
    void stateInit();
    void stateRewards();
    void stateProfile();
    void statePuppies();
    void statePanda();
    void stateGlimmo();
    void stateGift();
    void stateAchievement();
    void stateClueFound();
    void stateLevelUp();
    void stateRewards2();
    void stateMegaCard();
    void stateTournament();
    void stateCrmPopups();
    void stateFinished();

    ChainOutcome& m_out;
    ChainRoom m_room;
    Parts m_p;
    std::string m_state;
    std::vector<std::string> m_visited;
    bool m_started = false;
    rt::Lifetime m_life;
};

} // namespace eco::summary
