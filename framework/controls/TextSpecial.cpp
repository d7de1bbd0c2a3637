/*
 * Wraps a text field taken from a container and drives it from stored settings. Setters for the
 * text, flags and size only store a value and mark a redraw; the next ENTER_FRAME runs draw(),
 * which writes them into the field. The field's focus events manage the placeholder and the
 * keyboard request. make() has to run init(), because the constructor only finds the field and
 * attaches no listeners.
 */
#include "framework/controls/TextSpecial.h"

#include <stdexcept>

#include "framework/display/GPUTools.h"
#include "runtime/display/Stage.h"

namespace fw {

// One callback shared by all controls, returned by reference so that it can be assigned. It is
// empty until then, so callers test it first.
std::function<void(rt::TextField&)>& TextSpecial::softKeyboardRequest() {
    static std::function<void(rt::TextField&)> request;
    return request;
}

TextSpecial::TextSpecial(std::shared_ptr<rt::DisplayObjectContainer> container, const std::string& text)
    : m_container(container), m_text(text), m_placeholder(text) {
    m_redrawPending = true;
    m_field = container->numChildren() ? std::dynamic_pointer_cast<rt::TextField>(container->getChildAt(0)) : nullptr;
    if (!m_field) throw std::invalid_argument("TextSpecial: the container's first child must be its text field");
}

std::shared_ptr<TextSpecial> TextSpecial::make(const std::shared_ptr<rt::DisplayObjectContainer>& container, double x,
                                               double y, const std::string& text, double width, double height) {
    auto control = rt::make<TextSpecial>(container, text);
    control->setPosition(x, y);
    // Moves the field into the control before the control joins the container, so the container's
    // first child is then no longer this field.
    control->init();
    container->addChild(control);
    control->setSize(width, height);
    return control;
}

void TextSpecial::init() {
    m_field->addEventListener(rt::FocusEvent::FOCUS_IN, [this](rt::Event& e) {
        if (e.target() == m_field.get()) onFocusIn();
    });
    m_field->addEventListener(rt::FocusEvent::FOCUS_OUT, [this](rt::Event& e) {
        if (e.target() == m_field.get()) onFocusOut(e);
    });
    addChild(m_field); // keeps its position, now relative to the control
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) {
        if (m_redrawPending) draw();
    });
    // Held weakly: the container owns the control as its child, and a strong pointer back would
    // keep both alive.
    auto container = m_container.lock();
    if (container && container->getChildByName("hit")) {
        m_hasHitArea = true;
        m_needsSoftKeyboard = true;
        container->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) { onContainerClick(); });
    }
}

void TextSpecial::setText(const std::string& text) {
    m_text = text;
    invalidate();
}

void TextSpecial::setEditable(bool v) {
    m_editable = v;
    invalidate();
}

void TextSpecial::setSelectable(bool v) {
    m_selectable = v;
    invalidate();
}

void TextSpecial::setHtml(bool v) {
    m_html = v;
    invalidate();
}

void TextSpecial::setSize(double width, double height) {
    m_width = width;
    m_height = height;
    invalidate();
}

// Acts at once, without a redraw, and leaves m_editable as it was.
void TextSpecial::setEnabled(bool enabled) {
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
}

void TextSpecial::draw() {
    m_redrawPending = false;
    // A size of 0 or less leaves that dimension of the field as it is.
    if (m_width > 0) m_field->setWidth(m_width);
    if (m_height > 0) m_field->setHeight(m_height);
    if (m_html) m_field->setHtmlText(m_text);
    else m_field->setText(m_text);
    if (m_editable) {
        // Editable wins over m_selectable, which counts only after setEditable(false).
        m_field->setMouseEnabled(true);
        m_field->setSelectable(true);
        m_field->setType(rt::TextFieldType::Input);
    } else {
        m_field->setMouseEnabled(m_selectable);
        m_field->setSelectable(m_selectable);
        m_field->setType(rt::TextFieldType::Dynamic);
    }
    if (auto container = m_container.lock()) GPUTools::reverseBingoTextfields(container.get());
}

void TextSpecial::forceChangeEvent() { dispatchEvent(rt::Event::CHANGE); }

// Changes the field but not m_text: after setText("Bob") the placeholder shows only until the next
// draw() writes "Bob" again.
void TextSpecial::setOriginalText() { m_field->setText(m_placeholder); }

void TextSpecial::onContainerClick() {
    // Set here and cleared on focus-out, so further clicks while the field is being edited do not
    // set the focus again.
    if (m_active) return;
    m_active = true;
    if (rt::Stage* s = stage()) s->setFocus(m_field.get());
}

void TextSpecial::onFocusIn() {
    if (m_field->text() == m_placeholder) m_field->setText("");
    if (m_hasHitArea && softKeyboardRequest()) softKeyboardRequest()(*m_field);
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
    m_field->dispatchEvent(down);
}

void TextSpecial::onFocusOut(rt::Event& e) {
    // Listeners hear one focus-out, from the control.
    e.stopPropagation();
    // Done before the dispatch, so a listener finds active() false and the placeholder back in an
    // emptied field.
    m_active = false;
    if (m_field->text().empty()) setOriginalText();
    rt::FocusEvent out(rt::FocusEvent::FOCUS_OUT, nullptr);
    dispatchEvent(out);
}

} // namespace fw
