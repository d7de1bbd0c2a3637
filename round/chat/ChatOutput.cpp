/*
 * Stacks chat cells in a holder sprite and scrolls by moving that holder behind the mask.
 * m_holderHeight is the running height of the stack, and both adding a line and dragging the thumb
 * derive the holder's position from it. The thumb's place is kept in m_thumbY, an offset from the
 * top of its track, so scrolling works without art too.
 */
#include "round/chat/ChatOutput.h"

#include <algorithm>

#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace bingo::round {

ChatOutput::ChatOutput(Geometry geometry)
    : m_geometry(geometry), m_content(std::make_shared<rt::Sprite>()), m_holder(std::make_shared<rt::Sprite>()) {
    m_content->addChild(m_holder);
    m_holder->setY(m_geometry.top);
}

ChatOutput::~ChatOutput() = default;

void ChatOutput::attachArt(std::shared_ptr<rt::DisplayObject> mask, std::shared_ptr<rt::DisplayObject> bar,
                           std::shared_ptr<rt::Sprite> thumb) {
    if (mask) {
        m_holder->setX(mask->x());
        m_holder->setMask(std::move(mask));
    }
    m_bar = std::move(bar);
    m_thumb = std::move(thumb);
    if (m_thumb) {
        m_thumbTop = m_thumb->y();
        m_thumb->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this](rt::Event&) { pressThumb(); });
    }
    showBar();
}

void ChatOutput::showBar() {
    if (m_bar) m_bar->setVisible(m_scrollBarVisible);
    if (m_thumb) m_thumb->setY(m_thumbTop + m_thumbY);
}

// The lines follow each move of the thumb.
void ChatOutput::pressThumb() {
    m_drag.press(m_thumb, m_thumbTop, thumbRange(), [this](double y) { dragThumbTo(y); });
}

void ChatOutput::addCell(std::shared_ptr<ChatCell> cell) {
    if (!cell) return;
    // Each line starts one pixel above the bottom of the list, the first one
    // too, so the lines' backgrounds join.
    const double top = m_holderHeight - 1;
    cell->content()->setY(top);
    m_holder->addChild(cell->content());
    // Two lines of height 20 start at -1 and 18, so the stack is 19 and then 38 high.
    m_holderHeight = std::max(m_holderHeight, top + cell->height());
    m_cells.push_back(std::move(cell));
    if (m_holderHeight > m_geometry.height) m_scrollBarVisible = true;
    scrollDown();
    showBar();
}

void ChatOutput::reset() {
    for (const auto& cell : m_cells) m_holder->removeChild(*cell->content());
    m_cells.clear();
    m_holderHeight = 0;
    m_scrollBarVisible = false;
    m_thumbY = 0;
    m_holder->setY(m_geometry.top);
    showBar();
}

void ChatOutput::scrollDown() {
    // Puts the end of the stack at the bottom of the area: with top 0 and height 150, a stack of
    // 190 moves the holder to -40, one of 38 to 112.
    m_holder->setY(m_geometry.top + m_geometry.height - m_holderHeight);
    m_thumbY = thumbRange();
    if (m_thumb) m_thumb->setY(m_thumbTop + m_thumbY);
}

double ChatOutput::thumbRange() const { return std::max(0.0, m_geometry.trackHeight - m_geometry.thumbHeight); }

void ChatOutput::dragThumbTo(double y) {
    const double range = thumbRange();
    m_thumbY = std::clamp(y, 0.0, range);
    // A thumb that fills its track has no range; the list then stays at its newest line.
    const double proportion = range > 0 ? m_thumbY / range : 1.0;
    m_holder->setY(m_geometry.top + (m_geometry.height - m_holderHeight) * proportion);
    if (m_thumb) m_thumb->setY(m_thumbTop + m_thumbY);
}

} // namespace bingo::round
