// The service's answer to a spin, read against the machine's own tables: a
// drawn board and its prize are taken as they come, a refusal keeps only its
// reason and balance, and an answer the reels could not show is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bonus/slotmachine/SlotSpinAnswer.h"
#include "runtime/data/XmlDocument.h"

namespace {

// Feeds readSlotSpinAnswer one message per case, against the pay table and pay lines of the
// content folder, and compares what it returns with what was sent. A case starts from a losing
// spin that reads well and overrides only the fields it is about, so a refusal can be put down to
// them. The tables are read first, because the cells, symbols and line numbers of the cases have a
// meaning only against them.
rt::XmlDocumentPtr shipped(const std::string& relative) {
    std::ifstream in(std::string(BINGO_SOURCE_DIR) + "/data/content/slotmachine/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return rt::XmlDocument::parseOrThrow(text.str());
}

// The defaults are an accepted losing spin: nine different cells, 25 charged, no line. Designated
// initializers must name members in their declared order, so moving a member here can break the
// rows below.
struct Answer {
    std::string board = "1,2,3,4,5,6,7,8,10";
    std::int32_t charged = 25, line = 0;
    std::string symbol, prize = "none";
    std::int32_t amount = 0;
    std::string powerUp;
    std::int32_t balance = 975;
    std::string refusal;
    gs::Message message() const {
        // The fields are added without names, so their order and types are the format.
        return gs::Message("slotMachineSpun")
            .addString("slot-1")
            .addString(board)
            .addInt(charged)
            .addInt(line)
            .addString(symbol)
            .addString(prize)
            .addInt(amount)
            .addString(powerUp)
            .addInt(balance)
            .addString(refusal);
    }
};

TEST(SlotSpinAnswer, ABoardTheReelsCanShowIsReadAndAnyOtherIsRefused) {
    const auto table = shipped("paytable.xml"), lines = shipped("paylines.xml");
    std::string reason;
    const auto tables = bonus::SlotTables::readPayTable(table->root(), &reason);
    // Stops here on failure, since the loop dereferences tables.
    ASSERT_TRUE(tables) << reason;
    const auto payLines = bonus::SlotTables::readPayLines(lines->root());
    using K = bonus::SlotPrize::Kind;
    using W = bonus::SlotWin::Kind;
    // For rows that are refused or carry a refusal, win and prize are fillers that the loop does
    // not compare.
    struct Case {
        const char* what;
        Answer answer;
        bool read;
        W win;
        K prize;
    };
    const Case cases[] = {
        {"a losing board", {}, true, W::None, K::None},
        {"a coin prize on line 1",
         {.board = "1,1,2,3,1,4,5,1,6", .line = 1, .symbol = "coins1", .prize = "coins", .amount = 50}, true, W::Prize,
         K::Coins},
        {"a power-up prize", {.line = 1, .symbol = "pups1", .prize = "powerUp", .amount = 1, .powerUp = "randomizer"},
         true, W::Prize, K::PowerUp},
        {"a free spin", {.charged = 0, .line = 1, .symbol = "wild", .prize = "freeSpin"}, true, W::FreeSpin, K::None},
        {"a refusal keeps its reason", {.board = "", .charged = 0, .refusal = "the bet is beyond the balance"}, true,
         W::None, K::None},
        {"eight cells", {.board = "1,2,3,4,5,6,7,8"}, false, W::None, K::None},
        {"a cell of no symbol", {.board = "1,2,3,4,5,6,7,8,11"}, false, W::None, K::None},
        {"a cell that is no number", {.board = "1,2,3,4,5,6,7,8,x"}, false, W::None, K::None},
        {"an empty cell", {.board = "1,2,3,4,5,6,7,,10"}, false, W::None, K::None},
        {"a line the machine lacks", {.line = 6, .symbol = "coins1", .prize = "coins", .amount = 50}, false, W::None,
         K::None},
        {"a prize without a line", {.symbol = "coins1", .prize = "coins", .amount = 50}, false, W::None, K::None},
        {"a line without a prize", {.line = 1}, false, W::None, K::None},
        {"a symbol that pays otherwise", {.line = 1, .symbol = "coins1", .prize = "tickets", .amount = 2}, false,
         W::None, K::None},
        {"an unknown prize", {.line = 1, .symbol = "coins1", .prize = "jackpot", .amount = 2}, false, W::None, K::None},
        {"a power-up without its id", {.line = 1, .symbol = "pups1", .prize = "powerUp", .amount = 1}, false, W::None,
         K::None},
        {"a negative prize", {.line = 1, .symbol = "coins1", .prize = "coins", .amount = -50}, false, W::None, K::None},
        {"a negative balance", {.balance = -1}, false, W::None, K::None},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string why;
        const auto read = bonus::readSlotSpinAnswer(k.answer.message(), *tables, payLines, &why);
        ASSERT_EQ(read.has_value(), k.read) << why;
        if (!read) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(read->refusal, k.answer.refusal);
        EXPECT_EQ(read->balance, k.answer.balance);
        // A refusal comes with an empty board, on which std::stoi below would throw.
        if (!read->refusal.empty()) continue;
        EXPECT_EQ(read->win.kind, k.win);
        EXPECT_EQ(read->prize.kind, k.prize);
        EXPECT_EQ(read->charged, k.answer.charged);
        EXPECT_EQ(read->win.line, k.answer.line);
        EXPECT_EQ(read->prize.amount, k.answer.amount);
        // The text after the last comma is the bottom cell of the third reel: 6 for
        // 1,1,2,3,1,4,5,1,6.
        EXPECT_EQ(read->board[2][2], std::stoi(k.answer.board.substr(k.answer.board.rfind(',') + 1)));
    }
    std::string why;
    EXPECT_FALSE(bonus::readSlotSpinAnswer(gs::Message("slotMachineSpun").addString("slot-1"), *tables, payLines, &why))
        << "an answer without its fields";
}

} // namespace
