// What a player reads as a price in the store, from the app's own wiring:
// each pack's price is one label on one line, the amount and its currency
// together, centred on its tile or button, in every shop and on each host.
// Read from the drawn picture, so a field laid out on a second line or off
// to one side fails whatever the texts hold. Under the pointer (the web's
// hover face) the label stays the same one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PixelArea.h"
#include "StartupWorld.h"
#include "StoreFlowWorld.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Surface.h"
#include "runtime/testdriver/TestDriver.h"
#include "store/BundleShop.h"
#include "store/PowerUpShop.h"

namespace {

// Where the pixels of one colour lie in a part of the picture.
struct PriceInk {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int count = 0;
    bool any() const { return count > 0; }
    double middle() const { return (left + right) / 2.0; }
};

using ColourTest = std::function<bool(int r, int g, int b)>;

PriceInk priceInkIn(const rt::Surface& picture, double scale, const rt::Rect& area, const ColourTest& isInk) {
    PriceInk ink;
    bingo::test::eachPixelIn(picture, scale, area, [&](int x, int y, int r, int g, int b) {
        if (!isInk(r, g, b)) return;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
    });
    return ink;
}

// The tiles' prices are dark blue letters on the cream tile.
bool priceBlue(int r, int g, int b) { return b > 90 && b - r > 50 && b - g > 40 && r < 110; }
// The buttons' labels are white on the orange face.
bool labelWhite(int r, int g, int b) { return r > 235 && g > 235 && b > 235; }

// The texts of the named fields shown in a part of the store, left to
// right, joined by blanks.
std::string shownTexts(const rt::DisplayObject& part, const rt::Stage& stage, const std::vector<std::string>& names) {
    std::vector<std::pair<double, std::string>> texts;
    std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& o) {
        if (!o.visible()) return;
        if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) {
            if (!field->text().empty() && std::find(names.begin(), names.end(), field->name()) != names.end())
                texts.emplace_back(field->getBounds(&stage).x, field->text());
            return;
        }
        if (const auto* children = o.childList())
            for (const auto& child : *children) walk(*child);
    };
    walk(part);
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const auto& [x, text] : texts) {
        // A price field that ends with its blank says where the currency goes.
        if (!joined.empty() && joined.back() != ' ') joined += ' ';
        joined += text;
    }
    return joined;
}

struct PriceCase {
    const char* profile;
    const char* firstPrice;  // the first pack of each shop as read, amount and currency
    const char* premiumPrice;
};

class StorePriceLabel : public ::testing::TestWithParam<PriceCase> {};

TEST_P(StorePriceLabel, EveryPriceIsOneCentredLabelWithItsCurrency) {
    const PriceCase& c = GetParam();
    storeflow::World world(std::string("store-prices-") + c.profile, c.profile);
    ASSERT_TRUE(world.start()) << world.w.error;
    apptest::StartupWorld& w = world.w;
    auto* store = w.shell->store();
    rt::Stage& stage = w.shell->stage();
    rt::TestDriver driver(stage);

    struct Shop {
        const char* name;
        std::function<bool()> open;
        const char* tile;
    };
    const std::vector<Shop> shops{
        {"coins", [store] { return store->openCoinShop() != nullptr; }, "coins1"},
        {"tickets", [store] { return store->openTicketShop() != nullptr; }, "ticket1"},
        {"spins", [store] { return store->openSpinShop() != nullptr; }, "spins1"},
    };
    for (const Shop& shop : shops) {
        SCOPED_TRACE(shop.name);
        fw::UIManager::i()->removeAllPopupScreens();
        ASSERT_TRUE(shop.open());
        w.runUntil([] { return false; }, 2);
        auto tile = driver.find(shop.tile);
        ASSERT_NE(tile, nullptr);
        const rt::Rect box = tile->getBounds(&stage);
        EXPECT_EQ(shownTexts(*tile, stage, {"text_price", "money_type"}), c.firstPrice);
        const rt::Surface& picture = driver.screenshot();
        const double scale = picture.width() / stage.stageWidth();
        // The lower third of the tile holds the price, below the amount.
        const rt::Rect priceRow{box.x + 4, box.y + box.height * 0.68, box.width - 8, box.height * 0.3};
        const PriceInk ink = priceInkIn(picture, scale, priceRow, priceBlue);
        ASSERT_TRUE(ink.any()) << "no price drawn on " << shop.tile;
        EXPECT_LE(ink.bottom - ink.top, 20 * scale) << "the price runs over more than one line";
        const double middle = (box.x + box.width / 2) * scale;
        EXPECT_NEAR(ink.middle(), middle, 8 * scale) << "the price stands off the middle of its tile";
        EXPECT_TRUE(driver.screenshot((w.folder / (std::string(shop.name) + ".png")).string()));
        // Under the pointer the tile shows its other face, with the same one label.
        driver.moveTo(box.x + box.width / 2, box.y + box.height / 2);
        w.runUntil([] { return false; }, 2);
        EXPECT_EQ(shownTexts(*tile, stage, {"text_price", "money_type"}), c.firstPrice) << "under the pointer";
        EXPECT_TRUE(driver.screenshot((w.folder / (std::string(shop.name) + "-over.png")).string()));
    }

    fw::UIManager::i()->removeAllPopupScreens();
    ASSERT_NE(store->openPowerUpShop(), nullptr);
    w.runUntil([] { return false; }, 2);
    auto premium = driver.find("buy_20");
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(shownTexts(*premium, stage, {"text", "value", "currency"}), c.premiumPrice);
    const rt::Rect face = premium->getBounds(&stage);
    const rt::Surface& picture = driver.screenshot();
    const double scale = picture.width() / stage.stageWidth();
    // Inside the rounded ends and the white edge.
    const PriceInk ink = priceInkIn(picture, scale, {face.x + face.height / 2, face.y + 4, face.width - face.height, face.height - 8},
                          labelWhite);
    ASSERT_TRUE(ink.any()) << "no label drawn on the premium pack's button";
    EXPECT_NEAR(ink.middle(), (face.x + face.width / 2) * scale, 8 * scale) << "the label stands off the middle";
    EXPECT_TRUE(driver.screenshot((w.folder / "power-ups.png").string()));
    driver.moveTo(face.x + face.width / 2, face.y + face.height / 2);
    w.runUntil([] { return false; }, 2);
    EXPECT_EQ(shownTexts(*premium, stage, {"text", "value", "currency"}), c.premiumPrice) << "under the pointer";
    EXPECT_TRUE(driver.screenshot((w.folder / "power-ups-over.png").string()));
    fw::UIManager::i()->removeAllPopupScreens();
}

INSTANTIATE_TEST_SUITE_P(Hosts, StorePriceLabel,
                         ::testing::Values(PriceCase{"desktop", "1.99 USD", "4.99 USD"},
                                           PriceCase{"web", "1.99 USD", "4.99 USD"}),
                         [](const ::testing::TestParamInfo<PriceCase>& param) { return std::string(param.param.profile); });

} // namespace
