// The pending refunds: what a previous run left is paid once at start, with
// the notice text; stores that hold no valid refund are cleared and pay
// nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "round/engine/Refunds.h"
#include "runtime/store/LocalStores.h"

using namespace bingo::round;

namespace {

// Serves the three notice templates, in which payAtStart fills $X with the tickets and $Y with the
// power-ups. Any id other than the first two gets the plural text.
std::string localeText(const std::string& id) {
    if (id == "IDS_TAVI_TICKET_REFUND") return "Game closed before entering your last game. You've got a $X tickets refund.";
    if (id == "IDS_TAVI_TICKET_POWERUP_REFUND")
        return "Game closed before entering your last game. You've got a $X tickets and $Y power up refund.";
    return "Game closed before entering your last game. You've got a $X tickets and $Y power ups refund.";
}

class Refunds : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // stores.
    std::filesystem::path folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) /
                                   ("refunds-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<rt::LocalStores> stores;
    int tickets = 0;
    std::map<std::string, int> stock;
    std::vector<std::string> logs;

    void SetUp() override {
        // A folder left by an earlier run that had the same process id would otherwise bring its
        // refunds into this test.
        std::filesystem::remove_all(folder);
        stores = std::make_unique<rt::LocalStores>(folder);
    }
    void TearDown() override {
        // The stores go before their folder, so no open store outlives its files.
        stores.reset();
        std::filesystem::remove_all(folder);
    }
    // Each call builds a new refunder over the named store, so a check made through it reads what
    // was stored and not what an earlier refunder object remembers.
    TicketRefunder ticketStore() { return TicketRefunder(stores->store(TicketRefunder::STORE)); }
    PowerUpRefunder powerUpStore(bool phone = true) { return PowerUpRefunder(stores->store(PowerUpRefunder::STORE), phone); }
    // Plays one start of the game: payments land in tickets and stock, and the returned notice is
    // empty when nothing was paid.
    std::string pay() {
        RefundPayment p;
        p.addTickets = [this](int t) { tickets += t; };
        p.addPowerUps = [this](const std::string& id, int n) { stock[id] += n; };
        p.text = localeText;
        p.log = [this](const std::string& l) { logs.push_back(l); };
        // This is the upper bound of a valid ticket refund: 8 is paid in the first test and 9 is
        // refused in the second.
        p.highestTicketPrice = 8;
        auto t = ticketStore();
        auto u = powerUpStore();
        return payAtStart(t, u, p);
    }
};

} // namespace

TEST_F(Refunds, TicketsAndPowerUpsArePaidOnceWithTheirNotice) {
    struct Case {
        const char* name;
        int tickets;
        std::vector<std::string> powerUps;
        std::string notice;
    };
    // The number of power-ups alone picks the text: none gives the ticket notice, one the singular
    // and two the plural, even beside 0 tickets.
    const Case cases[] = {
        {"three tickets, two power-ups", 3, {"double_xp", "single_cover"},
         "Game closed before entering your last game. You've got a 3 tickets and 2 power ups refund."},
        {"one power-up alone", 0, {"gift_box"},
         "Game closed before entering your last game. You've got a 0 tickets and 1 power up refund."},
        {"tickets alone", 8, {}, "Game closed before entering your last game. You've got a 8 tickets refund."},
        {"nothing", 0, {}, ""},
    };
    for (const Case& c : cases) {
        // The fixture lives for the whole test, so the totals of the previous case must be
        // cleared.
        tickets = 0;
        stock.clear();
        ticketStore().setVerifyRefund(c.tickets);
        auto u = powerUpStore();
        for (const auto& id : c.powerUps) u.add(id);
        EXPECT_EQ(pay(), c.notice) << c.name;
        EXPECT_EQ(tickets, c.tickets) << c.name;
        int sum = 0;
        // Adds up the counts, not the map entries, so two of the same power-up would count as 2.
        for (const auto& [id, n] : stock) sum += n;
        EXPECT_EQ(sum, static_cast<int>(c.powerUps.size())) << c.name;
        EXPECT_EQ(ticketStore().verifyRefund(), 0) << c.name;
        EXPECT_FALSE(powerUpStore().verifyRefund()) << c.name;
        // Calls the payment again as a second start would; an empty notice shows that the first
        // one used up the refund.
        EXPECT_EQ(pay(), "") << c.name << ": paid once";
    }
}

TEST_F(Refunds, StoresWithoutAValidRefundAreClearedAndPayNothing) {
    struct Case {
        const char* name;
        nlohmann::json tickets;
        nlohmann::json powerUps;
    };
    // The power-up values are JSON objects from id to count. Counts of 0 and 11 lie just outside
    // the accepted range of 1 to 10.
    const Case cases[] = {
        {"tickets above the highest price", 9, nullptr},
        {"negative tickets", -4, nullptr},
        {"tickets as text", "5", nullptr},
        {"an unknown power-up", 0, {{"free_money", 1}}},
        {"a count of zero", 0, {{"double_xp", 0}}},
        {"a count above ten", 0, {{"double_xp", 11}}},
        {"a count as text", 0, {{"double_xp", "2"}}},
    };
    for (const Case& c : cases) {
        tickets = 0;
        stock.clear();
        logs.clear();
        // Values are written straight to the stores, because the refunders' own methods take an
        // int or an id and could not store text or null.
        stores->store(TicketRefunder::STORE).set(TicketRefunder::KEY, c.tickets);
        stores->store(PowerUpRefunder::STORE).set(PowerUpRefunder::KEY, c.powerUps);
        EXPECT_EQ(pay(), "") << c.name;
        EXPECT_EQ(tickets, 0) << c.name;
        EXPECT_TRUE(stock.empty()) << c.name;
        // The key must be gone in the ticket cases too, where it held a JSON null.
        EXPECT_FALSE(stores->store(PowerUpRefunder::STORE).has(PowerUpRefunder::KEY)) << c.name;
        EXPECT_EQ(ticketStore().verifyRefund(), 0) << c.name;
    }
}

TEST_F(Refunds, ThePowerUpStoreReadsAsNoneOutsideThePhones) {
    auto web = powerUpStore(false);
    web.add("double_xp");
    EXPECT_FALSE(web.verifyRefund());
    // Outside the phones add leaves the store untouched, so there is nothing to find later.
    EXPECT_FALSE(stores->store(PowerUpRefunder::STORE).has(PowerUpRefunder::KEY));
    auto phone = powerUpStore();
    phone.add("double_xp");
    phone.add("double_xp");
    EXPECT_EQ(phone.verifyRefund()->at("double_xp"), 2);
    // An empty id spoils the whole refund: the two double_xp counted before it are no longer
    // offered either.
    phone.add("");
    EXPECT_FALSE(phone.verifyRefund());
}
