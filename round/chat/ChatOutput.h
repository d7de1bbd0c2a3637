#pragma once
// The chat's scrolling list of lines: lines stack with a one-pixel overlap,
// every new line scrolls to the bottom (a short list sits at the bottom of
// the visible area), and the scroll bar shows once the lines outgrow it.
#include <memory>
#include <vector>

#include "round/chat/ChatLine.h"
#include "round/chat/ThumbDrag.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

class ChatOutput {
public:
    // The visible area (the list clip's "mask_mc") and the thumb's track.
    struct Geometry {
        double top = 0, width = 200, height = 150;
        double trackHeight = 150, thumbHeight = 20;
    };
    explicit ChatOutput(Geometry geometry);
    ~ChatOutput();

    // The list clip's visible area, which clips the lines, and its scroll
    // bar, shown once the lines outgrow the area; its thumb follows the list
    // and drags it.
    void attachArt(std::shared_ptr<rt::DisplayObject> mask, std::shared_ptr<rt::DisplayObject> bar,
                   std::shared_ptr<rt::Sprite> thumb);

    void addCell(std::shared_ptr<ChatCell> cell);
    void reset();
    void scrollDown();
    // A drag of the thumb to y (clamped to its track) moves the lines.
    void dragThumbTo(double y);

    double widthMask() const { return m_geometry.width; }
    const std::shared_ptr<rt::Sprite>& content() const { return m_content; }
    const std::shared_ptr<rt::Sprite>& holder() const { return m_holder; }
    const std::vector<std::shared_ptr<ChatCell>>& cells() const { return m_cells; }
    double holderY() const { return m_holder->y(); }
    double holderHeight() const { return m_holderHeight; }
    double thumbY() const { return m_thumbY; }
    bool scrollBarVisible() const { return m_scrollBarVisible; }

private:
    double thumbRange() const;
    void showBar();
    void pressThumb();
    Geometry m_geometry;
    std::shared_ptr<rt::Sprite> m_content, m_holder;
    std::vector<std::shared_ptr<ChatCell>> m_cells;
    double m_holderHeight = 0, m_thumbY = 0;
    bool m_scrollBarVisible = false;
    std::shared_ptr<rt::DisplayObject> m_bar;
    std::shared_ptr<rt::Sprite> m_thumb;
    double m_thumbTop = 0;
    ThumbDrag m_drag;
    rt::Lifetime m_life;
};

} // namespace bingo::round
