/*
 * Turns pointer events on a movie clip into state frames, sounds, texts and events of the button's
 * own. init() takes over the clip: it settles the texts, adds the listeners and notes which state
 * labels exist, while constructed() settles the options that have defaults. Each pointer event
 * then runs through guarded() to a virtual handler, which shows a frame, writes the texts again
 * and dispatches last.
 */
#include "framework/ui/Button.h"

#include "framework/assets/DeviceProfile.h"
#include "framework/dev/Dev.h"
#include "framework/display/GPUTools.h"
#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/display/TextField.h"

namespace fw {

// Read in constructed(), so a change reaches only buttons constructed afterwards.
std::optional<std::string> Button::defaultOverSfxId;
std::optional<std::string> Button::defaultClickSfxId;
bool Button::defaultCheckBoxMode = false;

Button::Button(PropertySet props, ButtonOptions options) : Component(std::move(props)), m_options(std::move(options)) {
    m_text = m_options.text;
    m_value = m_options.value;
    m_isNew = m_options.isNew.value_or(false);
}

rt::MovieClip* Button::clip() const { return dynamic_cast<rt::MovieClip*>(m_content.get()); }

void Button::init() {
    Component::init();
    if (!m_content) return;
    rt::MovieClip* mc = clip();
    if (!mc) {
        Dev::log(kNotAClipError);
        throw ComponentError(kNotAClipError);
    }
    m_onDevice = DeviceProfile::current().mobile;
    const Locale* locale = Locale::i();
    // With no text given, the clip's own wording is adopted, after localizing so that the
    // localized form is kept. Without this, fixText() would blank the field, as it writes an empty
    // string for a missing text.
    if (!m_text) {
        if (auto field = mc->getChildByNameAs<rt::TextField>("text")) {
            if (locale) locale->localizeScreen(*mc);
            m_text = field->text();
        }
    }
    if (!m_value) {
        if (auto field = mc->getChildByNameAs<rt::TextField>("value")) {
            if (locale) locale->localizeScreen(*mc);
            m_value = field->text();
        }
    }
    // Has to follow both lookups: localizing for a missing value is handed the whole clip,
    // including a "text" field whose wording was given.
    fixText(*mc);

    const rt::Lifetime& owner = lifetime();
    mc->addEventListener(rt::MouseEvent::CLICK, owner, [this](rt::Event& e) { guarded(&Button::onMouseClick, e); });
    mc->addEventListener(rt::MouseEvent::MOUSE_DOWN, owner, [this](rt::Event& e) { guarded(&Button::onMouseDown, e); });
    if (m_onDevice) {
        mc->addEventListener(rt::MouseEvent::MOUSE_UP, owner, [this](rt::Event& e) { guarded(&Button::onMouseOut, e); });
        mc->addEventListener(rt::MouseEvent::ROLL_OUT, owner, [this](rt::Event& e) { guarded(&Button::onMouseOut, e); });
    } else {
        mc->addEventListener(rt::MouseEvent::MOUSE_OVER, owner, [this](rt::Event& e) { guarded(&Button::onMouseOver, e); });
        mc->addEventListener(rt::MouseEvent::MOUSE_OUT, owner, [this](rt::Event& e) { guarded(&Button::onMouseOut, e); });
    }
    mc->setUseHandCursor(true);
    mc->setButtonMode(true);

    for (const rt::FrameLabel& label : mc->currentLabels()) {
        // A label the clip lacks stays empty, and showLabel() then leaves the clip on its current
        // frame.
        if (label.name == STATE_NORMAL) m_labelNormal = label.name;
        if (label.name == STATE_DOWN) m_labelDown = label.name;
        if (label.name == STATE_DISABLED) m_labelDisabled = label.name;
        if (label.name == STATE_OVER) m_labelOver = label.name;
    }
    showLabel(restLabel(m_labelNormal));
}

void Button::constructed() {
    Component::constructed();
    const ButtonOptions& p = m_options;
    // The outer optional says whether the option was given and the inner one may be empty to mean
    // silence, so only a missing option falls back to the default.
    m_overSfxId = p.overSfxId ? *p.overSfxId : defaultOverSfxId;
    m_clickSfxId = p.clickSfxId ? *p.clickSfxId : defaultClickSfxId;
    m_checkBoxMode = p.checkBoxMode.value_or(defaultCheckBoxMode);
    m_autoDestroy = p.autoDestroy.value_or(true);
    rt::MovieClip* mc = clip();
    if (!mc) return;
    // A "hit" child keeps the children taking pointer events (they bubble
    // to the clip); otherwise every pointer event goes to the clip itself.
    // The "hit" child is the clip's hit area, also when it is drawn
    // invisible (the usual way to mark where a button takes the pointer).
    auto hit = mc->getChildByNameAs<rt::DisplayObjectContainer>("hit");
    m_hasHitChild = hit != nullptr;
    if (auto area = std::dynamic_pointer_cast<rt::Sprite>(hit)) mc->setHitArea(area);
    if (!m_hasHitChild) mc->setMouseChildren(false);
    // A button that will be taken off the stage and put back needs autoDestroy set to false.
    if (m_autoDestroy)
        mc->addEventListener(rt::Event::REMOVED_FROM_STAGE, lifetime(), [this](rt::Event&) { destroy(); });
}

bool Button::enabled() const { return m_content && m_enabled; }

void Button::setEnabled(bool value) {
    rt::MovieClip* mc = clip();
    if (!mc) return;
    m_enabled = value;
    mc->setButtonMode(value);
    showLabel(value ? restLabel(m_labelNormal) : m_labelDisabled);
    // Comes after the frame change, because the new frame can bring in its own text fields and
    // badge.
    fixText(*mc);
}

void Button::setText(std::optional<std::string> text) {
    m_text = std::move(text);
    if (rt::MovieClip* mc = clip()) fixText(*mc);
}

void Button::setValue(std::optional<std::string> value) {
    m_value = std::move(value);
    if (rt::MovieClip* mc = clip()) fixText(*mc);
}

void Button::setFieldText(const std::string& text, const std::string& fieldName) {
    rt::MovieClip* mc = clip();
    if (!mc) return;
    // For "text" or "value" this lasts only until the next fixText(), for example at the next
    // pointer event, which writes the stored text back.
    if (auto field = mc->getChildByNameAs<rt::TextField>(fieldName)) GPUTools::setText(*field, text);
}

void Button::setCheckBoxState(bool pressed) {
    // Stored even when the clip is gone or lacks a label; check-box mode is not consulted here.
    m_checkBoxPressed = pressed;
    rt::MovieClip* mc = clip();
    if (!mc) return;
    if (!m_labelDown || !m_labelNormal)
        Dev::log("setCheckBoxState(" + mc->name() + "): the clip needs the labels \"down\" and \"normal\"");
    else
        showLabel(pressed ? m_labelDown : m_labelNormal);
    fixText(*mc);
}

void Button::fixText(rt::MovieClip& mc) {
    if (auto field = mc.getChildByNameAs<rt::TextField>("text")) {
        // Keeps the field from taking pointer events meant for the clip when a "hit" child leaves
        // the children enabled.
        field->setMouseEnabled(false);
        GPUTools::setText(*field, m_text.value_or(""));
    }
    if (auto field = mc.getChildByNameAs<rt::TextField>("value")) {
        field->setMouseEnabled(false);
        GPUTools::setText(*field, m_value.value_or(""));
    }
    if (auto badge = mc.getChildByName("text_new")) badge->setVisible(m_isNew);
}

// A pressed toggle rests on "down" instead of the usual frame. First press: the flag turns true,
// so click and pointer-out both stay on "down". Second press: it turns false at once, "down" shows
// while held, then the click shows "over" and pointer-out "normal".
std::optional<std::string> Button::restLabel(const std::optional<std::string>& notPressed) const {
    return m_checkBoxMode && m_checkBoxPressed ? m_labelDown : notPressed;
}

void Button::showLabel(const std::optional<std::string>& label) {
    if (rt::MovieClip* mc = clip(); mc && label) showFrame(*mc, *label);
}

void Button::showFrame(rt::MovieClip& mc, const std::string& label) { GPUTools::stopAtFrame(mc, label); }

void Button::playSound(const std::optional<std::string>& id) {
    if (id && SfxMgr::i()) SfxMgr::i()->playSound(*id);
}

// Calling through the member pointer still picks a subclass's override. The button must be owned
// by a shared_ptr, or shared_from_this() throws.
void Button::guarded(void (Button::*handler)(rt::Event&), rt::Event& event) {
    // A listener may drop the last reference to this button while it runs.
    std::shared_ptr<Component> keep = shared_from_this();
    (this->*handler)(event);
}

void Button::dispatchPointer(const char* type) {
    rt::MouseEvent event(type);
    dispatchEvent(event);
}

void Button::onMouseDown(rt::Event&) {
    if (!enabled()) return;
    // Flipped even while frozen, since freezing holds back just frames and sounds.
    if (m_checkBoxMode) m_checkBoxPressed = !m_checkBoxPressed;
    if (!m_freezed) showLabel(m_labelDown);
    fixText(*clip());
    // Dispatched last, because a listener may destroy the button; this handler uses no member
    // afterwards.
    dispatchPointer(rt::MouseEvent::MOUSE_DOWN);
}

void Button::onMouseClick(rt::Event&) {
    if (!enabled()) return;
    if (!m_freezed) {
        showLabel(restLabel(m_labelOver));
        playSound(m_clickSfxId);
    }
    fixText(*clip());
    dispatchPointer(rt::MouseEvent::CLICK);
}

void Button::onMouseOver(rt::Event&) {
    if (!enabled()) return;
    if (!m_freezed) {
        showLabel(restLabel(m_labelOver));
        playSound(m_overSfxId);
    }
    fixText(*clip());
    dispatchPointer(rt::MouseEvent::MOUSE_OVER);
}

void Button::onMouseOut(rt::Event&) {
    if (!enabled()) return;
    if (!m_freezed) showLabel(restLabel(m_labelNormal));
    fixText(*clip());
    dispatchPointer(rt::MouseEvent::MOUSE_OUT);
}

void Button::destroy() {
    rt::MovieClip* mc = clip();
    if (!mc) return;
    m_labelNormal = m_labelDown = m_labelDisabled = m_labelOver = std::nullopt;
    Component::destroy();
}

} // namespace fw
