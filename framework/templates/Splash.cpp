/*
 * Runs the clips as a chain: nextSplash moves the index on until showSplash manages to set
 * m_splash, and the frame or click listener later calls endSplash, which either returns to
 * nextSplash or reports the end. A set m_splash is the sign that a clip is on show.
 */
#include "framework/templates/Splash.h"

#include "framework/assets/Assets.h"
#include "framework/context/ScreenHooks.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/TextField.h"

namespace fw {

std::shared_ptr<Splash> Splash::make(std::vector<SplashEntry> splashs) {
    auto splash = rt::make<Splash>(std::move(splashs));
    // If the list is empty or no clip can be made, the done event is sent here, before the caller
    // has an object to listen on.
    splash->nextSplash();
    return splash;
}

void Splash::nextSplash() {
    while (++m_currentSplashIndex < static_cast<int>(m_splashs.size())) {
        showSplash(m_splashs[static_cast<std::size_t>(m_currentSplashIndex)]);
        if (m_splash) return;
    }
    dispatchEvent(SPLASH_DONE);
}

void Splash::showSplash(const SplashEntry& entry) {
    m_splash = Assets::getClip(entry.res);
    if (!m_splash) {
        rt::debugOut("Splash: no clip " + entry.res + ", skipped");
        return;
    }
    if (entry.sfx && SfxMgr::i()) SfxMgr::i()->playSound(*entry.sfx);
    auto address = m_splash->getChildByNameAs<rt::TextField>("jumpTo");
    m_jumpTo = address ? std::optional<std::string>(address->text()) : std::nullopt;
    if (entry.x) m_splash->setX(*entry.x);
    if (entry.y) m_splash->setY(*entry.y);
    m_splash->gotoAndPlay(1);
    m_frameListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
    m_clickListener = m_splash->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { onClick(); });
    addChild(m_splash);
}

void Splash::onFrame() {
    if (m_splash && m_splash->currentFrame() == m_splash->totalFrames()) endSplash(false);
}

void Splash::onClick() {
    if (m_jumpTo) {
        if (const auto& open = ScreenHooks::current().openUrl) open(*m_jumpTo, "_blank");
        return;
    }
    endSplash(true);
}

void Splash::endSplash(bool wholeSequence) {
    // The move empties m_splash but keeps the clip alive for the cleanup below, so nextSplash
    // starts from a clear slot.
    auto clip = std::move(m_splash);
    removeEventListener(m_frameListener);
    clip->removeEventListener(m_clickListener);
    clip->stop();
    if (SfxMgr::i()) SfxMgr::i()->stopSounds();
    removeChild(*clip);
    m_jumpTo.reset();
    if (wholeSequence) {
        // The same index a full run ends on: 3 for a list of three.
        m_currentSplashIndex = static_cast<int>(m_splashs.size());
        dispatchEvent(SPLASH_DONE);
    } else {
        nextSplash();
    }
}

} // namespace fw
