/*
 * Builds a fixed scene under one root sprite and puts that root on the stage once it is complete.
 * Two parts change afterwards through listeners and a tween: mouse events redraw the button and
 * update the click count, and the tweener moves the ball. The clip changes by its timeline
 * instead, which creates a shape for each span of frames. The small helpers at the top make the
 * text fields and plain filled shapes that the add methods place.
 */
#include "apps/demo/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Timeline.h"

namespace demo {

namespace {

constexpr std::uint32_t kButtonUp = 0x2E7D32;
constexpr std::uint32_t kButtonOver = 0x43A047;
constexpr std::uint32_t kButtonDown = 0x1B5E20;

// The left auto-size fits the field to its text, which addButton relies on when it centres the
// label by width and height.
std::shared_ptr<rt::TextField> makeText(const std::string& text, double size, std::uint32_t color, bool bold) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = size;
    format.color = color;
    format.bold = bold;
    field->setDefaultTextFormat(format);
    field->setAutoSize(rt::TextFieldAutoSize::Left);
    field->setSelectable(false);
    field->setText(text);
    return field;
}

// Runs draw at once, between the begin and end of the fill, so draw should only add outlines and
// need not outlive the call.
std::shared_ptr<rt::Shape> filledShape(std::uint32_t color, const std::function<void(rt::Graphics&)>& draw) {
    auto shape = rt::make<rt::Shape>();
    shape->graphics().beginFill(color);
    draw(shape->graphics());
    shape->graphics().endFill();
    return shape;
}

// A 32x32 picture: a colour ramp with a diagonal stripe, made pixel by pixel.
std::shared_ptr<rt::BitmapData> rampBitmap() {
    auto data = std::make_shared<rt::BitmapData>(32, 32, true, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The largest coordinate gives 31 * 8 = 248, so each channel stays within its byte and
            // the shifts below cannot spill into another.
            const std::uint32_t r = static_cast<std::uint32_t>(x * 8);
            const std::uint32_t b = static_cast<std::uint32_t>(y * 8);
            // Five pixels wide along a row: at y = 10 it covers x = 8 to 12.
            const bool stripe = std::abs(x - y) < 3;
            // The top byte keeps every pixel opaque. At x = 10, y = 20, off the stripe, red is
            // 0x50 and blue 0xA0, giving 0xFF5040A0.
            data->setPixel32(x, y, stripe ? 0xFFFFFFFF : (0xFF000000 | (r << 16) | (0x40 << 8) | b));
        }
    return data;
}

} // namespace

// The order of these calls is the stacking order under the root, so the background must come first
// or it would cover the rest.
DemoScene::DemoScene(rt::Stage& stage, rt::Tweener& tweener) : m_root(rt::make<rt::Sprite>()) {
    m_root->setName("demo");
    addBackground();
    addShapes();
    addTitle();
    addBitmap();
    addClip();
    addButton();
    addBall(tweener);
    stage.addChild(m_root);
}

// The stage shares ownership of the root, so dropping m_root alone would leave the scene on show.
// A root that was already taken off has no parent and needs nothing.
DemoScene::~DemoScene() {
    if (auto* parent = m_root->parent()) parent->removeChild(*m_root);
}

void DemoScene::addBackground() {
    auto bg = rt::make<rt::Shape>();
    rt::Matrix box;
    // The quarter turn makes the gradient run from top to bottom instead of left to right.
    box.createGradientBox(960, 640, std::numbers::pi / 2);
    bg->graphics().beginGradientFill(rt::GradientType::Linear, {0x1A237E, 0x4A148C}, {1, 1}, {0, 255}, box);
    bg->graphics().drawRect(0, 0, 960, 640);
    bg->graphics().endFill();
    bg->setName("background");
    m_root->addChild(bg);
}

void DemoScene::addShapes() {
    auto rect = filledShape(0xE53935, [](rt::Graphics& g) { g.drawRect(0, 0, 120, 80); });
    rect->setPosition(60, 140);
    auto rounded = rt::make<rt::Shape>();
    rounded->graphics().lineStyle(4, 0xFFFFFF);
    rounded->graphics().beginFill(0x00897B, 0.8);
    rounded->graphics().drawRoundRect(0, 0, 140, 80, 30);
    rounded->graphics().endFill();
    rounded->setPosition(220, 140);
    // Drawn around its own origin, so the position is its centre: 180 with radius 40 spans y 140
    // to 220, level with the two rectangles placed by their top edge.
    auto circle = filledShape(0xFDD835, [](rt::Graphics& g) { g.drawCircle(0, 0, 40); });
    circle->setPosition(440, 180);
    auto orb = rt::make<rt::Shape>();
    rt::Matrix box;
    // The offset of -50 lays the 100 by 100 box over the orb, which is drawn around 0, 0.
    box.createGradientBox(100, 100, 0, -50, -50);
    orb->graphics().beginGradientFill(rt::GradientType::Radial, {0xFFFFFF, 0x29B6F6, 0x01579B}, {1, 1, 1},
                                      {0, 120, 255}, box, rt::SpreadMethod::Pad, -0.4);
    orb->graphics().drawCircle(0, 0, 50);
    orb->graphics().endFill();
    orb->setPosition(570, 180);
    for (const auto& s : {rect, rounded, circle, orb}) m_root->addChild(s);
}

void DemoScene::addTitle() {
    auto title = makeText("Runtime demo", 40, 0xFFFFFF, true);
    title->setName("title");
    title->setPosition(60, 40);
    title->setFilters({rt::GlowFilter{.color = 0xFF4081, .alpha = 1, .blurX = 10, .blurY = 10, .strength = 2,
                                      .quality = 2}});
    m_root->addChild(title);
}

void DemoScene::addBitmap() {
    auto bitmap = rt::make<rt::Bitmap>(rampBitmap());
    bitmap->setName("ramp");
    bitmap->setPosition(680, 140);
    // 32 pixels at three times the size cover 96 by 96 on the stage.
    bitmap->setScaleX(3);
    bitmap->setScaleY(3);
    m_root->addChild(bitmap);
}

void DemoScene::addClip() {
    // Eight frames each of a square, a circle and a triangle; the clip plays
    // and loops, so its child changes three times a second at 24 fps.
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 24;
    // Frames count from 1 and lastFrame is included, so starts at 1, 9 and 17 fill frames 1-8,
    // 9-16 and 17-24 with no gap or overlap. The create callback copies draw and color because it
    // is kept in the timeline after this lambda's parameters are gone.
    auto slot = [&](const char* name, int first, std::function<void(rt::Graphics&)> draw, std::uint32_t color) {
        rt::TimelineSlot s;
        s.name = name;
        s.firstFrame = first;
        s.lastFrame = first + 7;
        s.create = [draw, color] { return filledShape(color, draw); };
        timeline->slots.push_back(std::move(s));
    };
    slot("square", 1, [](rt::Graphics& g) { g.drawRect(-30, -30, 60, 60); }, 0xFF7043);
    slot("circle", 9, [](rt::Graphics& g) { g.drawCircle(0, 0, 32); }, 0x66BB6A);
    slot("triangle", 17,
         [](rt::Graphics& g) {
             g.moveTo(0, -34);
             g.lineTo(34, 30);
             g.lineTo(-34, 30);
             g.lineTo(0, -34);
         },
         0x42A5F5);
    timeline->labels = {{"square", 1}, {"circle", 9}, {"triangle", 17}};
    auto clip = rt::make<rt::MovieClip>(timeline);
    clip->setName("blinker");
    clip->setPosition(120, 330);
    m_root->addChild(clip);
}

void DemoScene::addButton() {
    m_button = rt::make<rt::Sprite>();
    m_button->setName("playBtn");
    m_button->setButtonMode(true);
    // Keeps the label from becoming the mouse target, so a press on the text counts as one on the
    // button.
    m_button->setMouseChildren(false);
    m_button->setPosition(260, 290);
    auto label = makeText("Play", 24, 0xFFFFFF, true);
    label->setName("label");
    // 70 and 30 are half of the 140 by 60 face in drawButton; change them together.
    label->setPosition(70 - label->width() / 2, 30 - label->height() / 2);
    m_button->addChild(label);
    drawButton(kButtonUp);

    m_clickCount = makeText("Clicks: 0", 22, 0xFFFFFF, false);
    m_clickCount->setName("clickCount");
    m_clickCount->setPosition(420, 305);

    // These listeners capture this, so they are registered with the scene's own m_lifetime and not
    // with one that may outlast it.
    m_button->addEventListener(rt::MouseEvent::ROLL_OVER, m_lifetime, [this](rt::Event&) {
        m_over = true;
        drawButton(kButtonOver);
    });
    m_button->addEventListener(rt::MouseEvent::ROLL_OUT, m_lifetime, [this](rt::Event&) {
        m_over = false;
        drawButton(kButtonUp);
    });
    m_button->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_lifetime,
                               [this](rt::Event&) { drawButton(kButtonDown); });
    // A press leaves m_over alone, so the release can tell whether the pointer is still on the
    // button and pick the matching colour.
    m_button->addEventListener(rt::MouseEvent::MOUSE_UP, m_lifetime,
                               [this](rt::Event&) { drawButton(m_over ? kButtonOver : kButtonUp); });
    m_button->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) {
        ++m_clicks;
        m_clickCount->setText("Clicks: " + std::to_string(m_clicks));
    });
    m_root->addChild(m_button);
    m_root->addChild(m_clickCount);
}

// Clears first, since otherwise every state change would add another face and outline on top of
// the earlier ones.
void DemoScene::drawButton(std::uint32_t color) {
    rt::Graphics& g = m_button->graphics();
    g.clear();
    g.lineStyle(2, 0xFFFFFF, 0.9);
    g.beginFill(color);
    g.drawRoundRect(0, 0, 140, 60, 20);
    g.endFill();
}

void DemoScene::addBall(rt::Tweener& tweener) {
    auto ball = filledShape(0xFFA000, [](rt::Graphics& g) { g.drawCircle(0, 0, 18); });
    ball->setName("ball");
    ball->setPosition(80, 520);
    ball->setFilters({rt::DropShadowFilter{.distance = 6, .alpha = 0.6, .blurX = 8, .blurY = 8}});
    m_root->addChild(ball);
    // The property callbacks use this bare pointer, so the ball must live for as long as the tween
    // can call them.
    auto* raw = ball.get();
    // Goes from x = 80 to 880 in two seconds and back in the next two, without end; halfway
    // through a leg the easing puts it at 480.
    tweener.to(ball, 2.0,
               {rt::TweenProperty{[raw] { return raw->x(); }, [raw](double v) { raw->setX(v); }, 880}},
               {.ease = rt::ease(rt::EaseFamily::Sine, rt::EaseMode::InOut), .repeat = -1, .yoyo = true});
}

} // namespace demo
