// The card cells are drawn from kept pictures between two changes: after a
// daub the cached cell must show its new frame, exactly as a full repaint
// does, and as the same stage painted with no kept pictures at all (there
// within one level a channel: a cell composed on its own picture before it
// is laid over the card rounds its edges once more).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "InGameArtFixture.h"
#include "round/cards/FourCardsView.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/Renderer.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {
const char* kNumbers = "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65";

std::vector<std::uint32_t> pixels(const rt::Surface& s) {
    s.beginPixels();
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width());
    return out;
}

// How many pixels differ by more than `tolerance` in a channel, and where
// the first one is.
std::string difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                       int tolerance = 0) {
    if (a.size() != b.size()) return "sizes differ";
    long count = 0;
    int worst = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
        if (most <= tolerance) continue;
        worst = std::max(worst, most);
        if (count++ == 0) first = i;
    }
    if (count == 0) return "";
    char buf[128];
    std::snprintf(buf, sizeof buf, "%ld pixels differ (by up to %d), first at (%zu, %zu)", count, worst,
                  first % static_cast<std::size_t>(width), first / static_cast<std::size_t>(width));
    return buf;
}

class CachedCellsTest : public InGameArtFixture {
protected:
    void SetUp() override {
        InGameArtFixture::SetUp();
        FourCardsSetup s;
        s.device = CardDevice::Web;
        s.patterns = PatternDescription::parse(R"([{"name":"column_1","daubs":"11,12,13,14,15"}])");
        holder = std::make_unique<FourCards>(4, std::vector<std::string>(4, kNumbers), std::move(s), collectibles, random);
        view = std::make_unique<FourCardsView>(*holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("2"));
        ASSERT_TRUE(view->content());
        stage->setStageSize(760, 580);
        stage->addChild(view->content());
    }
    void TearDown() override {
        view.reset();
        InGameArtFixture::TearDown();
    }
    // The stage painted straight, in one go, with no kept pictures (the
    // renderer's white background under it).
    std::vector<std::uint32_t> uncachedFrame() {
        rt::Surface out(stage->stageWidth(), stage->stageHeight());
        cairo_t* cr = cairo_create(out.cairo());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        rt::PaintOptions options;
        options.cachedPictures = false;
        rt::paintDisplayObject(cr, *stage, stage->localMatrix(), rt::ColorTransform(), options);
        cairo_destroy(cr);
        return pixels(out);
    }

    RoundCollectibles collectibles;
    std::mt19937_64 random{5};
    std::unique_ptr<FourCards> holder;
    std::unique_ptr<FourCardsView> view;
};
} // namespace

TEST_F(CachedCellsTest, EveryCellOfEveryCardIsKeptAsAPicture) {
    for (int card = 0; card < 4; ++card)
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r) {
                auto cell = view->cell(card, c, r);
                ASSERT_TRUE(cell) << card << " " << c << "," << r;
                EXPECT_TRUE(cell->cacheAsBitmap()) << card << " " << c << "," << r;
            }
}

TEST_F(CachedCellsTest, ADaubedCachedCellMatchesTheUncachedStageBothWays) {
    rt::Renderer incremental(*stage);
    rt::Renderer full(*stage);
    full.setFullRepaint(true);
    const auto before = pixels(incremental.render());
    full.render();
    ASSERT_EQ(difference(before, uncachedFrame(), 760, 1), "") << "the first frame";

    // Balls on several cells of every card, a frame each: each daub moves a
    // cached cell to another timeline frame and adds its daub art.
    std::vector<std::uint32_t> last = before;
    for (int ball : {1, 18, 34, 64}) {
        for (const auto& card : holder->cards()) card->selectNumber(ball, true);
        view->refresh();
        const auto cached = pixels(incremental.render());
        EXPECT_FALSE(incremental.repainted().empty()) << "ball " << ball;
        EXPECT_NE(difference(cached, last, 760), "") << "ball " << ball << ": the daub must show";
        EXPECT_EQ(difference(cached, pixels(full.render()), 760), "") << "ball " << ball << ": against a full repaint";
        EXPECT_EQ(difference(cached, uncachedFrame(), 760, 1), "") << "ball " << ball << ": against no kept pictures";
        last = cached;
    }
    // A frame with nothing changed draws nothing and keeps the daubs.
    const auto rest = pixels(incremental.render());
    EXPECT_TRUE(incremental.repainted().empty());
    EXPECT_EQ(difference(rest, last, 760), "");
}

TEST_F(CachedCellsTest, ARefreshWithNothingNewDrawsNothingAndOneDaubDrawsOnlyItsRows) {
    rt::Renderer incremental(*stage);
    incremental.render();
    view->refresh();
    incremental.render();
    EXPECT_TRUE(incremental.repainted().empty()) << "the same numbers and labels written again";

    holder->cards()[0]->selectNumber(1, true);
    view->refresh();
    incremental.render();
    long long drawn = 0;
    for (const rt::PixelRect& r : incremental.repainted()) drawn += r.area();
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, 760LL * 580 / 3) << "one cell of one card";
}
