#pragma once
// The host on this machine, for one profile. The window (or a test) feeds it
// with the window's size, focus, keys and pointer gestures; it answers the
// facts of the profile. The stage fills the window, so in full screen the
// full-screen size is the window's size.
#include <map>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "standins/hostfacts/Host.h"

namespace standin {

class SimulatedHost : public Host {
public:
    explicit SimulatedHost(HostProfile profile);

    // Feeding the host.
    void resizeStage(int width, int height) override;   // a Resize notification
    void setFullScreenSize(int width, int height) override { m_fullW = width; m_fullH = height; }
    void setCurrentOrientation(std::string o) { m_orientation = std::move(o); }
    void deliverFullScreen();                           // a pending full-screen switch completes
    bool rotate(const std::string& orientation);        // false when a listener refused the change
    void activate() override;
    void deactivate() override;
    bool keyDown(int keyCode) override;                 // false when a listener cancelled it
    void swipe(const void* origin, double offsetX, double offsetY, std::vector<const void*> through = {}) override;
    void touch(const void* origin, bool begin) override;
    void setExitHandler(std::function<void()> fn) { m_onExit = std::move(fn); }

    // Pointer drags and arrow keys as swipe offsets (-1, 0 or +1 each).
    static std::pair<int, int> swipeOffsetsForDrag(double dx, double dy, double minDistance = 40);
    static std::pair<int, int> swipeOffsetsForArrow(const std::string& key); // "left" ... "down"

    // What the client asked of the host.
    const std::string& stageAlign() const { return m_align; }
    const std::string& stageScaleMode() const { return m_scaleMode; }
    const std::string& stageQuality() const { return m_quality; }
    std::uint32_t stageColor() const { return m_color; }
    const std::string& multitouchMode() const { return m_multitouch; }
    const std::string& idleMode() const { return m_idle; }
    bool fullScreenRequested() const { return m_fullScreenRequested; }
    bool exited() const { return m_exited; }
    std::size_t listenerCount(HostEventType type) const;

    const HostProfile& facts() const override { return m_profile; }
    const std::string& descriptor() const override { return m_descriptor; }
    Bounds screenBounds() const override { return {0, 0, m_profile.screenX, m_profile.screenY}; }
    int stageWidth() const override { return m_stageW; }
    int stageHeight() const override { return m_stageH; }
    int fullScreenWidth() const override { return m_fullW; }
    int fullScreenHeight() const override { return m_fullH; }
    std::string displayState() const override { return m_displayState; }
    void requestFullScreenInteractive() override;
    void setStageAlign(const std::string& a) override { m_align = a; }
    void setStageScaleMode(const std::string& m) override { m_scaleMode = m; }
    void setStageQuality(const std::string& q) override { m_quality = q; }
    void setStageColor(std::uint32_t rgb) override { m_color = rgb; }
    std::string orientation() const override { return m_orientation; }
    void setOrientation(const std::string& o) override { m_orientation = o; }
    void setMultitouchMode(const std::string& m) override { m_multitouch = m; }
    void setIdleMode(const std::string& m) override { m_idle = m; }
    void exit() override;
    HostListenerId listen(HostEventType type, std::function<void(HostEvent&)> fn, const void* origin) override;
    void unlisten(HostListenerId id) override;

private:
    struct Listener { HostEventType type; const void* origin; std::function<void(HostEvent&)> fn; };
    void dispatch(HostEvent& e);

    HostProfile m_profile;
    std::string m_descriptor;
    int m_stageW, m_stageH, m_fullW, m_fullH;
    std::string m_displayState = "normal";
    std::string m_orientation = "default";
    std::string m_align, m_scaleMode = "showAll", m_quality = "high", m_multitouch = "none", m_idle = "normal";
    std::uint32_t m_color = 0xffffff;
    bool m_fullScreenRequested = false;
    bool m_exited = false;
    std::function<void()> m_onExit;
    HostListenerId m_next = 1;
    std::map<HostListenerId, Listener> m_listeners;
    rt::Lifetime m_lifetime; // a full-screen switch still queued dies with the host
};

} // namespace standin
