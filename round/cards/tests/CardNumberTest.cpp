/*
 * Drives single card cells through clicks, service answers, power-ups and number changes, and
 * compares the messages and effects they emit with an expected log. A click only marks a cell and
 * sends a request; a positive answer or a cover makes it a daub. Each check drains the log, so the
 * order of calls in a test matters. Room settings passed at construction change which of these
 * steps apply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "round/cards/CardNumber.h"

using namespace bingo::round;

namespace {
// A cell with every hook recorded as one line ("select 0 17 normal").
struct Cell {
    // The hooks capture this, so a Cell has to stay where it was built; moving it would leave them
    // writing to the old object. The cell is built as card 1, while its messages carry the
    // zero-based 0.
    explicit Cell(CellRoom room = {}, int number = 17, int column = 2, int row = 2, std::string special = "normal") {
        CellHooks h;
        h.sendSelect = [this](int c, int n, const std::string& s) { log("select " + std::to_string(c) + " " + std::to_string(n) + " " + s); };
        h.sendCover = [this](int c, int n) { log("cover " + std::to_string(c) + " " + std::to_string(n)); };
        h.sendChange = [this](int c, int col, int r, int n) {
            log("change " + std::to_string(c) + " " + std::to_string(col) + " " + std::to_string(r) + " " + std::to_string(n));
        };
        h.showReward = [this](const std::string& s, int, int) { log("reward " + s); };
        h.startFalling = [this](const std::string& clip, double delay, double, double, int, int,
                                std::function<void()> done) {
            log("fall " + clip + " " + std::to_string(static_cast<int>(delay)));
            // The fall ends at once, so whatever the cell does on landing has already happened
            // when the call that started it returns.
            done();
        };
        // The set is read at the time of the question, so a test can add called numbers after the
        // cell is built.
        h.numberCalled = [this](int n) { return called.count(n) > 0; };
        h.playSound = [this](const std::string& s) { log("sound " + s); };
        cell = std::make_unique<CardNumber>(room, h, 1, number, column, row, special);
    }
    void log(std::string s) { lines.push_back(std::move(s)); }
    // Hands over the log and leaves it empty, so the next expectation sees only what came after
    // this call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::unique_ptr<CardNumber> cell;
    std::vector<std::string> lines;
    std::set<int> called;
};
} // namespace

// The first click marks and sends, the second takes the mark back silently, and only the positive
// answer turns a mark into a daub. From then on the cell is disabled, so a daub cannot be undone
// by clicking.
TEST(CardNumberTest, ClicksMarkUnmarkAndTheAnswerDaubs) {
    Cell c;
    c.cell->onClick();
    EXPECT_EQ(c.take(), (std::vector<std::string>{"select 0 17 normal"}));
    EXPECT_TRUE(c.cell->selected());
    EXPECT_EQ(c.cell->frame(), "selected");
    c.cell->onClick();
    EXPECT_TRUE(c.take().empty()) << "a second click unmarks and sends nothing";
    EXPECT_FALSE(c.cell->selected());
    EXPECT_EQ(c.cell->frame(), "normal");

    c.cell->onClick();
    c.take();
    c.cell->onMsgSelect(true);
    EXPECT_EQ(c.take(), (std::vector<std::string>{"sound daub", "reward normal"}));
    EXPECT_TRUE(c.cell->bingoBall());
    EXPECT_FALSE(c.cell->enabled());
    c.cell->onClick();
    EXPECT_TRUE(c.take().empty()) << "a daubed cell takes no click";
}

TEST(CardNumberTest, AMarkAheadIsReplayedWhenItsBallComes) {
    Cell c;
    c.cell->onClick();
    c.take();
    // The room dropped the early answer; the card replays the click at the ball.
    c.cell->fakeOnClick();
    // A plain second click would have removed the mark. The replay sends the same request again
    // and leaves the cell marked.
    EXPECT_EQ(c.take(), (std::vector<std::string>{"select 0 17 normal"}));
    EXPECT_TRUE(c.cell->selected());
}

// The free centre still holds its number, here 40, and reports it when covered, though it does not
// show it. A cell whose number was called earlier sends its select without a click.
TEST(CardNumberTest, FreeCentreAndPreviouslyCalledNumbers) {
    Cell centre({}, 40, 3, 3, "free");
    EXPECT_FALSE(centre.cell->numberShown());
    EXPECT_TRUE(centre.cell->isPathValid());
    centre.cell->cover();
    EXPECT_EQ(centre.take(), (std::vector<std::string>{"cover 0 40"}));
    EXPECT_TRUE(centre.cell->bingoBall());
    EXPECT_EQ(centre.cell->frame(), "free");

    Cell late;
    late.called = {17};
    late.cell->previousSpecial();
    EXPECT_EQ(late.take(), (std::vector<std::string>{"select 0 17 normal"}));
}

TEST(CardNumberTest, SpecialsLandOnlyOnOpenCellsAndALostInstantWinIsClaimed) {
    Cell c;
    c.cell->setSpecial("win");
    EXPECT_EQ(c.take(), (std::vector<std::string>{"fall InstantWin_daub 0"}));
    EXPECT_EQ(c.cell->specialsFrame(), "win");
    // A second special replaces the first on an open cell. The pending win would be lost with it,
    // so it is claimed with an instant_win select after the new fall has started.
    c.cell->setSpecial("gift_Box");
    EXPECT_EQ(c.take(), (std::vector<std::string>{"fall GiftBox_daub 2000", "select 0 17 instant_win"}));
    EXPECT_EQ(c.cell->specialsFrame(), "gift_Box");
    // Covered by a power-up, the gift is granted without a click.
    c.cell->cover();
    EXPECT_EQ(c.take(), (std::vector<std::string>{"reward gift_Box", "cover 0 17"}));
    // The cell is covered by now, so the new special neither falls nor replaces the old one.
    c.cell->setSpecial("coins_reward");
    EXPECT_TRUE(c.take().empty());
    EXPECT_EQ(c.cell->special(), "gift_Box");
}

// On mobile the new number takes effect at once: 20 has been called, so the cell is covered, while
// 22 has not and the cell opens again without its old mark. On the web the change stays pending
// until showNewNumber.
TEST(CardNumberTest, NumberChangesCoverWhenAlreadyCalled) {
    CellRoom phone;
    phone.mobile = true;
    Cell c(phone);
    c.cell->onClick();
    c.cell->onMsgSelect(true);
    c.take();
    c.called = {20};
    c.cell->changeNumber(20);
    EXPECT_EQ(c.take(), (std::vector<std::string>{"change 0 2 2 20"})) << "no cover message";
    EXPECT_TRUE(c.cell->bingoBall());
    c.cell->changeNumber(22);
    EXPECT_FALSE(c.cell->bingoBall());
    EXPECT_TRUE(c.cell->enabled());
    EXPECT_FALSE(c.cell->selected());

    Cell web;
    web.cell->changeNumber(23);
    EXPECT_TRUE(web.cell->numberChangePending()) << "the web waits for the randomizer clip";
    web.cell->showNewNumber();
    EXPECT_FALSE(web.cell->numberChangePending());
    EXPECT_EQ(web.cell->number(), 23);
}

// Panda rooms turn the thunder special into a normal one, and a click there sends without toggling
// a mark.
TEST(CardNumberTest, RoomDifferences) {
    CellRoom panda;
    panda.type = "pandaJam";
    Cell block(panda, 40, 3, 3, "thunder");
    EXPECT_EQ(block.cell->special(), "normal");
    EXPECT_TRUE(block.cell->numberShown()) << "no free centre in panda rooms";
    block.cell->onClick();
    block.cell->onClick();
    EXPECT_EQ(block.take().size(), 2u) << "every click sends; the block stays unmarked";
    EXPECT_FALSE(block.cell->selected());
    block.cell->onOver();
    EXPECT_TRUE(block.cell->darkened()) << "the hovered block darkens";
    block.cell->onOut();
    EXPECT_FALSE(block.cell->darkened());
    Cell plain;
    plain.cell->onOver();
    EXPECT_FALSE(plain.cell->darkened()) << "only panda blocks darken";

    Cell locked;
    locked.cell->onClick();
    // After noSelect the cell keeps the state it had, so the mark made before it can no longer be
    // taken off.
    locked.cell->noSelect();
    locked.take();
    locked.cell->onClick();
    EXPECT_TRUE(locked.take().empty());
    EXPECT_TRUE(locked.cell->selected()) << "not even unmarking";

    CellRoom pattern;
    pattern.type = "pattern";
    pattern.patternTutorial = true;
    Cell tutorial(pattern);
    // The cell has to be made part of the pattern before the click for this outcome: a daub with
    // no answer from the service, the pattern sound, and a covered look with the number hidden.
    tutorial.cell->setPattern();
    tutorial.cell->onClick();
    EXPECT_EQ(tutorial.take(), (std::vector<std::string>{"sound daubPatterns", "reward normal"}))
        << "the tutorial daubs a pattern cell at once and sends nothing";
    EXPECT_TRUE(tutorial.cell->bingoBall());
    EXPECT_EQ(tutorial.cell->frame(), "free") << "a daubed pattern cell ends covered, not selected";
    EXPECT_FALSE(tutorial.cell->numberShown());

    EXPECT_EQ(ColorPanda::colorAt("3"), "cyan");
    // An unknown colour key gives an empty name, not an error.
    EXPECT_EQ(ColorPanda::colorAt("7"), "");
}

// Callbacks can arrive after the cell has been torn down. Each entry point tried here must then
// send nothing, and the click callback must not run either.
TEST(CardNumberTest, LateCallbacksAfterDestroyDoNothing) {
    Cell c;
    int runs = 0;
    c.cell->clickCallBack = [&] { ++runs; };
    c.cell->destroy();
    c.cell->onClick();
    c.cell->gotoSpecial();
    c.cell->cover();
    c.cell->onMsgSelect(true);
    EXPECT_TRUE(c.take().empty());
    EXPECT_EQ(runs, 0);
}

// The mega card hears of a number once, on a positive answer in a classic room. A refused answer
// or another of the listed room types reports nothing.
TEST(CardNumberTest, OnlyAcceptedDaubsOfClassicRoomsReachTheMegaCard) {
    struct Case {
        const char* type;
        bool valid;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"classic", true, {23}},
        {"classic", false, {}},
        {"pattern", true, {}},
        {"tournament", true, {}},
        {"pandaJam", true, {}},
    };
    for (const Case& k : cases) {
        std::vector<int> marked;
        // The other hooks stay empty, so the click and the answer must also work when nobody
        // listens.
        CellHooks h;
        h.megaCardDaub = [&](int n) { marked.push_back(n); };
        CellRoom room;
        room.type = k.type;
        CardNumber cell(room, h, 1, 23, 0, 0, "normal");
        cell.onClick();
        cell.onMsgSelect(k.valid);
        EXPECT_EQ(marked, k.marked) << k.type << " " << k.valid;
    }
}

// The puppies room lays a path tile under the number of every daub and
// cover; the pet's walk shows a cell's tile alone and lights it. Other rooms
// lay none, and a cell without a tile cannot light one.
TEST(CardNumberTest, ThePuppiesRoomLaysAPathTileOnEveryDaubAndCover) {
    using Tile = CardNumber::PathTile;
    struct Case {
        const char* type;
        bool cover;
        Tile laid;
    } cases[] = {{"puppies", false, Tile::UnderNumber}, {"puppies", true, Tile::UnderNumber},
                 {"classic", false, Tile::None}, {"classic", true, Tile::None}};
    for (const Case& k : cases) {
        CellRoom room;
        room.type = k.type;
        Cell c(room);
        EXPECT_EQ(c.cell->pathTile(), Tile::None);
        // Lighting needs a tile, so this call must leave no state behind that would light a tile
        // laid later.
        c.cell->setRightPath();
        EXPECT_FALSE(c.cell->pathLit()) << "no tile to light yet";
        if (k.cover) {
            c.cell->cover(false);
        } else {
            c.cell->onClick();
            c.cell->onMsgSelect(true);
        }
        EXPECT_EQ(c.cell->pathTile(), k.laid) << k.type << " cover " << k.cover;
        c.cell->setRightPath();
        EXPECT_EQ(c.cell->pathLit(), k.laid != Tile::None) << k.type;
        // Unlike a daub, this puts a tile down in either room, and the tile then stands alone
        // instead of under the number.
        c.cell->setPuppyPath();
        EXPECT_EQ(c.cell->pathTile(), Tile::Alone);
    }
    CellRoom puppies;
    puppies.type = "puppies";
    Cell marked(puppies);
    marked.cell->onClick();
    // No answer has come, so the cell is only marked; the tile depends on the daub, not on the
    // click.
    EXPECT_EQ(marked.cell->pathTile(), Tile::None) << "a mark the service has not confirmed lays nothing";
}
