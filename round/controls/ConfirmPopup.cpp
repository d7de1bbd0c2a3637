/*
 * Looks up the confirmation box inside a purchase panel, wraps its two button clips as buttons and
 * hides it.
 */
#include "round/controls/ConfirmPopup.h"

#include "runtime/core/DebugOut.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

namespace {

// A missing clip is logged and gives a null button, so each button has to be tested before use.
std::shared_ptr<fw::BingoButton> buttonOn(const rt::DisplayObjectContainer& box, const char* name) {
    auto clip = box.getChildByNameAs<rt::MovieClip>(name);
    if (!clip) {
        rt::debugOut(std::string("ConfirmPopup: the box has no button clip \"") + name + "\"");
        return nullptr;
    }
    return fw::create<fw::BingoButton>(fw::PropertySet::withContent(clip), false);
}

} // namespace

ConfirmPopup::ConfirmPopup(const rt::DisplayObjectContainer& panel)
    : m_content(panel.getChildByNameAs<rt::DisplayObjectContainer>(CHILD)) {
    // Panel art without the box is a normal case: content and both buttons stay null.
    if (!m_content) return;
    m_ok = buttonOn(*m_content, "okBtn");
    m_cancel = buttonOn(*m_content, "cancelBtn");
    m_content->setVisible(false);
}

ConfirmPopup::~ConfirmPopup() {
    if (m_ok) m_ok->destroy();
    if (m_cancel) m_cancel->destroy();
}

} // namespace bingo::round
