// The store's prices on the web as a player meets them: the game started on
// the web profile with no page parameters (the canvas page, as the window
// and the crawler start it), signed in through the service's login popup,
// past the tutorial. Each bundle tab and the power-ups tab's premium pack,
// reached by its tab button, prices its packs in the social network's
// credits with the credits' own mark: no money code beside a count of
// credits, and never the game's gold coin beside a price.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PixelArea.h"
#include "StartupWorld.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Surface.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "store/PowerUpShop.h"

namespace {

// Every text a player can read on a tile, with its field's name.
std::vector<std::pair<std::string, std::string>> tileTexts(const rt::DisplayObject& tile) {
    std::vector<std::pair<std::string, std::string>> texts;
    std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& o) {
        if (!o.visible()) return;
        if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) {
            if (!field->text().empty()) texts.emplace_back(field->name(), field->text());
            return;
        }
        if (const auto* children = o.childList())
            for (const auto& child : *children) walk(*child);
    };
    walk(tile);
    return texts;
}

struct Inks {
    int gold = 0;   // the game's coin
    int green = 0;  // the credits' mark
};

Inks inksIn(const rt::Surface& picture, double scale, const rt::Rect& area) {
    Inks inks;
    bingo::test::eachPixelIn(picture, scale, area, [&inks](int, int, int r, int g, int b) {
        if (r > 200 && g > 165 && g < 225 && b < 110) ++inks.gold;
        if (g > 120 && g - r > 60 && g - b > 30) ++inks.green;
    });
    return inks;
}

struct TabRow {
    const char* tab;  // the tab button a player clicks
    store::BundleKind kind;
    const char* tile;  // the first pack's tile (power-ups: the premium pack's)
    const char* price; // its price as read: credits, nothing after them
    bool powerUps = false;  // the power-ups tab, whose shop is not a bundle shop
};

// The fields a tile reads its price in, and where its price's mark stands.
bool priceField(const TabRow& row, const std::string& name) {
    if (row.powerUps) return name == "value" || name == "currency";
    return name == "text_price" || name == "money_type";
}
std::string markOf(const TabRow& row) {
    return row.powerUps ? std::string(row.tile) + "/buy_20_credits/creditsIcon" : std::string(row.tile) + "/img_coin";
}

TEST(StoreWebPrice, EachTabPricesInCreditsWithTheCreditsMark) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w("store-web-prices", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::Stage& stage = w.shell->stage();
    rt::TestDriver driver(stage);
    ASSERT_NE(w.shell->store()->openCoinShop(), nullptr);
    w.runUntil([] { return false; }, 2);

    const TabRow rows[] = {
        {"tabCoins", store::BundleKind::Coins, "coins1", "19"},
        {"tabTickets", store::BundleKind::Tickets, "ticket1", "19"},
        {"tabSpins", store::BundleKind::Spins, "spins1", "19"},
        {"tabPowerUps", store::BundleKind::Coins, "pack_20", "49", true},
        {"tabCoins", store::BundleKind::Coins, "coins1", "19"},  // and back again
    };
    for (const TabRow& row : rows) {
        SCOPED_TRACE(row.tab);
        const auto reached = [&row] {
            if (row.powerUps) return apptest::popupOf<store::PowerUpShop>() != nullptr;
            auto shop = apptest::popupOf<store::BundleShop>();
            return shop && shop->kind() == row.kind;
        };
        if (!reached()) {
            ASSERT_TRUE(driver.click(row.tab));
        }
        ASSERT_TRUE(w.runUntil(reached, 60));
        w.runUntil([] { return false; }, 2);
        auto tile = driver.find(row.tile);
        ASSERT_NE(tile, nullptr);
        std::string price;
        for (const auto& [name, text] : tileTexts(*tile)) {
            EXPECT_EQ(text.find("USD"), std::string::npos) << name << " reads " << text;
            if (priceField(row, name)) price += text;
        }
        EXPECT_EQ(price, row.price);
        auto mark = driver.find(markOf(row));
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(mark->visible()) << "the price has no mark of its currency";
        const rt::Surface& picture = driver.screenshot();
        const double scale = picture.width() / stage.stageWidth();
        const Inks inks = inksIn(picture, scale, mark->getBounds(&stage));
        EXPECT_EQ(inks.gold, 0) << "a gold coin stands beside a price";
        EXPECT_GT(inks.green, 0) << "the credits' mark is not drawn";
        EXPECT_TRUE(driver.screenshot((w.folder / (std::string(row.tab) + ".png")).string()));
    }
    fw::UIManager::i()->removeAllPopupScreens();
}

} // namespace
