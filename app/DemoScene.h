#pragma once
// The runtime's demo scene. Its look comes from the class "DemoScene" of
// the demo asset library (vector shapes, gradients, a text with a glow,
// pictures, a timeline clip that swaps its children, a button clip with
// "normal"/"over"/"down" frames, a ball); this class adds the behaviour:
// the button's states, a click counter with a sound, the ball's tween and a
// line of text set by the program. Deterministic on the virtual clock, so
// screenshots of it can be compared.
//
// Names for test drivers: "demo" (the root), "demo/playBtn" (the button),
// "demo/playBtn/label", "demo/clickCount" (reads "Clicks: N"),
// "demo/blinker" (the clip), "demo/ball" (the tweened ball), "demo/hostLine".
#include <memory>
#include <string>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"

namespace demo {

class DemoScene {
public:
    // The library class the scene is made from.
    static constexpr const char* kClassName = "DemoScene";

    // Makes the scene from the library and adds it to the stage; the
    // tweener moves the ball. Null, and the reason in *error, when the
    // library lacks the class or one of the parts the behaviour needs.
    static std::unique_ptr<DemoScene> create(rt::Stage& stage, rt::Tweener& tweener,
                                             std::shared_ptr<const rt::AssetLibrary> library, std::string* error);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    const std::shared_ptr<rt::Sprite>& root() const { return m_root; }
    int clicks() const { return m_clicks; }
    // The small text at the bottom (the program shows its host there).
    void setInfoLine(const std::string& text);

private:
    struct Parts {
        std::shared_ptr<rt::Sprite> root;
        std::shared_ptr<rt::MovieClip> button;
        std::shared_ptr<rt::TextField> clickCount;
        std::shared_ptr<rt::TextField> infoLine;
        std::shared_ptr<rt::DisplayObject> background;
        std::shared_ptr<rt::DisplayObject> ball;
    };
    DemoScene(Parts parts, std::shared_ptr<const rt::AssetLibrary> library);
    void wireButton();
    void startBall(rt::Tweener& tweener, double stageWidth);

    rt::Lifetime m_lifetime;
    std::shared_ptr<const rt::AssetLibrary> m_library;
    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<rt::MovieClip> m_button;
    std::shared_ptr<rt::TextField> m_clickCount;
    std::shared_ptr<rt::TextField> m_infoLine;
    std::shared_ptr<rt::DisplayObject> m_ball;
    int m_clicks = 0;
    bool m_over = false;
};

} // namespace demo
