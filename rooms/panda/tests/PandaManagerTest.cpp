// The round's special panda, the won pandas waiting for the profile and the
// count of saved pandas, in the stored "collections" object.
#include <gtest/gtest.h>

#include <filesystem>

#include "rooms/panda/tests/PandaFakes.h"

using namespace rooms::panda;
using namespace rooms::panda::test;

namespace {

// Each test gets a fresh collection and manager. The manager's random source takes draws from the
// front in order, so a test lists them in the order the manager asks.
struct Manager : ::testing::Test {
    FakeCollection collection;
    std::vector<double> draws;
    bool tutorial = false;
    PandaManager manager{collection,
                         [this] {
                             // With the list used up each further draw is 0.0, so a test that
                             // lists none still gets a defined result.
                             if (draws.empty()) return 0.0;
                             const double d = draws.front();
                             draws.erase(draws.begin());
                             return d;
                         },
                         [this] { return tutorial; }};
};

// One row of the table below: the number of cards, the draws handed out and the panda and card
// expected from them.
struct SpecialCase {
    std::string name;
    int cards;
    std::vector<double> draws;
    bool tutorial;
    std::string chosen; // "" for none
    int card;
};

class SpecialPanda : public Manager, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialPanda, ComesOnlyFromPandasThePlayerDoesNotOwn) {
    const SpecialCase& c = GetParam();
    // The seventh character of the key is the family digit: "panda_2_1" goes into family 2.
    for (const char* key : {"panda_1_1", "panda_1_2", "panda_2_1", "panda_2_2"}) collection.make(key, key[6] - '0');
    // One owned panda in each family leaves panda_1_2 and panda_2_2 as candidates, in that order.
    // The count of 3 shows that several copies are treated like one.
    collection.owned["panda_1_1"] = 1;
    collection.owned["panda_2_1"] = 3;
    draws = c.draws;
    tutorial = c.tutorial;
    // Set beforehand, as the check after the choice would otherwise pass without the flag being
    // cleared.
    manager.wonFlag = true;
    manager.computeSpecialPanda(c.cards);
    EXPECT_FALSE(manager.won()) << "a new choice clears the win";
    if (c.chosen.empty()) {
        EXPECT_EQ(manager.specialPanda(), nullptr);
        EXPECT_EQ(manager.specialPandaCard, -1);
    } else {
        ASSERT_NE(manager.specialPanda(), nullptr);
        EXPECT_EQ(manager.specialPanda()->key, c.chosen);
        EXPECT_EQ(manager.specialPandaCard, c.card);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, SpecialPanda,
    ::testing::Values(
        // Four cards: always a draw, of the unowned panda_1_2 and panda_2_2.
        SpecialCase{"FourCardsAlwaysCarryOne", 4, {0.0, 0.99}, false, "panda_1_2", 3},
        SpecialCase{"TheSecondCandidate", 4, {0.5, 0.3}, false, "panda_2_2", 1},
        SpecialCase{"FewerCardsOneTimeInFour", 2, {0.2, 0.7, 0.6}, false, "panda_2_2", 1},
        SpecialCase{"FewerCardsOtherwiseNone", 3, {0.25}, false, "", -1},
        SpecialCase{"NoneInTheTutorial", 4, {0.0, 0.0}, true, "", -1}),
    [](const auto& c) { return c.param.name; });

// Four cards are used because they carry a panda whenever one is left, so the missing candidate is
// the only reason for none here.
TEST_F(Manager, NoCandidateLeftMeansNoSpecialPanda) {
    collection.make("panda_1_1", 1);
    collection.owned["panda_1_1"] = 1;
    manager.computeSpecialPanda(4);
    EXPECT_EQ(manager.specialPanda(), nullptr);
    EXPECT_EQ(manager.specialPandaCard, -1);
}

TEST_F(Manager, PendingViewsLiveInTheSaveUntilTheirFamilyIsShown) {
    auto a = collection.make("panda_1_1", 1);
    auto b = collection.make("panda_1_2", 1);
    auto c = collection.make("panda_2_1", 2);
    // An earlier run's panda, and a key the catalogue no longer has.
    collection.stored[PandaManager::PENDING_VIEW] = "panda_2_1;gone_9;";
    manager.specialPandaItem = a;
    manager.pandaCollectionAdded();
    manager.specialPandaItem = b;
    manager.pandaCollectionAdded();
    // The old key stays in front, the two wins follow in order, and gone_9 is dropped since no
    // item has that key.
    EXPECT_EQ(collection.stored[PandaManager::PENDING_VIEW], "panda_2_1;panda_1_1;panda_1_2;");
    EXPECT_EQ(manager.countPendingViews(1), 2);
    EXPECT_TRUE(manager.isPendingView("panda_2_1"));
    // Showing family 1 removes its two pandas from the list and from the store; panda_2_1 of
    // family 2 goes on waiting.
    manager.pandaProfileShown(1);
    EXPECT_EQ(manager.countPendingViews(1), 0);
    EXPECT_EQ(collection.stored[PandaManager::PENDING_VIEW], "panda_2_1;");
    collection.stored[PandaManager::PENDING_VIEW] = "";
    manager.loadPendingProfileViews();
    EXPECT_TRUE(manager.pendingViews().empty());
    // Two wins and one shown family each change the stored text, hence at least three saves. The
    // lower bound leaves room for more.
    EXPECT_GE(collection.saves, 3);
}

TEST_F(Manager, SavedPandasAddUpOverRounds) {
    EXPECT_EQ(manager.getRegularPanda(), 0);
    // A key that was never written would read as null here and differ from 0, so this proves that
    // the getter stored its default.
    EXPECT_EQ(collection.stored[PandaManager::SAVED_PANDAS], 0) << "the default is stored";
    for (int i = 0; i < 3; ++i) manager.saveRegularPanda(1);
    EXPECT_EQ(manager.getRegularPanda(), 3);
    // Text in place of the count must give 0 and not an exception from the JSON conversion.
    collection.stored[PandaManager::SAVED_PANDAS] = "many";
    EXPECT_EQ(manager.getRegularPanda(), 0) << "a stored value that is no number reads as none";
}

} // namespace

namespace {

// The room's entry batch: every picture is one the game ships, since the
// entry waits for its whole batch.
TEST(PandaRoomPictures, TheBatchListsEveryPictureOnceAndTheGameShipsThem) {
    // The first card background is the one picture whose path depends on the device.
    struct Case {
        bool ipad;
        const char* firstCard;
    };
    for (const Case& c : {Case{false, "mobile/panda/cards/pandaCard_1_1.png"}, Case{true, "mobile/panda/cards/cardPanda1.png"}}) {
        SCOPED_TRACE(c.ipad ? "iPad" : "other devices and the web");
        // An entry already in the batch shows that the call appends and does not clear the list.
        std::vector<RoomPicture> pictures{{"roomBg", "kept.png"}};
        PandaManager::addAssetsToLoader(pictures, c.ipad);
        // The kept entry, 2 card backgrounds, 4 blocks and 31 celebration frames make 38. The
        // blocks therefore take indexes 3 to 6 and the celebration 7 to 37, whose ends are checked
        // below.
        ASSERT_EQ(pictures.size(), 1u + 2 + 4 + 31) << "appended after what the batch holds";
        EXPECT_EQ(pictures[0].name, "roomBg");
        EXPECT_EQ(pictures[1], (RoomPicture{"pandaCardBG", c.firstCard}));
        EXPECT_EQ(pictures[2], (RoomPicture{"pandaCardBG2", "mobile/panda/cards/cardPanda_2.png"}));
        EXPECT_EQ(pictures[3], (RoomPicture{"pandaBlock_yellow", "mobile/panda/blocks/blocks_yellow.png"}));
        EXPECT_EQ(pictures[6], (RoomPicture{"pandaBlock_cyan", "mobile/panda/blocks/blocks_cyan.png"}));
        // The name carries the plain frame number, the file name the same number padded to five
        // digits.
        EXPECT_EQ(pictures[7], (RoomPicture{"pandaCeleb1", "mobile/panda/celebration/pandaCelebration00001.png"}));
        EXPECT_EQ(pictures.back(), (RoomPicture{"pandaCeleb31", "mobile/panda/celebration/pandaCelebration00031.png"}));
        // Starts at 1 because kept.png is the test's own entry and has no file behind it.
        for (std::size_t i = 1; i < pictures.size(); ++i)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BINGO_DATA_DIR) / pictures[i].path)) << pictures[i].path;
    }
}

} // namespace
