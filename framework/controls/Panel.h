#pragma once
// The scrolling list area. Its clip holds "container_mc" (receives the
// items and moves), "mask_mc" (the window onto it) and "scrollBar_mc" with
// "ruler_mc" (dragged) and "background_mc" (its track). The scroll bar
// shows only when the items do not fit; a press on its track beside the
// ruler turns a page (one window's length) towards the press. In swipe mode the items can also be
// dragged by hand; a drag whose last step went more than 5 px forward
// swallows the click that ends it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/display/Component.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace fw {

struct PanelOptions {
    bool autoDestroy = true;
    std::string orientation = "vertical"; // any other value scrolls along x
    bool swipe = false;                   // not taken on Android
};

class Panel : public Component {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";
    static constexpr double kMinSwipeTolerance = 5;

    // Start-up sets this from the platform layer; swipe mode is refused
    // when it answers true.
    static std::function<bool()>& androidQuery();

    void addChild(const std::shared_ptr<rt::DisplayObject>& item);
    void removeChild(const rt::DisplayObject& item);
    void removeAll();
    void updateScroll();
    void adjustTargetBackground();

    const std::shared_ptr<rt::DisplayObjectContainer>& target() const { return m_target; }
    const std::shared_ptr<rt::Sprite>& sruler() const { return m_sruler; }
    // Replaces only the reference; listeners and the drag rectangle stay.
    void setSruler(std::shared_ptr<rt::Sprite> ruler) { m_sruler = std::move(ruler); }
    const std::shared_ptr<rt::DisplayObjectContainer>& scrollBar() const { return m_scroll; }
    bool swipe() const { return m_swipe; }
    double percentage() const { return m_percentage; }
    double distanceSwiped() const { return m_distanceSwiped; }
    const rt::Rect& dragRect() const { return m_rect; }
    // Bitmap mode of the swipe: the container is drawn as a cached picture.
    bool bitmapMode() const { return m_target && m_target->cacheAsBitmap(); }

    void destroy() override;

protected:
    Panel(PropertySet props, PanelOptions options)
        : Component(std::move(props)), m_options(std::move(options)) {}
    void init() override;
    void constructed() override;

private:
    bool vertical() const { return m_orientation == VERTICAL; }
    void onRulerPress();
    void onTrackPress(rt::Event& event);
    void onContentPress();
    void onStageMove();
    void onStageRelease();
    void onContentClickCapture(rt::Event& e);
    void listenToStage();
    void stopListeningToStage();

    PanelOptions m_options;
    bool m_autoDestroy = true;
    std::string m_orientation = VERTICAL;
    std::shared_ptr<rt::DisplayObjectContainer> m_target;
    std::shared_ptr<rt::DisplayObject> m_mask;
    std::shared_ptr<rt::DisplayObjectContainer> m_scroll;
    std::shared_ptr<rt::Sprite> m_sruler;
    std::shared_ptr<rt::DisplayObject> m_sbackground;
    rt::Rect m_rect;
    double m_percentage = 0;
    double m_lastMouseX = 0;
    double m_lastMouseY = 0;
    double m_minX = 0;
    double m_minY = 0;
    bool m_contentTouch = false;
    std::shared_ptr<rt::DisplayObject> m_targetBackground;
    bool m_swipe = false;
    double m_distanceSwiped = 0;
    bool m_dragging = false;
    std::weak_ptr<rt::DisplayObject> m_stage;
    rt::ListenerId m_moveListener = 0;
    rt::ListenerId m_upListener = 0;
    bool m_destroyed = false;
};

} // namespace fw
