#pragma once
// The runtime's demo scene, built in code: vector shapes, gradients, a text
// with a glow, a generated bitmap, a timeline clip that swaps its children,
// a button that counts clicks, and a tweened ball. Deterministic on the
// virtual clock, so screenshots of it can be compared.
//
// Names for test drivers: "demo" (the root), "demo/playBtn" (the button),
// "demo/playBtn/label", "demo/clickCount" (reads "Clicks: N"),
// "demo/blinker" (the clip), "demo/ball" (the tweened ball).
#include <memory>

#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"

namespace demo {

class DemoScene {
public:
    // Adds the scene to the stage; the tweener moves the ball.
    DemoScene(rt::Stage& stage, rt::Tweener& tweener);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    const std::shared_ptr<rt::Sprite>& root() const { return m_root; }
    int clicks() const { return m_clicks; }

private:
    void addBackground();
    void addShapes();
    void addTitle();
    void addBitmap();
    void addClip();
    void addButton();
    void addBall(rt::Tweener& tweener);
    void drawButton(std::uint32_t color);

    rt::Lifetime m_lifetime;
    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<rt::Sprite> m_button;
    std::shared_ptr<rt::TextField> m_clickCount;
    int m_clicks = 0;
    bool m_over = false;
};

} // namespace demo
