#pragma once
// The player's one to four cards of a round: which slot of the layout each
// card takes on this device, the collectible the service told each card
// hides, the phone's pair switch, the local bingo checks, the claim
// outcomes, the end test of the cards and the power-up effects spread over
// the cards.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "round/cards/Card.h"
#include "runtime/core/Lifetime.h"

namespace bingo::round {

enum class CardDevice { Web, Tablet, Phone };

// The round's collectibles, shared by the holders of a round until the
// round summary empties them. Which card hides which item is the service's
// draw (economy/drops), told with each card's numbers.
class RoundCollectibles {
public:
    bool hasCollectible = false;

    void emptyCollectibles();
    void addCollectible(int index, std::string item);
    const std::string& getCollectible(int index) const;
    void clearCollectible(int index);
    int givenOut() const { return m_given; }
    const std::string& lastName() const { return m_last; }

private:
    friend class FourCards;
    std::array<std::string, 4> m_slots{};
    int m_given = 0;
    std::string m_last;
};

struct FourCardsSetup {
    CardDevice device = CardDevice::Web;
    bool avoidCollectibles = false;
    bool firstPlayTutorial = false;
    CardRoom room;
    CardHooks hooks;
    PatternDescription patterns;            // the card view's description
    // The local check's description text, read anew at every check (parsed
    // again only when the text changed).
    std::function<std::string()> checkDescription;
    // The collection item the service dealt with a card (0 to 3), "" for
    // none: the service draws it, and records it when the card's bingo is
    // confirmed.
    std::function<std::string(int card)> cardItem;
    // The thunder cells the service drew for a card (cell index, kind);
    // none: the card draws its own.
    std::function<std::optional<std::vector<std::pair<int, std::string>>>(int card)> cardThunders;
    std::function<bool()> lottery;          // the room's extra balls run
    std::function<int()> puppyAnimation;    // running puppies animations
    std::function<void(const std::string& sound)> playSound;
    std::function<void(double ms, std::function<void()>)> later;
    std::function<void()> onAnimationComplete; // "PoweruUpAnimationEvent.animation_complete"
    // The cards of the rooms that build their own (the panda room's), for
    // a card the factory leaves to them; none: such a card is not built.
    std::function<std::unique_ptr<Card>(const std::string& numbers, int option, const CardRoom& room,
                                        const CardHooks& hooks, const PatternDescription& patterns,
                                        std::mt19937_64& random)>
        makeSpecialCard;
};

class FourCards {
public:
    static constexpr double POWERUP_ANIMATION_COMPLETE_DELAY = 2000;
    static constexpr double TIME_SWIPE = 0.3;
    static constexpr double INIT_ONE_CARD = 20;

    FourCards(int count, const std::vector<std::string>& numbers, FourCardsSetup setup, RoundCollectibles& collectibles,
              std::mt19937_64& random);
    ~FourCards();
    FourCards(const FourCards&) = delete;
    FourCards& operator=(const FourCards&) = delete;

    const std::vector<std::unique_ptr<Card>>& cards() const { return m_cards; }
    // The layout slot each card took ("bigCard", "card_2", "bigCard_3") and
    // the slots taken off the layout.
    const std::vector<std::string>& slots() const { return m_slots; }
    const std::vector<std::string>& removedSlots() const { return m_removed; }
    // Phones: the "tabs" frame of each card ("tab2_selected3").
    const std::vector<std::string>& tabFrames() const { return m_tabs; }
    double firstCardX() const { return m_firstCardX; }

    std::optional<std::vector<std::string>> checkBingo(int card) const;
    std::optional<std::vector<std::string>> checkBingoBlackout(int card) const;
    int realBingo(int card, const std::vector<std::string>& patterns, const BingoCounters& counters = {});
    void badBingo(int card);
    bool allPressed() const;
    bool checkEndGame();
    void checkPreviousCover(int number);
    bool endGame() const { return m_endGame; }
    bool doBingo() const { return m_doBingo; }

    std::vector<std::string> powerUpNumbers;
    void coverRandomly(const std::string& special = "single_cover");
    void activeteExtraColor(int column);
    void randomize();
    void activePowerUp(const std::string& special, bool autoMode);

    // Phones: the pair switch. y offsets of the cards after it.
    bool upEnabled() const { return m_up; }
    bool downEnabled() const { return m_down; }
    void touchInputHandler(double dx, double dy);
    void clickSwitch();
    const std::vector<double>& cardY() const { return m_cardY; }

#ifdef BINGO_DEV_BUILD
    // Developer console: every card completes a bingo; every card covers
    // all but one cell.
    void winCheat();
    void doNofill(int cell);
#endif
    void destroy();

private:
    bool decideCollectible(int n);
    void announceAnimationEnd();
    int leadingNumber(std::size_t card) const;

    const PatternDescription& checkPatterns() const;

    FourCardsSetup m_setup;
    RoundCollectibles& m_collectibles;
    // The last description text the check read and its parsed form.
    mutable std::optional<std::string> m_checkText;
    mutable PatternDescription m_checkPatterns;
    std::vector<std::unique_ptr<Card>> m_cards;
    std::vector<std::string> m_slots, m_removed, m_tabs;
    std::vector<double> m_cardY;
    double m_firstCardX = 0;
    int m_count = 1;
    bool m_endGame = false;
    bool m_doBingo = false;
    bool m_up = false;
    bool m_down = false;
    bool m_destroyed = false;
    rt::Lifetime m_life;
};

} // namespace bingo::round
