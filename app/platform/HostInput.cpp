/*
 * Turns window events into host calls and remembers the last press, which decides where a swipe
 * lands. pointerDown stores the point, pointerUp measures the drag from it, and arrow keys reuse
 * it. Back is offered to the handler, then the stage, then the host, stopping at the first that
 * takes it.
 */
#include "app/platform/HostInput.h"

#include <algorithm>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Event.h"
#include "runtime/display/InteractiveObject.h"
#include "standins/hostfacts/SimulatedHost.h"

namespace bingo {

void HostInput::windowSized(int width, int height) {
    // The sizes start from the host's own stage, so a first report of that same size does nothing.
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    m_host.setFullScreenSize(width, height);
    m_host.resizeStage(width, height);
}

bool HostInput::keyDown(int keyCode) {
    const char* arrow = keyCode == kLeft ? "left" : keyCode == kRight ? "right" : keyCode == kUp ? "up"
                      : keyCode == kDown ? "down" : nullptr;
    if (arrow) {
        const auto [dx, dy] = standin::SimulatedHost::swipeOffsetsForArrow(arrow);
        // Before the first press m_pressedAt holds no real position, so the swipe goes to the root
        // alone.
        m_host.swipe(m_origin, dx, dy, m_pointerSeen ? pressedOn() : rootOnly());
        return true;
    }
    if (keyCode == kEscape || keyCode == standin::kBackKeyCode) {
        if (m_backHandler && m_backHandler()) return false;
        rt::KeyboardEvent back(rt::KeyboardEvent::KEY_DOWN, standin::kBackKeyCode, 0, {}, true);
        m_stage.dispatchEvent(back);
        if (!back.isDefaultPrevented()) m_host.keyDown(standin::kBackKeyCode);
        return false;
    }
    return m_host.keyDown(keyCode);
}

std::vector<const void*> HostInput::pressedOn() const {
    // From what stands under the press out to the screen's root.
    std::vector<const void*> through;
    // The hit test runs at the time of the swipe, so it finds what stands at the pressed point
    // now, even if the screen has changed since.
    for (const rt::DisplayObject* on = m_stage.hitTarget(m_pressedAt.x, m_pressedAt.y); on; on = on->parent())
        through.push_back(on);
    // A press on empty stage still reaches the root; with no origin either, the list is empty.
    const void* root = m_origin ? m_origin->displayObject() : nullptr;
    if (root && std::find(through.begin(), through.end(), root) == through.end()) through.push_back(root);
    return through;
}

std::vector<const void*> HostInput::rootOnly() const {
    const void* root = m_origin ? m_origin->displayObject() : nullptr;
    return root ? std::vector<const void*>{root} : std::vector<const void*>{};
}

void HostInput::pointerDown(rt::StagePoint at) {
    m_pressed = true;
    m_pointerSeen = true;
    m_pressedAt = at;
    m_host.touch(m_origin, true);
}

void HostInput::pointerUp(rt::StagePoint at) {
    // A release without a press has no starting point to measure from.
    if (!m_pressed) return;
    m_pressed = false;
    m_host.touch(m_origin, false);
    // A press at (100, 50) released at (40, 55) passes -60 and 5; offsets of 0 and 0 mean a plain
    // touch with no swipe.
    const auto [dx, dy] = standin::SimulatedHost::swipeOffsetsForDrag(at.x - m_pressedAt.x, at.y - m_pressedAt.y);
    // The swipe begins where the press did: what stands there hears it.
    if (dx != 0 || dy != 0) m_host.swipe(m_origin, dx, dy, pressedOn());
}

} // namespace bingo
