#pragma once
// A container with its own vector drawing, a hand-cursor flag and dragging.
#include <memory>
#include <optional>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    ~Sprite() override;
    const char* className() const override { return "Sprite"; }

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    // The stage shows the hand cursor over it when both are true.
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    // Follows the pointer until stopDrag (needs to be on a stage). With
    // lockCenter its origin sits under the pointer, else it keeps its offset;
    // bounds (in the parent's space) limits where its origin may go.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // Another sprite whose drawn shape (visible or not, wherever it sits in
    // the tree) is where this one takes pointer events, in place of its own
    // content. The hit area itself takes none. Not owned: null once gone.
    std::shared_ptr<Sprite> hitArea() const { return m_hitArea.lock(); }
    void setHitArea(const std::shared_ptr<Sprite>& area);
    // The local point (in this sprite's space) lies on the hit area's shape.
    bool hitAreaCovers(const Point& local) const;

    std::optional<Rect> paintedExtent(const Matrix& toDevice) const override { return m_graphics.deviceExtent(toDevice); }
    std::optional<Rect> contentBounds(bool includeStrokes) const override;
    bool hitTestContent(const Point& local) const override;

private:
    Graphics m_graphics{this};
    std::weak_ptr<Sprite> m_hitArea;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
};

} // namespace rt
