// What a player reads over a room between rounds and during them, from the
// app's own wiring: the bought-cards strip's count ("x4 CARDS") ends short
// of its countdown line ("Game will start in:") for every count, and the
// saving indicator that answers a purchase (and every other save) stays
// clear of the ball strip, whose newest ball is the number to daub next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "lobby/SavingIcon.h"
#include "round/cards/LineBallsView.h"
#include "round/controls/BuyCard.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using bingo::round::BingoWorld;
using bingo::round::Room;

constexpr int kRailFrames = 24;
constexpr double kBall = 40;

// A room of the profile entered from the lobby's centre door, waiting for its next round.
struct RailRoom {
    RailRoom(const std::string& name, const std::string& profile)
        : w(name, apptest::slowBotsOptions(profile, "u-" + name, 20270104)) {
        if (!w.start()) return;
        apptest::reachTheRenderedLobbyWithTickets(w);
        if (::testing::Test::HasFatalFailure()) return;
        world = apptest::enterTheCentreRoom(w);
        if (!world) return;
        driver = std::make_unique<rt::TestDriver>(w.shell->stage());
        waiting = w.runUntil([&] {
            return world->room().state == Room::STATE_WAITING || world->room().state == Room::STATE_WAITING_ALONE;
        }, kRailFrames * 200);
    }
    apptest::StartupWorld w;
    BingoWorld* world = nullptr;
    std::unique_ptr<rt::TestDriver> driver;
    bool waiting = false;
};

class BoughtStripWords : public ::testing::TestWithParam<const char*> {};

TEST_P(BoughtStripWords, TheCountOfCardsEndsShortOfTheCountdownLine) {
    const std::string profile = GetParam();
    RailRoom r("bought-strip-" + profile, profile);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.w.error.empty()) << r.w.error;
    ASSERT_NE(r.world, nullptr);
    ASSERT_TRUE(r.waiting) << "bought between rounds, so the strip shows them";
    rt::Stage& stage = r.w.shell->stage();
    for (int n = 1; n <= 4; ++n) {
        const std::string option = "buy_" + std::to_string(n);
        ASSERT_TRUE(r.w.runUntil([&] { return r.driver->find(option) && r.driver->click(option); }, kRailFrames * 20))
            << r.driver->lastError();
        ASSERT_TRUE(r.w.runUntil([&] { return r.world->options().boughtCards() == n; }, kRailFrames * 4)) << n;
        r.w.runUntil([] { return false; }, kRailFrames);
        auto count = std::dynamic_pointer_cast<rt::TextField>(r.driver->find("boughtCards/boughtCard/count"));
        auto time = std::dynamic_pointer_cast<rt::TextField>(r.driver->find("boughtCards/time_txt"));
        ASSERT_NE(count, nullptr) << n;
        ASSERT_NE(time, nullptr) << n;
        EXPECT_EQ(count->text(), "x" + std::to_string(n) + " CARDS");
        ASSERT_FALSE(time->text().empty());
        const rt::Rect c = count->getBounds(&stage), t = time->getBounds(&stage);
        const double scale = c.width / count->boxWidth();
        // Both are set from the left of their boxes.
        const double countEnds = c.x + (count->textWidth() + 4) * scale;
        EXPECT_LT(countEnds, t.x) << "\"" << count->text() << "\" runs into \"" << time->text() << "\"";
        EXPECT_LE(c.x + c.width, t.x + 0.5) << "the count's box reaches over the countdown line's";
        // The strip lies over the options: its refund gives them back for the next count.
        ASSERT_TRUE(r.driver->click("boughtCards/closeBtn")) << r.driver->lastError();
        ASSERT_TRUE(r.w.runUntil([&] { return r.world->options().boughtCards() == 0; }, kRailFrames * 4)) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BoughtStripWords, ::testing::Values("desktop", "web"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

class SavingIconClear : public ::testing::TestWithParam<const char*> {};

TEST_P(SavingIconClear, TheIndicatorAnsweringAPurchaseLiesOverNoSlotOfTheBallStrip) {
    const std::string profile = GetParam();
    RailRoom r("saving-clear-" + profile, profile);
    if (HasFatalFailure()) return;
    ASSERT_NE(r.world, nullptr);
    ASSERT_TRUE(r.waiting);
    ASSERT_TRUE(r.w.runUntil([&] { return r.driver->find("buy_1") && r.driver->click("buy_1"); }, kRailFrames * 20))
        << r.driver->lastError();
    lobby::SavingIcon& icon = lobby::SavingIcon::getInstance();
    // The tickets taken are saved: the indicator shows.
    ASSERT_TRUE(r.w.runUntil([&] { return icon.shown() && icon.content() && icon.content()->parent(); }, kRailFrames * 4));
    rt::Stage& stage = r.w.shell->stage();
    const rt::Rect drawn = icon.content()->getBounds(&stage);
    ASSERT_GT(drawn.width, 0);
    // Every slot of the strip, filled or not: the newest ball is in the first.
    bingo::round::LineBallsView& strip = r.world->lineBallsView();
    ASSERT_NE(strip.content(), nullptr);
    auto contain = strip.content()->getChildByName("contain");
    ASSERT_NE(contain, nullptr);
    int slots = 0;
    for (const rt::Point& at : strip.slots()) {
        if (slots == strip.limit()) break;
        ++slots;
        // A ball is drawn 40 points wide from its slot, shown or not yet.
        const rt::Point from = contain->localToGlobal(at), to = contain->localToGlobal(rt::Point(at.x + kBall, at.y + kBall));
        const rt::Rect b(from.x, from.y, to.x - from.x, to.y - from.y);
        EXPECT_FALSE(drawn.intersects(b)) << "the saving indicator (" << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                                          << drawn.height << ") lies over the strip's slot " << slots << " (" << b.x << ","
                                          << b.y << " " << b.width << "x" << b.height << ")";
    }
    EXPECT_GT(slots, 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SavingIconClear, ::testing::Values("desktop", "ios-tablet", "web"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

} // namespace
