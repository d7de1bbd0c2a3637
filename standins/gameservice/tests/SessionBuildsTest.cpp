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

class SessionBuilds : public LedgerFlow {
protected:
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
