#pragma once
// What the play world's claims need of the special rooms, which sit above
// the round on the library ladder and so come in through these interfaces:
// the panda and puppies rooms' own cards, the pattern room's win animation,
// the special-room tutorials, and the facts that pick the description a
// confirmed bingo is read against. Every part may be left empty; the world
// then plays the room as a plain one and says so in its log where a step is
// skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "round/cards/Card.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

// The cards of the panda and puppies rooms, by card index.
class SpecialRoomCards {
public:
    virtual ~SpecialRoomCards() = default;
    // Panda room: both pandas of the card are free.
    virtual bool arePandasFree(int card) const = 0;
    // Panda room: the two pandas' columns joined with a comma.
    virtual std::string pandasPattern(int card) const = 0;
    // Puppies room: the path of the card's pet to its ending, empty when the
    // card has no pet or no path.
    virtual std::string puppyEndingPath(int card) = 0;
    virtual void startPetEnding(int card) = 0;
    // Puppies room: the early win ahead of the room's confirmation (the card
    // starts it once).
    virtual void prerealBingo(int card) = 0;
    // Puppies room: the service placed the card's pet (start row) and its
    // house (end row); pet is the service's id + 1.
    virtual void updateStartEndPath(int /*card*/, int /*startRow*/, int /*startColumn*/, int /*endRow*/,
                                    int /*endColumn*/, int /*pet*/) {}
    // Puppies room: the cards whose pet ending is still playing; the round
    // ends only once none is.
    virtual int runningEndings() const { return 0; }
    // Panda room: the colour blocks and the two pandas' positions ("x1,y1,
    // x2,y2") the room laid out for the card.
    virtual void setPandaBoard(int card, const std::string& colours, const std::string& pandas) = 0;
    // Panda room: the special panda the service drew, told with the card's
    // board ("" when the card does not carry it).
    virtual void tellSpecialPanda(int /*card*/, const std::string& /*key*/) {}
    // Panda room: the room's verdict on the card's bingo.
    virtual void updatePandaBingo(int card, bool isBingo) = 0;
    // Panda room: the boards of the round's cards (colours, pandas), by
    // card index, once its cards are built; an empty colour text is a card
    // without a board.
    virtual void layOutPandaBoards(const std::vector<std::pair<std::string, std::string>>& boards) {
        for (std::size_t card = 0; card < boards.size(); ++card)
            if (!boards[card].first.empty()) setPandaBoard(static_cast<int>(card), boards[card].first, boards[card].second);
    }
};

// The pattern room's win animation, made over the world when first needed.
class PatternAnimation {
public:
    virtual ~PatternAnimation() = default;
    // Plays the jewel animation of the pattern and calls `done` at its end.
    virtual void playAnimation(int patternId, std::function<void()> done) = 0;
};

// A special room's own drawing over the drawn card holder (the panda
// room's falling blocks and pandas); it lives as long as the holder's view.
class SpecialCardsView {
public:
    virtual ~SpecialCardsView() = default;
    // Brings the drawing up to the cards' state.
    virtual void refresh() = 0;
};

struct SpecialRoomHooks {
    // The special-room tutorials showing now.
    std::function<bool()> patternTutorial, caterpillarTutorial, puppiesTutorial, pandaTutorial;
    // The special cards of the current card holder, none outside those rooms.
    std::function<SpecialRoomCards*()> cards;
    // The card of a room that builds its own (the panda room's); none for
    // any other room.
    std::function<std::unique_ptr<Card>(const std::string& numbers, int option, const CardRoom& room,
                                        const CardHooks& hooks, const PatternDescription& patterns,
                                        std::mt19937_64& random)>
        makeCard;
    // The special room's drawing over the holder's view; none for rooms
    // drawn by the holder's view alone.
    std::function<std::unique_ptr<SpecialCardsView>(FourCards& holder, FourCardsView& view)> drawCards;
    std::function<std::unique_ptr<PatternAnimation>(rt::DisplayObjectContainer& over)> makePatternAnimation;
    // Devices: the pattern room's daubs from its downloaded pictures for the
    // round's pattern index, `fallback` for a cell whose picture is missing.
    std::function<FourCardsView::DaubArt(int patternIndex, FourCardsView::DaubArt fallback)> patternDaubArt;
    // The won bingo goes to the portal page.
    std::function<void(int roomId)> wonBingo;
    // The loaded content of a loader name ("patterns_blackout"), none when
    // it was not loaded.
    std::function<std::optional<std::string>(const std::string& loaderName)> loadedContent;
    // The room catalogue's type of a room, none for a room it lacks.
    std::function<std::optional<std::string>(int roomId)> catalogueType;
    // The disco manager's count of welcomes (`firstTime`) and its welcome
    // popup, which the fade-in opens in the disco room while the count is 0.
    std::function<int()> discoFirstTime;
    std::function<void()> openWelcomeDisco;
    // The tournament's rounds left today (`roundsRemaining`); none counts 0.
    std::function<int()> tournamentRoundsRemaining;
    // The identity's second blackout room.
    int secondBlackOutRoomId = -1;
};

} // namespace bingo::round
