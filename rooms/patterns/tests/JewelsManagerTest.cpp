/*
 * Checks how the pattern room's jewel and daub pictures are listed for loading, copied and placed.
 * The first test needs no art and looks only at the load list; the others load the pictures
 * through the fixture, ask JewelsManager for copies by number and measure what lands in a holder.
 * The last one goes a level up, to the function that draws a card number's daub. Two tests dispose
 * of the loaded pictures near their end to see what the same calls then give.
 */
#include <gtest/gtest.h>

#include "rooms/patterns/JewelsManager.h"
#include "rooms/patterns/PatternDaubArt.h"
#include "round/cards/CardNumber.h"
#include "rooms/patterns/tests/PatternsFixture.h"
#include "runtime/display/Sprite.h"

namespace {

using rooms::patterns::JewelPicture;
using rooms::patterns::JewelsManager;

TEST(JewelsManagerList, TheQueueGetsJewelsAndDaubsInTurnThenTheOutsideDaub) {
    // One entry is there beforehand, so the total is 1 + 12 * 2 + 1 = 26: jewel n lands at index
    // 2n - 1, daub n at 2n, and daub 13, which has no jewel beside it, at 25.
    std::vector<JewelPicture> list{{"other", "x.png"}};
    JewelsManager::addAssetsToLoader(list);
    ASSERT_EQ(list.size(), 26u) << "appended to what the caller had";
    EXPECT_EQ(list[1], (JewelPicture{"patternJewel_1", "mobile/patternAnim/patternAnim_13_1.png"}));
    EXPECT_EQ(list[2], (JewelPicture{"patternDaub_1", "mobile/daub/daub_13_1.png"}));
    EXPECT_EQ(list[23], (JewelPicture{"patternJewel_12", "mobile/patternAnim/patternAnim_13_12.png"}));
    EXPECT_EQ(list[24], (JewelPicture{"patternDaub_12", "mobile/daub/daub_13_12.png"}));
    EXPECT_EQ(list[25], (JewelPicture{"patternDaub_13", "mobile/daub/daub_13_13.png"}));
}

class JewelsManagerTest : public patternstest::PatternsFixture {
protected:
    void SetUp() override {
        PatternsFixture::SetUp();
        // The container() helper below uses a real picture as its child, so the pictures have to
        // be loaded before it is called.
        loadData(true, {});
    }
    // A container whose size is its one child's (none: no size).
    static std::shared_ptr<rt::Sprite> container(double w, double h) {
        auto c = rt::make<rt::Sprite>();
        if (w > 0) {
            auto first = JewelsManager::getDaub(13);
            first->setWidth(w);
            first->setHeight(h);
            c->addChild(first);
        }
        return c;
    }
};

TEST_F(JewelsManagerTest, CopiesTakeTheContainersSizeOrTheDefaultOfTheirKind) {
    enum class Op { Jewel, JewelAnim, Daub };
    struct Case {
        Op op;
        double w, h;
        bool ipadWithoutRetina;
        double expectW, expectH;
    };
    // A zero size stands for an empty container, so the default of the kind applies: 36x38 for a
    // jewel, twice that for the animation's jewel, and 36x38 or 56x56 for a daub, depending on the
    // iPad flag. A container with a size wins over the flag, as the 44x40 row shows.
    const Case cases[] = {
        {Op::Jewel, 0, 0, false, 36, 38},     {Op::Jewel, 0, 0, true, 36, 38},
        {Op::Jewel, 50, 60, false, 50, 60},   {Op::Daub, 0, 0, false, 36, 38},
        {Op::Daub, 0, 0, true, 56, 56},       {Op::Daub, 44, 40, true, 44, 40},
        {Op::JewelAnim, 0, 0, false, 72, 76}, {Op::JewelAnim, 30, 20, false, 30, 20},
    };
    for (const Case& c : cases) {
        // The flag is static and outlasts a row, so each row sets its own value; the fixture's
        // TearDown puts it back to false.
        JewelsManager::setIpadWithoutRetina(c.ipadWithoutRetina);
        auto holder = container(c.w, c.h);
        const int before = holder->numChildren();
        if (c.op == Op::Jewel) JewelsManager::addJewelTo(*holder, 3);
        // Here -1 adds the copy as the last child, where the check below looks for it, and false
        // turns off the centring that this call does by default.
        if (c.op == Op::JewelAnim) JewelsManager::addJewelAnimTo(*holder, 3, -1, false);
        if (c.op == Op::Daub) JewelsManager::addDaubTo(*holder, 3);
        ASSERT_EQ(holder->numChildren(), before + 1);
        auto copy = holder->getChildAt(holder->numChildren() - 1);
        EXPECT_DOUBLE_EQ(copy->width(), c.expectW) << static_cast<int>(c.op) << " in " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(copy->height(), c.expectH) << static_cast<int>(c.op) << " in " << c.w << "x" << c.h;
    }
}

TEST_F(JewelsManagerTest, ACopySharesThePicturesPixelsAndCanBeCentredOrPutBelow) {
    auto a = JewelsManager::getJewel(5), b = JewelsManager::getJewel(5);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    EXPECT_TRUE(a->smoothing());

    auto holder = container(40, 40);
    // The copy takes its holder's 40x40, and centring shifts it by half of that: -40 / 2 = -20.
    auto centred = JewelsManager::addJewelAnimTo(*holder, 5);
    EXPECT_DOUBLE_EQ(centred->x(), -20);
    EXPECT_DOUBLE_EQ(centred->y(), -20);
    auto below = JewelsManager::addJewelTo(*holder, 6, 0);
    EXPECT_EQ(holder->getChildAt(0), below) << "child index 0 puts it under the others";
    EXPECT_DOUBLE_EQ(below->x(), 0) << "not centred by default";
}

TEST_F(JewelsManagerTest, NumbersOutOfRangeOrPicturesNotLoadedPlaceNothing) {
    auto holder = container(0, 0);
    EXPECT_EQ(JewelsManager::addJewelTo(*holder, 0), nullptr);
    EXPECT_EQ(JewelsManager::addJewelAnimTo(*holder, 13), nullptr);
    JewelsManager::addDaubTo(*holder, 14);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_NE(JewelsManager::getDaub(13), nullptr) << "daub 13 is the cell outside the pattern";
    loads.disposeAll();
    // Even a valid number finds nothing once the pictures are gone. It is the fourth refusal after
    // jewel 0, jewel 13 and daub 14, hence at least four log lines.
    EXPECT_EQ(JewelsManager::getJewel(1), nullptr);
    EXPECT_GE(logCount("jewels:"), 4);
}

TEST_F(JewelsManagerTest, ADevicesDaubIsThePatternsPictureOrTheOutsideOneFittedToTheCell) {
    bingo::round::CellRoom room;
    room.type = "pattern";
    bingo::round::CardNumber inside(room, {}, 0, 7, 1, 2, ""), outside(room, {}, 0, 20, 2, 2, "");
    inside.setPattern();
    int fallbacks = 0;
    auto art = rooms::patterns::patternDaubArt(4, [&](const bingo::round::CardNumber&, const rt::Rect&) {
        ++fallbacks;
        return rt::make<rt::Sprite>();
    });
    const rt::Rect area{2, 3, 40, 44};
    // Gives the picture only when it sits alone in a container; the fallback's empty sprite comes
    // out as null and would fail the assertion below.
    auto bitmapOf = [](const std::shared_ptr<rt::DisplayObject>& drawn) {
        auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(drawn);
        return holder && holder->numChildren() == 1 ? std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(0)) : nullptr;
    };
    auto patternDaub = art(inside, area), otherDaub = art(outside, area);
    ASSERT_TRUE(bitmapOf(patternDaub) && bitmapOf(otherDaub));
    EXPECT_EQ(bitmapOf(patternDaub)->bitmapData(), JewelsManager::getDaub(5)->bitmapData()) << "pattern index 4: daub 5";
    EXPECT_EQ(bitmapOf(otherDaub)->bitmapData(), JewelsManager::getDaub(13)->bitmapData());
    EXPECT_DOUBLE_EQ(patternDaub->x(), 2);
    EXPECT_DOUBLE_EQ(bitmapOf(patternDaub)->width(), 40);
    EXPECT_DOUBLE_EQ(bitmapOf(patternDaub)->height(), 44);
    EXPECT_EQ(fallbacks, 0);
    loads.disposeAll();
    // `art` was made while the pictures were loaded, so the fallback here shows that the picture
    // is looked up at each draw and not kept from the start.
    EXPECT_NE(art(inside, area), nullptr);
    EXPECT_EQ(fallbacks, 1) << "a picture not loaded takes the built-in cover";
}

} // namespace
