// Real-money orders: the client names a pack or an item, the service prices
// and signs the order from its own table, and the payment's settlement
// grants it once, whatever the provider repeats.
#include <gtest/gtest.h>

#include "standins/gameservice/service/VaultPrices.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// The tests spell these numbers out again: 199 and 299 are the priceCents they expect and 1000 is
// the coins a paid coins_1 adds, so a change here has to be made in the assertions too.
const char* kGame = R"(<game>
  <tokens><token id="coins_1" amount="1000" ios_id="app.coin_bundle_1" cents_gp="199"/></tokens>
  <tickets><ticket id="tickets_1" amount="20" ios_id="app.tickets_pack_1" cents_gp="299"/></tickets>
</game>)";

class PurchaseOrdersTest : public ServiceFixture {
protected:
    // Seeding comes before each test body, so the price table is in place before the first order
    // is asked for.
    void SetUp() override { seedVaultPrices(service.objects(), kGame, "test"); }

    // Sends the request, then turns the loop until one of the two callbacks has run or the limit
    // of 200 is reached. A failure comes back as an empty map, on which info.at(...) would throw,
    // so a caller expecting refusal passes `error` and reads that instead.
    TextMap coinInfo(Client& c, TextMap args, std::optional<Error>* error = nullptr) {
        Result<TextMap> r;
        c.vault().getBuyCoinsInfo(life, "page", std::move(args), r.ok(), r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        if (error) *error = r.error;
        return r.value.value_or(TextMap());
    }
    // Folds a failure into the map under the key "error", with "no answer" when neither callback
    // ran. Callers tell a refusal from an order by whether that key is there.
    TextMap orderInfo(Client& c, const std::string& id) {
        Result<TextMap> r;
        c.vault().getOrderInfo(life, id, r.ok(), r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        return r.value.value_or(TextMap{{"error", r.error ? r.error->message : "no answer"}});
    }
    // The refresh comes first because settle() acts on the service, while the balance is read from
    // the client's vault. Its outcome isn't checked here: a failed refresh returns whatever the
    // client already held.
    std::int64_t coins(Client& c) {
        Done d;
        c.vault().refresh(life, d.ok(), d.failed());
        loop.runUntil([&] { return d.done(); }, 200);
        return c.vault().coins();
    }
};

TEST_F(PurchaseOrdersTest, TheServicePricesTheOrderAndACompletedOrderIsGrantedOnce) {
    auto client = guest("mbp1");
    ASSERT_NE(client, nullptr);
    const TextMap info = coinInfo(*client, {{"pack", "coins_1"}, {"coinamount", "1000"}, {"price", "0.01"}});
    ASSERT_FALSE(info.at("orderId").empty());
    EXPECT_EQ(info.at("priceCents"), "199") << "the client's own price is ignored";
    EXPECT_EQ(info.at("status"), "created");
    EXPECT_FALSE(info.at("signature").empty());
    EXPECT_EQ(service.orders().findBySignature(info.at("signature"))->id, info.at("orderId"));

    // Taken before any settlement, so the steps below measure gains and don't depend on what a new
    // guest starts with.
    const std::int64_t before = coins(*client);
    // `gained` is the total since `before`, not the gain of that step. The second "completed"
    // therefore still expects 1000: a double grant would show 2000. The last row expects a late
    // "cancelled" to leave both the status and the coins alone.
    struct Step { const char* status; const char* after; std::int64_t gained; };
    const Step steps[] = {{"initiated", "initiated", 0}, {"completed", "completed", 1000},
                          {"completed", "completed", 1000}, {"cancelled", "completed", 1000}};
    for (const Step& s : steps) {
        service.orders().settle(info.at("orderId"), s.status, 0);
        EXPECT_EQ(orderInfo(*client, info.at("orderId")).at("status"), s.after) << s.status;
        EXPECT_EQ(coins(*client) - before, s.gained) << s.status;
    }
    EXPECT_EQ(orderInfo(*client, info.at("orderId")).at("granted"), "true");

    auto other = guest("mbp2");
    EXPECT_NE(orderInfo(*other, info.at("orderId")).count("error"), 0u) << "another player's order stays hidden";
}

TEST_F(PurchaseOrdersTest, OrdersThatTheTableCannotPriceAreRefused) {
    auto client = guest("mbp1");
    struct Case { TextMap args; ErrorCode code; };
    // In order: a known pack with an amount other than its 1000, a pack the table lacks, no pack
    // at all, and an amount that isn't a number. A pack that can't be found gives UnknownItem; a
    // bad amount for a known one gives InvalidRequest.
    const Case cases[] = {
        {{{"pack", "coins_1"}, {"coinamount", "999999"}}, ErrorCode::InvalidRequest},
        {{{"pack", "coins_9"}, {"coinamount", "1000"}}, ErrorCode::UnknownItem},
        {{{"coinamount", "1000"}}, ErrorCode::UnknownItem},
        {{{"pack", "coins_1"}, {"coinamount", "lots"}}, ErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        std::optional<Error> error;
        coinInfo(*client, c.args, &error);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, c.code) << error->message;
    }
    // An item order: a ticket pack gives its unit to the vault when paid.
    Result<TextMap> r;
    client->vault().getBuyDirectInfo(life, "facebookv2", {}, {BuyItemInfo{"tickets_1", {}}}, r.ok(), r.failed());
    loop.runUntil([&] { return r.done(); }, 200);
    ASSERT_TRUE(r.value) << (r.error ? r.error->message : "");
    EXPECT_EQ(r.value->at("priceCents"), "299");
    service.orders().settle(r.value->at("orderId"), "completed", 0);
    service.orders().settle(r.value->at("orderId"), "completed", 0);
    // Called only for its refresh; the balance is dropped. The count below is read from the
    // client's vault, and 1 after two settlements shows that the repeat added nothing.
    coins(*client);
    EXPECT_EQ(client->vault().count("tickets_1"), 1);
}

// The portal's payment requests name the game's site id there; the coin
// request opens the player's payment session, the direct one an order.
class PortalOrdersTest : public ServiceFixture {
protected:
    // Static because the constructor calls it to build the base class's argument, before this
    // object's own part exists. The clock lambda needs no capture, as `now` is static, and it
    // reads the current value at each call, so a test moves the service's time by assigning to
    // `now`.
    static ServiceSettings portalSettings() {
        ServiceSettings s = defaultSettings();
        s.portalSiteId = "417";
        s.nowMs = [] { return now; };
        return s;
    }
    // `now` outlives each fixture object, so it is set back here; otherwise a test would start at
    // the time an earlier one had advanced to.
    PortalOrdersTest() : ServiceFixture(portalSettings()) { now = kStart; }
    static constexpr std::int64_t kStart = 1'700'000'000'000;
    static inline std::int64_t now = kStart; // the service's clock

    // A payment session the client asks the service for, as the page is opened.
    std::string openSession(Client& c) {
        std::optional<Error> error;
        const TextMap info = portalInfo(c, false, {{"siteId", "417"}, {"userId", "Pat"}}, &error);
        EXPECT_FALSE(error.has_value()) << error->message;
        // A missing sessionId becomes an empty string, since the EXPECT above records a failure
        // but doesn't stop the helper. The caller has to check for it.
        const auto it = info.find("sessionId");
        return it == info.end() ? std::string() : it->second;
    }
    void SetUp() override { seedVaultPrices(service.objects(), kGame, "test"); }

    // Sends either kind of request with the same arguments. The direct one always orders
    // tickets_1, hence the 299 cents expected later. Unlike in coinInfo, `error` is written
    // unconditionally and must not be null.
    TextMap portalInfo(Client& c, bool direct, TextMap args, std::optional<Error>* error) {
        Result<TextMap> r;
        if (direct)
            c.vault().getBuyDirectInfo(life, "doruzozidaza", std::move(args), {BuyItemInfo{"tickets_1", {}}}, r.ok(),
                                       r.failed());
        else
            c.vault().getBuyCoinsInfo(life, "doruzozidaza", std::move(args), r.ok(), r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        *error = r.error;
        return r.value.value_or(TextMap());
    }
};

TEST_F(PortalOrdersTest, OnlyTheGamesSiteIdOpensThePortalsPayment) {
    struct Case {
        const char* name;
        std::string sent;
        bool served;
    };
    // The last case sends the siteId key with an empty value; it doesn't leave the key out.
    const Case cases[] = {{"its site id", "417", true}, {"another site id", "418", false}, {"no site id", "", false}};
    auto client = guest("mbportal1");
    ASSERT_NE(client, nullptr);
    for (const Case& c : cases) {
        for (const bool direct : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (direct ? ", direct" : ", coins"));
            std::optional<Error> error;
            const TextMap info = portalInfo(*client, direct, {{"siteId", c.sent}, {"userId", "Pat"}}, &error);
            if (!c.served) {
                ASSERT_TRUE(error.has_value());
                EXPECT_EQ(error->code, ErrorCode::AccessDenied);
                continue;
            }
            // The message is evaluated only when the assertion fails, which is when `error` holds
            // a value to dereference.
            ASSERT_FALSE(error.has_value()) << error->message;
            EXPECT_EQ(info.at("siteId"), "417");
            if (direct) {
                const auto order = service.orders().find(info.at("orderId"));
                ASSERT_TRUE(order.has_value());
                EXPECT_EQ(order->provider, "doruzozidaza");
                EXPECT_EQ(order->priceCents, 299) << "priced by the service";
            } else {
                EXPECT_EQ(info.at("userId"), "Pat");
                // The session yields the id the guest connected with, not the "Pat" sent in the
                // request.
                EXPECT_EQ(service.orders().takePortalSession(info.at("sessionId"), now),
                          std::optional<std::string>("mbportal1"));
                EXPECT_FALSE(service.orders().takePortalSession("made-up", now).has_value());
            }
        }
    }
}

// A client asks for a payment session each time it opens the page, so the
// service keeps only the sessions still of use: each pays once and lasts an
// hour on the service's clock.
TEST_F(PortalOrdersTest, APaymentSessionNamesItsPlayerOnceAndOnlyWithinItsHour) {
    struct Case {
        const char* name;
        std::int64_t usedAfterMs;
        bool firstUse, secondUse;
    };
    // The two later rows pin the boundary: one millisecond short of the lifetime still pays,
    // exactly the lifetime doesn't.
    const Case cases[] = {
        {"at once", 0, true, false},
        {"just within the hour", PortalSessions::kLifetimeMs - 1, true, false},
        {"after the hour", PortalSessions::kLifetimeMs, false, false},
    };
    auto client = guest("mbportal2");
    ASSERT_NE(client, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string session = openSession(*client);
        ASSERT_FALSE(session.empty());
        // The clock runs on from case to case, which is harmless because each case opens its own
        // session and counts from there.
        now += c.usedAfterMs;
        EXPECT_EQ(service.orders().takePortalSession(session, now).has_value(), c.firstUse);
        EXPECT_EQ(service.orders().takePortalSession(session, now).has_value(), c.secondUse);
        // Zero holds in each case because the earlier ones leave nothing behind. For the expired
        // session, it shows that a refused take removes the entry as well.
        EXPECT_EQ(service.orders().openPortalSessions(), 0u) << "a used or expired session is dropped";
    }
}

TEST_F(PortalOrdersTest, AClientOpeningThePageWithoutEndHoldsOnlyItsNewestSessions) {
    auto pat = guest("mbportal3");
    auto sam = guest("mbportal4");
    ASSERT_NE(pat, nullptr);
    ASSERT_NE(sam, nullptr);
    const std::string samsSession = openSession(*sam);
    std::vector<std::string> patsSessions;
    for (int i = 0; i < 40; ++i) {
        // Forty steps of one second stay well inside the hour, so any session missing below was
        // dropped by the per-player cap and not by age.
        now += 1000;
        patsSessions.push_back(openSession(*pat));
    }
    // The extra one is Sam's.
    EXPECT_EQ(service.orders().openPortalSessions(), PortalSessions::kPerPlayer + 1);
    // Index of the oldest session still held. With a cap of 8, say, it would be 32, making 31 the
    // newest one dropped. The cap has to stay below the 40 opened, or the index firstKept - 1
    // would wrap around.
    const std::size_t firstKept = patsSessions.size() - PortalSessions::kPerPlayer;
    EXPECT_FALSE(service.orders().takePortalSession(patsSessions[firstKept - 1], now).has_value()) << "dropped";
    for (std::size_t i = firstKept; i < patsSessions.size(); ++i)
        EXPECT_EQ(service.orders().takePortalSession(patsSessions[i], now), std::optional<std::string>("mbportal3"));
    EXPECT_EQ(service.orders().takePortalSession(samsSession, now), std::optional<std::string>("mbportal4"))
        << "another player's session is not dropped for hers";

    // Sessions nobody uses go when their hour is over, whoever opens the next.
    for (int i = 0; i < 3; ++i) openSession(*pat);
    // The takes above used up all the sessions held until then, so only Pat's three new ones are
    // open here, and this step brings them exactly to the end of their lifetime. A count of 1
    // after Sam's opening means that it cleared another player's expired sessions too.
    now += PortalSessions::kLifetimeMs;
    openSession(*sam);
    EXPECT_EQ(service.orders().openPortalSessions(), 1u);
}

} // namespace
} // namespace gs::test
