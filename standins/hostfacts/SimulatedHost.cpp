/*
 * Plays a host in memory: reports from the window or a test update its state, become events and
 * run the matching listeners before the call returns. The exception is a full-screen request,
 * which waits for the current loop when there is one. State is stored before listeners run, except
 * for rotation, where they may still refuse.
 */
#include "standins/hostfacts/SimulatedHost.h"

#include <algorithm>

#include <cmath>

#include "runtime/core/Loop.h"

namespace standin {

// The descriptor is built from the stored profile, not the moved-from parameter, which relies on
// m_profile being declared before m_descriptor. Stage and full-screen sizes start at the design
// size, not the screen resolution.
SimulatedHost::SimulatedHost(HostProfile profile)
    : m_profile(std::move(profile)),
      m_descriptor(applicationDescriptor(m_profile)),
      m_stageW(m_profile.designWidth),
      m_stageH(m_profile.designHeight),
      m_fullW(m_profile.designWidth),
      m_fullH(m_profile.designHeight) {}

// Ids rise and the map is sorted by them, so listeners run in the order they registered. One
// removed during the round is still called in it; one added waits for the next event.
void SimulatedHost::dispatch(HostEvent& e) {
    // Copy first: a listener may add or remove listeners.
    std::vector<std::function<void(HostEvent&)>> targets;
    for (const auto& [id, l] : m_listeners)
        if (l.type == e.type && (l.origin == nullptr || l.origin == e.origin ||
                                 std::find(e.through.begin(), e.through.end(), l.origin) != e.through.end()))
            targets.push_back(l.fn);
    for (auto& fn : targets) {
        // Only stopped propagation ends the round; a prevented default leaves the remaining
        // listeners running, and the caller reads the flag afterwards.
        if (e.propagationStopped) break;
        fn(e);
    }
}

void SimulatedHost::resizeStage(int width, int height) {
    m_stageW = width;
    m_stageH = height;
    HostEvent e;
    e.type = HostEventType::Resize;
    dispatch(e);
}

void SimulatedHost::requestFullScreenInteractive() {
    m_fullScreenRequested = true;
    // The guard ties the queued call to m_lifetime, because the lambda holds a bare this pointer.
    if (auto* loop = rt::Loop::current()) loop->post(m_lifetime.guard([this] { deliverFullScreen(); }));
    else deliverFullScreen();
}

void SimulatedHost::deliverFullScreen() {
    // Two requests before the loop turns queue two deliveries; this makes the second one silent.
    if (m_displayState == "fullScreenInteractive") return;
    m_displayState = "fullScreenInteractive";
    HostEvent e;
    e.type = HostEventType::FullScreen;
    dispatch(e);
}

// While listeners decide, orientation() still gives the old value and the proposed one travels in
// the event.
bool SimulatedHost::rotate(const std::string& orientation) {
    HostEvent e;
    e.type = HostEventType::OrientationChanging;
    e.afterOrientation = orientation;
    dispatch(e);
    if (e.defaultPrevented) return false;
    m_orientation = orientation;
    return true;
}

void SimulatedHost::activate() {
    HostEvent e;
    e.type = HostEventType::Activate;
    dispatch(e);
}

void SimulatedHost::deactivate() {
    HostEvent e;
    e.type = HostEventType::Deactivate;
    dispatch(e);
}

bool SimulatedHost::keyDown(int keyCode) {
    HostEvent e;
    e.type = HostEventType::KeyDown;
    e.keyCode = keyCode;
    dispatch(e);
    return !e.defaultPrevented;
}

void SimulatedHost::swipe(const void* origin, double offsetX, double offsetY, std::vector<const void*> through) {
    HostEvent e;
    e.type = HostEventType::Swipe;
    e.origin = origin;
    e.through = std::move(through);
    e.offsetX = offsetX;
    e.offsetY = offsetY;
    dispatch(e);
}

void SimulatedHost::touch(const void* origin, bool begin) {
    HostEvent e;
    e.type = begin ? HostEventType::TouchBegin : HostEventType::TouchEnd;
    e.origin = origin;
    dispatch(e);
}

void SimulatedHost::exit() {
    m_exited = true;
    if (m_onExit) m_onExit();
}

// Ids start at 1 and are not reused after unlisten, so a stale id cannot remove a newer listener.
HostListenerId SimulatedHost::listen(HostEventType type, std::function<void(HostEvent&)> fn, const void* origin) {
    const HostListenerId id = m_next++;
    m_listeners[id] = {type, origin, std::move(fn)};
    return id;
}

void SimulatedHost::unlisten(HostListenerId id) { m_listeners.erase(id); }

std::size_t SimulatedHost::listenerCount(HostEventType type) const {
    std::size_t n = 0;
    for (const auto& [id, l] : m_listeners) n += l.type == type ? 1 : 0;
    return n;
}

std::pair<int, int> SimulatedHost::swipeOffsetsForDrag(double dx, double dy, double minDistance) {
    // One direction per swipe: the longer axis wins, a short drag is no swipe.
    if (std::hypot(dx, dy) < minDistance) return {0, 0};
    // A tie counts as horizontal: (50, 50) is about 70.7 long, passes the default 40 and gives {1,
    // 0}. Positive dy means down, matching the arrow keys.
    if (std::abs(dx) >= std::abs(dy)) return {dx > 0 ? 1 : -1, 0};
    return {0, dy > 0 ? 1 : -1};
}

std::pair<int, int> SimulatedHost::swipeOffsetsForArrow(const std::string& key) {
    if (key == "left") return {-1, 0};
    if (key == "right") return {1, 0};
    if (key == "up") return {0, -1};
    if (key == "down") return {0, 1};
    return {0, 0};
}

} // namespace standin
