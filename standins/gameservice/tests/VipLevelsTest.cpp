// The VIP levels the service keeps: its table is read with each bad row left
// out and named, a level rises one row at a time only from what the service
// recorded (purchases of this week, play days of the month window, the XP
// level), and a completed web order pays the level's bonus on the routes
// that carry one, once.
#include <gtest/gtest.h>

#include <functional>

#include "standins/gameservice/service/VipLevels.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

constexpr std::int64_t kDay = VipLevels::kDayMs;
constexpr std::int64_t kMonday = 1'699'833'600'000;      // Monday 13 November 2023, 00:00 UTC
constexpr std::int64_t kWednesday = kMonday + 2 * kDay + kDay / 2;

std::int64_t s_now = kWednesday;

ServiceSettings vipSettings() {
    ServiceSettings s = ServiceFixture::defaultSettings();
    // The shipped game document, with the shipped level table beside it.
    s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
    s.nowMs = [] { return s_now; };
    return s;
}

class VipLevelsTest : public ServiceFixture {
protected:
    VipLevelsTest() : ServiceFixture(vipSettings()) { s_now = kWednesday; }
    VipLevels& vips() { return service.vipLevels(); }
};

TEST(VipLevelRows, ReadsTheTableAndLeavesOutEachBadRowWithItsReason) {
    std::vector<std::string> errors;
    const auto rows = readVipRows(R"(<vips>
        <vip id="vip1" level="5" spend="1" days="2"/>
        <vip id="gold" level="5" spend="1" days="2"/>
        <vip id="vip0" level="5" spend="1" days="2"/>
        <vip id="vip2" level="ten" spend="1" days="2"/>
        <vip id="vip3" level="30" days="2"/>
        <vip id="vip4" level="40" spend="-1" days="2"/>
        <vip id="vip5" level="50" spend="3" days="6"/>
    </vips>)", errors);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].level, 5);
    EXPECT_EQ(rows[1].id, 5);
    EXPECT_EQ(rows[1].days, 6);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("row 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"gold\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("\"level\""), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("\"spend\""), std::string::npos) << errors[3];
    errors.clear();
    EXPECT_TRUE(readVipRows("<vips><vip", errors).empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST(VipLevelRows, TheBonusIsThePacksPercentageOfItsLevelCutToAWholeNumber) {
    struct Case { std::int64_t amount; const char* vips; std::int64_t level; bool whole; std::int64_t total; };
    const Case cases[] = {
        {550, "10,15,20", 2, false, 632}, {225, "10,20,30", 2, false, 270}, {225, "10,20,30", 0, false, 225},
        {225, "10,20,30", 4, false, 225}, {100, "12.5", 1, false, 112}, {100, "12.5", 1, true, 112},
        {30, "5,10,15", 1, false, 31}, {30, "x", 1, false, 30}, {30, "-10", 1, false, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vipTotal(c.amount, c.vips, c.level, c.whole), c.total) << c.amount << " " << c.vips << " L" << c.level;
}

TEST_F(VipLevelsTest, TheLevelRisesOneRowAtATimeFromWhatTheServiceRecorded) {
    // The shipped table: vip1 at XP level 5 with 1 purchase and 2 play days,
    // vip2 at 15 with 2 and 3, vip3 at 30 with 3 and 5.
    ASSERT_EQ(vips().rows().size(), 3u);
    const std::string user = "mbvip1";
    // Last week's purchase and play day count for nothing this week.
    vips().recordPurchase(user, "old", kMonday - kDay);
    vips().recordPlayDay(user, kMonday - kDay);
    struct Step { std::function<void()> record; std::size_t xpLevel; std::int64_t level; const char* why; };
    const Step steps[] = {
        {[] {}, 40, 0, "nothing this week"},
        {[&] { vips().recordPurchase(user, "t1", kMonday + 1); vips().recordPlayDay(user, kMonday); }, 40, 0, "one play day"},
        {[&] { vips().recordPlayDay(user, kMonday + kDay); vips().recordPlayDay(user, kMonday + kDay + 5); }, 4, 0,
         "below the XP level"},
        {[] {}, 5, 1, "the first row"},
        {[] {}, 40, 1, "the second row needs two purchases"},
        {[&] { vips().recordPurchase(user, "t1", kWednesday); }, 40, 1, "a transaction counts once"},
        {[&] { vips().recordPurchase(user, "t2", kWednesday); vips().recordPlayDay(user, kWednesday); }, 40, 2,
         "one row at a time"},
        {[] {}, 40, 2, "the third row needs three purchases"},
    };
    for (const Step& step : steps) {
        step.record();
        EXPECT_EQ(vips().evaluate(user, step.xpLevel, s_now), step.level) << step.why;
        EXPECT_EQ(vips().level(user), step.level) << step.why;
    }
    // The next week starts again from nothing, but a level stays.
    s_now = kMonday + 7 * kDay;
    EXPECT_EQ(vips().purchasesThisWeek(user, s_now), 0);
    EXPECT_EQ(vips().evaluate(user, 40, s_now), 2);
}

TEST_F(VipLevelsTest, ACompletedWebOrderPaysTheBonusOfItsRouteOnce) {
    const std::string user = "mbvip2";
    // A settled order is a purchase of the week.
    for (int i = 0; i < 2; ++i) {
        const PurchaseOrder order = service.orders().createItemOrder(user, "page", "tickets_pack_1", s_now);
        service.orders().settle(order.id, "completed", s_now);
    }
    EXPECT_EQ(vips().purchasesThisWeek(user, s_now), 2);
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kTickets), 0) << "no bonus without a level";
    vips().recordPlayDay(user, kMonday);
    vips().recordPlayDay(user, kMonday + kDay);
    ASSERT_EQ(vips().evaluate(user, 5, s_now), 1);

    // At level 1: tickets_pack_5 (1100, 10 %), spins_pack_6 (200, 10 %).
    struct Case { const char* provider; const char* item; std::string_view counter; std::int64_t bonus; };
    const Case cases[] = {
        {"facebookv2", "tickets_pack_5", Ledger::kTickets, 110}, {"page", "tickets_pack_5", Ledger::kTickets, 110},
        {"facebookv2", "spins_pack_6", Ledger::kSpins, 0},       {"page", "spins_pack_6", Ledger::kSpins, 20},
    };
    for (const Case& c : cases) {
        const std::int64_t before = service.ledger().allowance(user, c.counter);
        const PurchaseOrder order = service.orders().createItemOrder(user, c.provider, c.item, s_now);
        service.orders().settle(order.id, "initiated", s_now);
        EXPECT_EQ(service.ledger().allowance(user, c.counter), before) << "not before it is paid";
        service.orders().settle(order.id, "completed", s_now);
        service.orders().settle(order.id, "completed", s_now);
        EXPECT_EQ(service.ledger().allowance(user, c.counter) - before, c.bonus) << c.provider << " " << c.item;
    }
}

} // namespace
} // namespace gs::test
