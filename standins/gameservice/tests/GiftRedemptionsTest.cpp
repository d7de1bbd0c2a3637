// A notification's gift asked again over the session room: told again as it
// was paid, paying nothing more, for the weeks after its first redemption in
// which a lost answer is asked again; past them, or for a gift whose first
// redemption kept no time, a repeat is answered as not granted, so a client
// whose record forgot it credits nothing.
#include <memory>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

constexpr std::int64_t kStartMs = 1'700'000'000'000;
constexpr std::int64_t kDayMs = 86'400'000;

ServiceSettings giftSettings(const std::shared_ptr<std::int64_t>& now) {
    ServiceSettings s = ledgerSettings();
    s.giftNotifications = "key:push_coins,notificationType:0,rewardType:1,rewardAmount:250,minClientVersion:2.10|"
                          "key:push_tickets,notificationType:0,rewardType:0,rewardAmount:6,minClientVersion:2.10";
    s.nowMs = [now] { return *now; };
    return s;
}

class GiftRedemptions : public LedgerFlow {
protected:
    GiftRedemptions() : GiftRedemptions(std::make_shared<std::int64_t>(kStartMs)) {}
    explicit GiftRedemptions(std::shared_ptr<std::int64_t> now) : LedgerFlow(giftSettings(now)), m_now(std::move(now)) {}
    std::shared_ptr<std::int64_t> m_now;
};

TEST_F(GiftRedemptions, AGiftIsToldAgainForItsWeeksAndNotAfter) {
    RoomPtr session = playerInSession("mbgifts", "ss_gifts");
    ASSERT_TRUE(session);
    struct Step {
        const char* what;
        const char* gift;
        std::int64_t atMs;
        bool granted, again;
        std::int64_t coins, tickets; // paid now
    };
    const Step steps[] = {
        {"the coins, first", "push_coins", kStartMs, true, false, 250, 0},
        {"the tickets, first", "push_tickets", kStartMs, true, false, 0, 6},
        {"the coins asked again at once", "push_coins", kStartMs + 1000, true, true, 0, 0},
        {"the coins 30 days on", "push_coins", kStartMs + 30 * kDayMs, true, true, 0, 0},
        {"the coins a moment later", "push_coins", kStartMs + 30 * kDayMs + 1, false, true, 0, 0},
        {"the tickets 90 days on", "push_tickets", kStartMs + 90 * kDayMs, false, true, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        *m_now = s.atMs;
        const std::int64_t coins = service.ledger().allowance("mbgifts", Ledger::kNotificationCoins);
        const std::int64_t tickets = service.ledger().allowance("mbgifts", Ledger::kTickets);
        const auto told = askSession(*session, Message("redeemGiftNotification").addString(s.gift), "giftNotificationRedeemed");
        ASSERT_TRUE(told);
        EXPECT_EQ(told->boolAt(1), s.granted);
        EXPECT_EQ(told->boolAt(5), s.again);
        EXPECT_EQ(told->intAt(3), s.granted ? (std::string(s.gift) == "push_coins" ? 250 : 6) : 0);
        EXPECT_EQ(service.ledger().allowance("mbgifts", Ledger::kNotificationCoins), coins + s.coins);
        EXPECT_EQ(service.ledger().allowance("mbgifts", Ledger::kTickets), tickets + s.tickets);
    }
    // A gift redeemed before the first redemptions' times were kept: not
    // granted when repeated, whenever.
    RoomPtr older = playerInSession("mbolder", "ss_older");
    ASSERT_TRUE(older);
    ASSERT_TRUE(askSession(*older, Message("redeemGiftNotification").addString("push_coins"), "giftNotificationRedeemed"));
    service.ledger().database().prepare("DELETE FROM redeemed_gift_times WHERE user = 'mbolder'").run();
    const auto told = askSession(*older, Message("redeemGiftNotification").addString("push_coins"), "giftNotificationRedeemed");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->boolAt(1), false);
    EXPECT_EQ(told->boolAt(5), true) << "redeemed before, long ago";
}

} // namespace
} // namespace gs::test
