/*
 * Plays the alert clip once and then gives it up. show() needs m_content, which the end of the
 * play moves away, so later calls do nothing.
 */
#include "round/cards/MegaCardAlert.h"

#include "framework/display/ClipUtil.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

MegaCardAlert::MegaCardAlert(rt::DisplayObjectContainer& container, MegaCardAlertHooks hooks, std::string library)
    : m_container(container), m_hooks(std::move(hooks)) {
    std::string error;
    m_content = makeInRoomClip(library, CLIP, {m_hooks.mobile, true}, &error);
    if (m_content) return;
    rt::debugOut("MegaCardAlert: " + error);
    if (m_hooks.assetFail) m_hooks.assetFail("Error loading Megacard Alert", 5000);
}

MegaCardAlert::~MegaCardAlert() {
    // Ended first because the guarded play callback uses this object.
    m_life.reset();
    hide();
}

void MegaCardAlert::show() {
    if (!m_content || m_spent) return;
    fw::ClipUtil::playOnce(m_content, m_life.guard([this](rt::MovieClip&) {
        if (m_content->parent()) m_content->parent()->removeChild(*m_content);
        m_spent = true;
        // The callback runs from the clip's own playback, so the clip is parked here instead of
        // being freed under it.
        m_played = std::move(m_content);
    }));
    if (m_hooks.playSound) m_hooks.playSound(SOUND);
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
    m_container.addChild(m_content);
}

// Leaves m_spent alone, so an alert hidden before its end can be shown again.
void MegaCardAlert::hide() {
    if (!m_content) return;
    fw::ClipUtil::removePlayOnceEvent(*m_content);
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
}

} // namespace bingo::round
