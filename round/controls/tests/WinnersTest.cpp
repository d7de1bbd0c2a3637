// The winners board: the player's own bingo booked once at its position,
// bad entries skipped, extra-ball winners, paging on the web and the iPad.
#include <gtest/gtest.h>

#include "round/controls/Winners.h"

using namespace bingo::round;

namespace {

// The hooks capture this Board and write into its lists, so it must stay where it was built. The
// lists and the compensation are declared before the winners because members are built in that
// order, and the winners' constructor takes the compensation. Only the id "mbme" counts as the
// player.
struct Board {
    // The reward's fields are coins, xp and tickets in that order: position 1 gives 300, 20 and 3,
    // any other position 100, 20 and 1.
    Compensation compensation{CompensationRules{
        [](int position) { return RankReward{position == 1 ? 300 : 100, 20, position == 1 ? 3 : 1}; },
        [] { return 1.0; }, nullptr, nullptr, nullptr}};
    std::vector<std::string> sounds, logs;
    Winners winners;
    explicit Board(bool ipad = false, bool tutorial = false)
        : winners(compensation, hooks(tutorial), ipad) {}
    WinnersHooks hooks(bool tutorial) {
        WinnersHooks h;
        h.isPlayer = [](const std::string& id) { return id == "mbme"; };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        h.log = [this](const std::string& l) { logs.push_back(l); };
        h.tutorialRoom = [tutorial] { return tutorial; };
        return h;
    }
};

} // namespace

TEST(Winners, ThePlayersNewestBingoIsBookedAtItsPosition) {
    Board b;
    b.winners.addWinner({"bot1&Rita&0&1"});
    EXPECT_EQ(b.compensation.money, 0);
    // Position means the place in the list, not a field of the entry: Ana is second here and earns
    // 100 coins, and below she is fourth although her third field says 3.
    b.winners.addWinner({"bot1&Rita&0&1", "mbme&Ana&2&0"});
    EXPECT_TRUE(b.winners.isWinner());
    EXPECT_EQ(b.winners.myPos(), std::vector<int>{2});
    EXPECT_EQ(b.compensation.money, 100);
    EXPECT_EQ(b.compensation.xp, 20);
    EXPECT_EQ(b.compensation.tickets, 1);
    EXPECT_EQ(b.sounds, std::vector<std::string>{"place_bingo_2"});

    // The same list again books nothing more; a later win books its own place.
    b.winners.addWinner({"bot1&Rita&0&1", "mbme&Ana&2&0"});
    EXPECT_EQ(b.compensation.money, 100);
    b.winners.addWinner({"bot1&Rita&0&1", "mbme&Ana&2&0", "bot2&Joe&1&1", "mbme&Ana&3&0"});
    EXPECT_EQ(b.winners.myPos(), (std::vector<int>{2, 4}));
    EXPECT_EQ(b.sounds.back(), "Vo_bingo") << "from the fourth place on";
}

TEST(Winners, MalformedEntriesAreSkippedAndLogged) {
    Board b;
    // All four bad entries carry the player's id, so wrongly accepting one would show up as money
    // or a win. Each is wrong in one way: a 9 in the third field, a missing fourth field, a letter
    // in the fourth, a word in the third.
    b.winners.addWinner({"bot1&Rita&0&1", "mbme&Ana&9&0", "mbme&Ana&1", "mbme&Ana&1&x", "mbme&Ana&one&0"});
    EXPECT_EQ(b.winners.winners(), std::vector<std::string>{"bot1&Rita&0&1"});
    EXPECT_EQ(b.logs.size(), 4u);
    EXPECT_EQ(b.compensation.money, 0) << "a skipped entry is never the player's win";
    EXPECT_FALSE(b.winners.isWinner());
}

TEST(Winners, ExtraBallWinnersAreBookedSilentlyAndTheTutorialPlaysTheVoice) {
    Board b;
    b.winners.addWinner({"bot1&Rita&0&1"});
    // The argument becomes the entry's third field, while the booked position is again the place
    // in the list, here 2. This three-field entry stays on the board, though addWinner refuses one
    // of that length.
    b.winners.addWinnerLottery(3);
    EXPECT_EQ(b.winners.winners().back(), "lottery& &3");
    EXPECT_EQ(b.winners.myPos(), std::vector<int>{2});
    EXPECT_TRUE(b.sounds.empty());

    // The tutorial room changes only the sound: first place still pays its 300 coins.
    Board t(false, true);
    t.winners.addWinner({"mbme&Ana&0&0"});
    EXPECT_EQ(t.sounds, std::vector<std::string>{"Vo_bingo"});
    EXPECT_EQ(t.compensation.money, 300);
}

TEST(Winners, PagesMoveOneRowWithinTheList) {
    for (bool ipad : {false, true}) {
        Board b(ipad);
        std::vector<std::string> list;
        for (int i = 0; i < 6; ++i) list.push_back("bot" + std::to_string(i) + "&B&0&1");
        b.winners.addWinner(list);
        const int rows = ipad ? 4 : 3;
        EXPECT_EQ(b.winners.rowsPerPage(), rows);
        EXPECT_FALSE(b.winners.canMoveUp());
        // Ten moves are more than the list allows, so the window must stop at its last full page:
        // six entries start at 3 with three rows and at 2 with four.
        for (int i = 0; i < 10; ++i) b.winners.moveDown();
        EXPECT_EQ(b.winners.firstShown(), 6 - rows) << "ipad " << ipad;
        EXPECT_FALSE(b.winners.canMoveDown());
        b.winners.moveUp();
        EXPECT_EQ(b.winners.firstShown(), 5 - rows);
        b.winners.reset();
        EXPECT_EQ(b.winners.firstShown(), 0);
        EXPECT_EQ(b.winners.totalWinners(), 6) << "a reset keeps the list";
    }
}

TEST(WinnersPicture, BotPicturesComeOnlyFromPlainNamesAndEverythingElseGetsThePlaceholder) {
    using Source = WinnerPicture::Source;
    // A bot's name becomes part of a file path, so one with a slash, a space or a non-ASCII letter
    // gets the placeholder. An "fb" id gives a Social picture whose path is the id without that
    // prefix.
    const struct {
        const char* entry;
        Source source;
        const char* path;
    } cases[] = {
        {"bot7&Lola_x2&1&1", Source::File, "content/botPictures/Lola_x2.jpg"},
        {"bot8&Max-Power&0&1", Source::File, "content/botPictures/Max-Power.jpg"},
        {"bot9&../../secret&0&1", Source::File, Winners::PLACEHOLDER_PICTURE},
        {"bot9&Jos\xc3\xa9&0&1", Source::File, Winners::PLACEHOLDER_PICTURE},
        {"bot9&a b&0&1", Source::File, Winners::PLACEHOLDER_PICTURE},
        {"fb1234&Ana&2&0", Source::Social, "1234"},
        {"mbdevice&Ana&2&0", Source::File, Winners::PLACEHOLDER_PICTURE},
        {"lottery& &2", Source::File, Winners::PLACEHOLDER_PICTURE},
    };
    for (const auto& c : cases) {
        const WinnerPicture p = Winners::picture(c.entry);
        EXPECT_EQ(p.source, c.source) << c.entry;
        EXPECT_EQ(p.path, c.path) << c.entry;
    }
}
