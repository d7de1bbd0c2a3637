/*
 * Draws its bordered box once at construction, then turns a click anywhere on the sprite into a
 * call of the callback, if one is set.
 */
#include "runtime/debugui/DebugButton.h"

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

DebugButton::DebugButton(const std::string& caption, double width, double height)
    : m_caption(makeLabelField(caption)) {
    graphics().lineStyle(1, kEdgeColor);
    graphics().beginFill(kControlColor);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    // A caption wider than the box gets a negative x and overhangs both sides equally.
    m_caption->setPosition((width - m_caption->boxWidth()) / 2, (height - m_caption->boxHeight()) / 2);
    addChild(m_caption);
    setMouseChildren(false);
    setButtonMode(true);
    addEventListener(MouseEvent::CLICK, [this](Event&) {
        if (m_onClick) m_onClick();
    });
}

} // namespace rt
