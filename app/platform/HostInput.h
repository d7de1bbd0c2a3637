#pragma once
// Hands what the window sees to the host, the way a device would report it:
// focus as activate/deactivate, the window's size as the stage's (and, the
// stage filling the window, as the full-screen size), Escape as the Back
// key, arrow keys and pointer drags as swipes on the gesture origin that
// begin on what stands under the pointer's press, presses as touches on it.
#include <functional>
#include <vector>

#include "platform/ScreenObject.h"
#include "runtime/display/Stage.h"
#include "runtime/window/Letterbox.h"
#include "standins/hostfacts/Host.h"

namespace bingo {

class HostInput {
public:
    // Classic key codes of the keys the host hears of.
    static constexpr int kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

    // origin: the display object gestures land on (the screen's root);
    // stage: the game's stage, which hears the Back key before the host.
    HostInput(standin::Host& host, const ScreenObject* origin, rt::Stage& stage)
        : m_host(host), m_origin(origin), m_stage(stage), m_width(host.stageWidth()), m_height(host.stageHeight()) {}

    void activate() { m_host.activate(); }
    void deactivate() { m_host.deactivate(); }
    // Tells the host only when the size changed.
    void windowSized(int width, int height);
    // False when the host consumed the key (a listener cancelled its default
    // action); the key then goes no further. The Back key (Escape) always
    // answers false: it goes to the stage first, as the device's Back key
    // (a room takes it and goes back to the lobby by cancelling its default
    // action), and only when nothing there took it, to the host, whose
    // platform rule decides (it quits on some hosts).
    bool keyDown(int keyCode);
    // Asked first about the Back key (Escape): true when the game took it
    // (a room entry the player gives up, a popup on show), so neither the
    // stage nor the host sees it.
    void setBackHandler(std::function<bool()> handler) { m_backHandler = std::move(handler); }
    void pointerDown(rt::StagePoint at);
    void pointerUp(rt::StagePoint at);

private:
    std::vector<const void*> pressedOn() const;
    std::vector<const void*> rootOnly() const;

    standin::Host& m_host;
    const ScreenObject* m_origin;
    rt::Stage& m_stage;
    int m_width;
    int m_height;
    rt::StagePoint m_pressedAt;
    bool m_pressed = false;
    // An arrow key swipes where the pointer last pressed.
    bool m_pointerSeen = false;
    std::function<bool()> m_backHandler;
};

} // namespace bingo
