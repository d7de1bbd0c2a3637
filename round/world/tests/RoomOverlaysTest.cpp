// The ball displays and overlays inside the play world, with the room's art:
// what a whole round shows on the strip and the board and says, the
// blackout message, the disco background, and the round's end in the new
// tutorial.
#include <gtest/gtest.h>

#include <map>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/testdriver/TestDriver.h"
#include "runtime/tween/Tweener.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Puts the real ingameUI art behind the play world and can replace its sound services with ones
// that log what was played and when. The tests watch the world through its ballShown and changed
// callbacks or through its layers, and check what is shown, where it lies and when it speaks.
class RoomOverlays : public WorldFixture {
protected:
    void SetUp() override {
        fw::Assets::setLoads(&loads);
        // An empty locale is enough, as these tests compare no translated texts.
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        ASSERT_EQ(load("ingameUI", "content/ingameUI/library.xml"), "");
    }
    // The room is detached first, because it would otherwise keep a pointer to a destroyed world.
    // The assets pointer goes last, when the world that drew from it is gone.
    void TearDown() override {
        if (world) room.setWorld(nullptr);
        world.reset();
        fw::Assets::setLoads(nullptr);
    }
    // Runs the loop until the library is loaded or has failed, so the caller has the result on
    // return. An empty string means success; otherwise it is the loader's error.
    std::string load(const std::string& name, const std::string& path) {
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({name, path, rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        return loads.library(name) ? "" : queue.item(name)->error();
    }
    // A sound manager that knows a sound as playing for 700 ms after it started.
    WorldServices withVoices() {
        WorldServices s = services();
        // A sound that was never started is not playing. One started at 1000 ms counts as playing
        // up to 1699 and is over at 1700.
        s.soundPlaying = [this](const std::string& sound) {
            auto it = started.find(sound);
            return it != started.end() && loop.nowMs() - it->second < 700;
        };
        s.playSound = [this](const std::string& sound) {
            started[sound] = loop.nowMs();
            sounds.push_back(sound);
            // Matches the called numbers, such as Vo_12, and leaves out other speech such as
            // Vo_round_over. The cast is needed because isdigit is undefined for negative char
            // values.
            if (sound.rfind("Vo_", 0) == 0 && std::isdigit(static_cast<unsigned char>(sound[3]))) {
                voiceTimes.push_back(loop.nowMs());
                if (!world->gameStarted()) ++voicesBeforeStart;
            }
        };
        return s;
    }
    // True only when the clip sits directly in the named layer; a clip that is null gives false.
    bool underAnother(const std::string& layerName, const std::shared_ptr<rt::DisplayObject>& clip) const {
        return clip && clip->parent() == world->layer(layerName).get();
    }

    rt::LoadedItems loads;
    std::shared_ptr<rt::Stage> contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *contextStage};
    std::map<std::string, double> started;
    std::vector<double> voiceTimes;
    int voicesBeforeStart = 0;
};

} // namespace

TEST_F(RoomOverlays, AWholeRoundLightsTheBoardSlidesTheStripAndSpeaksOneVoiceAtATime) {
    makeWorld(withVoices());
    ASSERT_TRUE(underAnother(BingoWorld::LINE_BALLS, world->lineBallsView().content()));
    ASSERT_TRUE(world->resumeView());
    ASSERT_TRUE(underAnother(BingoWorld::RESUME, world->resumeView()->content()));
    ASSERT_TRUE(world->roundOver().content());
    EXPECT_FALSE(world->roundOver().content()->parent()) << "off the room until the round ends";

    // Minus one means that no bingo has been confirmed yet, so the first one can be told from the
    // later ones.
    int litMismatches = 0, overLimit = 0, firstBingoBalls = -1;
    world->ballShown = [&](int number) {
        int lit = 0;
        for (const auto& cell : world->resumeView()->numbers()) lit += cell->selected();
        // Checked at every ball and not just at the end: after five calls exactly five cells must
        // be lit.
        if (lit != static_cast<int>(world->allBalls().size())) ++litMismatches;
        // One ball over the limit is allowed while the strip takes in the new one; the check after
        // the round wants the exact number.
        if (static_cast<int>(world->lineBallsView().balls().size()) > LineBallsView::TOTAL_BALLS + 1) ++overLimit;
        if (!world->fourCards()) return;
        for (const auto& card : world->fourCards()->cards())
            if (CardNumber* cell = card->getCardNumberByNumber(number); cell && !cell->selected()) cell->onClick();
    };
    world->changed = [&] {
        // Stores the ball count of the first confirmed bingo only. The test later compares it with
        // the world's value to show that further bingos do not overwrite it.
        if (firstBingoBalls < 0 && world->lineBalls().ballsBeforeBingo() > 0)
            firstBingoBalls = static_cast<int>(world->allBalls().size());
        // The bingo is called from the loop and not from inside the world's own notification. The
        // cards may be gone by then, which is why they are checked again.
        loop.setTimeout(0, [&] {
            if (!world->fourCards()) return;
            // A card that has already pressed or ended is passed over, so repeated notifications
            // do not call the same bingo twice.
            for (const auto& card : world->fourCards()->cards())
                if (card->bingoReady() && !card->bingoPressed() && !card->ends()) card->callBingo();
        });
    };
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(4);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    ASSERT_TRUE(loop.runUntil([&] { return world->roundOver().clipPlaying(); }, 24 * 400)) << "the round ends";
    EXPECT_TRUE(world->roundOver().content()->parent()) << "the banner plays in its layer";
    EXPECT_TRUE(world->shown(BingoWorld::ROUND_OVER));

    const int called = static_cast<int>(world->allBalls().size());
    ASSERT_GT(called, 6);
    EXPECT_EQ(litMismatches, 0) << "every called number is lit on the board";
    EXPECT_EQ(overLimit, 0);
    EXPECT_EQ(static_cast<int>(world->lineBallsView().balls().size()), LineBallsView::TOTAL_BALLS);
    ASSERT_GT(firstBingoBalls, 0) << "the player's bingo was confirmed";
    EXPECT_EQ(world->lineBalls().ballsBeforeBingo(), firstBingoBalls) << "later bingos keep the first count";
    EXPECT_EQ(voicesBeforeStart, 0);
    // With no recorded voices the loop below would check nothing and still pass.
    ASSERT_FALSE(voiceTimes.empty());
    for (std::size_t i = 1; i < voiceTimes.size(); ++i)
        EXPECT_GE(voiceTimes[i] - voiceTimes[i - 1], 700) << "no voice over another";

    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 20));
    // The summary opens before the round's displays are cleared, so some time must pass before the
    // strip and the board are checked.
    loop.advanceMs(600);
    EXPECT_TRUE(world->lineBallsView().balls().empty()) << "the reset empties the strip";
    for (const auto& cell : world->resumeView()->numbers()) EXPECT_FALSE(cell->selected());
    EXPECT_EQ(world->lineBalls().ballsBeforeBingo(), 0);
}

TEST_F(RoomOverlays, TheBlackoutMessageShowsOnlyBeforeTheFirstBall) {
    room.roomId = 5;
    room.type = Room::TYPE_BLACKOUT;
    makeWorld();
    ASSERT_TRUE(world->blackOutMsg());
    ASSERT_TRUE(underAnother(BingoWorld::BLACKOUT_MSG, world->blackOutMsg()->content()));
    world->fadeIn();
    EXPECT_TRUE(world->shown(BingoWorld::BLACKOUT_MSG));
    // Once a ball has been called, neither this update nor a later fade-in may bring the message
    // up.
    world->updateBingoBall(12);
    EXPECT_FALSE(world->shown(BingoWorld::BLACKOUT_MSG));
    world->fadeIn();
    EXPECT_FALSE(world->shown(BingoWorld::BLACKOUT_MSG));

    room.roomId = 70;
    // Clears ball 12. Without this the message would be hidden because of the ball, and the check
    // would say nothing about room 70.
    world->reset();
    world->fadeIn();
    EXPECT_FALSE(world->shown(BingoWorld::BLACKOUT_MSG)) << "room 70 shows none";
}

TEST_F(RoomOverlays, TheDiscoBackgroundLiesUnderTheRoomAndWakesOnShowDays) {
    room.roomId = 30;
    room.discoRoomId = 30;
    // Read through the lambda at each question, so changing it later in the test changes the day
    // for a world that is already built.
    bool showDay = false;
    WorldServices s = services();
    s.discoShowToday = [&] { return showDay; };
    s.libraryLoaded = [this](const std::string& name) { return loads.library(name) != nullptr; };
    // The callback runs before this hook returns, so the background has its content as soon as the
    // world is made.
    s.loadLibrary = [this](const std::string& name, const std::string& path, std::function<void(const std::string&)> done) {
        done(load(name, path));
    };
    makeWorld(std::move(s));
    ASSERT_TRUE(world->backGroundAnimation());
    auto background = world->backGroundAnimation()->content();
    ASSERT_TRUE(background) << "loaded from " << BackGroundAnimation::libraryPath(30);
    // The front of the display order is the bottom of the screen, so the background has to be
    // first, also after the depths are sorted again.
    EXPECT_EQ(world->displayOrder().front(), BingoWorld::BACKGROUND);
    world->checkDepth();
    EXPECT_EQ(world->displayOrder().front(), BingoWorld::BACKGROUND) << "it stays below every panel";
    // Fading in twice shows that a repeated entry on an ordinary day does not wake the background
    // either.
    for (int i = 0; i < 2; ++i) {
        world->fadeIn();
        loop.advanceFrames(4);
        EXPECT_FALSE(background->visible());
    }
    showDay = true;
    world->fadeIn();
    EXPECT_TRUE(background->visible());

    // Another room keeps it hidden, on any day; the loaded library is reused.
    room.setWorld(nullptr);
    // discoRoomId is still 30, so the room no longer matches, and the background must stay hidden
    // although every day is now a show day.
    room.roomId = 2;
    WorldServices other = services();
    other.discoShowToday = [] { return true; };
    // This test gives the second world no loader of its own; the library is reported as loaded
    // from the first part and supplies the content.
    other.libraryLoaded = [this](const std::string& name) { return loads.library(name) != nullptr; };
    makeWorld(std::move(other));
    ASSERT_TRUE(world->backGroundAnimation() && world->backGroundAnimation()->content());
    world->fadeIn();
    EXPECT_FALSE(world->backGroundAnimation()->content()->visible());
}

// No cell is daubed here, so the round runs to its end without the player. The summary must still
// open, with neither the banner's voice nor its clip.
TEST_F(RoomOverlays, InTheNewTutorialTheRoundEndsWithoutTheBanner) {
    WorldServices s = withVoices();
    s.newTutorial = [] { return true; };
    makeWorld(std::move(s));
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(1);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 600)) << "the summary opens";
    EXPECT_EQ(count("Vo_round_over"), 0);
    EXPECT_FALSE(world->roundOver().content()->parent());
}

TEST_F(RoomOverlays, OnPhonesAPressOnTheStripShowsOrHidesTheBoard) {
    bool tutorial = false;
    WorldServices s = services();
    s.mobile = true;
    s.device = CardDevice::Phone;
    // Read at each press, so the test can switch the tutorial on and off between clicks.
    s.tutorialShowing = [&] { return tutorial; };
    makeWorld(std::move(s));
    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(960, 640);
    stage->addChild(world->content());
    rt::TestDriver driver(*stage);
    ASSERT_FALSE(world->shown(BingoWorld::RESUME));
    // The first press opens the board, the second comes during the tutorial and changes nothing,
    // and the third closes it.
    ASSERT_TRUE(driver.click("rail")) << driver.lastError();
    EXPECT_TRUE(world->shown(BingoWorld::RESUME));
    tutorial = true;
    ASSERT_TRUE(driver.click("rail"));
    EXPECT_TRUE(world->shown(BingoWorld::RESUME)) << "not while the tutorial runs";
    tutorial = false;
    ASSERT_TRUE(driver.click("rail"));
    EXPECT_FALSE(world->shown(BingoWorld::RESUME));
    // The stage is local to this test while the world lives until TearDown, so the content is
    // taken off before the stage goes.
    stage->removeChild(*world->content());
}
