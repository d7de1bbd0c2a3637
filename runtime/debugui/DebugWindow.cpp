/*
 * Builds a window whose parts are split between two places: the panel background is painted on the
 * window's own graphics, while the content and title bar are child sprites. The constructor adds
 * the content first and the bar second, so the bar lies over it. Minimising changes only what is
 * shown, and the stored size stays as it was.
 */
#include "runtime/debugui/DebugWindow.h"

#include <algorithm>

#include "runtime/debugui/DebugStyle.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

using namespace debugstyle;

namespace {
constexpr double kButton = 14;
}

DebugWindow::DebugWindow(const std::string& title, double width, double height, DebugWindowOptions options)
    : m_width(std::max(0.0, width)), m_height(std::max(barHeight(), height)), m_bar(make<Sprite>()),
      m_title(make<DebugLabel>(title)), m_content(make<Sprite>()) {
    m_content->setY(barHeight());
    addChild(m_content);
    m_bar->graphics().beginFill(kBarColor);
    m_bar->graphics().drawRect(0, 0, m_width, barHeight());
    m_bar->graphics().endFill();
    m_title->setPosition(3, 0);
    m_bar->addChild(m_title);
    addChild(m_bar);

    // Buttons are laid out from the right edge inwards. At width 300 the close button sits at x
    // 285 and the minimise button at 269; without a close button, minimise takes 285.
    double right = m_width - 1;
    const double top = (barHeight() - kButton) / 2;
    if (options.closable) {
        right -= kButton;
        m_close = make<DebugButton>("x", kButton, kButton);
        m_close->setPosition(right, top);
        m_close->setOnClick([this] { close(); });
        m_bar->addChild(m_close);
        right -= 2;
    }
    if (options.minimisable) {
        right -= kButton;
        m_minimise = make<DebugButton>("_", kButton, kButton);
        m_minimise->setPosition(right, top);
        m_minimise->setOnClick([this] { setMinimised(!m_minimised); });
        m_bar->addChild(m_minimise);
    }

    m_bar->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        auto* m = dynamic_cast<MouseEvent*>(&e);
        // Presses on the bar's buttons are theirs, not a drag.
        if (!m || e.target() != m_bar.get() || !parent()) return;
        // Both points are taken in the parent's space, the space of x() and y(), so the drag still
        // matches the pointer under a moved or scaled parent.
        const Point grab = parent()->globalToLocal({m->stageX, m->stageY});
        const Point origin{x(), y()};
        m_drag.begin(*this, [this, grab, origin](const Point& p) {
            if (!parent()) return;
            const Point now = parent()->globalToLocal(p);
            setPosition(origin.x + now.x - grab.x, origin.y + now.y - grab.y);
        });
    });
    redraw();
}

void DebugWindow::setMinimised(bool v) {
    m_minimised = v;
    m_content->setVisible(!v);
    redraw();
}

void DebugWindow::close() {
    if (m_onClose) {
        m_onClose();
        return;
    }
    if (auto* p = parent()) p->removeChild(*this);
}

void DebugWindow::redraw() {
    auto& g = graphics();
    g.clear();
    // The cleared graphics stay empty here, which leaves only the title bar showing.
    if (m_minimised) return;
    g.lineStyle(1, kEdgeColor);
    g.beginFill(kPanelColor);
    g.drawRect(0, 0, m_width, m_height);
    g.endFill();
}

} // namespace rt
