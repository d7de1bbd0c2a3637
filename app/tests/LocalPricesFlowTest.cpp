// Prices in the player's own currency, switched on in the game data, for a
// canvas player whose social-network profile gives a currency: the bundle
// shops show the host's labels while the network's answer is on its way,
// then the local prices, from the app's own wiring on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/store/ShellStore.h"
#include "runtime/core/EpochClock.h"
#include "standins/social/MemorySocialNetwork.h"
#include "store/BundleShop.h"

namespace {

namespace fs = std::filesystem;

// The game data of the content store with the switch turned to on.
void switchOnLocalPrices(const fs::path& content) {
    const fs::path game = content / "content" / "game.xml";
    std::stringstream text;
    text << std::ifstream(game).rdbuf();
    std::string xml = text.str();
    const std::string off = R"(<localCurrency active="false"/>)";
    const auto at = xml.find(off);
    ASSERT_NE(at, std::string::npos) << "the shipped game data holds the switch";
    xml.replace(at, off.size(), R"(<localCurrency active="1"/>)");
    std::ofstream(game, std::ios::trunc) << xml;
}

// A canvas player whose profile gives euros (0.85 a dollar, shown with cents).
void signInWithEuros(apptest::StartupWorld& w) {
    standin::MemorySocialNetwork network(rt::EpochClock::source());
    const fs::path file = w.shellOptions.dataHome / "social.json";
    fs::create_directories(w.shellOptions.dataHome);
    standin::SocialUser u;
    u.id = "7411";
    u.name = "Euro Shopper";
    u.firstName = "Euro";
    u.appUser = true;
    u.currency = standin::SocialCurrency{"EUR", 1.18, 0.85, 100};
    network.addUser(u);
    w.shellOptions.pageParameters["fb_access_token"] =
        network.issueToken(u.id, apptest::gameAppId(), 24LL * 3600 * 1000).token;
    ASSERT_TRUE(network.save(file));
}

bool priceIconShown(const store::BundleShop& shop, const char* tile) {
    auto clip = shop.content()->getChildByNameAs<rt::DisplayObjectContainer>(tile);
    auto icon = clip ? clip->getChildByName("img_coin") : nullptr;
    return icon && icon->visible();
}

TEST(LocalPricesFlow, TheShopsShowTheHostsLabelsUntilThePlayersCurrencyComesThenTheLocalPrices) {
    bingo::ShellOptions canvas;
    canvas.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w("local-prices", canvas);
    switchOnLocalPrices(w.copyContent());
    if (HasFatalFailure()) return;
    signInWithEuros(w);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900));

    struct Case {
        store::BundleKind kind;
        const char* tile;
        const char* price;      // the first pack's local price (199 cents at 0.85)
        const char* moneyType;  // the currency beside it, where the tile has a place for it
    };
    const Case cases[] = {
        {store::BundleKind::Tickets, "ticket1", "1.69 EUR", nullptr},
        {store::BundleKind::Coins, "coins1", "1.69 ", "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        auto shop = c.kind == store::BundleKind::Tickets ? w.shell->store()->openTicketShop() : w.shell->store()->openCoinShop();
        ASSERT_NE(shop, nullptr);
        // Asked, not answered yet: the canvas page's credits label with its icon.
        EXPECT_EQ(shop->tileText(0, "text_price"), "19");
        EXPECT_TRUE(priceIconShown(*shop, c.tile));
        ASSERT_TRUE(w.runUntil([&] { return shop->tileText(0, "text_price") != "19"; }, 24)) << "the answer came";
        EXPECT_EQ(shop->tileText(0, "text_price"), c.price);
        if (c.moneyType) {
            EXPECT_EQ(shop->tileText(0, "money_type"), c.moneyType);
        }
        EXPECT_FALSE(priceIconShown(*shop, c.tile)) << "local prices show no credits icon";
        EXPECT_TRUE(rt::TestDriver(w.shell->stage()).screenshot((w.folder / (std::string(c.tile) + ".png")).string()));
        shop->close();
        w.runUntil([] { return apptest::popupOf<store::BundleShop>() == nullptr; }, 24);
    }
}

} // namespace
