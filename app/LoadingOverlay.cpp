/*
 * Shows one animated loading clip over the layer the host is given. The overlay checks its frame
 * label on each EnterFrame and plays the matching sound, while the host decides when an overlay is
 * made, kept or taken down. A show makes an overlay only if none is up, and a hide must pass the
 * host's rules and the special mode first. The host's flags and its overlay pointer change
 * together, so a refused hide leaves all of them as they were.
 */
#include "app/LoadingOverlay.h"

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "runtime/core/DebugOut.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/sound/SfxMgr.h"

namespace bingo {

namespace {

// An unset rule counts as false, so a host with default rules is held back only by the special
// mode.
bool holds(const std::function<bool()>& rule) { return rule && rule(); }

// The overlay can show before the game has made its sounds: it then stays silent.
fw::SfxMgr* soundManager() {
    // exists() is asked before current(), so the context is not touched until there is one.
    return fw::AppContext::exists() && fw::AppContext::current().hasSound() ? fw::SfxMgr::i() : nullptr;
}

} // namespace

std::shared_ptr<LoadingOverlay> LoadingOverlay::make(rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> parent,
                                                     bool device) {
    return fw::create<LoadingOverlay>(fw::fromLibrary(kLibrary, kClass, std::move(parent)), loop, device);
}

std::string LoadingOverlay::labelSound(const std::string& label) {
    if (label == "start") return "loading1";
    if (label == "b" || label == "i" || label == "n" || label == "g" || label == "o") return "loading2";
    if (label == "restart") return "loading3";
    return "";
}

void LoadingOverlay::init() {
    fw::BingoUIScreen::init();
    m_ani = m_content->getChildByNameAs<rt::MovieClip>("ani");
    m_msgTxt = m_content->getChildByNameAs<rt::TextField>("msgTxt");
    if (m_msgTxt) m_msgTxt->setText("");
    if (m_ani && !m_device) m_ani->gotoAndPlay(1);
    // The handler captures a bare this, so destroy() has to remove it before the overlay goes.
    m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, [this] { frameCheck(); });
}

void LoadingOverlay::frameCheck() {
    // Looked up again on each frame, so an overlay shown early begins to sound once the manager
    // exists.
    fw::SfxMgr* sounds = soundManager();
    if (!sounds || !m_ani) return;
    const std::string sound = labelSound(m_ani->currentFrameLabel());
    if (!sound.empty()) sounds->playSound(sound);
}

void LoadingOverlay::setMsg(const std::string& text) {
    if (m_msgTxt) m_msgTxt->setText(text);
}

void LoadingOverlay::destroy() {
    // Lets destroy() be called more than once, and returns at once if init() never got any
    // content.
    if (m_ended || !m_content) return;
    m_ended = true;
    m_msgTxt.reset();
    m_loop.removePhaseHandler(m_frameHandler);
    m_frameHandler = 0;
    if (m_ani) {
        m_ani->gotoAndStop("stop");
        m_ani.reset();
    }
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
    m_content->removeChildren();
    fw::BingoUIScreen::destroy();
}

LoadingOverlayHost::LoadingOverlayHost(rt::Loop& loop, std::function<std::shared_ptr<rt::DisplayObjectContainer>()> layer,
                                       LoadingOverlayRules rules, bool device)
    : m_loop(loop), m_layer(std::move(layer)), m_rules(std::move(rules)), m_device(device) {}

LoadingOverlayHost::~LoadingOverlayHost() {
    // Goes straight to the overlay, since hideLoading() could be refused by a rule and leave the
    // frame handler registered.
    if (m_loadLoop) m_loadLoop->destroy();
}

void LoadingOverlayHost::showLoading(const std::string& msg, bool special) {
    // Special mode sticks: a plain show over a special overlay does not lower it, so the overlay
    // still needs a special hide.
    if (!m_showingSpecialLoading) m_showingSpecialLoading = special;
    if (!m_showingLoading) {
        // When this show is special the flag is already set, so this plain hide returns early and
        // the flag survives.
        hideLoading();
        std::shared_ptr<LoadingOverlay> overlay;
        try {
            overlay = LoadingOverlay::make(m_loop, m_layer ? m_layer() : nullptr, m_device);
        } catch (const std::exception& e) {
            rt::debugOut(std::string("loading overlay: ") + e.what());
            // Without this, a special show that failed would leave later plain hides refused for
            // an overlay that never appeared. m_showingLoading is still false, so the next show
            // tries again.
            m_showingSpecialLoading = false;
            return;
        }
        m_showingLoading = true;
        m_loadLoop = overlay;
        m_loadLoop->setMsg(msg);
    }
    // An overlay that is already up keeps its first message through further shows, except while a
    // tutorial is on screen.
    if (holds(m_rules.tutorialShowing) && m_loadLoop) m_loadLoop->setMsg(msg);
}

void LoadingOverlayHost::hideLoading(bool special) {
    // A room entry or a tutorial step holds back even a special hide. A refused hide is not
    // remembered, so the caller must ask again later.
    if (holds(m_rules.roomEntryUnderWay)) return;
    if (m_showingSpecialLoading && !special) return;
    if (holds(m_rules.tutorialForceLoading)) return;
    m_showingSpecialLoading = false;
    if (fw::SfxMgr* sounds = soundManager()) {
        sounds->stopSound("loading1");
        sounds->stopSound("loading2");
        sounds->stopSound("loading3");
    }
    m_showingLoading = false;
    if (m_loadLoop) {
        m_loadLoop->destroy();
        m_loadLoop.reset();
    }
}

void LoadingOverlayHost::setMsgLoading(const std::string& text) {
    if (m_showingLoading && m_loadLoop) m_loadLoop->setMsg(text);
}

} // namespace bingo
