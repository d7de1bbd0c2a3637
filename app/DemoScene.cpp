/*
 * Builds an interactive scene from one library class and ties its behaviour to the named children.
 * create() checks every needed part before it touches the stage, so a failed call leaves the stage
 * as it was. The constructor then wires the button, startBall() sets the tween going, and the root
 * is added to the stage last. The destructor takes the root off again.
 */
#include "app/DemoScene.h"

#include <algorithm>

#include "runtime/display/Event.h"

namespace demo {

namespace {

constexpr const char* kButtonLabels[] = {"normal", "over", "down"};

bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    const auto labels = clip.currentLabels();
    return std::any_of(labels.begin(), labels.end(), [&](const rt::FrameLabel& l) { return l.name == label; });
}

// Keeps only the first missing name, so create() can fetch all five parts in a row and test
// `missing` once afterwards.
template <class T>
std::shared_ptr<T> part(const rt::Sprite& root, const std::string& name, const char* kind, std::string& missing) {
    auto found = root.getChildByNameAs<T>(name);
    if (!found && missing.empty()) missing = std::string("no ") + kind + " child \"" + name + "\"";
    return found;
}

} // namespace

std::unique_ptr<DemoScene> DemoScene::create(rt::Stage& stage, rt::Tweener& tweener,
                                             std::shared_ptr<const rt::AssetLibrary> library, std::string* error) {
    // Reads library->name(), so it can only be used before the library is moved into the scene
    // below.
    auto fail = [&](const std::string& why) {
        if (error) *error = "demo library \"" + library->name() + "\": " + why;
        return nullptr;
    };
    Parts parts;
    parts.root = std::dynamic_pointer_cast<rt::Sprite>(library->createInstance(kClassName));
    if (!parts.root) return fail(std::string("no sprite or clip class \"") + kClassName + "\"");
    std::string missing;
    parts.button = part<rt::MovieClip>(*parts.root, "playBtn", "clip", missing);
    parts.clickCount = part<rt::TextField>(*parts.root, "clickCount", "text", missing);
    parts.infoLine = part<rt::TextField>(*parts.root, "hostLine", "text", missing);
    parts.background = part<rt::DisplayObject>(*parts.root, "background", "display", missing);
    parts.ball = part<rt::DisplayObject>(*parts.root, "ball", "display", missing);
    if (!missing.empty()) return fail(std::string("class \"") + kClassName + "\" has " + missing);
    for (const char* label : kButtonLabels)
        if (!hasLabel(*parts.button, label))
            return fail(std::string("the clip \"playBtn\" has no frame labelled \"") + label + "\"");

    // The library draws for 960 x 640; other stage sizes get the background
    // stretched to fill them and the info line at the bottom.
    auto& background = *parts.background;
    // An empty background would make the scale a division by zero, so it keeps its own scale. A
    // 960 x 640 background on a 1920 x 1280 stage gets a scale of 2 both ways.
    if (background.width() > 0 && background.height() > 0) {
        background.setScaleX(stage.stageWidth() / background.width());
        background.setScaleY(stage.stageHeight() / background.height());
    }
    parts.infoLine->setY(stage.stageHeight() - 40);
    std::unique_ptr<DemoScene> scene(new DemoScene(std::move(parts), std::move(library)));
    scene->startBall(tweener, stage.stageWidth());
    stage.addChild(scene->m_root);
    return scene;
}

DemoScene::DemoScene(Parts parts, std::shared_ptr<const rt::AssetLibrary> library)
    : m_library(std::move(library)),
      m_root(std::move(parts.root)),
      m_button(std::move(parts.button)),
      m_clickCount(std::move(parts.clickCount)),
      m_infoLine(std::move(parts.infoLine)),
      m_ball(std::move(parts.ball)) {
    m_root->setName("demo");
    wireButton();
}

DemoScene::~DemoScene() {
    // The stage's child list shares ownership of the root, so dropping m_root alone would leave
    // the scene on display.
    if (auto* parent = m_root->parent()) parent->removeChild(*m_root);
}

void DemoScene::setInfoLine(const std::string& text) { m_infoLine->setText(text); }

void DemoScene::wireButton() {
    m_button->gotoAndStop("normal");
    // m_over is kept apart from the frame on show because "down" hides whether the pointer is
    // still inside; MOUSE_UP reads it to choose between "over" and "normal". The listeners capture
    // `this` and are therefore registered under m_lifetime.
    m_button->addEventListener(rt::MouseEvent::ROLL_OVER, m_lifetime, [this](rt::Event&) {
        m_over = true;
        m_button->gotoAndStop("over");
    });
    m_button->addEventListener(rt::MouseEvent::ROLL_OUT, m_lifetime, [this](rt::Event&) {
        m_over = false;
        m_button->gotoAndStop("normal");
    });
    m_button->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_lifetime,
                               [this](rt::Event&) { m_button->gotoAndStop("down"); });
    m_button->addEventListener(rt::MouseEvent::MOUSE_UP, m_lifetime,
                               [this](rt::Event&) { m_button->gotoAndStop(m_over ? "over" : "normal"); });
    m_button->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) {
        ++m_clicks;
        m_clickCount->setText("Clicks: " + std::to_string(m_clicks));
        // Plays nowhere when no sound backend is installed.
        if (auto ding = m_library->sound("Ding")) ding->play();
    });
}

void DemoScene::startBall(rt::Tweener& tweener, double stageWidth) {
    // The getter and setter hold a plain pointer, valid only while the ball lives. On a 960 wide
    // stage the ball travels from its library x to 880 and back, without end.
    auto* raw = m_ball.get();
    tweener.to(m_ball, 2.0,
               {rt::TweenProperty{[raw] { return raw->x(); }, [raw](double v) { raw->setX(v); }, stageWidth - 80}},
               {.ease = rt::ease(rt::EaseFamily::Sine, rt::EaseMode::InOut), .repeat = -1, .yoyo = true});
}

} // namespace demo
