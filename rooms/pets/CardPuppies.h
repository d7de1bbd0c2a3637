#pragma once
// The card of the puppies and kittens room. A pet waits left of a cell of
// the first column and its house right of a cell of the last; the service
// chooses both rows and the pet. Daubed cells are stepping stones: when the
// service confirms that the daubs join the pet to its house, the pet walks
// there over them (the shortest way the path finder gives) and the bingo
// button sparkles; the bingo itself is still claimed and confirmed. On a
// wrong claim the pet walks as far right as the daubs allow and sits sad.
// In the extra balls the card decides its bingo by the same search.
//
// While a pet's ending plays, the card's "ending running" flag holds the
// round's end; the card clears it when the ending is over or the card is
// destroyed, so no claim can keep a round from ending.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/collections/WrpCollectionItem.h"
#include "rooms/pets/Pet.h"
#include "round/cards/Card.h"

namespace rooms::pets {

// Where the card's pet and house are shown and walk (the room's sprite layer).
class PetStage {
public:
    virtual ~PetStage() = default;
    virtual void placePet(int card, const Pet& pet, const House& house, int startRow, int endRow) = 0;
    // To the cell of column and row (from 0) in `seconds`.
    virtual void walkTo(int card, int column, int row, double seconds, std::function<void()> done) = 0;
    virtual void moveToHouse(int card, double seconds, std::function<void()> done) = 0;
    virtual void showPose(int card, const std::string& pose) = 0;
    virtual void petArrived(int card) = 0;
};

struct PuppiesCardHooks {
    std::function<void(int cardIndex)> sendStartEndPath;
    std::function<bool()> lottery;
    std::function<bool()> tutorial;
    // The room's items in catalogue order and the player's count of one.
    std::function<std::vector<eco::CollectionItemPtr>()> items;
    std::function<std::int64_t(const std::string& key)> count;
    std::function<void(const std::string& sound)> playSound;
    std::function<PetStage*()> stage;
    std::function<void(const std::string&)> log;
};

class CardPuppies : public bingo::round::Card {
public:
    using Cell = std::pair<int, int>; // column, row from 0
    static constexpr double WALK_S = 2;
    static constexpr double TUTORIAL_MESSAGE_MS = 3000;

    CardPuppies(bingo::round::CardRoom room, bingo::round::CardHooks hooks, const std::string& numbers, int option,
                const bingo::round::PatternDescription& patterns, std::mt19937_64& random, PuppiesCardHooks puppies);
    ~CardPuppies() override;

    void updateStartEndPath(int startRow, int startColumn, int endRow, int endColumn, int petID);
    const Pet* getPet() const { return m_pet.get(); }
    const House* getHouse() const { return m_house.get(); }
    int startRow() const { return m_startRow; }
    int endRow() const { return m_endRow; }

    void prerealBingo();
    int realBingo(const std::vector<std::string>& patterns, bool showMessage = true,
                  const bingo::round::BingoCounters& counters = {}) override;
    void badBingo() override;
    void startPetEnding();
    // The lottery's path from the pet to its house ("23,33,43,53"), "" when none.
    std::string checkPuppyEndingLottery() const;
    void destroy() override;

    bool endingRunning() const { return m_endingRunning && !destroyed(); }
    // The cells of the last walk (the pet's own first) and the cells walked so far.
    const std::vector<Cell>& walk() const { return m_walk; }
    int stepsTaken() const { return m_stepsTaken; }
    double stepTime() const { return m_stepTime; }
    bool goodBingo() const { return m_goodBingo; }
    // The free cell is on the walk: its mark gives way to the path tile.
    bool freeMarkHidden() const { return m_freeMarkHidden; }

private:
    bingo::round::CardNumber& cellAt(int column, int row) const;
    bool passable(int column, int row) const;
    // The first marked row of a column from the top, -1 when none.
    int findDaubedRow(int column) const;
    void setPetPath(std::vector<Cell> steps);
    void nextPathStep();
    void pose(const std::string& name, std::function<void()> then);
    void petEndingFinished();
    void log(const std::string& line) const;

    PuppiesCardHooks m_puppies;
    std::unique_ptr<Pet> m_pet;
    std::unique_ptr<House> m_house;
    int m_startRow = 0, m_endRow = 0;
    std::vector<Cell> m_walk;
    std::size_t m_nextStep = 0;
    int m_stepsTaken = 0;
    bool m_walking = false;
    double m_stepTime = 0;
    bool m_movingPet = false;
    bool m_goodBingo = false;
    bool m_isPreBingo = false;
    bool m_endingRunning = false;
    bool m_freeMarkHidden = false;
    rt::Lifetime m_petLife;
};

} // namespace rooms::pets
