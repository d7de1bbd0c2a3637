#include "round/cards/RoundOver.h"

#include "framework/assets/Assets.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

RoundOver::RoundOver(rt::Loop& loop, std::function<void(const std::string& sound)> playSound,
                     rt::DisplayObjectContainer* container, bool mobile, const std::string& library)
    : m_loop(loop), m_playSound(std::move(playSound)), m_container(container) {
    if (!m_container) return;
    std::shared_ptr<rt::DisplayObject> made;
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, CLIP)) made = c.create();
    } catch (const fw::AssetsError& e) {
        rt::debugOut(std::string("RoundOver: ") + e.what());
    }
    m_content = std::dynamic_pointer_cast<rt::MovieClip>(made);
    if (!m_content) {
        rt::debugOut("RoundOver: no clip \"" + std::string(CLIP) + "\" in \"" + library + "\"; the round ends unseen");
        return;
    }
    m_content->setMouseEnabled(false);
    m_content->setMouseChildren(false);
    m_content->gotoAndStop(1);
    if (mobile) fw::GPUTools::replaceTextfields(m_content.get());
}

RoundOver::~RoundOver() {
    m_life.reset();
    takeClipOff();
}

void RoundOver::show(std::function<void()> done, std::function<bool()> holdSummary) {
    showing = true;
    m_loop.setTimeout(WAIT_MS, m_life.guard([this, done = std::move(done), holdSummary = std::move(holdSummary)] {
        m_clip = true;
        if (m_content && m_container) {
            fw::ClipUtil::playOnce(m_content, {});
            if (m_content->parent()) m_content->parent()->removeChild(*m_content);
            m_container->addChild(m_content);
        }
        if (m_playSound) m_playSound(VOICE);
        m_loop.setTimeout(CLIP_MS, m_life.guard([this, done, holdSummary] {
            m_clip = false;
            showing = false;
            takeClipOff();
            if (holdSummary && holdSummary()) return;
            if (done) done();
        }));
    }));
}

void RoundOver::takeClipOff() {
    if (!m_content) return;
    fw::ClipUtil::removePlayOnceEvent(*m_content);
    m_content->gotoAndStop(1);
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
}

void RoundOver::hide() {
    m_life.reset();
    m_clip = false;
    showing = false;
    takeClipOff();
}

} // namespace bingo::round
