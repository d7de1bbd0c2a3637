/*
 * Keeps one library clip ready and puts it on the container for a single play, with hide() serving
 * as the end handler, the early stop and the destructor's clean-up.
 */
#include "round/cards/ReadyGo.h"

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

ReadyGo::ReadyGo(rt::DisplayObjectContainer& container, ReadyGoHooks hooks, std::string library)
    : m_container(container), m_hooks(std::move(hooks)) {
    std::string error;
    m_content = fw::createLibraryClip(library, CLIP, &error);
    if (!m_content) {
        rt::debugOut("ReadyGo: " + error + "; it never plays");
        return;
    }
    m_content->setMouseEnabled(false);
    m_content->setMouseChildren(false);
    m_content->gotoAndStop(1);
    if (m_hooks.mobile) fw::GPUTools::replaceTextfields(m_content.get());
}

ReadyGo::~ReadyGo() {
    m_life.reset();
    hide();
}

void ReadyGo::show() {
    if (!m_content) return;
    // While the tutorial shows, neither the clip nor the voice starts, and a clip already playing
    // is left alone.
    if (m_hooks.tutorialShowing && m_hooks.tutorialShowing()) return;
    fw::ClipUtil::playOnce(m_content, m_life.guard([this](rt::MovieClip&) { hide(); }));
    if (m_hooks.playSound) m_hooks.playSound(VOICE);
    // Taking the clip off and adding it again moves it above whatever the container gained since,
    // also when show() is called during a play.
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
    m_container.addChild(m_content);
}

void ReadyGo::hide() {
    if (!m_content) return;
    fw::ClipUtil::removePlayOnceEvent(*m_content);
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
}

} // namespace bingo::round
