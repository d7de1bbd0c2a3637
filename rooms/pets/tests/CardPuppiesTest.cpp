// The puppies card on the virtual clock with a stage that writes down the
// pet's moves: where the service's ids and rows put the pet, which walk a
// confirmation or a wrong claim gives, the item the house picks, the
// lottery's path, and the card's "ending running" flag across a wrong
// claim before the pet exists, a walk and leaving mid-walk.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rooms/pets/CardPuppies.h"
#include "runtime/core/Loop.h"

namespace rooms::pets {
namespace {

// A stage without time: each move is written down first and then reported done at once, so a whole
// walk runs inside the call that started it. What still needs the clock afterwards is the pose,
// not the walk.
struct FakeStage : PetStage {
    std::vector<std::string> moves;
    int placed = 0, arrived = 0;
    void placePet(int, const Pet&, const House&, int, int) override { ++placed; }
    void walkTo(int, int column, int row, double, std::function<void()> done) override {
        // Recorded before done(), which may start the next move from inside this call; the other
        // way round the list would come out backwards.
        moves.push_back(std::to_string(column) + std::to_string(row));
        done();
    }
    void moveToHouse(int, double, std::function<void()> done) override {
        moves.push_back("house");
        done();
    }
    void showPose(int, const std::string&) override {}
    void petArrived(int) override { ++arrived; }
};

// The hooks built in card() capture this bench by address, so it must stay in place and outlive
// its cards. Tests therefore declare it first. The fixed seed keeps each run the same.
struct Bench {
    rt::Loop loop{true};
    FakeStage stage;
    bool lottery = false;
    bool tutorial = false;
    std::vector<int> requests;
    std::vector<std::string> sounds;
    std::vector<eco::CollectionItemPtr> items;
    std::map<std::string, std::int64_t> owned;
    std::mt19937_64 random{5};

    Bench() {
        // Twelve sets of four in one flat list: item i of a set sits at set * 4 + i - 1, so
        // "pet_5_1" is at position 20. The house is tested against these positions.
        for (int set = 0; set < 12; ++set)
            for (int i = 1; i <= 4; ++i) {
                auto item = std::make_shared<eco::WrpCollectionItem>();
                item->key = "pet_" + std::to_string(set) + "_" + std::to_string(i);
                item->name = "P&K0" + std::to_string(i);
                items.push_back(item);
            }
    }

    std::unique_ptr<CardPuppies> card() {
        bingo::round::CardRoom room;
        room.cell.type = "puppies";
        room.cell.roomId = 32;
        bingo::round::CardHooks h;
        // Delays become timeouts on the virtual clock, so nothing delayed happens until a test
        // advances it.
        h.later = [this](double ms, std::function<void()> f) { loop.setTimeout(ms, std::move(f)); };
        PuppiesCardHooks p;
        p.sendStartEndPath = [this](int c) { requests.push_back(c); };
        p.lottery = [this] { return lottery; };
        p.tutorial = [this] { return tutorial; };
        p.items = [this] { return items; };
        p.count = [this](const std::string& key) { return owned[key]; };
        p.playSound = [this](const std::string& s) { sounds.push_back(s); };
        p.stage = [this]() -> PetStage* { return &stage; };
        // Numbers 1..25 in cell order: cell (column, row) from 0 holds column * 5 + row + 1.
        std::string numbers;
        for (int n = 1; n <= 25; ++n) numbers += std::to_string(n) + ",";
        return std::make_unique<CardPuppies>(room, h, numbers, 2, bingo::round::PatternDescription{}, random, p);
    }
};

// Daubs the cells drawn as 'x', rows from the top.
void daub(CardPuppies& card, const std::vector<std::string>& rows) {
    // Turns a drawn cell back into its number by the bench's numbering: column 3, row 2 is 3 * 5 +
    // 2 + 1 = 18. The drawing must have five rows of five characters.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'x') card.selectNumber(c * 5 + r + 1, true);
}

std::string walkOf(const CardPuppies& card) {
    std::string text;
    for (const auto& [c, r] : card.walk()) text += (text.empty() ? "" : " ") + std::to_string(c) + std::to_string(r);
    return text;
}

// Even ids are kittens and odd ones puppies, two ids to each number: 11 gives puppie 11 / 2 + 1 =
// 6. Ids outside 0 to 11 give no pet.
TEST(CardPuppiesTest, TheServicesPetIdsGiveKittensAndPuppies) {
    const struct {
        int wire;
        const char* id;
    } cases[] = {{0, "kitten1"}, {1, "puppie1"}, {10, "kitten6"}, {11, "puppie6"}};
    for (const auto& c : cases) EXPECT_EQ(Pet::fromWireId(c.wire)->id(), c.id);
    EXPECT_EQ(Pet::fromWireId(12), nullptr);
    EXPECT_EQ(Pet::fromWireId(-1), nullptr);
}

TEST(CardPuppiesTest, TheHousePicksTheFirstItemNotOwned) {
    Bench b;
    const Pet puppy3("puppie", 3);
    const auto count = [&](const std::string& key) { return b.owned[key]; };
    EXPECT_EQ(House::checkPuppyAchievements(puppy3, b.items, count)->key, "pet_5_1") << "positions 20 to 23";
    b.owned["pet_5_1"] = b.owned["pet_5_2"] = 1;
    EXPECT_EQ(House::checkPuppyAchievements(puppy3, b.items, count)->key, "pet_5_3");
    // With all four owned the house still has an item to show, here the last of the set, and a
    // higher count makes no difference.
    b.owned["pet_5_3"] = b.owned["pet_5_4"] = 2;
    Pet pet("puppie", 3);
    House house(pet, b.items, count);
    EXPECT_EQ(house.item()->key, "pet_5_4");
    EXPECT_TRUE(house.isHouse());
    // Building the house also writes the chosen item into the pet, which is why this pet is not
    // const.
    EXPECT_EQ(pet.item(), house.item());
    // Keeps positions 0 to 19, so the set starting at 20 is gone and the answer is null instead of
    // an item of another set.
    b.items.resize(20);
    EXPECT_EQ(House::checkPuppyAchievements(puppy3, b.items, count), nullptr) << "a missing set";
}

TEST(CardPuppiesTest, PlacesThePetFromTheServicesReply) {
    Bench b;
    auto card = b.card();
    // The card was built with 2 but asks with 1: its requests count cards from zero. The request
    // goes out during construction, before any pet exists.
    EXPECT_EQ(b.requests, std::vector<int>{1}) << "the card asks for its path by index";
    // Pet ids in the reply count from one, so 1 is kitten1 and 0 is refused below. The columns of
    // 9 lie off the card and are still accepted; it is the rows that are checked.
    card->updateStartEndPath(2, 9, 4, 9, 1);
    ASSERT_NE(card->getPet(), nullptr);
    EXPECT_EQ(card->getPet()->id(), "kitten1");
    EXPECT_EQ(card->startRow(), 2);
    EXPECT_EQ(card->endRow(), 4);
    EXPECT_EQ(b.stage.placed, 1);
    card->updateStartEndPath(7, 0, 4, 4, 1);
    EXPECT_EQ(card->startRow(), 2) << "rows off the card are refused";
    card->updateStartEndPath(1, 0, 1, 4, 0);
    EXPECT_EQ(card->getPet()->id(), "kitten1") << "a pet id off the list is refused";
}

TEST(CardPuppiesTest, AConfirmedPathWalksHomeAndWaitsForTheBingo) {
    Bench b;
    auto card = b.card();
    card->updateStartEndPath(0, 0, 3, 4, 2);
    daub(*card, {"xxxx.", "...x.", "...x.", "...xx", "....."});
    card->prerealBingo();
    EXPECT_EQ(b.sounds, std::vector<std::string>{"bingo_dog"});
    EXPECT_EQ(walkOf(*card), "00 10 20 30 31 32 33 43");
    // Two seconds are shared over the cells of the walk, its first cell included: 8 cells give
    // 0.25 seconds a step.
    EXPECT_DOUBLE_EQ(card->stepTime(), 2.0 / 8);
    EXPECT_EQ(b.stage.moves.back(), "house");
    EXPECT_TRUE(card->bingoReady()) << "the button sparkles";
    EXPECT_TRUE(card->endingRunning()) << "the happy pose still plays";
    b.loop.advanceMs(1000);
    EXPECT_FALSE(card->endingRunning());
    EXPECT_FALSE(card->isBingo()) << "the message waits for the confirmed bingo";
    card->prerealBingo();
    EXPECT_EQ(b.stage.arrived, 1) << "a second confirmation is ignored";
    // The two confirmations do different work: the first walks the pet home and readies the
    // button, this one alone makes the card a bingo.
    card->realBingo({"43"});
    EXPECT_TRUE(card->isBingo());
}

// A wrong claim aims for the rightmost column that can be reached from the pet's row. In the
// second case column 3 has a daub at row 2 that touches the free cell, but neither joins (1,1), so
// the walk falls back to column 1.
TEST(CardPuppiesTest, AWrongClaimWalksAsFarRightAsTheDaubsAllow) {
    const struct {
        std::vector<std::string> rows;
        const char* walk;
    } cases[] = {
        {{".....", "xxx..", ".....", ".....", "....."}, "01 11 21"},
        // The far daub is cut off: the pet settles for the next column with a way.
        {{".....", "xx...", "...x.", ".....", "....."}, "01 11"},
        {{".....", ".....", ".....", ".....", "....."}, ""},
    };
    for (const auto& c : cases) {
        Bench b;
        auto card = b.card();
        card->updateStartEndPath(1, 0, 3, 4, 1);
        daub(*card, c.rows);
        card->badBingo();
        EXPECT_EQ(walkOf(*card), c.walk);
        // Holds for the empty walk too: with nowhere to go the pet still plays its sad pose, and
        // the wrong display waits for that pose to end.
        EXPECT_TRUE(card->endingRunning());
        EXPECT_FALSE(card->wrongShown());
        b.loop.advanceMs(1000);
        EXPECT_FALSE(card->endingRunning()) << c.walk;
        EXPECT_TRUE(card->wrongShown()) << "the wrong display follows the sad pose";
    }
}

TEST(CardPuppiesTest, NoEndingKeepsTheRoundWaiting) {
    Bench b;
    auto early = b.card();
    // With no pet there is no pose to wait for, so the wrong display comes at once, without any
    // time passing.
    early->badBingo();
    EXPECT_FALSE(early->endingRunning()) << "a wrong claim before the pet exists";
    EXPECT_TRUE(early->wrongShown());

    auto walking = b.card();
    walking->updateStartEndPath(2, 0, 2, 4, 3);
    daub(*walking, {".....", ".....", "xxxxx", ".....", "....."});
    walking->prerealBingo();
    EXPECT_TRUE(walking->endingRunning());
    walking->destroy();
    EXPECT_FALSE(walking->endingRunning()) << "leaving the room mid-ending";
    // Runs past the time the pose would have ended, so a timer left over from the walk fires here,
    // on a card already destroyed but not yet freed.
    b.loop.advanceMs(2000);
}

TEST(CardPuppiesTest, TheLotteryFindsThePathFromThePetsRow) {
    Bench b;
    auto card = b.card();
    EXPECT_EQ(card->checkPuppyEndingLottery(), "") << "no pet";
    card->updateStartEndPath(2, 0, 2, 4, 4);
    EXPECT_EQ(card->checkPuppyEndingLottery(), "");
    daub(*card, {".....", ".....", ".xxxx", ".....", "....."});
    // Cells are written column then row, both from one, unlike walk(): start row 2 becomes the 3
    // in each pair. The pet's own cell is left out and need not be daubed, as the drawing shows.
    EXPECT_EQ(card->checkPuppyEndingLottery(), "23,33,43,53");
}

// getCardNumber counts from one, so row 3 here is the row drawn third and written as 2 in walkOf.
// The daub at the top left is there to show that the change reaches the walk's cells and not every
// daubed one.
TEST(CardPuppiesTest, TheWalksCellsShowTheirPathTilesAloneAndLit) {
    using Tile = bingo::round::CardNumber::PathTile;
    Bench b;
    auto card = b.card();
    card->updateStartEndPath(2, 0, 2, 4, 2);
    // The pet's own cell, its row to the house and one daub off the way.
    daub(*card, {"x....", ".....", "xx.xx", ".....", "....."});
    EXPECT_EQ(card->getCardNumber(1, 1).pathTile(), Tile::UnderNumber);
    EXPECT_EQ(card->getCardNumber(3, 3).pathTile(), Tile::UnderNumber) << "the free cell is covered at the start";
    card->prerealBingo();
    ASSERT_EQ(walkOf(*card), "02 12 22 32 42");
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(card->getCardNumber(column, 3).pathTile(), Tile::Alone) << column;
        EXPECT_TRUE(card->getCardNumber(column, 3).pathLit()) << column;
    }
    EXPECT_TRUE(card->freeMarkHidden()) << "the walk crosses the free cell";
    EXPECT_EQ(card->getCardNumber(1, 1).pathTile(), Tile::UnderNumber) << "a daub off the walk keeps its tile";
    EXPECT_FALSE(card->getCardNumber(1, 1).pathLit());
}

TEST(CardPuppiesTest, TheTutorialsCardTakesNoPointer) {
    Bench b;
    b.tutorial = true;
    auto locked = b.card();
    // Checked straight after building, so the card has already asked the tutorial hook by then. A
    // bingo button counted as pressed is how the card keeps it from being used.
    for (const auto& cell : locked->cells()) EXPECT_FALSE(cell->mouseEnabled());
    EXPECT_TRUE(locked->bingoPressed()) << "its bingo button is off";
    b.tutorial = false;
    auto free = b.card();
    for (const auto& cell : free->cells()) EXPECT_TRUE(cell->mouseEnabled());
}

} // namespace
} // namespace rooms::pets
