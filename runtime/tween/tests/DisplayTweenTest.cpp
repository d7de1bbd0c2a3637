#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/tween/DisplayTween.h"

using rt::DisplayTween;

namespace {

class DisplayTweenTest : public ::testing::Test {
protected:
    rt::Loop loop{true};
    rt::Tweener tweener{loop};
    std::shared_ptr<rt::Shape> shape = rt::make<rt::Shape>();

    void SetUp() override {
        shape->graphics().beginFill(0xFFFFFF);
        shape->graphics().drawRect(0, 0, 10, 20);
        shape->graphics().endFill();
    }
    rt::TweenOptions linear() {
        rt::TweenOptions o;
        o.useFrames = true;
        o.ease = rt::ease(rt::EaseFamily::Linear, rt::EaseMode::In);
        return o;
    }
};

TEST_F(DisplayTweenTest, NamedPropertiesReachTheirExactEndValues) {
    using Read = std::function<double(const rt::DisplayObject&)>;
    struct Case { const char* name; double to; Read read; double halfway; };
    const Case cases[] = {
        {"x", 0.3, [](const rt::DisplayObject& o) { return o.x(); }, 0.15},
        {"y", -7, [](const rt::DisplayObject& o) { return o.y(); }, -3.5},
        {"scaleX", 3, [](const rt::DisplayObject& o) { return o.scaleX(); }, 2},
        {"scaleY", 0.5, [](const rt::DisplayObject& o) { return o.scaleY(); }, 0.75},
        {"rotation", 90, [](const rt::DisplayObject& o) { return o.rotation(); }, 45},
        {"alpha", 0.2, [](const rt::DisplayObject& o) { return o.alpha(); }, 0.6},
        {"width", 40, [](const rt::DisplayObject& o) { return o.width(); }, 25},
        {"height", 10, [](const rt::DisplayObject& o) { return o.height(); }, 15},
    };
    for (const auto& c : cases) {
        auto object = rt::make<rt::Shape>();
        object->graphics().beginFill(0);
        object->graphics().drawRect(0, 0, 10, 20);
        object->graphics().endFill();
        DisplayTween::to(tweener, object, 10, {{c.name, c.to}}, linear());
        loop.advanceFrames(5);
        EXPECT_NEAR(c.read(*object), c.halfway, 1e-9) << c.name;
        loop.advanceFrames(5);
        EXPECT_EQ(c.read(*object), c.to) << c.name;
    }
}

TEST_F(DisplayTweenTest, ScaleMovesBothAxesAndAutoAlphaHidesAtZero) {
    DisplayTween::to(tweener, shape, 4, {{"scale", 2}, {"autoAlpha", 0}}, linear());
    loop.advanceFrames(3);
    EXPECT_DOUBLE_EQ(shape->scaleX(), 1.75);
    EXPECT_DOUBLE_EQ(shape->scaleY(), 1.75);
    EXPECT_TRUE(shape->visible());
    loop.advanceFrames(1);
    EXPECT_EQ(shape->alpha(), 0);
    EXPECT_FALSE(shape->visible());

    DisplayTween::to(tweener, shape, 4, {{"autoAlpha", 1}}, linear());
    loop.advanceFrames(1);
    EXPECT_TRUE(shape->visible());
    EXPECT_DOUBLE_EQ(shape->alpha(), 0.25);
}

TEST_F(DisplayTweenTest, TintBlendsTheColourTransformAndKeepsItsAlpha) {
    rt::ColorTransform faded;
    faded.alphaMultiplier = 0.5;
    shape->setColorTransform(faded);
    DisplayTween::to(tweener, shape, 10, {{"tint", 0xFF8000}, {"tintAmount", 0.5}}, linear());
    loop.advanceFrames(5);
    EXPECT_DOUBLE_EQ(shape->colorTransform().redMultiplier, 0.75);
    EXPECT_DOUBLE_EQ(shape->colorTransform().redOffset, 63.75);
    loop.advanceFrames(5);
    auto expected = rt::ColorTransform::tint(0xFF8000, 0.5);
    expected.alphaMultiplier = 0.5;
    EXPECT_EQ(shape->colorTransform(), expected);

    DisplayTween::from(tweener, shape, 2, {{"tint", 0x0000FF}}, linear());
    auto blue = rt::ColorTransform::tint(0x0000FF, 1);
    blue.alphaMultiplier = 0.5;
    EXPECT_EQ(shape->colorTransform(), blue);
    loop.advanceFrames(2);
    EXPECT_EQ(shape->colorTransform(), expected);
}

TEST_F(DisplayTweenTest, FrameTweensStepATimelineClipByWholeFrames) {
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 20;
    auto clip = rt::make<rt::MovieClip>(timeline);
    DisplayTween::fromTo(tweener, clip, 10, {{"frame", 1}}, {{"frame", 11}}, linear());
    EXPECT_EQ(clip->currentFrame(), 1);
    loop.advanceFrames(3);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    loop.advanceFrames(7);
    EXPECT_EQ(clip->currentFrame(), 11);
    EXPECT_THROW(DisplayTween::to(tweener, shape, 1, {{"frame", 3}}, linear()), std::invalid_argument);
}

TEST_F(DisplayTweenTest, RegisteredPropertiesTweenAndUnknownNamesAreRefused) {
    DisplayTween::registerProperty(
        "skewLike", [](rt::DisplayObject& o) { return o.y() * 2; }, [](rt::DisplayObject& o, double v) { o.setY(v / 2); });
    DisplayTween::to(tweener, shape, 2, {{"skewLike", 8}}, linear());
    loop.advanceFrames(2);
    EXPECT_EQ(shape->y(), 4);
    EXPECT_THROW(DisplayTween::to(tweener, shape, 1, {{"bogus", 1}}), std::invalid_argument);
    EXPECT_THROW(DisplayTween::fromTo(tweener, shape, 1, {{"x", 1}}, {{"y", 1}}), std::invalid_argument);
    EXPECT_THROW(DisplayTween::to(tweener, nullptr, 1, {{"x", 1}}), std::invalid_argument);
    EXPECT_FALSE(tweener.isTweening(shape));
}

TEST_F(DisplayTweenTest, TweensAreFoundByTheObjectAndStopWithIt) {
    DisplayTween::to(tweener, shape, 10, {{"x", 100}}, linear());
    EXPECT_TRUE(tweener.isTweening(shape));
    tweener.killTweensOf(shape, true);
    EXPECT_EQ(shape->x(), 100);

    bool completed = false;
    auto o = linear();
    o.onComplete = [&] { completed = true; };
    DisplayTween::to(tweener, shape, 10, {{"x", 0}, {"tint", 0xFF0000}}, o);
    loop.advanceFrames(2);
    shape.reset();
    loop.advanceFrames(20);
    EXPECT_FALSE(completed);
}

} // namespace
