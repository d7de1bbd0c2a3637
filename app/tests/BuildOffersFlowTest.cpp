// What one build offers, in the running game against the embedded service:
// the store promotion's popup pays its coins on the Amazon build only (on
// another build, where the stored "amazonPromotionActivated" opens it, the
// claim is answered not credited and the popup goes as after a claim), and
// a daily spinner's spin bought for coins through the store's purchases is
// sold on a device's build and refused on the web page, charging nothing.
#include <gtest/gtest.h>

#include <optional>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "lobby/EntryChain.h"
#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/Purchases.h"
#include "store/PromotionScreen.h"

namespace {

TEST(BuildOffersFlow, ThePromotionPaysTheAmazonBuildAndCoinSpinsSellOnDevicesOnly) {
    struct Case {
        const char* profile;
        std::int64_t promotionCoins;
        bool spinSoldForCoins;
    } cases[] = {{"amazon", 800, true}, {"android-phone", 0, true}, {"web", 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.profile);
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile(k.profile);
        if (std::string(k.profile) == "web")
            o.pageParameters = {{"guest", "true"}, {"userId", "u-offers"}, {"http_user_country", "us"}};
        apptest::StartupWorld w(std::string("build-offers-") + k.profile, o);
        ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
        ASSERT_TRUE(apptest::economySettled(w));
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        const std::string user = w.shell->login().connectionUserId();
        service->vault().credit(user, 1000, "a test's coins", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() == w.vaultCoins(); }, 120));

        // The popup, as the lobby opens it (on the Amazon build's first start
        // its entry popups end with it already), and its claim.
        const std::int64_t before = w.vaultCoins();
        auto popup = apptest::popupOf<store::PromotionScreen>();
        if (!popup) w.shell->entryChain()->hooks().openStorePromotion("FREE COINS!", 800);
        popup = apptest::popupOf<store::PromotionScreen>();
        ASSERT_NE(popup, nullptr);
        popup->clicked("closeBtn");
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PromotionScreen>() == nullptr; }, 300));
        ASSERT_TRUE(apptest::economySettled(w));
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.vaultCoins(), before + k.promotionCoins);
        EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client shows the vault's balance";
        EXPECT_EQ(w.shell->save()->getAttribute("amazonPromotion", 0), 1) << "claimed: not asked again";

        // A spin for coins, through the store's own purchases.
        const std::int64_t coins = w.vaultCoins();
        std::optional<bool> sold;
        w.shell->store()->purchases().buyCoinItems(
            std::string(gs::CoinRules::kSpinAgainCoins), false, [&sold](const std::string&) { sold = true; },
            [&sold] { sold = false; });
        ASSERT_TRUE(w.runUntil([&] { return sold.has_value(); }, 120)) << "the purchase is answered";
        EXPECT_EQ(*sold, k.spinSoldForCoins);
        EXPECT_EQ(w.vaultCoins(), coins - (k.spinSoldForCoins ? 200 : 0));
    }
}

} // namespace
