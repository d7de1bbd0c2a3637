// The slot machine drawn by the service over the session room: it charges
// the bet, draws the reels from its own seeded random source and pays
// exactly what the drawn line pays at the player's band; a bet beyond the
// balance, or of a band the player has not reached, charges nothing.
#include <fstream>
#include <sstream>

#include "runtime/data/TextSplit.h"
#include "runtime/data/XmlDocument.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

ServiceSettings seededSettings() {
    ServiceSettings s = ledgerSettings();
    s.bonusDrawSeed = 2027;
    s.spinIntervalMs = 0; // the clock stands still between spins
    return s;
}

// The shipped pay table, read on its own: each symbol id's name and its
// first band's prize text.
struct ShippedTable {
    std::map<int, std::string> symbolOf;
    std::map<std::string, std::string> firstBandAmount;
    ShippedTable() {
        std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/slotmachine/paytable.xml");
        std::stringstream text;
        text << in.rdbuf();
        const auto doc = rt::XmlDocument::parseOrThrow(text.str());
        for (const rt::XmlNode& icon : doc->root().elements()) {
            if (icon.name() != "icon") continue;
            symbolOf[std::stoi(icon.attribute("id"))] = icon.attribute("symbol");
            firstBandAmount[icon.attribute("symbol")] = icon.attribute("amount1");
        }
    }
};

struct Spun {
    std::vector<int> board;  // nine ids, reel by reel
    std::int32_t charged = 0, line = 0, amount = 0, balance = 0;
    std::string symbol, prize, powerUp, refusal;
};

class SlotSpins : public LedgerFlow {
protected:
    SlotSpins() : LedgerFlow(seededSettings()) {}
    explicit SlotSpins(ServiceSettings settings) : LedgerFlow(std::move(settings)) {}

    void SetUp() override {
        client = guest("mbslots");
        ASSERT_TRUE(client && loadMine(*client));
        session = joinSession(*client, "ss_slots");
        ASSERT_TRUE(session);
        inbox = std::make_unique<Inbox>(*session);
    }

    Spun spin(std::int32_t bet, bool firstUse = false) {
        const std::string id = "spin-" + std::to_string(++m_spins);
        Message ask = Message("spinSlotMachine").addString(id).addInt(bet);
        if (firstUse) ask.addBool(true);
        session->send(ask);
        Spun out;
        const bool answered = loop.runUntil([&] {
            for (const Message& m : inbox->of("slotMachineSpun"))
                if (m.stringAt(0) == id) {
                    const std::string board = m.stringAt(1).value_or("");
                    if (!board.empty())
                        for (const std::string& cell : rt::splitText(board, ",")) out.board.push_back(std::stoi(cell));
                    out.charged = m.intAt(2).value_or(-1);
                    out.line = m.intAt(3).value_or(-1);
                    out.symbol = m.stringAt(4).value_or("?");
                    out.prize = m.stringAt(5).value_or("?");
                    out.amount = m.intAt(6).value_or(-1);
                    out.powerUp = m.stringAt(7).value_or("?");
                    out.balance = m.intAt(8).value_or(-1);
                    out.refusal = m.stringAt(9).value_or("?");
                    return true;
                }
            return false;
        }, 200);
        EXPECT_TRUE(answered) << "no answer to " << id;
        return out;
    }

    // The free spins the service says are owed, -1 without an answer.
    std::int32_t freeSpinsOwed() {
        const std::string id = "owed-" + std::to_string(++m_spins);
        session->send(Message("slotMachineFreeSpins").addString(id));
        std::int32_t owed = -1;
        loop.runUntil([&] {
            for (const Message& m : inbox->of("slotMachineFreeSpins"))
                if (m.stringAt(0) == id) owed = m.intAt(1).value_or(-2);
            return owed != -1;
        }, 200);
        return owed;
    }

    ClientPtr client;
    RoomPtr session;
    std::unique_ptr<Inbox> inbox;
    int m_spins = 0;
};

// Every spin moves the vault by exactly the drawn result: the bet out, and
// the coin prize of the line's symbol at the player's band in; tickets and
// power-ups go to what the player's save may add. The first spin is the
// machine's free introduction, a win on the first line.
TEST_F(SlotSpins, EachSpinPaysExactlyWhatTheDrawnReelsPay) {
    const ShippedTable table;
    service.vault().credit("mbslots", 5000, "start", 0);
    Ledger& ledger = service.ledger();
    int coinWins = 0, otherWins = 0, losses = 0;
    bool freeSpinWon = false;
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE("spin " + std::to_string(n));
        const std::int64_t coins = service.vault().coins("mbslots");
        const std::int64_t tickets = ledger.allowance("mbslots", Ledger::kTickets);
        const std::int64_t powerUps = ledger.allowance("mbslots", Ledger::kPowerUps);
        const Spun s = spin(25);
        ASSERT_EQ(s.refusal, "");
        ASSERT_EQ(s.board.size(), 9u);
        if (n == 0) {
            EXPECT_EQ(s.charged, 0) << "the introduction is free";
            EXPECT_EQ(s.line, 1);
            EXPECT_EQ(s.symbol, table.symbolOf.at(1));
        }
        EXPECT_EQ(s.charged, n == 0 || freeSpinWon ? 0 : 25) << "the bet, unless the spin is free";
        freeSpinWon = s.prize == "freeSpin";
        // The paying line is the middle row: its cells show the symbol or a wild.
        if (s.line == 1)
            for (int reel = 0; reel < 3; ++reel) {
                const std::string& cell = table.symbolOf.at(s.board[static_cast<std::size_t>(reel * 3 + 1)]);
                EXPECT_TRUE(cell == s.symbol || cell == "wild") << cell << " on the line of " << s.symbol;
            }
        std::int64_t expectedCoins = coins - s.charged;
        if (s.prize == "coins") {
            EXPECT_EQ(std::to_string(s.amount), table.firstBandAmount.at(s.symbol)) << "the first band's prize";
            expectedCoins += s.amount;
            ++coinWins;
        } else if (s.prize == "tickets") {
            EXPECT_EQ(std::to_string(s.amount), table.firstBandAmount.at(s.symbol));
            EXPECT_EQ(ledger.allowance("mbslots", Ledger::kTickets), tickets + s.amount);
            ++otherWins;
        } else if (s.prize == "powerUp") {
            EXPECT_NE(table.firstBandAmount.at(s.symbol).find(s.powerUp), std::string::npos) << s.powerUp;
            EXPECT_EQ(ledger.allowance("mbslots", Ledger::kPowerUps), powerUps + 1);
            ++otherWins;
        } else if (s.prize == "none") {
            EXPECT_EQ(s.line, 0);
            ++losses;
        }
        if (s.prize != "tickets") {
            EXPECT_EQ(ledger.allowance("mbslots", Ledger::kTickets), tickets);
        }
        if (s.prize != "powerUp") {
            EXPECT_EQ(ledger.allowance("mbslots", Ledger::kPowerUps), powerUps);
        }
        EXPECT_EQ(service.vault().coins("mbslots"), expectedCoins);
        EXPECT_EQ(s.balance, expectedCoins) << "the answer carries the vault's balance";
    }
    EXPECT_GT(coinWins, 1);
    EXPECT_GT(otherWins, 0);
    EXPECT_GT(losses, 10);
}

// A free spin won by three wilds makes the next spin charge nothing, once.
TEST_F(SlotSpins, AFreeSpinWonIsTakenByTheNextSpinOnly) {
    service.vault().credit("mbslots", 100000, "start", 0);
    bool sawFree = false;
    for (int n = 0; n < 400 && !sawFree; ++n) {
        const Spun s = spin(25);
        ASSERT_EQ(s.refusal, "");
        if (n == 0 || s.prize != "freeSpin") continue;
        sawFree = true;
        EXPECT_EQ(freeSpinsOwed(), 1) << "the service says the won spin is owed";
        const Spun next = spin(25);
        EXPECT_EQ(next.charged, 0) << "the won spin is free";
        if (next.prize != "freeSpin") {
            EXPECT_EQ(freeSpinsOwed(), 0) << "taken";
            EXPECT_EQ(spin(25).charged, 25) << "and only that one";
        }
    }
    EXPECT_TRUE(sawFree) << "the seeded draws hold a line of three wilds";
}

// The introduction's answer lost on the way: the client still shows its
// first-use spin and asks for it again. It is shown the recorded
// introduction again, and nothing is charged, paid or drawn; a spin not
// asked as the first use is charged as ever.
TEST_F(SlotSpins, AFirstUseSpinAskedAgainShowsTheIntroductionAndPaysNothing) {
    service.vault().credit("mbslots", 5000, "start", 0);
    Ledger& ledger = service.ledger();
    const Spun first = spin(25, true);
    ASSERT_EQ(first.refusal, "");
    ASSERT_EQ(first.charged, 0) << "the introduction is free";
    ASSERT_EQ(first.line, 1);
    const std::int64_t coins = service.vault().coins("mbslots");
    const std::int64_t tickets = ledger.allowance("mbslots", Ledger::kTickets);
    const std::int64_t powerUps = ledger.allowance("mbslots", Ledger::kPowerUps);
    for (int again = 0; again < 3; ++again) {
        SCOPED_TRACE("asked again " + std::to_string(again + 1));
        const Spun shown = spin(25, true);
        EXPECT_EQ(shown.refusal, "");
        EXPECT_EQ(shown.charged, 0);
        EXPECT_EQ(shown.board, first.board);
        EXPECT_EQ(shown.line, first.line);
        EXPECT_EQ(shown.symbol, first.symbol);
        EXPECT_EQ(shown.prize, first.prize);
        EXPECT_EQ(shown.amount, first.amount);
        EXPECT_EQ(shown.balance, coins);
        EXPECT_EQ(service.vault().coins("mbslots"), coins) << "nothing paid again";
        EXPECT_EQ(ledger.allowance("mbslots", Ledger::kTickets), tickets);
        EXPECT_EQ(ledger.allowance("mbslots", Ledger::kPowerUps), powerUps);
    }
    EXPECT_EQ(spin(25).charged, 25) << "a spin not asked as the first use";
}

// A bet beyond the balance, or of a band the player has not reached, is
// refused: nothing is charged, drawn or recorded.
TEST_F(SlotSpins, ABetBeyondTheBalanceOrTheBandIsRefusedAndChargesNothing) {
    ASSERT_EQ(spin(25).refusal, "") << "the free introduction";
    service.vault().debit("mbslots", service.vault().coins("mbslots") - 10, "test", 0);
    const std::int64_t tickets = service.ledger().allowance("mbslots", Ledger::kTickets);
    struct Case {
        const char* what;
        std::int32_t bet;
    } const cases[] = {{"beyond the balance", 25}, {"a higher band's bet", 400}, {"no band's bet", 7}, {"nothing", 0},
                       {"a negative bet", -25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::size_t logged = service.errorLog().entries().size();
        const Spun s = spin(k.bet);
        EXPECT_NE(s.refusal, "");
        EXPECT_EQ(s.charged, 0);
        EXPECT_TRUE(s.board.empty());
        EXPECT_EQ(s.balance, 10);
        EXPECT_EQ(service.vault().coins("mbslots"), 10);
        EXPECT_EQ(service.ledger().allowance("mbslots", Ledger::kTickets), tickets);
        EXPECT_EQ(service.errorLog().entries().size(), logged + 1) << "the refusal is logged";
    }
    service.vault().credit("mbslots", 15, "test", 0);
    const Spun paid = spin(25);
    EXPECT_EQ(paid.refusal, "");
    EXPECT_EQ(paid.charged, 25) << "the same bet with the coins for it";
}

// A player's band is the one of its level: a bet is one line's price at a
// level from its stored experience up to what the ledger still lets it
// reach (a save may lag behind the spin). A player past a band cannot bet
// that band's price for its prizes: one power-up and a handful of tickets a
// win cost 25 coins in the first band and 100 in the third.
TEST_F(SlotSpins, ABetOfABandBelowTheStoredLevelIsRefused) {
    // Level n starts at 15n(n + 1) experience: level 25 is in the third band
    // (up to level 35), level 9 in the first (up to 10), level 11 in the second.
    const auto startOf = [](std::int64_t level) { return 15 * level * (level + 1); };
    struct Case {
        const char* what;
        std::int64_t storedLevel, reachableLevel;
        std::int32_t bet;
        bool drawn;
    } const cases[] = {
        {"level 25 bets the first band's price", 25, 25, 25, false},
        {"level 25 bets the second band's price", 25, 25, 50, false},
        {"level 25 bets its own band's price", 25, 25, 100, true},
        {"level 25 bets the fourth band's price", 25, 25, 200, false},
        {"level 9, its save behind level 11, bets the first band", 9, 11, 25, true},
        {"level 9, its save behind level 11, bets the second band", 9, 11, 50, true},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string id = "mbband" + std::to_string(++n);
        ClientPtr c = guest(id);
        ASSERT_TRUE(c && loadMine(*c));
        service.ledger().record(id, "rounds played", Ledger::kXp, startOf(k.reachableLevel));
        ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + startOf(k.storedLevel))));
        RoomPtr own = joinSession(*c, "ss_" + id);
        ASSERT_TRUE(own);
        service.vault().credit(id, 5000, "start", 0);
        const std::int64_t coins = service.vault().coins(id);
        inbox.reset();
        session = own;
        inbox = std::make_unique<Inbox>(*session);
        const Spun s = spin(k.bet);
        if (k.drawn) {
            EXPECT_EQ(s.refusal, "");
            EXPECT_EQ(s.board.size(), 9u);
        } else {
            EXPECT_NE(s.refusal, "");
            EXPECT_TRUE(s.board.empty());
            EXPECT_EQ(service.vault().coins(id), coins) << "nothing charged or paid";
        }
    }
}

// The client's own slot machine route, looped as a hostile client would: a
// bet charged with "changeCoins", then a claimed prize. The charge only
// takes coins; the claim and the charge's goods are never paid.
TEST_F(SlotSpins, AClaimedPrizeAfterAChargedBetGainsNothing) {
    service.vault().credit("mbslots", 5000, "start", 0);
    Ledger& ledger = service.ledger();
    const std::int64_t start = service.vault().coins("mbslots");
    const std::int64_t tickets = ledger.allowance("mbslots", Ledger::kTickets);
    const std::int64_t powerUps = ledger.allowance("mbslots", Ledger::kPowerUps);
    std::int64_t stamp = 5000;
    for (int loop = 0; loop < 5; ++loop) {
        SCOPED_TRACE("loop " + std::to_string(loop));
        changeCoins(*session, -400, "Slot Machine Bet Amount", ++stamp);
        changeCoins(*session, 50000, "SlotMachine", ++stamp);
        changeCoins(*session, 1000, "SlotMachine", ++stamp);
        EXPECT_EQ(service.vault().coins("mbslots"), start - 400 * (loop + 1)) << "only the charges were applied";
        EXPECT_EQ(ledger.allowance("mbslots", Ledger::kTickets), tickets) << "a charged bet records no tickets";
        EXPECT_EQ(ledger.allowance("mbslots", Ledger::kPowerUps), powerUps) << "nor a power-up";
    }
    EXPECT_GE(inbox->of("coinsError").size(), 10u) << "every claimed prize was refused";
}

// The service's clock in the floor's test, moved by the test.
std::int64_t floorClockMs = 1'700'000'000'000;

ServiceSettings flooredSettings() {
    ServiceSettings s = seededSettings();
    s.spinIntervalMs = ServiceSettings{}.spinIntervalMs;
    s.nowMs = [] { return floorClockMs; };
    return s;
}

class SlotSpinFloor : public SlotSpins {
protected:
    SlotSpinFloor() : SlotSpins(flooredSettings()) {}
};

// A script spins as fast as its requests go; the machine's reels take at
// least 1.5 s after each answer. A spin sooner than the floor after the last
// one drawn is refused and charges, draws and records nothing; the
// introduction asked again is still shown; a refused spin does not move the
// floor; from the floor on each spin is drawn and charged.
TEST_F(SlotSpinFloor, ASpinBeforeTheLastOnesReelsCouldStopIsRefusedAndChargesNothing) {
    service.vault().credit("mbslots", 1000, "start", 0);
    ASSERT_EQ(spin(25, true).refusal, "") << "the introduction";
    struct Case {
        std::int64_t laterMs;  // the clock moves on by this before the spin
        bool firstUse;
        bool drawn;
    } cases[] = {{0, false, false}, {0, true, true}, {400, false, false}, {599, false, false},
                 {1, false, true},  {999, false, false}, {1, false, true}, {5000, false, true}};
    for (const Case& k : cases) {
        floorClockMs += k.laterMs;
        SCOPED_TRACE(std::to_string(k.laterMs) + " ms later" + (k.firstUse ? ", as the first use" : ""));
        const std::int64_t coins = service.vault().coins("mbslots");
        const Spun s = spin(25, k.firstUse);
        if (k.drawn) {
            EXPECT_EQ(s.refusal, "");
            EXPECT_EQ(s.board.size(), 9u);
            continue;
        }
        EXPECT_EQ(s.refusal, "the reels of the last spin are still turning");
        EXPECT_EQ(s.charged, 0);
        EXPECT_TRUE(s.board.empty());
        EXPECT_EQ(service.vault().coins("mbslots"), coins) << "nothing charged or paid";
    }
}

} // namespace
} // namespace gs::test
