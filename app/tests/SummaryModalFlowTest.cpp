// The round summary as a player meets it, from the app's own wiring: a round
// played from the lobby to its summary. The summary stands over the room as
// a modal window: every point of the stage goes to it, and the next round's
// purchase panel, already back behind it, sells no card until the summary is
// gone (a card bought then would play a round behind the summary, and the
// summary's end would take it away). It shows the cards of the round just
// played, in the middle of its panel, not always four.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "economy/summary/SummaryScreen.h"
#include "lobby/MainMenu.h"
#include "round/controls/BuyCard.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using bingo::round::BingoWorld;
using eco::summary::GameResume;

constexpr int kModalFrames = 24;

bool insideOf(const rt::DisplayObject* hit, const rt::DisplayObject& box) {
    for (const rt::DisplayObject* p = hit; p; p = p->parent())
        if (p == &box) return true;
    return false;
}

// The summary's chain run to its end (a level reached on the way acknowledged).
bool closeSummary(apptest::StartupWorld& w) {
    bingo::ShellSummary* summaries = w.shell->summary();
    GameResume* summary = summaries->current();
    if (!summary || !w.runUntil([&] { return summary->buttonsEnabled(); }, kModalFrames * 60)) return false;
    summary->press(GameResume::Button::Continue);
    return w.runUntil([&] {
        if (auto levelUp = apptest::popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = apptest::popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return summaries->current() == nullptr;
    }, kModalFrames * 40);
}

struct ModalWorld {
    explicit ModalWorld(const std::string& name, const std::string& profile, int cards = 2)
        : w(name, apptest::slowBotsOptions(profile, "u-" + name, 20270103)) {
        if (!w.start()) return;
        apptest::reachTheRenderedLobbyWithTickets(w);
        if (::testing::Test::HasFatalFailure()) return;
        driver = std::make_unique<rt::TestDriver>(w.shell->stage());
        apptest::playToSummary(w, *driver, {}, 0, cards);
    }
    apptest::StartupWorld w;
    std::unique_ptr<rt::TestDriver> driver;
};

class SummaryModal : public ::testing::TestWithParam<const char*> {};

TEST_P(SummaryModal, TheRoomBehindTheSummaryTakesNoClickAndSellsNoCardUntilItIsGone) {
    const std::string profile = GetParam();
    ModalWorld m("summary-modal-" + profile, profile);
    if (HasFatalFailure()) return;
    apptest::StartupWorld& w = m.w;
    ASSERT_TRUE(w.error.empty()) << w.error;
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries->current(), nullptr);
    ASSERT_NE(summaries->screen(), nullptr);
    const auto content = summaries->screen()->content();
    ASSERT_NE(content, nullptr);
    BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    // The next round's panel is back behind the summary.
    ASSERT_TRUE(w.runUntil([&] { return m.driver->find("buy_1") != nullptr; }, kModalFrames * 10));
    w.runUntil([] { return false; }, kModalFrames);

    // No point of the stage, its corners and the panel's tiles included,
    // reaches the room behind the summary; its middle is the summary's.
    rt::Stage& stage = w.shell->stage();
    const double width = stage.stageWidth(), height = stage.stageHeight();
    ASSERT_NE(world->content(), nullptr);
    for (double fx : {0.005, 0.1, 0.3, 0.5, 0.7, 0.9, 0.995})
        for (double fy : {0.005, 0.1, 0.3, 0.5, 0.7, 0.9, 0.995}) {
            const double x = fx * width, y = fy * height;
            EXPECT_FALSE(insideOf(stage.hitTarget(x, y), *world->content()))
                << "the point " << x << "," << y << " of the stage reaches the room behind the summary";
        }
    EXPECT_TRUE(insideOf(stage.hitTarget(width / 2, height / 2), *content));

    const std::int64_t tickets = w.shell->economy()->tickets();
    for (const char* option : {"buy_1", "buy_2", "buy_3", "buy_4"}) {
        auto tile = m.driver->find(option);
        if (!tile) continue;
        const rt::Rect b = tile->getBounds(&stage);
        // The tile's middle and the edges a player taps beside the summary.
        for (double fx : {0.08, 0.5, 0.92}) m.driver->clickAt(b.x + fx * b.width, b.y + b.height / 2);
        w.runUntil([] { return false; }, kModalFrames / 2);
    }
    // However the panel is asked (the keyboard's or a hint's way), it sells nothing now.
    world->options().optionBuyClick(1);
    w.runUntil([] { return false; }, kModalFrames);
    EXPECT_EQ(w.shell->economy()->tickets(), tickets) << "tickets were taken for a round behind the summary";
    EXPECT_EQ(world->options().boughtCards(), 0);
    EXPECT_EQ(world->options().boughtPrice(), 0);

    // Once the summary is gone the panel sells again.
    ASSERT_TRUE(closeSummary(w));
    ASSERT_TRUE(w.runUntil([&] { return m.driver->find("buy_1") && m.driver->click("buy_1"); }, kModalFrames * 10))
        << m.driver->lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->options().boughtCards() == 1; }, kModalFrames * 4));
    EXPECT_EQ(w.shell->economy()->tickets(), tickets - world->options().boughtPrice());
    EXPECT_GT(world->options().boughtPrice(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SummaryModal, ::testing::Values("desktop", "web"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

struct CardsCase {
    const char* profile;
    int cards;
};

class SummaryRoundCards : public ::testing::TestWithParam<CardsCase> {};

TEST_P(SummaryRoundCards, ShowsTheRoundsOwnCardsInTheMiddleOfItsPanel) {
    const CardsCase c = GetParam();
    ModalWorld m("summary-cards-" + std::string(c.profile) + "-" + std::to_string(c.cards), c.profile, c.cards);
    if (HasFatalFailure()) return;
    bingo::ShellSummary* summaries = m.w.shell->summary();
    ASSERT_NE(summaries->screen(), nullptr);
    const auto content = summaries->screen()->content();
    ASSERT_NE(content, nullptr);
    auto* own = dynamic_cast<rt::DisplayObjectContainer*>(content.get());
    ASSERT_NE(own, nullptr);
    auto bg = own->getChildByName("bg");
    ASSERT_NE(bg, nullptr);
    rt::Stage& stage = m.w.shell->stage();
    double left = 1e9, right = -1e9;
    for (int k = 1; k <= 4; ++k) {
        auto card = own->getChildByName("bingoCard_" + std::to_string(k));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->visible(), k <= c.cards) << "card " << k << " of a " << c.cards << "-card round";
        if (!card->visible()) continue;
        const rt::Rect b = card->getBounds(&stage);
        left = std::min(left, b.x);
        right = std::max(right, b.x + b.width);
    }
    const rt::Rect panel = bg->getBounds(&stage);
    EXPECT_LE(std::abs((left + right) / 2 - (panel.x + panel.width / 2)), 1.0) << "the cards stand off the panel's middle";
    const std::filesystem::path dir(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(m.driver->screenshot((dir / ("summary-cards-" + std::string(c.profile) + "-" + std::to_string(c.cards) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(Rounds, SummaryRoundCards,
                         ::testing::Values(CardsCase{"desktop", 1}, CardsCase{"desktop", 2}, CardsCase{"desktop", 4},
                                           CardsCase{"web", 3}),
                         [](const ::testing::TestParamInfo<CardsCase>& p) {
                             return std::string(p.param.profile) + "_" + std::to_string(p.param.cards);
                         });

} // namespace
