/*
 * Switches a two-frame clip between its states and wraps the button found on the new frame. Both
 * check() and uncheck() go through showState(), which replaces the button and then records the
 * state. A user click takes the same path and adds the "change" event.
 */
#include "framework/controls/CheckBox.h"

#include "framework/controls/CheckBoxGroup.h"
#include "runtime/core/DebugOut.h"

namespace fw {

void CheckBox::constructed() {
    Component::constructed();
    if (m_autoDestroy && m_content)
        m_content->addEventListener(rt::Event::REMOVED_FROM_STAGE, lifetime(), [this](rt::Event& e) {
            if (e.target() == m_content.get()) destroy();
        });
    uncheck();
}

rt::MovieClip* CheckBox::clip() const { return dynamic_cast<rt::MovieClip*>(m_content.get()); }

void CheckBox::check() {
    if (m_isChecked) return;
    showState(FRAME_CHECK, true);
    // The box already counts as checked here. The group answers by unchecking others, and
    // uncheck() doesn't report back, so the calls can't loop.
    if (auto g = group()) g->check(*this);
}

void CheckBox::uncheck() {
    if (!m_isChecked) return;
    showState(FRAME_UNCHECK, false);
}

void CheckBox::showState(const char* frame, bool checkedAfter) {
    rt::MovieClip* mc = clip();
    if (mc) {
        try {
            mc->gotoAndStop(frame);
        } catch (const std::invalid_argument&) {
            rt::debugOut(std::string("check box ") + mc->name() + " has no frame \"" + frame + "\"");
        }
    }
    // The other frame's button is a new clip; the old wrapper lets go of its own.
    destroyChild(m_checkBtn);
    m_checkBtn.reset();
    // Looked up after the frame change, because the button belongs to the frame now shown.
    auto buttonClip = mc ? mc->getChildByNameAs<rt::MovieClip>(BUTTON_NAME) : nullptr;
    if (buttonClip) {
        ButtonOptions options;
        if (m_text) options.text = m_text;
        m_checkBtn = createChild<Button>(PropertySet::withContent(buttonClip), options);
        m_checkBtn->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this](rt::Event&) { onUserClick(); });
        // A new button knows nothing of an earlier setEnabled(), so the flag is applied again.
        m_checkBtn->setEnabled(m_enabled);
    }
    m_isChecked = checkedAfter;
}

void CheckBox::onUserClick() {
    auto self = shared_from_this(); // a "change" listener may drop the box
    if (m_isChecked) uncheck();
    else check();
    dispatchEvent(rt::Event::CHANGE);
}

void CheckBox::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_checkBtn) m_checkBtn->setEnabled(enabled);
}

void CheckBox::destroy() {
    // Repeated calls are expected: a group destroys a box once per occurrence.
    if (m_destroyed) return;
    m_destroyed = true;
    m_checkBtn.reset(); // owned: the base destroys it
    data.reset();
    Component::destroy();
}

} // namespace fw
