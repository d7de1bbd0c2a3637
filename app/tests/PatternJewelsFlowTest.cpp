// The pattern room's jewels and the new-pattern popup in the running game,
// headless. Devices draw the room's daubs from its jewel pictures. A round
// won in the pattern room plays the won pattern's jewel over the cards a
// second after the bingo (the world waits for its end), and the summary
// shows the jewel over the winning card and plays it again over itself.
// Entering a room whose pattern list marks a pattern new shows the
// new-pattern popup; its continue takes it away.
#include <gtest/gtest.h>

#include <set>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/summary/ShellSummary.h"
#include "rooms/patterns/JewelsManager.h"
#include "rooms/patterns/NewPattern.h"
#include "rooms/patterns/PatternsAnim.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"

namespace {

using apptest::popupOf;
using rooms::patterns::JewelsManager;
using rooms::patterns::NewPattern;
using rooms::patterns::PatternsAnim;
constexpr int kFrames = apptest::kRoundFrames;
constexpr int kPatternRoom = 13;
// Its pattern list marks "corners" new.
constexpr int kNewPatternRoom = 3;

bool startIn(apptest::StartupWorld& w) {
    if (!w.start() || !w.reachLobby()) return false;
    if (!w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) return false;
    w.giveTickets(50);
    w.giveXp(5000); // rounds the service ran, as a player who reached the room has
    return true;
}

class PatternJewelsFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(PatternJewelsFlow, AWonPatternPlaysItsJewelOverTheCardsAndTheSummaryShowsIt) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("pattern-jewels-" + profile, apptest::slowBotsOptions(profile, "jewels13", 20270113));
    ASSERT_TRUE(startIn(w)) << w.error;
    rt::TestDriver driver(w.shell->stage());
    bool animating = false;
    // Devices draw the room's daubs from its jewel pictures: the round's
    // pattern's on its cells, the outside one elsewhere.
    std::set<const rt::BitmapData*> daubsSeen;
    apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) {
        animating = animating || world.patternAnimating();
        bingo::round::FourCards* cards = world.fourCards();
        if (!cards || !world.cardsView() || world.patternIds().empty()) return;
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r) {
                auto cell = world.cardsView()->cell(0, c, r);
                auto holder = cell ? cell->getChildByNameAs<rt::DisplayObjectContainer>("daubMc") : nullptr;
                if (!holder || holder->numChildren() < 2) continue;
                auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder->getChildAt(holder->numChildren() - 1));
                auto picture = art && art->numChildren() ? std::dynamic_pointer_cast<rt::Bitmap>(art->getChildAt(0)) : nullptr;
                if (picture) daubsSeen.insert(picture->bitmapData().get());
            }
    }, kPatternRoom);
    if (HasFatalFailure()) return;
    apptest::BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(world->patternIdsWon().empty()) << "the round won its pattern";
    const int pattern = world->patternIds().front();
    if (profile == "web") {
        EXPECT_TRUE(daubsSeen.empty()) << "the web keeps the covers of its art library";
    } else {
        EXPECT_TRUE(daubsSeen.count(JewelsManager::getDaub(pattern + 1)->bitmapData().get())) << "the pattern's daub";
        EXPECT_TRUE(daubsSeen.count(JewelsManager::getDaub(JewelsManager::NUM_DAUBS)->bitmapData().get()))
            << "the daub of a cell outside the pattern";
    }
    // The world's animation ends and lets the round go on.
    ASSERT_TRUE(w.runUntil([&] {
        animating = animating || world->patternAnimating();
        return animating && !world->patternAnimating();
    }, kFrames * 20)) << "the jewel animation played over the cards and called back";

    bingo::ShellSummary* summaries = w.shell->summary();
    auto* summary = summaries->current();
    ASSERT_NE(summary, nullptr);
    ASSERT_FALSE(summary->winningCards().empty());
    ASSERT_NE(summaries->screen(), nullptr);
    auto content = summaries->screen()->content();
    const int card = summary->winningCards().front();
    auto jewel = content->getChildByNameAs<rt::MovieClip>("jewelCard" + std::to_string(card + 1));
    ASSERT_NE(jewel, nullptr);
    EXPECT_TRUE(jewel->visible());
    EXPECT_EQ(jewel->currentFrameLabel(), "jewel" + std::to_string(pattern + 1));

    auto* anim = dynamic_cast<PatternsAnim*>(summaries->patternAnimation());
    ASSERT_NE(anim, nullptr) << "the summary plays the won pattern's jewel";
    ASSERT_TRUE(anim->loaded());
    if (profile == "web") {
        ASSERT_NE(anim->clip(), nullptr);
        EXPECT_EQ(anim->clip()->parent(), content.get());
        w.runUntil([] { return false; }, 14);
        auto shown = anim->clip()->getChildByNameAs<rt::MovieClip>(PatternsAnim::JEWELS);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->currentLabel(), "jewel" + std::to_string(pattern + 1));
    } else {
        ASSERT_NE(anim->holder(), nullptr);
        EXPECT_EQ(anim->holder()->parent(), content.get());
        w.runUntil([] { return false; }, 16);
        EXPECT_EQ(anim->holder()->numChildren(), 1) << "the jewel's picture, zoomed in";
    }
    EXPECT_TRUE(driver.screenshot((w.folder / "pattern-summary.png").string()));
}

TEST_P(PatternJewelsFlow, EnteringARoomWithANewPatternShowsThePopupUntilContinue) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("new-pattern-" + profile, apptest::slowBotsOptions(profile, "newpattern", 20270103));
    ASSERT_TRUE(startIn(w)) << w.error;
    rt::TestDriver driver(w.shell->stage());
    w.enterRoom(kNewPatternRoom);
    std::shared_ptr<NewPattern> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = popupOf<NewPattern>()) != nullptr; }, 4000));
    ASSERT_NE(popup->content(), nullptr);
    // The room drops collection items: its art tells so and draws no cells.
    EXPECT_TRUE(popup->cells().empty());
    EXPECT_NE(popup->content()->getChildByName("itemsTxt"), nullptr);
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->roomLink()->entry().loadingGame(); }, 600));
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(popupOf<NewPattern>()) << "it stays until the player goes on";
    EXPECT_TRUE(driver.screenshot((w.folder / "new-pattern.png").string()));
    auto next = popup->content()->getChildByName("continueBtn");
    ASSERT_NE(next, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    next->dispatchEvent(click);
    EXPECT_TRUE(popup->closed());
    EXPECT_FALSE(popupOf<NewPattern>());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PatternJewelsFlow, ::testing::Values("web", "ios-phone"));

} // namespace
