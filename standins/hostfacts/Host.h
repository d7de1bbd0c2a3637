#pragma once
// The live host: its stage (size, full screen, alignment, orientation), the
// application's notifications (activate, deactivate, keys, gestures) and its
// services (exit, keep-awake). One thread: every notification arrives on the
// program loop's thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "standins/hostfacts/HostProfile.h"

namespace standin {

enum class HostEventType {
    FullScreen, Resize, OrientationChanging, Activate, Deactivate, KeyDown, Swipe, TouchBegin, TouchEnd
};

struct HostEvent {
    HostEventType type = HostEventType::Resize;
    std::string afterOrientation; // OrientationChanging
    int keyCode = 0;              // KeyDown
    const void* origin = nullptr; // Swipe and touch: the display object the gesture landed on
    // Swipe: the display objects it passes through when the host knows them
    // (a window's pointer: the one under the press and those holding it);
    // their listeners hear it too, as a device's gesture bubbles.
    std::vector<const void*> through;
    double offsetX = 0;           // Swipe
    double offsetY = 0;
    bool defaultPrevented = false; // a listener cancels the host's default action
    bool propagationStopped = false;
};

using HostListenerId = std::uint64_t;

// The Back key of Android devices (Escape on a keyboard).
inline constexpr int kBackKeyCode = 16777238;

class Host {
public:
    virtual ~Host() = default;

    virtual const HostProfile& facts() const = 0;
    // Descriptor XML of the installed application.
    virtual const std::string& descriptor() const = 0;
    // The main screen's visible bounds.
    struct Bounds { int x = 0, y = 0, width = 0, height = 0; };
    virtual Bounds screenBounds() const = 0;

    virtual int stageWidth() const = 0;
    virtual int stageHeight() const = 0;
    virtual int fullScreenWidth() const = 0;
    virtual int fullScreenHeight() const = 0;
    virtual std::string displayState() const = 0; // "normal", "fullScreenInteractive"
    virtual void requestFullScreenInteractive() = 0;
    virtual void setStageAlign(const std::string& align) = 0;
    virtual void setStageScaleMode(const std::string& mode) = 0;
    virtual void setStageQuality(const std::string& quality) = 0;
    virtual void setStageColor(std::uint32_t rgb) = 0;
    virtual std::string orientation() const = 0;
    virtual void setOrientation(const std::string& orientation) = 0;
    virtual void setMultitouchMode(const std::string& mode) = 0; // "gesture"
    virtual void setIdleMode(const std::string& mode) = 0;       // "keepAwake", "normal"
    virtual void exit() = 0;

    virtual HostListenerId listen(HostEventType type, std::function<void(HostEvent&)> fn,
                                  const void* origin = nullptr) = 0;
    virtual void unlisten(HostListenerId id) = 0;

    // What the device reports to the host (the window, or a test, feeds
    // these): each becomes the matching notification to the listeners.
    virtual void resizeStage(int width, int height) = 0;    // Resize
    virtual void setFullScreenSize(int width, int height) = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual bool keyDown(int keyCode) = 0;                   // false when a listener cancelled it
    virtual void swipe(const void* origin, double offsetX, double offsetY, std::vector<const void*> through = {}) = 0;
    virtual void touch(const void* origin, bool begin) = 0;  // TouchBegin or TouchEnd
};

} // namespace standin
