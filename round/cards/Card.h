#pragma once
// One bingo card of the player during a round: its 25 cells built from the
// card's numbers, the thunder specials, the current pattern, the free
// centre, the bingo claim, the bingo and bad-bingo outcomes and the power-up
// effects on its cells. A card view draws it; `CardFactory` picks the kind
// of card for the room type.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "round/cards/BingoDetection.h"
#include "round/cards/CardNumber.h"
#include "round/cards/PatternDescription.h"
#include "runtime/core/Lifetime.h"

namespace bingo::round {

struct CardRoom {
    CellRoom cell;                    // type, room id, tutorials, device, cards bought
    bool blackoutSet = false;         // the room is in the room's set of blackout rooms
    int minDoubleThunder = 0;
    int minThunderTile = 0;
    std::optional<int> patternIndex;  // pattern rooms: the round's first pattern id
    bool caterpillarOrPandaTutorial = false;
    std::vector<std::pair<int, std::string>> tutorialThunders; // cell index, kind (tutorial room)
    // The card's thunder cells as the service drew them (cell index, kind);
    // none: the card draws its own from the room's counts.
    std::optional<std::vector<std::pair<int, std::string>>> toldThunders;
    bool firstPlayTutorial = false;
    bool tablet = false;              // an iPad: close bingo displays show the still image
};

struct CardHooks {
    CellHooks cell;                               // what every cell sends and shows
    std::function<void(int cardIndex)> sendBingo;
    // A falling daub of a power-up at a cell; it ends in `whenDone`.
    std::function<void(const std::string& clip, int cardIndex, int cell, double delayMs, std::function<void()> whenDone)>
        fallingDaub;
    std::function<void(double ms, std::function<void()>)> later;
    std::function<void()> checkEndGame;           // the play world's end test
    std::function<void()> countBingo;             // the play world's currentBingos + 1
    std::function<void(int cardIndex)> lotterySpecialWin;
    std::function<bool()> gameStarted;
    std::function<double()> now;                  // ms since start-up; none: no still bingo message
    // A daub that cleared a group of panda blocks: the world's release count
    // and the power-up panel's energy, as a daubed thunder cell does.
    std::function<void()> release;
};

class Card {
public:
    // The columns' colours of the extra-colour power-up, B to O.
    static constexpr std::array<unsigned, 5> kColumnColours = {0xFF918E, 0xFFB958, 0xC3FF44, 0x48C0FF, 0xFF9AE8};

    Card(CardRoom room, CardHooks hooks, const std::string& numbers, int option, const PatternDescription& patterns,
         std::mt19937_64& random, bool collectible = false);
    virtual ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    int option() const { return m_option; }
    int cardIndex() const { return m_option - 1; }
    CardNumber& getCardNumber(int column, int row);
    CardNumber* getCardNumberByNumber(int number);
    const std::vector<std::unique_ptr<CardNumber>>& cells() const { return m_numbers; }
    const std::vector<std::string>& currentPattern() const { return m_currentPattern; }
    const std::array<std::array<std::string, 5>, 5>& specials() const { return m_specials; }

    virtual void selectNumber(int number, bool selected, bool checkSpecialWin = false);
    void checkPreviousCover(int number);
    virtual void coverRandomly(int number);
    virtual void coverColumnRandomly(int column, int number);
    void randomize(const std::vector<int>& numbers);
    void activetePowerUp(const std::string& special, int number, bool autoMode);

    void callBingo();
    void cantBingo() { m_canBingo = false; }
    void canBingo() { m_canBingo = true; }
    void disableBingo();
    // Auto mode: the card ignores the pointer and its button is greyed and
    // hidden; turning it back on keeps the button hidden for this round.
    void disableInteraction();
    void enableInteraction() { m_interactive = true; }
    bool interactive() const { return m_interactive; }
    bool bingoButtonHidden() const { return m_buttonHidden; }
    // Plays of the randomizer clip the web's cells time their numbers by.
    int randomizerPlays() const { return m_randomizerPlays; }
    // The sparkle of a completed pattern: every cell of its codes, 50 ms
    // apart by cell index.
    void sparklePattern(const std::vector<std::string>& codes);
    bool bingoPressed() const { return m_bingoDisabled; }
    // The pointer holds the bingo button down (the gift box shrinks while
    // it does); a claim ends the hold for good.
    void pressBingo() { if (!m_destroyed && !m_bingoDisabled) m_bingoHeld = true; }
    void releaseBingo() { m_bingoHeld = false; }
    bool bingoHeld() const { return m_bingoHeld; }
    bool bingoReady() const { return m_bingoReady; }
    void setBingoReady(bool value);
    std::function<void()> onBingoReady; // "BingoCardEvent.bingo_ready"
    // The button's label: its own text, "IDS_TAVI_WAIT_BINGO" from the claim
    // until the confirmed bingo shows.
    static constexpr const char* BINGO_LABEL = "BINGO";
    const std::string& bingoLabel() const { return m_bingoLabel; }

    virtual int realBingo(const std::vector<std::string>& patterns, bool showMessage = true,
                          const BingoCounters& counters = {});
    virtual void badBingo();
    virtual void badBingoLottery();

    DaubVector getDaubs() const;
    DaubVector getBadDaubs() const;
    bool isDone() const { return m_done; }
    bool isBingo() const { return m_bingoShown; }
    // The bingo display is the still image: on an iPad, within 1500 ms of the
    // last display of any card.
    bool bingoStill() const { return m_bingoStill; }
    // When the last bingo display of any card began (ms since start-up).
    static inline std::optional<double> lastBingoMsgTime;
    static constexpr double STILL_BINGO_MS = 1500;
    // How long the still bingo image stands; how long the animated message
    // may take to reach its last frame before the display ends anyway.
    static constexpr double BINGO_STILL_MS = 1000;
    static constexpr double BINGO_MSG_TIMEOUT_MS = 3000;
    // The view's animated bingo message reached its last frame (or, with
    // `timedOut`, the display's time is up): the display ends, once.
    void bingoMessageEnded(bool timedOut = false);
    // The display waits for the animated message's last frame.
    bool bingoMessagePlays() const { return m_bingoMessagePlays; }
    // The view's wrong message reached its last frame (or, with `timedOut`,
    // no clip got there in the message's time): the bad call ends, once.
    void badCallEnded(bool timedOut = false);
    bool wrongShown() const { return m_wrongShown; }
    // The bad-bingo overlay "cardWrong": a rejected claim, also during the
    // extra balls (which shows no message).
    bool cardWrongShown() const { return m_cardWrongShown; }
    bool ends() const { return m_wrongShown || m_bingoShown || m_done; }
    std::string winPattern;
    const std::string& badBingoFrame() const { return m_badBingoFrame; }
    bool hasCollectible() const { return m_collectible; }
    // The holder handed over the loaded item picture; the bingo message is
    // then the collectible one.
    void showCollectibleImage() { if (!m_destroyed) m_collectiblePicture = true; }
    bool hasCollectiblePicture() const { return m_collectiblePicture; }

    void unselectAll();
#ifdef BINGO_DEV_BUILD
    void winCheat();
    void doNofill(int index);
#endif
    virtual void destroy();
    bool destroyed() const { return m_destroyed; }

protected:
    // The bingo display of a won card: the animated message, or on an iPad
    // close after another card's the still picture; its end runs the
    // round's end test.
    void showBingoMessage();
    void fillCurrentPatternsData(const PatternDescription& patterns);
    void placeThunders(std::mt19937_64& random);
    // Claims the instant win of a cell a power-up takes from the player.
    void loseInstantWin(CardNumber& cell);
    void finishBingo();
    void finishBadCall();

    CardRoom m_room;
    CardHooks m_hooks;
    int m_option;
    std::vector<std::unique_ptr<CardNumber>> m_numbers;
    std::array<std::array<std::string, 5>, 5> m_specials{};
    std::vector<std::string> m_currentPattern;
    bool m_collectible = false;
    bool m_canBingo = true;
    bool m_bingoDisabled = false;
    bool m_bingoReady = false;
    bool m_done = false;
    bool m_bingoShown = false;
    bool m_wrongShown = false;
    bool m_cardWrongShown = false;
    bool m_bingoHeld = false;
    bool m_destroyed = false;
    bool m_bingoStill = false;
    bool m_bingoMessagePlays = false;
    bool m_bingoEnded = false;
    bool m_badCallEnded = false;
    bool m_collectiblePicture = false;
    bool m_interactive = true;
    bool m_buttonHidden = false;
    int m_randomizerPlays = 0;
    std::string m_bingoLabel = BINGO_LABEL;
    std::string m_badBingoFrame = "normal";
    rt::Lifetime m_life;
};

// The card of the pattern rooms: its current pattern is the round's (the
// entry at the round's first pattern id), it carries no collectible and its
// bad bingo shows the pattern frame.
class CardPatterns : public Card {
public:
    CardPatterns(CardRoom room, CardHooks hooks, const std::string& numbers, int option,
                 const PatternDescription& patterns, std::mt19937_64& random);
};

// Which card a room type takes; special rooms plug in their own makers.
class CardFactory {
public:
    enum class Kind { Plain, Patterns, Puppies, Panda, None };
    static Kind kindFor(const std::string& roomType);
    // A plain or pattern card; nothing for the kinds that special rooms
    // build themselves or that have no card.
    static std::unique_ptr<Card> createCard(const std::string& numbers, int option, bool collectible, CardRoom room,
                                            CardHooks hooks, const PatternDescription& patterns,
                                            std::mt19937_64& random);
};

} // namespace bingo::round
