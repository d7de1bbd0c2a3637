#pragma once
// The end-of-round summary: building it settles the round. Its construction
// credits the round's coins, XP and tickets in a fixed order of twenty
// steps, runs the achievement counters and the collection check, stores the
// tournament score and clears the round's refund markers; then it starts the
// count-up of the winnings. Its buttons start the chain of reward popups
// (SummaryChain), which ends by removing it.
//
// A summary whose set-up fails logs it, shows the asset-failure popup and is
// removed at once with the world reset; what it credited before the failure
// stays credited, and nothing is credited again.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/summary/RankRewards.h"
#include "economy/summary/SummaryChain.h"
#include "economy/summary/SummaryPorts.h"
#include "economy/summary/WinningsCountUp.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "service/StoredCounter.h"

namespace svc {
class Save;
}

namespace eco {
class Coins;
class Tickets;
class XP;
class PowerUps;
} // namespace eco

namespace eco::summary {

// What the play world hands the summary of the round just over.
struct SummaryRound {
    std::string roomType;
    int roomId = 0;
    int roomIdTrack = 0;
    std::string roomInstanceTrack, roundId, prevRoundId;
    int playersCount = 0;
    int cardCount = 0;
    int coinsPerLosing = 0;
    double rarityRare = 0;
    bool achievementRarity = false;
    // The round totals (Compensation).
    int money = 0, xp = 0, tickets = 0, gifts = 0, reportDaubMoney = 0;
    // The winners board.
    std::vector<int> myPos;
    std::vector<std::string> winners;
    std::vector<int> badBingos;
    bool isWinner = false;
    bool endsByServer = false;
    bool doublePayout = false;
    int megaDaubs = 0;
    bool autoDaub = false;
    bool hasCollectible = false;
    // The pattern room: a pattern was won this round; the round's pattern
    // (its first pattern id, -1 when none).
    bool patternWon = false;
    int patternId = -1;
    // A reduced-wait room is joined again after a round of more than the
    // entry window's balls.
    bool roomReduce = false;
    int ballsCalled = 0;
    int chancesToEnterInGame = 4;
};

struct TutorialState {
    bool showing = false;
    bool newTutorial = false;
    // The tutorial runs against the real game room (false: the offline stand-in).
    bool displayServerTutorial = true;
    bool patternTutorial = false, caterpillarTutorial = false, puppiesTutorial = false, pandaTutorial = false;
};

// The placements and the ads layer the buttons ask for.
struct SummaryPlacements {
    bool amazon = false;
    // Phones: the platform's content-placement request.
    std::function<void(const std::string& placement)> request;
    // The main game object's counts of won and lost rounds.
    int* bingosWon = nullptr;
    int* bingosLost = nullptr;
    // The screen manager's count of presses since the last post-round ad.
    int* adsCountDisplay = nullptr;
    int halvexBingoInterval = 0;
    std::function<bool()> spenderExcluded;
    // The ads layer's "post_round" placement (every build).
    std::function<void()> postRound;
};

struct SummaryServices {
    rt::Loop* loop = nullptr;
    XP* xp = nullptr;
    Coins* coins = nullptr;
    Tickets* tickets = nullptr;
    PowerUps* powerUps = nullptr;
    svc::Save* save = nullptr;
    SummaryCollections* collections = nullptr;
    SummaryAchievements* achievements = nullptr;
    SummaryTournament* tournament = nullptr; // tournament rooms only
    ChainPopups* popups = nullptr;
    ChainExits exits;
    bool mobile = false;
    bool web = false;
    bool webGuest = false;
    bool socialConnected = false;
    // The permission ask and the coins share; none skips both.
    SummarySocial* social = nullptr;
    // The server clock in UTC seconds; none gives 0.
    std::function<std::int64_t()> nowSeconds;
    TutorialState tutorial;

    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
    std::function<void()> refreshPowerUpCount;
    // The round's own totals (the world's `Compensation.money`) take the
    // consolation coins the summary adds to the round's coins.
    std::function<void(int coins)> addToRoundCoins;
    std::function<void(bool visible)> cardsAreVisible;
    // Sets the ticket refund marker to 0 and clears the power-up one.
    std::function<void()> clearRefundMarkers;
    // The ad network's conversion of the first classic round.
    std::function<void()> firstRoundConversion;
    // The day's tournament total, sent to the portal rankings with the offset.
    std::function<void(std::int64_t scoreWithOffset)> sendTournamentScore;
    std::function<void(const std::string& text, int closeMs)> assetFail;
    std::function<void(const std::string& line)> log;
    std::function<void(const std::string& sound)> playSound;
    // The pet item of a winning card in the puppies room, empty when none.
    std::function<std::string(int card)> petItem;
    // Puppies room: a winning card's pet, built in resume mode in the first
    // holder, and the picture of the item it brought home (empty key: none)
    // in the second; what it returns keeps them on show until it goes.
    std::function<std::shared_ptr<void>(int card, const std::string& itemKey,
                                        const std::shared_ptr<rt::DisplayObjectContainer>& pet,
                                        const std::shared_ptr<rt::DisplayObjectContainer>& item)>
        showPet;
    std::function<void(const std::string& key)> addCollectionItem;
    // The panda room's picture of a winning card: the special panda's when
    // the card carried the round's, else the regular panda's.
    std::function<std::string(int card)> pandaPicture;
    // Whether the card carried the round's special panda (its picture glows).
    std::function<bool(int card)> specialPandaCard;
    // The panda room's hostess looks "happy" or "sad" at the summary and
    // "normal" again when it goes.
    std::function<void(const std::string& look)> pandaHostess;
    // Test seam: a step that throws, by its number (set-up failure).
    std::function<void(int step)> beforeStep;  // optional: a test's seam; the game makes no step fail
    SummaryPlacements placements;
    // The winners board's positions and bad bingos are emptied once shown.
    std::function<void()> clearWinnersBoard;
    // The cards' collectible flag goes with the summary.
    std::function<void()> clearHasCollectible;
};

// What a winning card's clip shows: frame "none" (not won), "first" or
// "other" with its position text, whether its bad-bingo tag shows, and the
// pattern room's jewel over it.
struct CardView {
    std::string frame = "none";
    std::string positionText;
    bool badBingoTag = false;
    // The pattern room: the frame of the card's jewel holder ("jewel" and
    // the pattern's number), empty when the holder stays hidden.
    std::string jewelFrame;
};

class GameResume {
public:
    static constexpr const char* TITLE = "Game Summary";
    static constexpr const char* FAIL_TEXT = "Error loading Game Resume";
    static constexpr int FAIL_CLOSE_MS = 5000;
    // The day score goes out with the one bias of every stored counter and
    // round value; the tournament's boards take the same constant off.
    static constexpr std::int64_t SCORE_OFFSET = svc::kStoredCounterBias;
    static constexpr int NEW_TUTORIAL_TICKETS = 16;
    static constexpr const char* FIRST_ROUND = "firstRound";

    // Credits the round, then builds the display. `items` is the world's list
    // of the round's collection items.
    GameResume(SummaryRound round, std::vector<std::string> items, SummaryServices services);
    ~GameResume();
    // Builds a summary for the popup list; none when its set-up failed (the
    // world is then reset and the failure shown).
    static std::unique_ptr<GameResume> open(SummaryRound round, std::vector<std::string> items,
                                            SummaryServices services);
    GameResume(const GameResume&) = delete;
    GameResume& operator=(const GameResume&) = delete;

    bool failed() const { return m_failed; }
    // The crediting steps as they ran, one line each ("1 transaction", ...).
    const std::vector<std::string>& trace() const { return m_trace; }

    int coins() const { return m_out.coins; }
    int xp() const { return m_out.xp; }
    int tickets() const { return m_out.tickets; }
    int gifts() const { return m_out.gifts; }
    int daubs() const { return m_daubs; }
    int position() const { return m_round.myPos.empty() ? 0 : m_round.myPos.front(); }
    int levelBefore() const { return m_levelBefore; }
    const std::vector<int>& winningCards() const { return m_winningCards; }
    const std::vector<std::string>& items() const { return m_out.items; }
    bool doublePayout() const { return m_round.doublePayout; }
    // The room hands out collection items on its cards.
    bool itemRoom() const { return m_round.achievementRarity; }
    WinningsCountUp* countUp() { return m_countUp.get(); }
    SummaryChain* chain() { return m_chain.get(); }

    // A button of the summary; only the first press counts.
    enum class Button { Continue, Close, BackToLobby };
    void press(Button button);
    bool buttonsEnabled() const { return m_buttonsEnabled; }
    // A click on the summary skips the count-up.
    void click();
    // The player unticks the share box (phones ask for a placement once).
    void untickShare();
    bool shareTicked() const { return m_shareTicked; }
    const std::array<CardView, 4>& cardViews() const { return m_cards; }
    // The panda room: the picture of each of the player's bingos, in order.
    const std::vector<std::string>& pandaPictures() const { return m_pandaPictures; }
    // For each of them: the special panda's, shown over a glow on the web.
    const std::vector<bool>& pandaGlows() const { return m_pandaGlows; }
    // The puppies room: each winning card and the item its pet brought home.
    const std::vector<std::pair<int, std::string>>& petCards() const { return m_petCards; }
    // Shows a winning card's pet and item in the summary's holders.
    std::shared_ptr<void> showPet(int card, const std::string& itemKey,
                                  const std::shared_ptr<rt::DisplayObjectContainer>& pet,
                                  const std::shared_ptr<rt::DisplayObjectContainer>& item) const;

    // Hooks of the tutorial's summary step.
    std::function<void()> continueCallback;
    std::function<void()> closeLevelUpCallBack;

    // The tutorial asks that the next summary offer the swipe tutorial once
    // its chain ends; the chain clears the request when it makes the offer.
    static void setEnableSwipeTutorial(bool on) { s_enableSwipeTutorial = on; }
    static bool swipeTutorialRequested() { return s_enableSwipeTutorial; }

    static bool shouldShowPKCompleted(const std::string& completed, int lastIdPuppy) {
        return summary::shouldShowPKCompleted(completed, lastIdPuppy);
    }

private:
    // The start of the chain asks for the publishing permission when due.
    void askPublishPermission();
    void credit();
    void step(int n, const char* name);
    void track(const std::string& event, std::map<std::string, std::string> fields) const;
    void tournamentScore();
    void buildDisplay();

    static inline bool s_enableSwipeTutorial = false;

    SummaryRound m_round;
    SummaryServices m_s;
    ChainOutcome m_out;
    std::vector<std::string> m_worldItems;
    std::vector<std::string> m_trace;
    std::vector<int> m_winningCards;
    std::optional<std::string> m_transaction;
    int m_daubs = 0;
    int m_levelBefore = 0;
    bool m_failed = false;
    bool m_buttonsEnabled = false;
    bool m_shareTicked = true;
    bool m_untickAsked = false;
    std::array<CardView, 4> m_cards{};
    std::vector<std::string> m_pandaPictures;
    std::vector<bool> m_pandaGlows;
    std::vector<std::pair<int, std::string>> m_petCards;
    std::unique_ptr<WinningsCountUp> m_countUp;
    std::unique_ptr<SummaryChain> m_chain;
};

} // namespace eco::summary
