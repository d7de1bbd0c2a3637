// The device's ad placements in the running game, headless on the virtual
// clock: with no ad network on this machine, each placement shown puts a
// placeholder card with its name on the overlay layer, which takes no
// clicks and goes by itself; the web, whose ads the hosting page shows, has
// none.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/DeviceAdsStandIn.h"
#include "app/ShellAds.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/display/TextField.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

std::shared_ptr<rt::DisplayObjectContainer> adCard() {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        fw::UIManager::i()->overlayContainer->getChildByName(bingo::DeviceAdsStandIn::kPlaceholderName));
}

// The placement the card on show names, as words ("" with none).
std::string cardPlacement() {
    auto card = adCard();
    if (!card || card->numChildren() < 2) return "";
    auto line = std::dynamic_pointer_cast<rt::TextField>(card->getChildAt(1));
    return line ? line->text() : "";
}

bingo::ShellOptions adsHost(const char* profile) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    return o;
}

TEST(DeviceAdsFlow, EachPlacementShownOnADeviceShowsItsPlaceholderForAWhile) {
    apptest::StartupWorld w("device-ads", adsHost("android-phone"));
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    // The lobby asks for "pre_game" as it is built.
    ASSERT_TRUE(w.runUntil([] { return cardPlacement() == "pre game"; }, 600)) << "the lobby's placement shows";
    auto card = adCard();
    EXPECT_FALSE(card->mouseEnabled()) << "the card never takes the player's clicks";
    EXPECT_FALSE(card->mouseChildren());
    ASSERT_TRUE(w.runUntil([] { return adCard() == nullptr; }, 600)) << "the card goes by itself";
    // The summary's placement, as the summary asks for it.
    ASSERT_NE(w.shell->ads(), nullptr);
    ASSERT_TRUE(w.shell->ads()->placements().isSupported());
    w.shell->ads()->postRound();
    EXPECT_EQ(cardPlacement(), "post round");
    ASSERT_TRUE(w.runUntil([] { return adCard() == nullptr; }, 600));
}

TEST(DeviceAdsFlow, TheWebShowsNoPlaceholder) {
    apptest::StartupWorld w("web-ads", adsHost("web"));
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    w.runUntil([] { return adCard() != nullptr; }, 120);
    EXPECT_EQ(adCard(), nullptr);
    EXPECT_FALSE(w.shell->ads()->placements().isSupported());
}

} // namespace
