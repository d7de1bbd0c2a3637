#pragma once
// Plays one power-up clip of the in-game library once, at a place and
// optionally after a delay, then reports its end through its callback and
// the event "PoweruUpAnimationEvent.animation_complete". The falling
// animations' callbacks are what cover a cell or show its special, so an
// animation that cannot play finishes at once rather than leave a cell
// uncovered.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Event.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

class PowerUpAnimationEvent : public rt::Event {
public:
    static constexpr const char* ANIMATION_COMPLETE = "PoweruUpAnimationEvent.animation_complete";
    PowerUpAnimationEvent() : rt::Event(ANIMATION_COMPLETE, false, false) {}
};

struct PowerUpAnimationContext {
    rt::Loop* loop = nullptr;
    int cardsBought = 1;
    bool lowMemoryDevice = false;
    bool mobile = false;
    bool patternRoom = false;
    std::string library = "ingameUI";
    // The room's daub art for the single-daub clip (none: the clip's own).
    std::function<std::shared_ptr<rt::DisplayObject>()> daubArt;
};

class PowerUpAnimation : public rt::EventDispatcher {
public:
    static constexpr const char* SINGLEDAUB = "singleDaub_animation";

    PowerUpAnimation(rt::DisplayObjectContainer& container, std::string clipName, double x = 0, double y = 0,
                     std::function<void()> callback = nullptr, double delayMs = 0, bool scale = true,
                     double scaleRatio = 0.5, PowerUpAnimationContext context = {});
    ~PowerUpAnimation() override;
    PowerUpAnimation(const PowerUpAnimation&) = delete;
    PowerUpAnimation& operator=(const PowerUpAnimation&) = delete;

    // Starts the play; the constructor does not, so listeners can register
    // first. A callback may run before start() returns.
    void start();
    void hide();
    void destroy();
    const std::shared_ptr<rt::MovieClip>& content() const { return m_clip; }
    bool finished() const { return m_finished; }

private:
    void play();
    void finish();

    rt::DisplayObjectContainer& m_container;
    std::string m_name;
    double m_x, m_y, m_delay;
    bool m_scale;
    double m_ratio;
    PowerUpAnimationContext m_context;
    std::function<void()> m_callback;
    std::shared_ptr<rt::MovieClip> m_clip;
    rt::TimerId m_timer = 0;
    bool m_finished = false;
    rt::Lifetime m_life;
};

} // namespace bingo::round
