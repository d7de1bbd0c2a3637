// What only one build offers goes only to a session of that build, as its
// client names the build when it joins its session room: the store
// promotion's coins to the Amazon build's players, the daily spinner's spins
// for coins to the devices' (the web sells them for real money only). A web
// guest plays on a web page whatever its join names.
#include <string>

#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/StorePromotion.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

constexpr const char* kNoSession = nullptr;

struct Player {
    ClientPtr client;
    RoomPtr session;
    std::string userId;
};

// The Amazon bootstrap's promotion window of the shipped data, in seconds.
constexpr std::int64_t kPromotionStarts = 1772409600, kPromotionEnds = 1775088000;

class SessionBuilds : public LedgerFlow {
protected:
    // The service's clock: inside the store promotion's window unless a case moves it.
    static inline std::int64_t s_nowMs = (kPromotionStarts + 86400) * 1000;
    static ServiceSettings settings() {
        ServiceSettings s = ledgerSettings();
        s.nowMs = [] { return s_nowMs; };
        return s;
    }
    SessionBuilds() : LedgerFlow((s_nowMs = (kPromotionStarts + 86400) * 1000, settings())) {}

    // A fresh player of the kind ("mb" a device's guest, "GW" a web guest,
    // "fb" a social-network player), in its session room joined as a client
    // of the build does; none joined without a build.
    Player player(const std::string& kind, const std::string& name, const char* build) {
        Player p;
        if (kind == "fb") {
            p.client = socialPlayer(name);
            p.userId = "fb" + name;
        } else {
            p.userId = kind + name;
            p.client = guest(p.userId);
        }
        if (!p.client) return p;
        const std::string room = "ss_" + (kind == "GW" ? p.userId : name);
        if (build) p.session = joinSession(*p.client, room, build);
        return p;
    }
    // The answers of one claim: credited, and the coins credited.
    std::optional<std::pair<bool, std::int64_t>> claim(RoomConnection& session) {
        Inbox inbox(session);
        session.send(Message("claimStorePromotion"));
        run(50);
        const auto answers = inbox.of("storePromotionClaimed");
        EXPECT_EQ(answers.size(), 1u) << "one answer a claim";
        if (answers.size() != 1) return std::nullopt;
        EXPECT_EQ(answers[0].stringAt(0), "store");
        return std::pair{answers[0].boolAt(1).value_or(true), static_cast<std::int64_t>(answers[0].intAt(2).value_or(-1))};
    }
    std::size_t logged(const std::string& userId, const std::string& error, const std::string& says) {
        std::size_t n = 0;
        for (const ErrorLogEntry& e : service.errorLog().entries())
            if (e.user == userId && e.error == error && e.details.find(says) != std::string::npos) ++n;
        return n;
    }
};

// The promotion pays its 800 coins once to a session of the Amazon build,
// and nothing to any other, whose claim is logged; a claim refused records
// nothing, so the same player is paid from an Amazon session later.
TEST_F(SessionBuilds, TheStorePromotionPaysOnlyTheAmazonBuildsSessions) {
    struct Case {
        const char* what;
        const char* kind;
        const char* build;
        bool paid;
    } cases[] = {
        {"a device guest of the Amazon build", "mb", "AMAZON", true},
        {"a social player of the Amazon build", "fb", "AMAZON", true},
        {"a device guest of the Android build", "mb", "GOOGLE", false},
        {"a device guest of the iOS build", "mb", "IOS", false},
        {"a web guest", "GW", "WEB", false},
        {"a web guest naming the Amazon build", "GW", "AMAZON", false},
        {"a social player on the canvas page", "fb", "WEB", false},
        {"a social player on the game's own page", "fb", "STANDALONE", false},
        {"a join naming no build", "mb", "", false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Player p = player(k.kind, "7" + std::to_string(++n), k.build);
        ASSERT_TRUE(p.session);
        const std::int64_t before = service.vault().coins(p.userId);
        const auto first = claim(*p.session);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->first, k.paid);
        EXPECT_EQ(first->second, k.paid ? kStorePromotionCoins : 0);
        const auto again = claim(*p.session);
        ASSERT_TRUE(again);
        EXPECT_FALSE(again->first) << "once per player";
        EXPECT_EQ(again->second, 0);
        EXPECT_EQ(service.vault().coins(p.userId), before + (k.paid ? kStorePromotionCoins : 0));
        EXPECT_EQ(logged(p.userId, "SessionMessageRejected", "store promotion"), k.paid ? 0u : 2u);
    }

    // Refused on the web first, then claimed on the Amazon build.
    Player web = player("fb", "7900", "WEB");
    ASSERT_TRUE(web.session);
    ASSERT_TRUE(claim(*web.session));
    web.session->disconnect();
    run(50);
    RoomPtr amazon = joinSession(*web.client, "ss_7900", "AMAZON");
    ASSERT_TRUE(amazon);
    const auto paid = claim(*amazon);
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->first) << "a refused claim recorded nothing";
    EXPECT_EQ(service.vault().coins("fb7900"), kStorePromotionCoins);
}

// The promotion runs strictly between the start and the end the Amazon
// bootstrap names, as the client opens its popup: a claim outside is
// answered not credited, logged, and records nothing.
TEST_F(SessionBuilds, TheStorePromotionPaysOnlyWhileItsBootstrapRuns) {
    EXPECT_EQ(storePromotionWindows(std::string(BINGO_DATA_DIR) + "/config"),
              (std::vector<std::pair<std::int64_t, std::int64_t>>{{kPromotionStarts, kPromotionEnds}}));
    const struct {
        const char* what;
        std::int64_t atMs;
        bool paid;
    } cases[] = {
        {"a day before it starts", (kPromotionStarts - 86400) * 1000, false},
        {"the second it starts", kPromotionStarts * 1000, false},
        {"just after it starts", kPromotionStarts * 1000 + 1, true},
        {"the day before it ends", (kPromotionEnds - 86400) * 1000, true},
        {"the second it ends", kPromotionEnds * 1000, false},
        {"a year after", (kPromotionEnds + 365 * 86400) * 1000, false},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        s_nowMs = k.atMs;
        const Player p = player("mb", "75" + std::to_string(++n), "AMAZON");
        ASSERT_TRUE(p.session);
        const std::int64_t before = service.vault().coins(p.userId);
        const auto answer = claim(*p.session);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, k.paid);
        EXPECT_EQ(service.vault().coins(p.userId), before + (k.paid ? kStorePromotionCoins : 0));
        EXPECT_EQ(logged(p.userId, "SessionMessageRejected", "store promotion does not run"), k.paid ? 0u : 1u);
        if (k.paid) continue;
        // Nothing was recorded: the same player is paid once it runs.
        s_nowMs = (kPromotionStarts + 86400) * 1000;
        const auto later = claim(*p.session);
        ASSERT_TRUE(later);
        EXPECT_TRUE(later->first);
    }
}

// The daily spinner's spin for coins is sold to a session of a device's
// build; a web page's session, a web guest whatever it names, and a
// connection with no session room are refused with a clear error, charged
// nothing, given no unit, and logged. The web's other coin goods still sell.
TEST_F(SessionBuilds, TheDailySpinnersSpinsAreSoldForCoinsOnlyToTheDevicesBuilds) {
    const std::string spin(CoinRules::kSpinAgainCoins);
    ASSERT_FALSE(service.grants().coinPowerUpPacks.empty()) << "the game data's power-up packs for coins";
    const std::string pack = *service.grants().coinPowerUpPacks.begin();
    struct Case {
        const char* what;
        const char* kind;
        const char* build;
        std::string item;
        bool sold;
    } cases[] = {
        {"the Android build", "mb", "GOOGLE", spin, true},
        {"the Amazon build", "mb", "AMAZON", spin, true},
        {"the iOS build, signed in to the social network", "fb", "IOS", spin, true},
        {"a web guest", "GW", "WEB", spin, false},
        {"a web guest naming the iOS build", "GW", "IOS", spin, false},
        {"a social player on the canvas page", "fb", "WEB", spin, false},
        {"a join naming the game's own web page", "mb", "STANDALONE", spin, false},
        {"a device guest whose connection joined no session room", "mb", kNoSession, spin, false},
        {"a web guest's power-up pack for coins", "GW", "WEB", pack, true},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Player p = player(k.kind, "8" + std::to_string(++n), k.build);
        ASSERT_TRUE(p.client);
        ASSERT_EQ(p.session != nullptr, k.build != kNoSession);
        service.vault().credit(p.userId, 5000, "a test's coins", 0);
        const auto row = service.objects().load("PayVaultItems", k.item);
        const Value* priced = row ? row->props.find("PriceCoins") : nullptr;
        ASSERT_TRUE(priced) << k.item << " has a coin price";
        const std::int64_t price = static_cast<std::int64_t>(priced->asNumber().value_or(-1));
        ASSERT_GT(price, 0);
        Done bought;
        p.client->vault().buy(life, {BuyItemInfo{k.item, {}}}, bought.ok(), bought.failed());
        await(bought);
        EXPECT_EQ(bought.value, k.sold);
        if (!k.sold) {
            ASSERT_TRUE(bought.error);
            EXPECT_EQ(bought.error->code, ErrorCode::AccessDenied);
            EXPECT_NE(bought.error->message.find("for coins"), std::string::npos) << bought.error->message;
        }
        EXPECT_EQ(service.vault().coins(p.userId), 5000 - (k.sold ? price : 0));
        std::size_t units = 0;
        for (const VaultItem& item : service.vault().state(p.userId).items)
            if (item.itemKey == k.item) ++units;
        EXPECT_EQ(units, k.sold ? 1u : 0u);
        EXPECT_EQ(logged(p.userId, "CoinPurchaseRefused", k.item), k.sold ? 0u : 1u);
    }
}

} // namespace
} // namespace gs::test
