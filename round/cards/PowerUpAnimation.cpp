/*
 * Builds a named library clip, prepares it off the display, then plays it through once in the
 * container. start() either calls finish() at once, when there is no clip or the device is low on
 * memory, or reaches play() directly or through a loop timer. play() hands finish() to the
 * play-once helper, and finish() takes the clip off, runs the callback, dispatches the completion
 * event and ends in destroy(). hide() and destroy() stop the animation without reporting an end.
 */
#include "round/cards/PowerUpAnimation.h"

#include "framework/assets/Assets.h"
#include "framework/display/ClipUtil.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

PowerUpAnimation::PowerUpAnimation(rt::DisplayObjectContainer& container, std::string clipName, double x, double y,
                                   std::function<void()> callback, double delayMs, bool scale, double scaleRatio,
                                   PowerUpAnimationContext context)
    : m_container(container), m_name(std::move(clipName)), m_x(x), m_y(y), m_delay(delayMs), m_scale(scale),
      m_ratio(scaleRatio), m_context(std::move(context)), m_callback(std::move(callback)) {}

PowerUpAnimation::~PowerUpAnimation() {
    m_life.reset();
    if (m_timer && m_context.loop) m_context.loop->cancelTimer(m_timer);
    if (m_clip) {
        fw::ClipUtil::removePlayOnceEvent(*m_clip);
        if (m_clip->parent()) m_clip->parent()->removeChild(*m_clip);
    }
}

void PowerUpAnimation::start() {
    std::shared_ptr<rt::DisplayObject> made;
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(m_context.library, m_name)) made = c.create();
    } catch (const fw::AssetsError& e) {
        rt::debugOut(std::string("PowerUpAnimation: ") + e.what());
    }
    // A library class that is not a movie clip gives null here too, and so takes the same path as
    // a missing one.
    m_clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
    if (!m_clip) {
        rt::debugOut("PowerUpAnimation: no clip \"" + m_name + "\" in \"" + m_context.library + "\"; finished at once");
        finish();
        return;
    }
    m_clip->setMouseEnabled(false);
    fw::ClipUtil::stopAllTimelines(m_clip.get());
    m_clip->stop();
    // Hidden rather than skipped: the clip still runs to its end, so the callback still comes.
    if (m_name == SINGLEDAUB && m_context.patternRoom && m_context.mobile) m_clip->setVisible(false);
    m_clip->setX(m_x);
    m_clip->setY(m_y);
    // With one card the clip keeps its art size even when scaling is on; with 4 cards and the
    // default ratio of 0.5 it is drawn at half size.
    if (m_context.cardsBought > 1 && m_scale) {
        m_clip->setScaleX(m_ratio);
        m_clip->setScaleY(m_ratio);
    }
    if (m_name == SINGLEDAUB && m_context.daubArt) {
        if (auto mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_clip->getChildByName("mc")))
            if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(mc->getChildByName("daubMc"))) {
                fw::ClipUtil::removeChilds(holder.get());
                // The holder is already empty here, so a null result shows no daub at all.
                if (auto art = m_context.daubArt()) {
                    // A pattern room's art shows its last frame, still.
                    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(art); clip && m_context.patternRoom)
                        clip->gotoAndStop(clip->totalFrames());
                    holder->addChild(art);
                }
            }
    }
    // The clip is added and taken off again within this call, and any delay is ignored; the
    // callback runs before start() returns.
    if (m_context.lowMemoryDevice) {
        m_container.addChild(m_clip);
        finish();
        return;
    }
    if (m_delay <= 0 || !m_context.loop) {
        play();
        return;
    }
    m_timer = m_context.loop->setTimeout(m_delay, m_life.guard([this] {
        // The timer has fired, so its id is cleared to keep hide() and destroy() from cancelling a
        // stale one.
        m_timer = 0;
        play();
    }));
}

void PowerUpAnimation::play() {
    if (!m_clip) return;
    m_container.addChild(m_clip);
    fw::ClipUtil::playOnce(m_clip, m_life.guard([this](rt::MovieClip&) { finish(); }));
}

void PowerUpAnimation::finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_clip) {
        fw::ClipUtil::removePlayOnceEvent(*m_clip);
        if (m_clip->parent()) m_clip->parent()->removeChild(*m_clip);
    }
    // Moved to a local first: a callback that calls destroy() clears m_callback, which must not be
    // the function then running.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
    if (hasEventListener(PowerUpAnimationEvent::ANIMATION_COMPLETE)) {
        PowerUpAnimationEvent e;
        dispatchEvent(e);
    }
    destroy();
}

// Keeps the clip and the callback, unlike destroy(), so content() still returns the clip
// afterwards.
void PowerUpAnimation::hide() {
    // A pending delay would otherwise still show the clip and run the
    // callback that the caller meant to stop.
    if (m_timer && m_context.loop) m_context.loop->cancelTimer(m_timer);
    m_timer = 0;
    if (!m_clip) return;
    fw::ClipUtil::removePlayOnceEvent(*m_clip);
    if (m_clip->parent()) m_clip->parent()->removeChild(*m_clip);
}

void PowerUpAnimation::destroy() {
    if (m_timer && m_context.loop) m_context.loop->cancelTimer(m_timer);
    m_timer = 0;
    hide();
    m_callback = nullptr;
    m_clip.reset();
}

} // namespace bingo::round
