/*
 * Runs a card on which a pet walks over the marked cells from a row of the first column towards
 * its house at a row of the last. updateStartEndPath() places both; prerealBingo() or badBingo()
 * then starts the ending, which finds the way, walks it step by step, shows a pose and finishes in
 * petEndingFinished(). m_goodBingo chooses between the happy and the sad course, and m_movingPet
 * tells whether the end of the walk may settle the result at once or has to wait for realBingo().
 */
#include "rooms/pets/CardPuppies.h"

#include <utility>

#include "rooms/pets/AStar.h"

namespace rooms::pets {

namespace {
constexpr int SIZE = 5;
}

CardPuppies::CardPuppies(bingo::round::CardRoom room, bingo::round::CardHooks hooks, const std::string& numbers,
                         int option, const bingo::round::PatternDescription& patterns, std::mt19937_64& random,
                         PuppiesCardHooks puppies)
    : Card(std::move(room), std::move(hooks), numbers, option, patterns, random, false), m_puppies(std::move(puppies)) {
    // Options count from 1, while the hook is given an index from 0.
    if (m_puppies.sendStartEndPath) m_puppies.sendStartEndPath(option - 1);
    // The tutorial's script daubs the cells; the player only watches.
    if (m_puppies.tutorial && m_puppies.tutorial()) {
        for (auto& cell : m_numbers) cell->setMouseEnabled(false);
        disableBingo();
    }
}

CardPuppies::~CardPuppies() = default;

void CardPuppies::log(const std::string& line) const {
    if (m_puppies.log) m_puppies.log("puppies card " + std::to_string(m_option) + ": " + line);
}

// The two column arguments are ignored, since the way runs from the first column to the last. A
// refused call leaves the earlier pet, house and rows as they were.
void CardPuppies::updateStartEndPath(int startRow, int, int endRow, int, int petID) {
    if (destroyed() || m_room.cell.type != "puppies") return;
    if (m_puppies.tutorial && m_puppies.tutorial()) {
        startRow = 1;
        endRow = 2;
    }
    if (startRow < 0 || startRow >= SIZE || endRow < 0 || endRow >= SIZE) return log("rows out of the card refused");
    // Pet ids arrive counted from 1: petID 1 asks for pet 0.
    auto pet = Pet::fromWireId(petID - 1);
    if (!pet) return log("pet " + std::to_string(petID) + " refused");
    // A second placement builds a fresh pet and house in the same places.
    m_pet = std::move(pet);
    const auto items = m_puppies.items ? m_puppies.items() : std::vector<eco::CollectionItemPtr>{};
    m_house = std::make_unique<House>(*m_pet, items, m_puppies.count);
    if (!m_house->item()) log("no item set for " + m_pet->id());
    m_startRow = startRow;
    m_endRow = endRow;
    if (PetStage* stage = m_puppies.stage ? m_puppies.stage() : nullptr)
        stage->placePet(cardIndex(), *m_pet, *m_house, startRow, endRow);
}

// The numbers are stored column by column: column 2, row 3 is index 2 * 5 + 3 = 13. Nothing is
// checked here, so both arguments must be 0 to 4.
bingo::round::CardNumber& CardPuppies::cellAt(int column, int row) const {
    return *m_numbers[static_cast<std::size_t>(column * SIZE + row)];
}

bool CardPuppies::passable(int column, int row) const { return cellAt(column, row).isPathValid(); }

// Gives the first selected row of the column or -1. It asks selected(), not isPathValid() as
// passable() does, so the two need not agree on a cell.
int CardPuppies::findDaubedRow(int column) const {
    for (int row = 0; row < SIZE; ++row)
        if (cellAt(column, row).selected()) return row;
    return -1;
}

namespace {
// The walls are a snapshot: a cell marked later does not change a grid already built.
AStarGrid gridOf(const std::function<bool(int, int)>& passable) {
    AStarGrid grid = makeGrid(SIZE, SIZE);
    for (int c = 0; c < SIZE; ++c)
        for (int r = 0; r < SIZE; ++r) grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].isWall = !passable(c, r);
    return grid;
}
} // namespace

// Starts the good ending ahead of the confirmed result. m_isPreBingo lets it begin once and also
// blocks it after realBingo() or badBingo().
void CardPuppies::prerealBingo() {
    if (m_isPreBingo || destroyed()) return;
    m_isPreBingo = true;
    m_goodBingo = true;
    startPetEnding();
    if (m_pet && m_puppies.playSound) m_puppies.playSound(m_pet->isPuppy() ? "bingo_dog" : "bingo_cat");
}

int CardPuppies::realBingo(const std::vector<std::string>& patterns, bool, const bingo::round::BingoCounters& counters) {
    const int kind = Card::realBingo(patterns, false, counters);
    m_goodBingo = true;
    // Lets petEndingFinished() past its wait for the confirmation. If the pet is still walking,
    // the walk goes on, and its own end finds the flag cleared again.
    m_movingPet = true;
    m_isPreBingo = true;
    petEndingFinished();
    return kind;
}

void CardPuppies::badBingo() {
    if (destroyed()) return;
    m_goodBingo = false;
    m_isPreBingo = true;
    startPetEnding();
}

void CardPuppies::startPetEnding() {
    if (destroyed()) return;
    m_endingRunning = true;
    if (!m_pet) {
        // Nothing can walk: the ending is over at once.
        log("ending without a pet");
        return petEndingFinished();
    }
    AStarGrid grid = gridOf([this](int c, int r) { return passable(c, r); });
    int targetColumn = SIZE - 1;
    if (!m_goodBingo) {
        targetColumn = 2;
        // Looks for the column furthest to the right that has a passable cell; with none in
        // columns 1 to 4 the target stays at 2.
        for (int c = SIZE - 1; c >= 1; --c) {
            bool any = false;
            for (int r = 0; r < SIZE && !any; ++r) any = passable(c, r);
            if (any) {
                targetColumn = c;
                break;
            }
        }
    }
    std::vector<Cell> steps;
    AStarNodeVO& start = grid[0][static_cast<std::size_t>(m_startRow)];
    if (!start.isWall) {
        // The search leaves out its start, so the first step is added by hand; the pet enters the
        // card even if no path follows.
        steps.push_back({0, m_startRow});
        cellAt(0, m_startRow).setPuppyPath();
        cellAt(0, m_startRow).setRightPath();
        AStar finder(grid);
        std::vector<AStarNodeVO*> path;
        if (m_goodBingo) {
            path = finder.search(start, grid[SIZE - 1][static_cast<std::size_t>(m_endRow)]);
        } else {
            // Falls back column by column until a way is found. With column 3 cut off, for
            // instance, column 2 is tried next, and each column offers only its first daubed row.
            for (int c = targetColumn; c >= 0 && path.empty(); --c) {
                const int row = findDaubedRow(c);
                if (row >= 0) path = finder.search(start, grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)]);
            }
        }
        // The walk's cells show their path tiles alone, lit.
        for (const AStarNodeVO* node : path) {
            bingo::round::CardNumber& cell = cellAt(node->position.x, node->position.y);
            cell.setRightPath();
            cell.setPuppyPath();
            if (cell.isCentre()) m_freeMarkHidden = true;
            // Plain coordinates are kept because the nodes go away with the grid at the end of
            // this method.
            steps.push_back({node->position.x, node->position.y});
        }
    }
    setPetPath(std::move(steps));
}

// Lists the way to the house as column and row digits counted from 1, without the start cell, and
// marks nothing on the card. A straight walk along row 1 gives "22,32,42,52"; without a pet or a
// way the text is empty.
std::string CardPuppies::checkPuppyEndingLottery() const {
    if (!m_pet) return "";
    AStarGrid grid = gridOf([this](int c, int r) { return passable(c, r); });
    AStar finder(grid);
    std::string text;
    for (const AStarNodeVO* node : finder.search(grid[0][static_cast<std::size_t>(m_startRow)],
                                                 grid[SIZE - 1][static_cast<std::size_t>(m_endRow)])) {
        if (!text.empty()) text += ",";
        text += std::to_string(node->position.x + 1) + std::to_string(node->position.y + 1);
    }
    return text;
}

void CardPuppies::setPetPath(std::vector<Cell> steps) {
    const bool lottery = m_puppies.lottery && m_puppies.lottery();
    // These endings need no later confirmation, so m_movingPet is set now and petEndingFinished()
    // settles them as soon as the pose is over.
    if (lottery || !m_goodBingo) {
        disableInteraction();
        m_movingPet = true;
    }
    m_walk = std::move(steps);
    m_nextStep = 0;
    m_stepsTaken = 0;
    // The cells share a fixed total time: with five cells each takes WALK_S / 5. An empty walk
    // must not reach the division.
    m_stepTime = m_walk.empty() ? 0 : WALK_S / static_cast<double>(m_walk.size());
    if (m_walk.empty()) return pose(Pet::ANIM_SAD, [this] { petEndingFinished(); });
    m_walking = true;
    nextPathStep();
}

// Each call does one stage of the walk and passes itself on as the callback for the next: first
// the cells in turn, then the move to the house, then the arrival.
void CardPuppies::nextPathStep() {
    if (destroyed() || !m_pet) return;
    PetStage* stage = m_puppies.stage ? m_puppies.stage() : nullptr;
    auto next = m_petLife.guard([this] { nextPathStep(); });
    if (m_nextStep < m_walk.size()) {
        // The index moves on before the step is started, because without a stage next() comes
        // straight back into this method.
        const Cell cell = m_walk[m_nextStep++];
        ++m_stepsTaken;
        m_pet->playAnim(Pet::ANIM_WALK);
        if (stage) {
            stage->showPose(cardIndex(), Pet::ANIM_WALK);
            stage->walkTo(cardIndex(), cell.first, cell.second, m_stepTime, next);
        } else {
            next();
        }
        return;
    }
    if (m_walking) {
        // Past the last cell.
        m_walking = false;
        // A failed walk stops on its last cell and never gets to the house.
        if (!m_goodBingo) return pose(Pet::ANIM_SAD, [this] { petEndingFinished(); });
        if (!bingoPressed()) setBingoReady(true);
        if (stage) stage->moveToHouse(cardIndex(), m_stepTime, next);
        else next();
        return;
    }
    if (m_house) m_house->petArrived();
    if (stage) stage->petArrived(cardIndex());
    pose(Pet::ANIM_HAPPY, [this] { petEndingFinished(); });
}

// Shows the pose and runs `then` after POSE_MS, or at once when there is no timer hook, so the
// ending goes on either way.
void CardPuppies::pose(const std::string& name, std::function<void()> then) {
    if (m_pet) m_pet->playAnim(name);
    if (PetStage* stage = m_puppies.stage ? m_puppies.stage() : nullptr) stage->showPose(cardIndex(), name);
    auto done = m_petLife.guard(std::move(then));
    if (m_hooks.later) m_hooks.later(Pet::POSE_MS, done);
    else done();
}

void CardPuppies::petEndingFinished() {
    if (destroyed()) return;
    const bool lottery = m_puppies.lottery && m_puppies.lottery();
    if (m_goodBingo) {
        // The walk home is over; a good ending started by the path
        // confirmation waits at home for the confirmed bingo.
        if (!m_walking) m_endingRunning = false;
        // After prerealBingo() outside the lottery m_movingPet is false, so the finished walk
        // stops here; realBingo() then sets it and calls again to show the message.
        if (!lottery && !m_movingPet) return;
        m_movingPet = false;
        if (isBingo()) return;
        if (m_puppies.tutorial && m_puppies.tutorial() && m_hooks.later)
            return m_hooks.later(TUTORIAL_MESSAGE_MS, m_petLife.guard([this] { showBingoMessage(); }));
        return showBingoMessage();
    }
    m_endingRunning = false;
    m_movingPet = false;
    if (lottery) return Card::badBingoLottery();
    // The base class is named on purpose: this class's own badBingo() would start the walk again.
    Card::badBingo();
}

void CardPuppies::destroy() {
    // Comes first, so that callbacks still waiting for a step or a pose are cut off before the pet
    // and house they use are gone.
    m_petLife.reset();
    m_endingRunning = false;
    m_house.reset();
    m_pet.reset();
    Card::destroy();
}

} // namespace rooms::pets
