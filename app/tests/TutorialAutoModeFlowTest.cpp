// A new player at the tutorial's hand-over in room 1, reached by the
// tutorial's own path (TutorialPath.h), ticks auto mode before taking the
// free first card the buy hint offers. The card is what is free: the box
// adds its price to what the option costs, so the purchase takes the room's
// auto-mode price and nothing more, and a refund gives back exactly that.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "StartupWorld.h"
#include "TutorialPath.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "round/controls/AutoModeFeature.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace tutorial_auto_mode {

constexpr int kFps = 24;

class TutorialAutoMode : public ::testing::TestWithParam<const char*> {};

TEST_P(TutorialAutoMode, TheFreeFirstCardWithAutoModeCostsTheAutoModesPrice) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w(std::string("tutorial-auto-mode-") + GetParam(), options);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_EQ(apptest::playTutorialAsTheGuideAsks(w), "");
    bingo::round::BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->room().autoDaub.has_value()) << "room 1 offers auto mode";
    const int autoPrice = world->room().autoDaub->onSale ? world->room().autoDaub->salePrice : world->room().autoDaub->normalPrice;
    ASSERT_GT(autoPrice, 0);
    const int oneCard = world->room().allPrices.at(0);
    EXPECT_EQ(world->options().optionPrice(1), 0) << "the buy hint's free card";

    rt::TestDriver driver(w.shell->stage());
    auto* economy = w.shell->economy();
    const std::int64_t before = economy->tickets();
    ASSERT_GE(before, autoPrice) << "the tutorial leaves the player enough tickets to try auto mode";
    // The player ticks the box, as the buy hint leaves it in reach.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("autoModeCheckboxWithLabel"); }, 10 * kFps)) << driver.lastError();
    w.runUntil([] { return false; }, kFps / 2);
    auto& feature = bingo::round::AutoModeFeature::i();
    ASSERT_TRUE(feature.checkbox().isChecked()) << "the click did not tick auto mode";
    EXPECT_EQ(world->options().optionPrice(1), autoPrice) << "the free card with auto mode";
    EXPECT_EQ(world->options().optionPrice(2), world->room().allPrices.at(1) + autoPrice);

    ASSERT_TRUE(w.runUntil([&] { return driver.click("buy_1"); }, 10 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TBuyCards>() == nullptr; }, 2 * kFps));
    EXPECT_EQ(world->boughtCards(), 1);
    EXPECT_EQ(economy->tickets(), before - autoPrice) << "the card free, auto mode at its price";
    EXPECT_EQ(world->options().paidPrice(), autoPrice);
    EXPECT_EQ(world->options().optionPrice(1), oneCard + autoPrice) << "the room's price is back, with auto mode";
    driver.screenshot((w.folder / "bought.png").string());

    // The refund gives back what the purchase took, no more.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("closeBtn"); }, 5 * kFps)) << driver.lastError();
    w.runUntil([] { return false; }, kFps);
    EXPECT_EQ(economy->tickets(), before);
    EXPECT_EQ(world->boughtCards(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, TutorialAutoMode, ::testing::Values("android-phone", "desktop"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

} // namespace tutorial_auto_mode
