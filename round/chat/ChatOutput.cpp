#include "round/chat/ChatOutput.h"

#include <algorithm>

namespace bingo::round {

ChatOutput::ChatOutput(Geometry geometry)
    : m_geometry(geometry), m_content(std::make_shared<rt::Sprite>()), m_holder(std::make_shared<rt::Sprite>()) {
    m_content->addChild(m_holder);
    m_holder->setY(m_geometry.top);
}

void ChatOutput::addCell(std::shared_ptr<ChatCell> cell) {
    if (!cell) return;
    // Lines overlap by one pixel so their backgrounds join.
    const double top = m_cells.empty() ? 0 : m_holderHeight - 1;
    cell->content()->setY(top);
    m_holder->addChild(cell->content());
    m_holderHeight = std::max(m_holderHeight, top + cell->height());
    m_cells.push_back(std::move(cell));
    if (m_holderHeight > m_geometry.height) m_scrollBarVisible = true;
    scrollDown();
}

void ChatOutput::reset() {
    for (const auto& cell : m_cells) m_holder->removeChild(*cell->content());
    m_cells.clear();
    m_holderHeight = 0;
    m_scrollBarVisible = false;
    m_thumbY = 0;
    m_holder->setY(m_geometry.top);
}

void ChatOutput::scrollDown() {
    m_holder->setY(m_geometry.top + m_geometry.height - m_holderHeight);
    m_thumbY = thumbRange();
}

double ChatOutput::thumbRange() const { return std::max(0.0, m_geometry.trackHeight - m_geometry.thumbHeight); }

void ChatOutput::dragThumbTo(double y) {
    const double range = thumbRange();
    m_thumbY = std::clamp(y, 0.0, range);
    const double proportion = range > 0 ? m_thumbY / range : 1.0;
    m_holder->setY(m_geometry.top + (m_geometry.height - m_holderHeight) * proportion);
}

} // namespace bingo::round
