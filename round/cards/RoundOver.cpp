#include "round/cards/RoundOver.h"

#include "framework/display/ClipUtil.h"
#include "round/cards/InRoomClip.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

namespace {
void takeOff(const std::shared_ptr<rt::MovieClip>& clip) {
    if (!clip) return;
    fw::ClipUtil::removePlayOnceEvent(*clip);
    if (clip->parent()) clip->parent()->removeChild(*clip);
}
} // namespace

void RoundOver::attachClip(rt::DisplayObjectContainer& container, bool mobile, std::string library) {
    takeOff(m_content);
    std::string error;
    m_content = makeInRoomClip(library, CLIP, {mobile, true}, &error);
    m_container = m_content ? &container : nullptr;
    if (!m_content) rt::debugOut("RoundOver: " + error + "; the overlay plays without it");
}

void RoundOver::show(std::function<void()> done, std::function<bool()> holdSummary) {
    showing = true;
    if (newTutorial && newTutorial()) {
        showing = false;
        if (done) done();
        return;
    }
    m_done = std::move(done);
    m_holdSummary = std::move(holdSummary);
    // The round check of pattern and pet rooms shows the overlay as well:
    // a show while the wait runs joins that wait, so the banner and its
    // voice come once.
    if (m_waiting) return;
    m_waiting = true;
    m_loop.setTimeout(WAIT_MS, m_life.guard([this] {
        m_waiting = false;
        m_clip = true;
        if (m_content && m_container) {
            fw::ClipUtil::playOnce(m_content, m_life.guard([this](rt::MovieClip&) { ended(); }));
            if (m_playSound) m_playSound("Vo_round_over");
            if (m_content->parent()) m_content->parent()->removeChild(*m_content);
            m_container->addChild(m_content);
            return;
        }
        if (m_playSound) m_playSound("Vo_round_over");
        m_loop.setTimeout(CLIP_MS, m_life.guard([this] { ended(); }));
    }));
}

void RoundOver::ended() {
    m_clip = false;
    showing = false;
    auto done = std::move(m_done);
    auto hold = std::move(m_holdSummary);
    m_done = nullptr;
    m_holdSummary = nullptr;
    if (m_content && m_content->parent()) m_content->parent()->removeChild(*m_content);
    if (hold && hold()) return; // the extra-balls offer opens the summary itself
    if (!done) return;
    // The summary does not wait for the pets longer than a second.
    if (puppyAnimation && puppyAnimation() > 0) m_loop.setTimeout(PETS_MS, m_life.guard(std::move(done)));
    else done();
}

void RoundOver::hide() {
    m_life.reset();
    m_waiting = false;
    m_clip = false;
    showing = false;
    m_done = nullptr;
    m_holdSummary = nullptr;
    takeOff(m_content);
}

} // namespace bingo::round
