/*
 * Plays the jewel animation of a pattern and calls done when it ends. On mobile a bitmap taken at
 * construction zooms up in a holder under a tween, stays for a timer and is removed; elsewhere a
 * library clip plays while webFrame watches its frames. Both ways end in finish, which gives out
 * the callback of the current play. Listener, timer and holder are kept as members so that the
 * destructor can withdraw them.
 */
#include "rooms/patterns/PatternsAnim.h"

#include "framework/assets/LibraryClip.h"
#include "framework/dev/Dev.h"
#include "rooms/patterns/JewelsManager.h"
#include "runtime/display/Event.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Easing.h"

namespace rooms::patterns {

PatternsAnim::PatternsAnim(rt::DisplayObjectContainer& container, PatternsAnimServices services)
    : m_container(container), m_s(services) {
    if (m_s.mobile) {
        bool all = true;
        for (int n = 1; n <= JewelsManager::NUM_JEWELS; ++n) {
            m_jewels[static_cast<std::size_t>(n - 1)] = JewelsManager::getJewel(n);
            all = all && m_jewels[static_cast<std::size_t>(n - 1)];
        }
        // Set even when some jewels are missing: playAnimation checks the one it needs, so the
        // others still play.
        m_loaded = true;
        if (!all) fw::Dev::log("patternsAnim: some jewel pictures are not loaded");
        return;
    }
    std::string error;
    m_clip = fw::createLibraryClip(LIBRARY, SYMBOL, &error);
    if (!m_clip) {
        fw::Dev::log("patternsAnim: no animation: " + error);
        return;
    }
    m_clip->setName(SYMBOL);
    m_clip->gotoAndStop(1);
    m_clip->setVisible(false);
    m_loaded = true;
}

// Each part is tested because only the way that was played has created it.
PatternsAnim::~PatternsAnim() {
    if (m_clip && m_frameListener) m_clip->removeEventListener(m_frameListener);
    if (m_shownTimer && m_s.loop) m_s.loop->cancelTimer(m_shownTimer);
    if (m_s.tweener && m_holder) m_s.tweener->killTweensOf(m_holder);
}

void PatternsAnim::playAnimation(int patternId, std::function<void()> done) {
    const bool inRange = patternId >= 0 && patternId < JewelsManager::NUM_JEWELS;
    // Pattern ids count from 0 and jewels from 1: pattern 3 shows jewel 4, stored at index 3.
    const std::shared_ptr<rt::Bitmap> jewel =
        m_s.mobile && inRange ? m_jewels[static_cast<std::size_t>(patternId)] : nullptr;
    const bool mobileReady = m_s.mobile && jewel && m_s.stage && m_s.tweener && m_s.loop;
    // A play that cannot start calls done at once, so a caller waiting for it goes on. It returns
    // before m_done is touched, and a play still running keeps its callback.
    if (!m_loaded || !inRange || (m_s.mobile && !mobileReady)) {
        fw::Dev::log("patternsAnim: pattern " + std::to_string(patternId) + " has no animation to play");
        if (done) done();
        return;
    }
    // A new play takes over from one still running: its callback runs now.
    if (m_done) finish();
    m_patternId = patternId;
    m_done = std::move(done);
    if (!m_s.mobile) {
        m_container.addChild(m_clip);
        // The art is drawn about its origin: it plays at the stage's centre.
        if (m_s.stage) {
            const rt::Point centre =
                m_container.globalToLocal({m_s.stage->stageWidth() / 2.0, m_s.stage->stageHeight() / 2.0});
            m_clip->setPosition(centre.x, centre.y);
        }
        m_clip->setVisible(true);
        m_clip->gotoAndPlay(1);
        // One listener serves a restart too: a play that takes over goes back to frame 1 and keeps
        // the one already there.
        if (!m_frameListener)
            m_frameListener = m_clip->addEventListener(rt::Event::ENTER_FRAME, m_life, [this](rt::Event&) { webFrame(); });
        return;
    }
    // The earlier play's timer would otherwise fire during this one and end it too soon.
    if (m_shownTimer) m_s.loop->cancelTimer(m_shownTimer);
    m_shownTimer = 0;
    m_holder = std::make_shared<rt::Sprite>();
    // The same bitmap is used for every play of a pattern, so its place is reset before it enters
    // the new holder.
    jewel->setX(0);
    jewel->setY(0);
    m_holder->addChild(jewel);
    m_container.addChild(m_holder);
    const double w = m_s.stage->stageWidth(), h = m_s.stage->stageHeight();
    // Brings the holder to STAGE_SHARE of the stage's height: on a stage 800 high a picture of 200
    // gets 4 * STAGE_SHARE. Without a height the scale is 1, which avoids dividing by zero.
    const double scale = m_holder->height() > 0 ? STAGE_SHARE * h / m_holder->height() : 1;
    const rt::Point from = m_container.globalToLocal({w / 2, h / 2});
    // The corner at which the full-size picture is centred: 400 wide on a stage of 1000 ends at
    // 300. Position and scale share one easing, so halfway it is 200 wide at 400 and its middle
    // stays at 500.
    const rt::Point to =
        m_container.globalToLocal({(w - m_holder->width() * scale) / 2, (h - m_holder->height() * scale) / 2});
    m_holder->setX(from.x);
    m_holder->setY(from.y);
    // Set to 0 only after the measuring above, as a holder scaled to 0 has no width or height.
    m_holder->setScaleX(0);
    m_holder->setScaleY(0);
    rt::TweenOptions o;
    o.ease = rt::ease(rt::EaseFamily::Circ, rt::EaseMode::In);
    o.onComplete = m_life.guard([this, jewel] {
        m_shownTimer = m_s.loop->setTimeout(SHOWN_MS, m_life.guard([this, jewel] {
            // The timer has fired, so its id is cleared before finish can start a new play.
            m_shownTimer = 0;
            // The emptied holder stays where it is.
            if (jewel->parent()) jewel->parent()->removeChild(*jewel);
            finish();
        }));
    });
    rt::DisplayTween::to(*m_s.tweener, m_holder, ZOOM_S, {{"x", to.x}, {"y", to.y}, {"scale", scale}}, std::move(o));
}

void PatternsAnim::webFrame() {
    if (m_clip->currentFrame() >= m_clip->totalFrames()) {
        // Removing the listener and clearing its id lets the next play add one again.
        m_clip->removeEventListener(m_frameListener);
        m_frameListener = 0;
        m_clip->stop();
        if (m_clip->parent()) m_clip->parent()->removeChild(*m_clip);
        finish();
        return;
    }
    // The jewel is chosen from this frame on, and again on each later frame. Labels count from 1,
    // so pattern 0 goes to "jewel1".
    if (m_clip->currentFrame() < JEWEL_FROM_FRAME) return;
    if (auto jewels = m_clip->getChildByNameAs<rt::MovieClip>(JEWELS)) {
        try {
            jewels->gotoAndStop("jewel" + std::to_string(m_patternId + 1));
        } catch (const std::invalid_argument&) {
            fw::Dev::log("patternsAnim: no frame \"jewel" + std::to_string(m_patternId + 1) + "\"");
        }
    }
}

// The callback is taken out of m_done before it runs, so it may start a new play at once without
// that play's callback being lost or its own running again.
void PatternsAnim::finish() {
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done();
}

} // namespace rooms::patterns
