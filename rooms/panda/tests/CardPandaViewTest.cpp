// The panda cards drawn with the in-room art on the virtual clock: falling
// blocks, both pandas freed by one daub celebrating together off the card,
// the devices' picture sequence, and a view destroyed mid-flight.
#include <gtest/gtest.h>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "rooms/panda/CardPandaView.h"
#include "rooms/panda/PandaRoomCards.h"
#include "rooms/panda/tests/PandaFakes.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Tweener.h"

using namespace rooms::panda;
using namespace rooms::panda::test;
using bingo::round::CardDevice;

namespace {

// Columns 0 and 1 one joined region: one daub frees both pandas.
const std::vector<std::string> kOneRegion = {"00123", "00213", "00123", "00213", "00123"};

// Draws a real card holder and its panda view on a stage with the room's art loaded, all on the
// bench's virtual clock. A test calls `draw` once, daubs through `card()`, calls `refresh` so the
// view takes up the change, and then advances the loop.
class PandaArt : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything is drawn, because the views find their art through this global.
        // `TearDown` clears it again, since `loads` is a member and dies with the fixture.
        fw::Assets::setLoads(&loads);
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        rt::SourceTransport transport(bench.loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // Stops on a failed load as well, so missing art ends in the assertion below and not in an
        // endless wait.
        bench.loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI"));
        stage->addChild(panel);
        panel->setPosition(500, 40);
        // The bar gets a parent other than the panel's, which lets a test tell by a panda's parent
        // which of the two it flew to.
        stage->addChild(barLayer);
        barLayer->addChild(bar);
        bar->setPosition(30, 4);
    }
    void TearDown() override { fw::Assets::setLoads(nullptr); }

    // A holder of one panda card on the device, drawn, with its board.
    void draw(CardDevice device, const std::vector<std::string>& board) {
        bingo::round::FourCardsSetup s;
        s.device = device;
        // `makeCard` builds a panda card only for this type; with another one the cast in `card()`
        // would give null.
        s.room.cell.type = "pandaJam";
        s.room.cell.roomId = 19;
        s.room.cell.mobile = device != CardDevice::Web;
        s.hooks.later = [this](double ms, std::function<void()> f) { bench.loop.setTimeout(ms, std::move(f)); };
        s.hooks.now = [this] { return bench.loop.nowMs(); };
        s.makeSpecialCard = [this](const std::string& numbers, int option, const bingo::round::CardRoom& room,
                                   const bingo::round::CardHooks& hooks, const bingo::round::PatternDescription& patterns,
                                   std::mt19937_64& generator) {
            return cards.makeCard(numbers, option, room, hooks, patterns, generator);
        };
        std::string numbers;
        // Numbers run down the columns: 1 to 5 are column 0 from the top, 6 to 10 column 1, so
        // number 2 is row 1 of column 0.
        for (int n = 1; n <= 25; ++n) numbers += std::to_string(n) + ",";
        holder = std::make_unique<bingo::round::FourCards>(1, std::vector<std::string>{numbers}, std::move(s), collectibles,
                                                           random);
        // The holder has to exist by now. The boards reach their cards through the lambda that
        // returns it, and without a holder they would be dropped silently. The pandas stand over
        // columns 0 and 1.
        cards.layOutPandaBoards({{coloursByRows(board), "0,0,1,0"}});
        view = std::make_unique<bingo::round::FourCardsView>(*holder, device);
        ASSERT_NE(view->content(), nullptr);
        stage->addChild(view->content());
        CardPandaViewHooks hooks;
        // One tweener serves the view and the tests' own tweens, so the view must end only those
        // it started.
        hooks.tweener = &tweener;
        hooks.mobile = device != CardDevice::Web;
        hooks.destination = [this] { return std::static_pointer_cast<rt::DisplayObject>(panel); };
        hooks.topBar = [this] { return std::static_pointer_cast<rt::DisplayObject>(bar); };
        pandas = std::make_unique<CardPandaView>(*holder, *view, std::move(hooks));
    }
    CardPanda& card() { return *dynamic_cast<CardPanda*>(holder->cards()[0].get()); }

    CardBench bench;
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(bench.loop);
    rt::Tweener tweener{bench.loop};
    rt::LoadedItems loads;
    fw::AppContext context{bench.loop, tweener, *stage};
    std::shared_ptr<rt::Sprite> panel = rt::make<rt::Sprite>();
    // The web's top bar, in a layer of its own over the room.
    std::shared_ptr<rt::Sprite> barLayer = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> bar = rt::make<rt::Sprite>();
    PandaRoomCards cards{bench.manager, [this] { return holder.get(); }, {}};
    bingo::round::RoundCollectibles collectibles;
    std::mt19937_64 random{3};
    // These three are declared in the order they depend on each other: the views refer to the
    // holder and `pandas` also to `view`. Destruction runs backwards, so no view outlives what it
    // refers to.
    std::unique_ptr<bingo::round::FourCards> holder;
    std::unique_ptr<bingo::round::FourCardsView> view;
    std::unique_ptr<CardPandaView> pandas;
};

// Column 0 reads 0, 1, 2, 1, 0 from the top, and the 1 in row 1 has no neighbour of its colour.
// Its daub removes one block, and the 0 above it falls from row 0 to row 1.
TEST_F(PandaArt, BlocksFallToTheirRowAndTheDaubedOnesHide) {
    draw(CardDevice::Web, {"01123", "12213", "21123", "12213", "01123"});
    // `cell` counts column and row from 1 here, so these are rows 0 and 1 of column 0. Their
    // distance is one row's height on the screen.
    auto top = view->cell(0, 1, 1), second = view->cell(0, 1, 2);
    const double step = second->y() - top->y();
    const double topY = top->y();
    auto panda = pandas->pandaClip(0, 0);
    ASSERT_NE(panda, nullptr);
    EXPECT_TRUE(panda->visible());
    const double pandaY = panda->y();
    card().selectNumber(2, true); // row 1 of column 0: the block above falls one row
    pandas->refresh();
    // Cells go with their number and not with a place: the daubed number's cell hides, while the
    // one above it moves down.
    EXPECT_FALSE(view->cell(0, 1, 2)->visible());
    bench.loop.advanceMs(300);
    EXPECT_DOUBLE_EQ(top->y(), topY + step) << "the block rests a row lower";
    auto pow = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panda)->getChildByName("pow");
    ASSERT_NE(pow, nullptr);
    EXPECT_GT(pow->alpha(), 0.8) << "a tenth of a second into the landing the pow is nearly shown (ease-out)";
    bench.loop.advanceMs(600);
    // The panda starts at row -0.4 and ends at row 1, hence 1.4 steps.
    EXPECT_NEAR(panda->y(), pandaY + 1.4 * step, 1e-6) << "from 0.4 rows over the full column onto row 1";
    EXPECT_NEAR(panda->scaleY(), 1, 1e-6) << "back from its squash";
}

// The ten 0s of columns 0 and 1 form one region, so number 1 empties both columns at once.
TEST_F(PandaArt, BothPandasFreedByOneDaubCelebrateTogetherAndThePicturesRunOnce) {
    draw(CardDevice::Phone, kOneRegion);
    auto first = pandas->pandaClip(0, 0), second = pandas->pandaClip(0, 1);
    card().selectNumber(1, true);
    ASSERT_TRUE(card().arePandasFree());
    pandas->refresh();
    EXPECT_EQ(pandas->celebrating(), 2);
    bench.loop.advanceMs(1100);
    EXPECT_EQ(pandas->flying(), 2u) << "both fly off a second later";
    EXPECT_EQ(first->parent(), panel->parent());
    EXPECT_EQ(second->parent(), panel->parent());
    // A second's flight, 31 pictures a frame each, a second's fade.
    bench.loop.advanceMs(1000 + 40 * 1000.0 / 24);
    EXPECT_EQ(pandas->celebrated(), 0) << "the pictures still run or the fade";
    bench.loop.advanceMs(1100);
    EXPECT_EQ(pandas->celebrated(), 2);
    EXPECT_EQ(pandas->flying(), 0u);
    EXPECT_EQ(first->parent(), nullptr) << "removed at the end";
    EXPECT_EQ(second->parent(), nullptr);
}

// On the web the panda moves into the top bar's parent, so its target is in that layer's
// coordinates: the bar is at (30, 4), and 170 to the right gives (200, 4).
TEST_F(PandaArt, OnTheWebAFreedPandaFliesToTheTopBar) {
    draw(CardDevice::Web, kOneRegion);
    auto first = pandas->pandaClip(0, 0);
    card().selectNumber(1, true);
    pandas->refresh();
    bench.loop.advanceMs(1100);
    ASSERT_EQ(pandas->flying(), 2u);
    EXPECT_EQ(first->parent(), barLayer.get()) << "the top bar's parent, not the room's panel's";
    // Brings the clock to 2100 ms, past the end of a flight that began at about 1000.
    bench.loop.advanceMs(1000);
    EXPECT_NEAR(first->x(), bar->x() + CardPandaView::TOP_BAR_X_ONE_CARD, 1e-6) << "one card: 170 right of the bar";
    EXPECT_NEAR(first->y(), bar->y(), 1e-6);
}

TEST_F(PandaArt, AViewGoneMidFlightTakesItsPandasAndLeavesOtherTweens) {
    draw(CardDevice::Web, kOneRegion);
    auto first = pandas->pandaClip(0, 0);
    card().selectNumber(1, true);
    pandas->refresh();
    // The flight runs from about 1000 to 2000 ms, so both pandas are under way and already moved
    // out of the card.
    bench.loop.advanceMs(1300);
    ASSERT_EQ(pandas->flying(), 2u);
    auto other = rt::make<rt::Sprite>();
    stage->addChild(other);
    // Runs on the same tweener as the flights. If the view cleared every tween on its way out,
    // this sprite would keep its alpha.
    rt::DisplayTween::to(tweener, other, 1, {{"alpha", 0}});
    // The clips now sit in the bar's layer, outside the card's own display tree, so the view has
    // to take them down itself. `first` keeps its clip alive for the check below.
    pandas.reset();
    EXPECT_EQ(first->parent(), nullptr);
    bench.loop.advanceMs(1100);
    EXPECT_DOUBLE_EQ(other->alpha(), 0) << "another owner's tween ran on";
}

} // namespace
