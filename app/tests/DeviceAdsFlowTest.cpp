// The device's ad placements in the running game, headless on the virtual
// clock: with no ad network on this machine, each placement shown puts a
// placeholder card with its name on the overlay layer, which takes no
// clicks and goes by itself; the web, whose ads the hosting page shows, has
// none.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/campaigns/DeviceAdsStandIn.h"
#include "app/campaigns/ShellAds.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

std::shared_ptr<rt::DisplayObjectContainer> adCard() {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        fw::UIManager::i()->overlayContainer->getChildByName(bingo::DeviceAdsStandIn::kPlaceholderName));
}

std::string placementOf(const std::shared_ptr<rt::DisplayObjectContainer>& card) {
    if (!card || card->numChildren() < 2) return "";
    auto line = std::dynamic_pointer_cast<rt::TextField>(card->getChildAt(1));
    return line ? line->text() : "";
}

// The placement the card on show names, as words ("" with none); the
// oldest of them while several are up.
std::string cardPlacement() { return placementOf(adCard()); }

// The placements of every card on show.
std::set<std::string> cardsOnShow() {
    std::set<std::string> names;
    const auto& overlay = fw::UIManager::i()->overlayContainer;
    for (int i = 0; i < overlay->numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(overlay->getChildAt(i));
        if (child && child->name() == bingo::DeviceAdsStandIn::kPlaceholderName) names.insert(placementOf(child));
    }
    return names;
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

// The content requests the game sends as the player goes on (the lobby's
// first entry, a room's entry) reach the device's SDK: each puts its own
// card on the overlay; the web shows none of them.
struct ContentStep {
    const char* where;
    const char* card; // the placement as the card reads it
    std::function<bool(apptest::StartupWorld&)> go;
};

const std::vector<ContentStep>& contentSteps() {
    static const std::vector<ContentStep> steps = {
        {"the lobby's first entry", "game launch",
         [](apptest::StartupWorld& w) {
             return w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600);
         }},
        {"a room's entry", "play room",
         [](apptest::StartupWorld& w) { return apptest::enterTheCentreRoom(w) != nullptr; }},
    };
    return steps;
}

// Plays the steps, noting every card the overlay shows in each.
std::vector<std::set<std::string>> cardsAlongTheSteps(const char* profile, const char* home) {
    apptest::StartupWorld w(home, adsHost(profile));
    std::vector<std::set<std::string>> seen(contentSteps().size());
    std::size_t current = 0;
    rt::Lifetime life;
    EXPECT_TRUE(w.start()) << w.error;
    if (!w.shell) return seen;
    w.shell->stage().addEventListener(rt::Event::ENTER_FRAME, life, [&](rt::Event&) {
        for (const auto& card : cardsOnShow()) seen[current].insert(card);
    });
    for (current = 0; current < contentSteps().size(); ++current) {
        const ContentStep& step = contentSteps()[current];
        if (!step.go(w)) {
            ADD_FAILURE() << profile << ": " << step.where << " not reached";
            break;
        }
        // A card shows as its request is sent; give it a few frames.
        w.runUntil([&] { return seen[current].count(step.card) > 0; }, 120);
    }
    return seen;
}

TEST(DeviceAdsFlow, EachContentRequestOnADeviceShowsItsNamedCard) {
    const auto seen = cardsAlongTheSteps("android-phone", "device-content");
    for (std::size_t i = 0; i < contentSteps().size(); ++i)
        EXPECT_EQ(seen[i].count(contentSteps()[i].card), 1u) << contentSteps()[i].where << " shows \""
                                                             << contentSteps()[i].card << "\"";
}

TEST(DeviceAdsFlow, TheWebShowsNoCardForAContentRequest) {
    const auto seen = cardsAlongTheSteps("web", "web-content");
    for (std::size_t i = 0; i < contentSteps().size(); ++i)
        EXPECT_TRUE(seen[i].empty()) << contentSteps()[i].where << " shows a card on the web";
}

} // namespace
