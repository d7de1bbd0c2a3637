#pragma once
// Image buttons whose four pictures (normal, pressed, pointed at, disabled)
// come with the downloadable content rather than the built-in art, with a
// spinner until they arrive. The top bar owns them and listens for clicks
// on the container it hands in.
//
// BlackOutButton: a room button of the top bar whose room's content is a
// downloaded package, with a days-left badge for the limited rooms.
// PromoButton: the picture of the top bar's offer button; the whole parent
// button (with its texts) drives the pictures.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/EventDispatcher.h"

namespace fw {
class LoadingImage;
}
namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
} // namespace rt

namespace lobby {

struct BlackOutBadge {
    bool mobile = false;
    // The limited rooms of the run (the current and the second one).
    std::int32_t blackOutId = 0, secondBlackOutId = 0;
    // Whole days until the room ends, plus one (0 and below: no badge).
    std::function<int(std::int32_t roomId)> daysLeft;
    // The locale text of an id.
    std::function<std::string(const std::string& id)> text;
};

class BlackOutButton {
public:
    static constexpr int STATE_NORMAL = 1, STATE_DOWN = 2, STATE_OVER = 3, STATE_DISABLED = 4;
    static constexpr std::array<int, 4> ALL_STATES = {1, 2, 3, 4};
    static constexpr double kMobileWidth = 144;

    // `failed` runs once when the picture of the normal state cannot be
    // had (before the constructor returns when it fails at once), so the
    // caller can put something else up.
    BlackOutButton(std::shared_ptr<rt::Sprite> container, std::int32_t roomId, BlackOutBadge badge,
                   bool newSpecial = false, bool newJewel = false, int offsetX = 0, int offsetY = 0,
                   std::function<void()> failed = {});
    ~BlackOutButton();
    BlackOutButton(const BlackOutButton&) = delete;
    BlackOutButton& operator=(const BlackOutButton&) = delete;

    // The picture path of a state.
    static std::string picturePath(std::int32_t roomId, int state, bool newSpecial, bool newJewel);

    void enable();
    void disable();
    void destroy();
    bool enabled() const { return m_enabled; }
    int state() const { return m_state; }
    const std::shared_ptr<rt::Sprite>& content() const { return m_container; }
    const std::shared_ptr<rt::DisplayObject>& badge() const { return m_badge; }

private:
    void show(int state);
    void loaded(int state);
    void listen();

    std::shared_ptr<rt::Sprite> m_container;
    bool m_mobile;
    int m_offsetX, m_offsetY;
    std::array<std::shared_ptr<fw::LoadingImage>, 4> m_pictures;  // states 1..4
    std::shared_ptr<rt::DisplayObject> m_badge, m_spinner;
    bool m_enabled = true, m_destroyed = false;
    int m_state = STATE_NORMAL;
    std::function<void()> m_failed;
    rt::Lifetime m_pointer, m_life;
};

class PromoButton {
public:
    static constexpr int STATE_NORMAL = 0, STATE_DOWN = 1, STATE_OVER = 2, STATE_DISABLED = 3;

    // base: a content path without its ending ("content/promo/<name>").
    PromoButton(std::shared_ptr<rt::Sprite> container, const std::string& base);
    ~PromoButton();
    PromoButton(const PromoButton&) = delete;
    PromoButton& operator=(const PromoButton&) = delete;

    void enable();
    void disable();
    void destroy();
    bool enabled() const { return m_enabled; }
    int state() const { return m_state; }
    int loadedCount() const { return m_loaded; }
    const std::shared_ptr<rt::Sprite>& content() const { return m_container; }
    const std::shared_ptr<rt::DisplayObject>& spinner() const { return m_spinner; }

private:
    void show(int state);

    std::shared_ptr<rt::Sprite> m_container;
    std::array<std::shared_ptr<fw::LoadingImage>, 4> m_pictures;  // states 0..3
    std::shared_ptr<rt::DisplayObject> m_spinner;
    int m_loaded = 0;
    bool m_enabled = false, m_destroyed = false;
    int m_state = STATE_NORMAL;
    rt::Lifetime m_pointer, m_life;
};

} // namespace lobby
