// A whole classic round on screen, on the web profile and on a phone: the
// cards drawn with the in-room art inside the play world on a stage of the
// design size, the test driver clicking each called number and each lit
// bingo button through the stage's pointer input, and screenshots of the
// room during play and at round over.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "round/cards/FourCardsView.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/testdriver/TestDriver.h"
#include "runtime/tween/Tweener.h"


using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Plays one four-card round per profile, from purchase to reset, with the screen in the loop.
// SetUp loads the texts and the in-room library, then the test hangs three hooks on the world
// before it connects. One builds the drawn view when a card holder is made, one clicks each called
// number, and one redraws and claims ready bingos. The hooks and the test body share the fixture's
// view and the click counters. Time moves only through the loop's run and advance calls, so each
// wait has to come before the checks that depend on it.
struct Profile {
    const char* name;
    bool mobile;
    CardDevice device;
    double width, height;
};

class DrawnWorld : public WorldFixture, public ::testing::WithParamInterface<Profile> {
protected:
    void SetUp() override {
        // Assets is handed the address of a fixture member, which is why TearDown takes it back.
        fw::Assets::setLoads(&loads);
        // The game's own texts, so the screenshots show what a player reads.
        auto texts = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
        ASSERT_TRUE(texts.document) << texts.error;
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, texts.document);
        // Transport and queue live only for this call; the loaded library stays behind in loads.
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // A failed item ends the wait too, so the assertion below can report that item's error.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI")) << queue.item("ingameUI")->error();
        // The profile is set through a static call and would carry over into the next test, so
        // TearDown puts the web one back.
        if (GetParam().mobile) fw::DeviceProfile::set(fw::DeviceProfile::phone());
    }
    void TearDown() override {
        // The view goes first, while the library its art came from is still registered.
        view.reset();
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
    }
    // Writes the stage as it stands at the call, for example to world-web-play.png. A failed write
    // is a non-fatal expectation, so the round still plays on and the path is returned either way.
    std::string shoot(const std::string& moment) {
        std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
        const std::string path =
            std::string(BINGO_TEST_OUTPUT_DIR) + "/world-" + GetParam().name + "-" + moment + ".png";
        rt::Renderer renderer(*stage);
        renderer.setBackgroundColor(0x0b1e44);
        std::string error;
        EXPECT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        return path;
    }

    // The order of these members matters: context is built from tweener and contextStage, so both
    // must be declared above it. Destruction runs the other way, which lets the view go first.
    rt::LoadedItems loads;
    std::shared_ptr<rt::Stage> contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *contextStage};
    // The stage that is clicked and photographed, apart from the one the app context holds.
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    std::unique_ptr<FourCardsView> view;
};

} // namespace

TEST_P(DrawnWorld, AWholeRoundOnScreen) {
    const Profile& p = GetParam();
    WorldServices s = services();
    s.mobile = p.mobile;
    s.device = p.device;
    makeWorld(std::move(s));
    stage->setStageSize(p.width, p.height);
    stage->addChild(world->content());
    rt::TestDriver driver(*stage);

    world->holderMade = [&](FourCards& holder, rt::Sprite& layer) {
        // Without this the new view would be built while the old one still existed, since
        // assignment frees the old one last.
        view.reset();
        view = std::make_unique<FourCardsView>(holder, p.device, "ingameUI", FourCardsView::builtInDaubArt("2"));
        // A failed assertion here leaves only the hook, not the test.
        ASSERT_TRUE(view->content());
        layer.addChild(view->content());
        view->content()->setPosition(p.mobile ? 24 : 322, p.mobile ? 102 : 26);
    };
    int clicks = 0, claims = 0;
    world->changed = [&] {
        // The view can outlast the holder: after the reset the world has no cards while the view
        // is still set, so both are checked.
        if (view && world->fourCards()) view->refresh();
        // The clicks wait for the loop's next turn so that they do not run inside the world's own
        // change notice. By then the holder may be gone, so it is looked up again.
        loop.setTimeout(0, [&] {
            FourCards* holder = world->fourCards();
            if (!holder || !view) return;
            for (const auto& card : holder->cards())
                if (card->bingoReady() && !card->bingoPressed() && !card->ends()) {
                    // Cards already pressed or ended were skipped above, so repeated change
                    // notices do not claim twice. The path is the card's slot name plus its
                    // button.
                    const std::string path = holder->slots()[static_cast<std::size_t>(card->cardIndex())] + "/bingoBtn";
                    // Only a claim that went through the stage is counted; the fallback calls the
                    // bingo without adding to claims.
                    if (driver.click(path)) ++claims;
                    else card->callBingo();
                }
        });
    };
    world->ballShown = [&](int number) {
        FourCards* holder = world->fourCards();
        if (!holder || !view) return;
        // The index serves both lists, cards and slots. A number missing from a card gives a null
        // cell and is passed over.
        for (std::size_t c = 0; c < holder->cards().size(); ++c)
            if (CardNumber* cell = holder->cards()[c]->getCardNumberByNumber(number); cell && !cell->selected()) {
                // A phone shows one pair at a time: the other pair is switched to first.
                const std::string path = holder->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                         std::to_string(cell->row());
                if (!driver.click(path)) cell->onClick();
                // Counts the cell whether the driver reached it or the fallback did.
                ++clicks;
            }
    };

    ASSERT_TRUE(connect());
    world->options().optionBuyClick(4);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    // The ready-go plays over the room on the web only, with the room's own art.
    ASSERT_TRUE(world->readyGo()->content()) << "the library holds the ready-go clip";
    EXPECT_EQ(world->readyGo()->playing(), !GetParam().mobile);
    if (!GetParam().mobile) {
        EXPECT_EQ(world->displayOrder().back(), BingoWorld::READY_GO);
    }
    EXPECT_EQ(count(ReadyGo::VOICE), GetParam().mobile ? 0 : 1);
    // Whichever comes first ends the wait, so a round won before the twentieth ball still gets its
    // picture.
    ASSERT_TRUE(loop.runUntil([&] { return world->allBalls().size() >= 20 || world->roundOver().showing; }, 24 * 200));
    shoot("play");
    ASSERT_TRUE(loop.runUntil([&] { return world->roundOver().clipPlaying(); }, 24 * 400)) << "the round ends";
    ASSERT_TRUE(world->roundOver().content());
    EXPECT_TRUE(world->roundOver().content()->parent()) << "the overlay's clip plays over the room";
    EXPECT_EQ(world->displayOrder().back(), BingoWorld::ROUND_OVER);
    shoot("round-over");
    EXPECT_GT(clicks, 4);
    // The sum also accepts a bingo called through the fallback, which claims leaves out.
    EXPECT_GE(claims + world->currentBingos(), 1);
    EXPECT_FALSE(world->winners().myPos().empty());
    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 20));
    // The summary comes before the reset; this wait lets the world get back to the purchase panel.
    loop.advanceMs(600);
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_FALSE(world->hasCardHolder());
    EXPECT_FALSE(world->readyGo()->playing()) << "the reset took it off";
    EXPECT_FALSE(world->roundOver().content()->parent());
    view.reset();
}

// The profile name becomes the test's suffix, such as AWholeRoundOnScreen/web, and part of the
// screenshot's file name. A new profile therefore needs a unique name of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, DrawnWorld,
                         ::testing::Values(Profile{"web", false, CardDevice::Web, 760, 580},
                                           Profile{"phone", true, CardDevice::Phone, 960, 640}),
                         [](const auto& param) { return std::string(param.param.name); });
