// Drawing only what changed must give exactly the frame a whole repaint
// gives. Two renderers follow one stage, one forced to draw every frame
// whole; scripted and random scenes change frame by frame and both frames
// are compared word for word.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/render/tests/IncrementalRenderScenes.h"

namespace {

using namespace rt;
using namespace rendertest;

// ---- scripted scenes -------------------------------------------------------

struct Script {
    const char* name;
    // Builds the scene; returns what changes it each frame (frame from 1).
    std::function<std::function<void(int)>(Stage&)> build;
};

const Script kScripts[] = {
    {"moves",
     [](Stage& stage) {
         stage.addChild(box(200, 150, 0xDDE8F0));
         auto a = stage.addChild(box(30, 20, 0x3366CC, 2));
         auto b = stage.addChild(disc(12, 0xCC9933));
         b->setPosition(100, 70);
         return std::function<void(int)>([a, b](int f) {
             a->setPosition(5 + f * 7.3, 10 + f * 3.1);
             if (f % 3 == 0) b->setScaleX(1 + f * 0.05);
         });
     }},
    {"strokes reaching past their path",
     // Shapes are drawn whole with no clip: whatever their strokes put
     // around the path (sharp miter joins, square caps, hairlines and
     // unscaled lines under a scaled or turned parent, hinted lines) must
     // lie where the damage of their moves reaches, or old pixels stay.
     [](Stage& stage) {
         struct Line {
             double thickness;
             LineScaleMode scale;
             CapsStyle caps;
             JointStyle joints;
             double miterLimit;
             bool hinted;
         };
         const Line lines[] = {
             {9, LineScaleMode::Normal, CapsStyle::None, JointStyle::Miter, 20, false},
             {7, LineScaleMode::Normal, CapsStyle::Square, JointStyle::Bevel, 3, false},
             {0, LineScaleMode::Normal, CapsStyle::Round, JointStyle::Round, 3, true},
             {6, LineScaleMode::None, CapsStyle::Square, JointStyle::Miter, 10, true},
         };
         stage.addChild(box(200, 150, 0xF4F0E8));
         auto parent = stage.addChild(make<Sprite>());
         parent->setScaleX(1.6);
         parent->setScaleY(0.7);
         parent->setRotation(17);
         std::vector<std::shared_ptr<Shape>> moved;
         for (std::size_t i = 0; i < std::size(lines); ++i) {
             const Line& l = lines[i];
             auto s = make<Shape>();
             s->graphics().lineStyle(l.thickness, 0x203040 + static_cast<std::uint32_t>(i) * 0x301000, 1, l.hinted,
                                     l.scale, l.caps, l.joints, l.miterLimit);
             s->graphics().moveTo(0, 0);
             s->graphics().lineTo(30, 4); // a sharp turn back
             s->graphics().lineTo(2, 9);
             s->graphics().lineTo(16, 22);
             (i % 2 ? parent->addChild(s) : stage.addChild(s))->setPosition(10 + i * 40.0, 15 + i * 8.0);
             moved.push_back(s);
         }
         return std::function<void(int)>([moved](int f) {
             Shape& s = *moved[static_cast<std::size_t>(f) % moved.size()];
             s.setPosition(s.x() + 3.3 + f % 4, s.y() + (f % 2 ? 2.7 : -1.9));
             if (f % 3 == 0) s.setRotation(f * 11.0);
         });
     }},
    {"alpha and colour",
     [](Stage& stage) {
         auto group = stage.addChild(make<Sprite>());
         group->addChild(box(60, 40, 0x884488));
         auto inner = group->addChild(box(40, 30, 0x44CC88));
         inner->setPosition(30, 20);
         group->setPosition(40, 30);
         return std::function<void(int)>([group, inner](int f) {
             group->setAlpha(1.0 - f * 0.07);
             ColorTransform ct;
             ct.redMultiplier = 0.5 + f * 0.05;
             ct.blueOffset = f * 9;
             inner->setColorTransform(ct);
         });
     }},
    {"filters",
     [](Stage& stage) {
         auto glowing = stage.addChild(box(30, 30, 0xF0F0F0, 1));
         glowing->setPosition(50, 50);
         auto shadowed = stage.addChild(label("shadow", false));
         shadowed->setPosition(110, 40);
         shadowed->setFilters({DropShadowFilter{.distance = 5, .blurX = 6, .blurY = 6}});
         return std::function<void(int)>([glowing, shadowed](int f) {
             glowing->setFilters({GlowFilter{.color = 0x00AAFF, .blurX = 4.0 + f, .blurY = 4.0 + f, .quality = 2}});
             glowing->setX(50 + f * 2);
             if (f == 5) shadowed->setFilters({BlurFilter{.blurX = 3, .blurY = 8, .quality = 3}});
             if (f == 8) shadowed->setFilters({});
         });
     }},
    {"masks",
     [](Stage& stage) {
         auto picture = stage.addChild(make<Bitmap>(checker(120, 80, 0xFF2060A0, 0xFFE0E060)));
         picture->setPosition(20, 20);
         auto hole = stage.addChild(disc(25, 0xFFFFFF));
         hole->setPosition(60, 60);
         picture->setMask(hole);
         return std::function<void(int)>([picture, hole](int f) {
             hole->setPosition(60 + f * 6, 60 + std::sin(f) * 10);
             if (f == 6) picture->setMask(nullptr);
             if (f == 8) picture->setMask(hole);
         });
     }},
    {"masked objects coming and going",
     [](Stage& stage) {
         auto cover = stage.addChild(box(60, 60, 0x208040));
         cover->setPosition(100, 40);
         auto masked = make<Shape>();
         masked->graphics().beginFill(0x802040);
         masked->graphics().drawRect(0, 0, 50, 50);
         masked->graphics().endFill();
         masked->setMask(cover); // not on the stage yet: the cover still shows
         auto holder = stage.addChild(make<Sprite>());
         holder->setPosition(90, 30);
         // A mask that leaves the stage: drawn in its own tree from then on,
         // so what it masks shows elsewhere.
         auto spot = holder->addChild(disc(12, 0xFFFFFF));
         spot->setPosition(20, 60);
         auto lit = stage.addChild(box(200, 150, 0x404080));
         stage.setChildIndex(*lit, 0);
         lit->setMask(spot);
         return std::function<void(int)>([&stage, holder, masked, spot](int f) {
             if (f == 1) holder->removeChild(*spot);
             if (f == 2) holder->addChild(masked); // the cover becomes a mask
             if (f == 4) holder->removeChild(*masked); // and shows again
             if (f == 6) holder->addChild(masked);
             if (f == 8) stage.removeChild(*holder);
         });
     }},
    {"masks off the stage",
     [](Stage& stage) {
         // A mask held by nothing on the stage still cuts what it masks;
         // moving it or drawing into it changes the frame all the same.
         auto back = stage.addChild(box(200, 150, 0x406080));
         auto lone = make<Shape>();
         lone->graphics().beginFill(0xFFFFFF);
         lone->graphics().drawRect(0, 0, 30, 30);
         lone->graphics().endFill();
         lone->setPosition(20, 20);
         back->setMask(lone);
         auto holder = make<Sprite>();
         auto held = holder->addChild(disc(15, 0xFFFFFF));
         held->setPosition(140, 80);
         auto front = stage.addChild(box(120, 100, 0xC08040));
         front->setPosition(70, 40);
         front->setMask(held);
         return std::function<void(int)>([lone, holder, held](int f) {
             if (f % 3 == 0) return; // frames at rest stay at rest
             lone->setPosition(20 + f * 9, 20 + f * 4);
             if (f == 4) lone->graphics().drawRect(40, 0, 20, 20);
             held->setY(80 - f * 5);
             if (f == 7) holder->setX(-30);
         });
     }},
    {"masks in a scrolled container",
     [](Stage& stage) {
         // The scroll rectangle clips what the container shows, not what
         // its mask child lets through elsewhere.
         auto lit = stage.addChild(box(200, 150, 0x802060));
         auto view = stage.addChild(make<Sprite>());
         view->setPosition(20, 20);
         view->setScrollRect(Rect(0, 0, 40, 40));
         auto spot = view->addChild(box(30, 30, 0xFFFFFF));
         lit->setMask(spot);
         return std::function<void(int)>([spot](int f) { spot->setPosition(f * 12, f * 8); });
     }},
    {"text edits",
     [](Stage& stage) {
         auto fixed = stage.addChild(label("Ball 1", true));
         fixed->setPosition(10, 10);
         auto growing = stage.addChild(label("", false));
         growing->setAutoSize(TextFieldAutoSize::Center);
         growing->setPosition(100, 80);
         return std::function<void(int)>([fixed, growing](int f) {
             fixed->setText("Ball " + std::to_string(f * 7));
             growing->appendText(f % 2 ? "wide " : "W");
             if (f == 4) fixed->setTextColor(0xC00000);
             if (f == 7) fixed->setBorder(false);
         });
     }},
    {"timeline frames",
     [](Stage& stage) {
         auto clip = stage.addChild(make<MovieClip>(blinkTimeline()));
         clip->setPosition(60, 50);
         clip->play();
         auto still = stage.addChild(make<MovieClip>(blinkTimeline()));
         still->setPosition(150, 50);
         still->stop();
         return std::function<void(int)>([still](int f) {
             if (f == 3) still->gotoAndStop(8);
         });
     }},
    {"removals and restacking",
     [](Stage& stage) {
         std::vector<std::shared_ptr<DisplayObject>> items;
         for (int i = 0; i < 6; ++i) {
             auto b = stage.addChild(box(40, 30, 0x202020 + static_cast<std::uint32_t>(i) * 0x203010, 1));
             b->setPosition(10 + i * 25, 20 + i * 12);
             items.push_back(b);
         }
         return std::function<void(int)>([&stage, items](int f) {
             if (f == 1) stage.removeChild(*items[2]);
             if (f == 2) stage.setChildIndex(*items[0], stage.numChildren() - 1);
             if (f == 3) stage.swapChildren(*items[1], *items[3]);
             if (f == 4) stage.addChildAt(items[2], 0);
             if (f == 5) items[4]->setVisible(false);
             if (f == 6) stage.removeChildren();
         });
     }},
    {"rotating child in a scrolled container",
     [](Stage& stage) {
         auto view = stage.addChild(make<Sprite>());
         view->setPosition(30, 25);
         view->setScrollRect(Rect(10, 10, 110, 80));
         view->addChild(box(200, 200, 0xEEEEFF));
         auto spinner = view->addChild(box(50, 12, 0xAA3355, 2));
         spinner->setPosition(60, 50);
         return std::function<void(int)>([view, spinner](int f) {
             spinner->setRotation(f * 23);
             if (f == 5) view->setScrollRect(Rect(20, 5, 110, 80));
             if (f == 8) view->setRotation(10);
         });
     }},
    {"bitmap pixels and drawing",
     [](Stage& stage) {
         auto pixels = checker(40, 40, 0xFF000000, 0xFFFFFFFF);
         auto left = stage.addChild(make<Bitmap>(pixels));
         left->setPosition(10, 10);
         auto right = stage.addChild(make<Bitmap>(pixels, PixelSnapping::Never, true));
         right->setPosition(120.5, 60.25);
         right->setScaleX(1.5);
         auto sketch = stage.addChild(make<Shape>());
         return std::function<void(int)>([pixels, sketch](int f) {
             pixels->fillRect(Rect(f * 3, f * 2, 6, 6), 0xFFFF0000);
             sketch->graphics().lineStyle(3, 0x0000FF);
             sketch->graphics().moveTo(60 + f * 4, 100);
             sketch->graphics().lineTo(70 + f * 5, 120 + f);
             if (f == 7) sketch->graphics().clear();
         });
     }},
    {"cached containers",
     [](Stage& stage) {
         auto card = stage.addChild(make<Sprite>());
         card->setCacheAsBitmap(true);
         card->addChild(box(80, 50, 0xF0E0C0, 1));
         auto number = card->addChild(label("B 12", false));
         number->setPosition(5, 5);
         card->setPosition(20, 20);
         auto tinted = stage.addChild(make<Sprite>());
         tinted->setCacheAsBitmap(true);
         tinted->addChild(disc(15, 0x3399FF));
         tinted->setPosition(150, 100);
         return std::function<void(int)>([card, number, tinted](int f) {
             card->setPosition(20 + f * 3, 20 + f * 0.75); // whole and part pixels
             if (f == 4) number->setText("B 7");
             if (f == 6) card->setRotation(15);
             if (f == 8) card->setCacheAsBitmap(false);
             ColorTransform ct;
             ct.redOffset = f * 10;
             tinted->setColorTransform(ct);
             tinted->setAlpha(1 - f * 0.05);
         });
     }},
    {"kept filtered pictures",
     [](Stage& stage) {
         // A filtered panel across every band is drawn again, from what
         // earlier frames kept of it, wherever the mover crosses it.
         auto panel = stage.addChild(make<Sprite>());
         panel->addChild(box(60, 140, 0xE0D0A0, 1));
         auto inside = panel->addChild(label("12", false));
         inside->setPosition(10, 60);
         auto pixels = checker(16, 16, 0xFF204080, 0xFFFFFFFF);
         panel->addChild(make<Bitmap>(pixels))->setPosition(30, 100);
         panel->setPosition(40, 4);
         panel->setFilters({DropShadowFilter{.distance = 4, .blurX = 6, .blurY = 6}});
         auto mover = stage.addChild(box(12, 12, 0x3060C0));
         return std::function<void(int)>([panel, inside, pixels, mover](int f) {
             mover->setPosition(20 + f * 9, 10 + f * 12);
             if (f == 2) inside->setText("47");                           // a change inside
             if (f == 3) pixels->fillRect(Rect(0, 0, 8, 8), 0xFFFF0000); // pixels inside
             if (f == 4) panel->setX(52);                                 // moved by whole pixels
             if (f == 6) panel->setY(4.5);                                // by part of one
             if (f == 7) panel->setFilters({GlowFilter{.color = 0x00AA00, .blurX = 5, .blurY = 5}});
             if (f == 8) inside->setX(14); // a child moved
             if (f == 9) panel->setAlpha(0.6);
         });
     }},
    {"masks inside a filtered object",
     [](Stage& stage) {
         // The mask sits outside the filtered subtree: its moves change the
         // filtered picture without changing the subtree.
         auto group = stage.addChild(make<Sprite>());
         auto lit = group->addChild(box(120, 90, 0x802060));
         group->setPosition(30, 20);
         group->setFilters({GlowFilter{.color = 0x2040FF, .blurX = 6, .blurY = 6}});
         auto spot = stage.addChild(disc(18, 0xFFFFFF));
         spot->setPosition(60, 60);
         lit->setMask(spot);
         auto mover = stage.addChild(box(10, 10, 0x30C060));
         return std::function<void(int)>([spot, mover](int f) {
             if (f % 2) spot->setPosition(60 + f * 7, 60 + f * 3);
             else mover->setPosition(f * 15, 100 - f * 5);
         });
     }},
    {"stroked and gradient shapes under small changes",
     [](Stage& stage) {
         // A wide rail and a ring, drawn through pictures of themselves,
         // with a dot sliding over them: a partial frame copies only the
         // damaged part of each picture. The rail moves by whole pixels
         // (its picture fits again), by a fraction of one, turns, is drawn
         // again and recoloured (each makes it anew).
         auto rail = stage.addChild(make<Shape>());
         const auto drawRail = [rail](double height) {
             Matrix across;
             across.createGradientBox(180, height);
             rail->graphics().clear();
             rail->graphics().lineStyle(3, 0x304050);
             rail->graphics().beginGradientFill(GradientType::Linear, {0xF0E0A0, 0x806020}, {1, 1}, {0, 255},
                                                across);
             rail->graphics().drawRoundRect(0, 0, 180, height, 12, 12);
             rail->graphics().endFill();
         };
         drawRail(40);
         rail->setPosition(10.25, 60.5);
         auto ring = stage.addChild(make<Shape>());
         ring->graphics().lineStyle(2.5, 0xC03030);
         ring->graphics().drawCircle(0, 0, 14);
         ring->setPosition(150.3, 30.7);
         auto dot = stage.addChild(box(6, 6, 0x2060E0));
         return std::function<void(int)>([rail, ring, dot, drawRail](int f) {
             dot->setPosition(20 + f * 14.5, 70 + (f % 2) * 8 - (f > 6 ? 45 : 0));
             if (f == 3) rail->setX(rail->x() + 2);
             if (f == 5) rail->setY(rail->y() + 0.5);
             if (f == 6) ring->setRotation(15);
             if (f == 7) drawRail(44);
             if (f == 8) {
                 ColorTransform ct;
                 ct.redMultiplier = 0.6;
                 rail->setColorTransform(ct);
             }
             if (f == 9) ring->setAlpha(0.5);
         });
     }},
    {"a mask whose masked object goes away",
     [](Stage& stage) {
         auto cover = stage.addChild(box(60, 40, 0x208040));
         cover->setPosition(70, 50);
         auto masked = std::make_shared<std::shared_ptr<Shape>>(box(100, 100, 0x802040));
         stage.addChild(*masked);
         (*masked)->setMask(cover);
         return std::function<void(int)>([&stage, masked](int f) {
             if (f == 2) stage.removeChild(**masked); // off the stage, still masked by the cover
             if (f == 4) masked->reset();            // gone: the cover shows again
         });
     }},
};

class ScriptedScenes : public ::testing::TestWithParam<Script> {};

TEST_P(ScriptedScenes, IncrementalFramesEqualWholeRepaints) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 200, 150);
    TwoWays ways(*stage);
    auto step = GetParam().build(*stage);
    ASSERT_TRUE(ways.sameFrame());
    for (int f = 1; f <= 10; ++f) {
        step(f);
        loop.advanceFrames(1);
        ASSERT_TRUE(ways.sameFrame()) << "frame " << f;
    }
    // Drawing everything would also pass: the point is drawing less.
    EXPECT_LT(ways.repaintedArea, ways.wholeArea);
}

INSTANTIATE_TEST_SUITE_P(Renderer, ScriptedScenes, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& param) {
                             std::string n;
                             for (const char* c = param.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

TEST(RendererOnTheLoop, HandsOnWhatEachFrameDrewAndNothingAtRest) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 200, 256); // four bands of 64 rows
    auto mover = stage->addChild(box(10, 10, 0x336699));
    mover->setPosition(5, 70);
    int moves = 2;
    mover->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (moves-- > 0) mover->setX(mover->x() + 4);
    });
    Renderer renderer(*stage);
    std::vector<std::vector<PixelRect>> handed;
    renderer.attach(loop, [&](const Surface&, const std::vector<PixelRect>& drawn) { handed.push_back(drawn); });
    const std::vector<PixelRect> all{{0, 0, 200, 64}, {0, 64, 200, 64}, {0, 128, 200, 64}, {0, 192, 200, 64}};
    // The move: the box's old and new places (padded), inside rows 64..127.
    const std::vector<PixelRect> second{{6, 67, 20, 16}};

    loop.advanceFrames(4);
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_EQ(handed[0], all);    // the first frame is drawn whole
    EXPECT_EQ(handed[1], second); // the move stays within rows 64..127
    EXPECT_TRUE(handed[2].empty()); // at rest: nothing drawn
    EXPECT_TRUE(handed[3].empty());

    renderer.setBackgroundColor(0x000000);
    loop.advanceFrames(1);
    EXPECT_EQ(handed.back(), all);
    renderer.setFullRepaint(true);
    loop.advanceFrames(2);
    EXPECT_EQ(handed.back(), all);
    EXPECT_EQ(renderer.frame().pixel(100, 30), 0xFF000000u);
    renderer.detach();
}

TEST(RendererAreas, ChangesFarApartInOneBandDrawTwoRectanglesAndMatchAWholeRepaint) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 400, 128);
    // Under both changes: a gradient and a rotated, smoothed, scaled bitmap
    // reaching across both bands, drawn under a clip of the whole band
    // whichever part of it is wanted.
    auto wide = stage->addChild(disc(180, 0x3366CC));
    wide->setPosition(200, 60);
    wide->setScaleY(0.4);
    auto picture = make<Bitmap>(checker(40, 30, 0xFF884422, 0x80FFFFFF), PixelSnapping::Never, true);
    picture->setPosition(20.3, 10.6);
    picture->setRotation(7);
    picture->setScaleX(8.5);
    stage->addChild(picture);
    auto left = stage->addChild(box(12, 12, 0xCC3300, 1.5));
    left->setPosition(30.5, 20.25);
    auto right = stage->addChild(label("7", true));
    right->setPosition(340.25, 30.5);
    TwoWays ways(*stage);
    ASSERT_TRUE(ways.sameFrame());
    for (int i = 0; i < 6; ++i) {
        left->setRotation(left->rotation() + 13);
        right->setY(right->y() + 0.75);
        ASSERT_TRUE(ways.sameFrame()) << "frame " << i;
        const auto& drawn = ways.incremental.repainted();
        ASSERT_GE(drawn.size(), 2u) << "frame " << i;
        long long area = 0;
        for (const PixelRect& r : drawn) area += r.area();
        EXPECT_LT(area, 400LL * 64 / 4) << "frame " << i << ": small rectangles, not whole bands";
    }
}

TEST(RendererAreas, AnObjectDrawnWholeAcrossABandEdgeLeavesTheBandsNotDrawnAlone) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 300, 192);
    // Small and half transparent across the edge of the first two bands, so
    // a second drawing over the pixels of the band not drawn again shows.
    auto across = stage->addChild(box(60, 40, 0x3366CC, 2));
    across->setPosition(40.5, 44.25);
    across->setRotation(9);
    across->setAlpha(0.5);
    // Changing under it: exactly the whole second band (with the margin
    // a change is widened by), nothing of the first.
    auto strip = stage->addChild(box(300, 58, 0xCC3300));
    strip->setPosition(0, 67);
    strip->setAlpha(0.6);
    // A text field across the edge of the last two bands, drawn once for
    // both of them in a whole frame and once per area in a partial one.
    auto text = stage->addChild(label("across the edge", true));
    text->setPosition(150.5, 120.75);
    TwoWays ways(*stage);
    ASSERT_TRUE(ways.sameFrame());
    for (int i = 0; i < 6; ++i) {
        strip->setAlpha(0.6 - 0.05 * i);
        if (i % 2) text->setX(text->x() + 0.5);
        ASSERT_TRUE(ways.sameFrame()) << "frame " << i;
        long long area = 0;
        for (const PixelRect& r : ways.incremental.repainted()) area += r.area();
        EXPECT_LT(area, 300LL * 192) << "frame " << i << ": not the whole frame";
    }
}

TEST(CachedPictures, KeptUntilTheContentReportsAChange) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 60, 40);
    auto pixels = std::make_shared<BitmapData>(10, 10, false, 0xFF0000FF);
    auto holder = stage->addChild(make<Sprite>());
    holder->setCacheAsBitmap(true);
    holder->addChild(make<Bitmap>(pixels));
    holder->setPosition(5, 5);
    Renderer renderer(*stage);
    EXPECT_EQ(renderer.render().pixel(8, 8), 0xFF0000FFu);

    // Pixels written behind the bitmap's back: the kept picture still shows.
    for (int i = 0; i < 100; ++i) pixels->data()[i] = 0xFF00FF00;
    holder->setX(25); // moved by whole pixels: the same picture, elsewhere
    renderer.setFullRepaint(true);
    const Surface& moved = renderer.render();
    EXPECT_EQ(moved.pixel(28, 8), 0xFF0000FFu);
    EXPECT_EQ(moved.pixel(8, 8), 0xFFFFFFFFu);

    pixels->markChanged(); // now it is told
    EXPECT_EQ(renderer.render().pixel(28, 8), 0xFF00FF00u);
    // Without the mark the content is drawn straight every time.
    holder->setCacheAsBitmap(false);
    for (int i = 0; i < 100; ++i) pixels->data()[i] = 0xFFFF0000;
    EXPECT_EQ(renderer.render().pixel(28, 8), 0xFFFF0000u);
}

TEST(RepaintCheck, ReportsTheFrameWhereTheDamageMissedAChange) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 40, 30);
    auto pixels = std::make_shared<BitmapData>(10, 10, false, 0xFF0000FF);
    stage->addChild(make<Bitmap>(pixels))->setPosition(20, 10);
    RepaintCheck check(*stage, loop, 2);
    loop.advanceFrames(2);
    pixels->setPixel32(1, 1, 0xFF00FF00); // told: drawn again where it changed
    loop.advanceFrames(2);
    EXPECT_TRUE(check.differences().empty()) << check.differences().front();
    EXPECT_EQ(check.comparisons(), 2);

    // Written behind the bitmap's back: only the whole repaint shows it.
    for (int i = 0; i < 10; ++i) pixels->data()[i] = 0xFFFF0000;
    loop.advanceFrames(2);
    ASSERT_EQ(check.differences().size(), 1u);
    EXPECT_EQ(check.differences().front(), "frame 6: 10 pixels differ within x 20..29, y 10..10");
}

} // namespace
