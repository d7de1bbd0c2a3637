/*
 * Drives a round's cards through FourCards with no view, each test starting from a Holder that
 * plays the outside world. Its setup() hooks turn covers and selections into log lines and put
 * delayed work in a queue that moves only when a test calls run(), so timing is checked without
 * waiting. Item answers and the holds on the round's end are plain fields of the Holder, which a
 * hook reads when it is called. Tests therefore set the items before make(), but can change the
 * end's holds between two checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "round/cards/FourCards.h"

using namespace bingo::round;

namespace {
// Five numbers for each column, column after column, so cell code "11" (column 1, row 1) holds 1,
// "22" holds 17 and "43" holds 48.
const char* kNumbers = "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65,";

// The hooks made by setup() capture this, so a Holder must stay in place and outlive the cards
// made from it; the tests declare it first for that reason.
struct Holder {
    RoundCollectibles collectibles;
    std::array<std::string, 4> told{}; // the service's item of each card
    std::mt19937_64 random{3};
    std::vector<std::pair<double, std::function<void()>>> pending;
    std::vector<std::string> log;
    bool lottery = false;
    int puppies = 0;
    int completions = 0;

    FourCardsSetup setup(CardDevice device = CardDevice::Web) {
        FourCardsSetup s;
        s.device = device;
        s.hooks.cell.sendCover = [this](int c, int n) { log.push_back("cover " + std::to_string(c) + " " + std::to_string(n)); };
        s.hooks.cell.sendSelect = [this](int c, int n, const std::string&) { log.push_back("select " + std::to_string(c) + " " + std::to_string(n)); };
        s.later = [this](double ms, std::function<void()> f) { pending.emplace_back(ms, std::move(f)); };
        s.hooks.later = s.later;
        // Reads the pattern file anew on every call; a file that does not open gives an empty
        // description rather than an error here.
        s.checkDescription = [] {
            std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR, "patterns_2"));
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        s.cardItem = [this](int card) { return told[static_cast<std::size_t>(card)]; };
        s.lottery = [this] { return lottery; };
        s.puppyAnimation = [this] { return puppies; };
        s.onAnimationComplete = [this] { ++completions; };
        return s;
    }
    // Four number strings are passed whatever the count, so the count alone decides how many cards
    // are played.
    std::unique_ptr<FourCards> make(int count, FourCardsSetup s) {
        return std::make_unique<FourCards>(count, std::vector<std::string>(4, kNumbers), std::move(s), collectibles, random);
    }
    // Runs what is due within ms, in order.
    void run(double ms) {
        // The due entries are moved out before any is called, because a callback may queue more
        // work and growing the list during the loop would invalidate it. Such new work waits for
        // the next run(). Due callbacks go in the order they were queued, not by delay, and the
        // delays left behind are not shortened: after run(500) an entry of 2000 still needs
        // run(2000).
        std::vector<std::pair<double, std::function<void()>>> due, rest;
        for (auto& p : pending) (p.first <= ms ? due : rest).push_back(std::move(p));
        pending = std::move(rest);
        for (auto& p : due) p.second();
    }
};
} // namespace

TEST(FourCardsTest, SlotsByDeviceAndCount) {
    Holder h;
    auto web1 = h.make(1, h.setup());
    EXPECT_EQ(web1->slots(), (std::vector<std::string>{"bigCard"}));
    auto phone1 = h.make(1, h.setup(CardDevice::Phone));
    EXPECT_EQ(phone1->slots(), (std::vector<std::string>{"bigCard_1"}));
    EXPECT_EQ(phone1->firstCardX(), 20);
    auto phone3 = h.make(3, h.setup(CardDevice::Phone));
    EXPECT_EQ(phone3->tabFrames()[1], "tab2_selected3");
    EXPECT_EQ(phone3->removedSlots(), (std::vector<std::string>{"bigCard_4"}));
    auto web4 = h.make(4, h.setup());
    EXPECT_EQ(web4->removedSlots(), (std::vector<std::string>{"bigCard"}));
}

TEST(FourCardsTest, PhonePairsSwitchOnlyWithMoreThanTwoCards) {
    Holder h;
    auto two = h.make(2, h.setup(CardDevice::Phone));
    EXPECT_FALSE(two->downEnabled());
    two->clickSwitch();
    EXPECT_EQ(two->cardY(), (std::vector<double>{0, 0}));
    // A swipe over one pair moves nothing either way.
    two->touchInputHandler(0, -40);
    two->touchInputHandler(0, 40);
    EXPECT_EQ(two->cardY(), (std::vector<double>{0, 0}));
    EXPECT_FALSE(two->upEnabled());
    auto three = h.make(3, h.setup(CardDevice::Phone));
    EXPECT_TRUE(three->downEnabled());
    three->clickSwitch();
    // A switch lifts every card by 800: the upper pair goes from -62 to -862 and card 3 from 738
    // to -62. The next switch adds the 800 back.
    EXPECT_EQ(three->cardY(), (std::vector<double>{-862, -862, -62})) << "the lower pair shows card 3 alone";
    EXPECT_TRUE(three->upEnabled());
    three->clickSwitch();
    EXPECT_EQ(three->cardY(), (std::vector<double>{-62, -62, 738}));
}

// Which card hides an item is the service's draw (economy/drops, with its
// own tests); the holder hides what it was told, in the cards the factory
// gives an item.
TEST(FourCardsTest, TheCardsHideTheItemsTheServiceToldWithTheirNumbers) {
    const struct {
        const char* name;
        std::array<std::string, 4> told;
        bool avoid, tutorial;
        std::vector<std::string> hidden;
    } cases[] = {
        {"as told", {"", "shell", "", "star"}, false, false, {"", "shell", "", "star"}},
        {"nothing told", {"", "", "", ""}, false, false, {"", "", "", ""}},
        {"demonstration cards", {"shell", "star", "", ""}, true, false, {"", "", "", ""}},
        {"the first tutorial round", {"shell", "", "", ""}, false, true, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        Holder h;
        // No row expects an item on card 2, so this leftover shows that making a new round's cards
        // empties the collectibles first.
        h.collectibles.addCollectible(2, "left from an earlier round");
        h.told = c.told;
        auto setup = h.setup();
        setup.avoidCollectibles = c.avoid;
        setup.firstPlayTutorial = c.tutorial;
        auto holder = h.make(4, setup);
        std::vector<std::string> hidden;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(holder->cards()[static_cast<std::size_t>(i)]->hasCollectible(), !c.hidden[static_cast<std::size_t>(i)].empty())
                << c.name << " " << i;
            hidden.push_back(h.collectibles.getCollectible(i));
        }
        EXPECT_EQ(hidden, c.hidden) << c.name;
        const bool any = std::any_of(c.hidden.begin(), c.hidden.end(), [](const std::string& k) { return !k.empty(); });
        EXPECT_EQ(h.collectibles.hasCollectible, any) << c.name;
        EXPECT_EQ(h.collectibles.givenOut(), static_cast<int>(std::count_if(c.hidden.begin(), c.hidden.end(),
                                                                             [](const std::string& k) { return !k.empty(); })))
            << c.name;
    }
}

TEST(FourCardsTest, DoubleCoverTimingAndTheAnimationEnd) {
    Holder h;
    auto holder = h.make(2, h.setup());
    h.log.clear();
    // One entry for each card. For card 0, 48 is covered at once and 17 after 500 ms; for card 1,
    // 2 is covered at once and the 0 brings no later cover, which is why a single callback is
    // pending.
    holder->powerUpNumbers = {"17-48", "0-2"};
    holder->coverRandomly("double_cover");
    EXPECT_EQ(h.log, (std::vector<std::string>{"cover 0 48", "cover 1 2"})) << "the second numbers first";
    EXPECT_EQ(h.pending.size(), 1u);
    EXPECT_EQ(h.pending[0].first, 500);
    h.run(500);
    EXPECT_EQ(h.log.back(), "cover 0 17");
    EXPECT_EQ(h.completions, 0);
    // The callback that covered 17 queued this one itself; the completion is told only when it has
    // run too.
    ASSERT_EQ(h.pending.size(), 1u);
    EXPECT_EQ(h.pending[0].first, 2000);
    h.run(2000);
    EXPECT_EQ(h.completions, 1);
}

TEST(FourCardsTest, LocalChecksClaimsAndTheEndTest) {
    Holder h;
    auto holder = h.make(2, h.setup());
    auto& card = *holder->cards()[0];
    EXPECT_FALSE(holder->checkBingo(0));
    for (int n : {1, 2, 3, 4, 5}) card.selectNumber(n, true);
    auto codes = holder->checkBingo(0);
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->front(), "11");
    EXPECT_FALSE(holder->checkBingoBlackout(0));
    EXPECT_EQ(holder->realBingo(0, {"11,12,13,14,15", ""}), 1);
    EXPECT_TRUE(holder->doBingo());
    holder->badBingo(1);
    EXPECT_FALSE(holder->allPressed());
    // The holds are raised one at a time, so each refusal has a single cause, and the last check
    // passes once both are down.
    h.puppies = 1;
    EXPECT_FALSE(holder->checkEndGame()) << "a puppies animation holds the end";
    h.puppies = 0;
    h.lottery = true;
    EXPECT_FALSE(holder->checkEndGame()) << "the extra balls hold it too";
    h.lottery = false;
    EXPECT_TRUE(holder->checkEndGame());
}

TEST(FourCardsTest, TheCheckFollowsADescriptionThatChangesBetweenChecks) {
    Holder h;
    FourCardsSetup s = h.setup();
    std::string description = R"([{"name":"column","daubs":"11,12,13,14,15"}])";
    // Captured by reference, so assigning to description below changes what the next check reads
    // without making the cards again.
    s.checkDescription = [&description] { return description; };
    auto holder = h.make(1, std::move(s));
    for (int n : {1, 2, 3, 4, 5}) holder->cards()[0]->selectNumber(n, true);
    struct Case {
        const char* description;
        const char* expected; // the first code of the found bingo, or "" for none
    };
    // Column 1 stays marked throughout, so only the description decides. The row fails because 21
    // to 51 are unmarked, and "66" lies outside the five by five grid, which spoils its pattern
    // although the other five cells are marked. The first description comes back at the end to
    // show that a failed one leaves nothing behind.
    const Case cases[] = {
        {R"([{"name":"column","daubs":"11,12,13,14,15"}])", "11"},
        {R"([{"name":"row","daubs":"11,21,31,41,51"}])", ""},
        {R"([{"name":"bad cell","daubs":"11,12,13,14,15,66"}])", ""},
        {"not json", ""},
        {R"([{"name":"column","daubs":"11,12,13,14,15"}])", "11"},
    };
    for (const Case& c : cases) {
        description = c.description;
        const auto codes = holder->checkBingo(0);
        EXPECT_EQ(codes ? codes->front() : std::string(), c.expected) << c.description;
    }
}

#ifdef BINGO_DEV_BUILD
TEST(FourCardsTest, ConsoleCheatsCompleteOrAlmostFillEveryCard) {
    Holder h;
    auto won = h.make(2, h.setup());
    won->winCheat();
    for (int c = 0; c < 2; ++c) {
        auto codes = won->checkBingo(c);
        ASSERT_TRUE(codes) << c;
        EXPECT_EQ((*codes)[0], "11");
    }
    auto almost = h.make(2, h.setup());
    // Leaves the cell at index 0 open and fills the other 24, the centre at index 12 included.
    almost->doNofill(0);
    for (const auto& card : almost->cards()) {
        EXPECT_FALSE(card->cells()[0]->bingoBall());
        for (std::size_t i = 1; i < 25; ++i) EXPECT_TRUE(card->cells()[i]->bingoBall()) << i;
    }
}
#endif
