// A change under an opaque shape drawn later is not drawn: the shape's kept
// picture covers it pixel for pixel. Anything that makes the cover let
// something through, or drawn another way, draws the change again; either
// way the frame equals a whole repaint.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "runtime/render/ShapePictures.h"
#include "runtime/render/tests/IncrementalRenderScenes.h"

namespace {

using namespace rt;
using namespace rendertest;

// A linear shade from one colour to another across a w x h box.
void shade(Graphics& g, double w, double h, std::uint32_t from, std::uint32_t to) {
    g.clear();
    g.beginGradientFill(GradientType::Linear, {from, to}, {1, 1}, {0, 255}, Matrix(w / 1638.4, 0, 0, h / 1638.4, w / 2, h / 2));
    g.drawRect(0, 0, w, h);
    g.endFill();
}

std::shared_ptr<Shape> shadedBox(double w, double h, std::uint32_t from, std::uint32_t to) {
    auto s = make<Shape>();
    shade(s->graphics(), w, h, from, to);
    return s;
}

// A large shade under a card (an opaque box in a holder) with a small
// marker on it; the shade changes while the card stays.
struct CardOverShade {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Shape> under = shadedBox(160, 100, 0x3060C0, 0xC06030);
    std::shared_ptr<Sprite> holder = make<Sprite>();
    std::shared_ptr<Shape> card = box(200, 140, 0xF0E8D8);
    std::shared_ptr<Shape> marker = disc(8, 0x40A040);
    std::shared_ptr<Shape> maskShape = box(230, 170, 0x000000);

    explicit CardOverShade(Loop& loop) : stage(make<Stage>(loop, 240, 180)) {
        stage->addChild(under)->setPosition(30, 30);
        stage->addChild(holder)->setPosition(10, 10);
        holder->addChild(card);
        holder->addChild(marker)->setPosition(60, 50);
    }

    // Whether the shade was drawn with its graphics of now.
    bool underDrawn(const Renderer& renderer) const {
        PixelRect where;
        return currentShapePicture(*under, under->graphics(), under->concatenatedMatrix(), ColorTransform(),
                                   renderer.shapePictures(), where) != nullptr;
    }
};

struct Cover {
    const char* name;
    std::function<void(CardOverShade&)> set; // before the frames that keep the pictures
    bool hides;                              // the change under the card is not drawn
    // Applied with the change, in the same frame.
    std::function<void(CardOverShade&)> alongside = {};
};

const Cover kCovers[] = {
    {"an opaque card drawn plainly", [](CardOverShade&) {}, true},
    {"tinted, still opaque", [](CardOverShade& s) { s.card->setColorTransform(ColorTransform::tint(0x806040, 0.5)); },
     true},
    {"see-through in part",
     [](CardOverShade& s) {
         s.card->graphics().clear();
         s.card->graphics().beginFill(0xF0E8D8, 0.98);
         s.card->graphics().drawRect(0, 0, 200, 140);
         s.card->graphics().endFill();
     },
     false},
    {"faded", [](CardOverShade& s) { s.card->setAlpha(0.5); }, false},
    {"faded through its colour transform",
     [](CardOverShade& s) {
         ColorTransform ct;
         ct.alphaMultiplier = 0.6;
         s.card->setColorTransform(ct);
     },
     false},
    {"hidden", [](CardOverShade& s) { s.card->setVisible(false); }, false},
    {"leaving part of the shade uncovered", [](CardOverShade& s) { s.card->setX(50); }, false},
    {"beneath the shade", [](CardOverShade& s) { s.stage->setChildIndex(*s.holder, 0); }, false},
    {"in a filtered holder", [](CardOverShade& s) { s.holder->setFilters({GlowFilter{.blurX = 2, .blurY = 2}}); },
     false},
    {"in a blended holder", [](CardOverShade& s) { s.holder->setBlendMode(BlendMode::Multiply); }, false},
    {"in a faded holder", [](CardOverShade& s) { s.holder->setAlpha(0.7); }, false},
    {"in a masked holder",
     [](CardOverShade& s) {
         s.stage->addChild(s.maskShape);
         s.holder->setMask(s.maskShape);
     },
     false},
    {"in a scrolled holder", [](CardOverShade& s) { s.holder->setScrollRect(Rect(0, 0, 220, 160)); }, false},
    {"in a holder kept as a picture", [](CardOverShade& s) { s.holder->setCacheAsBitmap(true); }, false},
    {"changed itself in the same frame", [](CardOverShade&) {}, false,
     [](CardOverShade& s) {
         s.card->graphics().clear();
         s.card->graphics().beginFill(0xE0F0D8);
         s.card->graphics().drawRect(0, 0, 200, 140);
         s.card->graphics().endFill();
     }},
};

class CoveredChanges : public ::testing::TestWithParam<Cover> {};

TEST_P(CoveredChanges, AreLeftUndrawnUnderAnOpaqueShape) {
    const Cover& c = GetParam();
    Loop loop(true);
    CardOverShade scene(loop);
    TwoWays both(*scene.stage);
    c.set(scene);
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(both.sameFrame()) << "frame " << frame;
    ASSERT_TRUE(scene.underDrawn(both.incremental)) << "the shade is drawn while it shows";

    // The shade changes, and the marker above the card moves, in one frame
    // and then in another.
    for (int change = 0; change < 2; ++change) {
        shade(scene.under->graphics(), 160, 100, change ? 0x20A020 : 0xA02020, 0x202020);
        scene.marker->setPosition(70 + change * 9.5, 55);
        if (c.alongside) c.alongside(scene);
        EXPECT_TRUE(both.sameFrame()) << "change " << change;
        EXPECT_EQ(scene.underDrawn(both.incremental), !c.hides) << "change " << change;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, CoveredChanges, ::testing::ValuesIn(kCovers),
                         [](const ::testing::TestParamInfo<Cover>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
