#include "framework/display/BingoTextField.h"

#include "framework/display/GPUTools.h"
#include "runtime/display/Event.h"

namespace fw {

std::shared_ptr<BingoTextField> BingoTextField::swapIn(const std::shared_ptr<rt::TextField>& field) {
    rt::DisplayObjectContainer* parent = field->parent();
    auto bitmapField = rt::make<BingoTextField>();
    parent->addChildAt(bitmapField, parent->getChildIndex(*field) + 1);
    BingoTextField& b = *bitmapField;
    b.m_textField = field;
    b.m_name = field->name();
    field->setName(b.m_name + kSwappedSuffix);
    b.rt::DisplayObject::setName(b.m_name);
    b.rt::TextField::setText(field->text());
    b.m_syncedText = field->text();
    field->setVisible(false);
    b.m_initialized = true;
    b.m_auxScaleX = field->scaleX();
    field->setScaleX(0);
    // The listeners die with the bitmap field, so the raw pointer is safe.
    BingoTextField* self = &b;
    b.addEventListener(rt::Event::ADDED_TO_STAGE, [self](rt::Event&) { self->flattenTextField(); });
    b.addEventListener(rt::Event::REMOVED_FROM_STAGE, [self](rt::Event&) { self->onTextFieldRemoved(); });
    b.addEventListener(rt::Event::ENTER_FRAME, [self](rt::Event&) { self->sync(); });
    if (b.stage()) b.flattenTextField();
    return bitmapField;
}

void BingoTextField::setText(const std::string& text) {
    if (text == m_textField->text()) return;
    rt::TextField::setText(text);
    m_textField->setText(text);
    m_syncedText = text;
    flattenTextField();
}

void BingoTextField::setVisible(bool v) {
    if (m_flattenedCopy) {
        rt::DisplayObject::setVisible(false);
        m_flattenedCopy->setVisible(v);
    } else {
        rt::DisplayObject::setVisible(v);
    }
}

void BingoTextField::setAlpha(double v) {
    rt::DisplayObject::setAlpha(v);
    m_textField->setAlpha(v);
}
void BingoTextField::setRotation(double degrees) {
    rt::DisplayObject::setRotation(degrees);
    m_textField->setRotation(degrees);
}
void BingoTextField::setX(double v) {
    rt::DisplayObject::setX(v);
    m_textField->setX(v);
}
void BingoTextField::setY(double v) {
    rt::DisplayObject::setY(v);
    m_textField->setY(v);
}
void BingoTextField::setScaleY(double v) {
    rt::DisplayObject::setScaleY(v);
    m_textField->setScaleY(v);
}
void BingoTextField::setScaleX(double v) {
    rt::DisplayObject::setScaleX(v);
    m_auxScaleX = v;
}

void BingoTextField::flattenTextField() {
    m_textField->setScaleX(m_auxScaleX);
    if (stage() && m_initialized && parent() && GPUTools::shouldFlatten(m_textField.get())) {
        onTextFieldRemoved();
        m_flattenedCopy = GPUTools::flattenDisplayObject(*m_textField);
        parent()->addChildAt(m_flattenedCopy, parent()->getChildIndex(*this));
        ++m_renderCount;
        setVisible(true);
    }
    m_textField->setScaleX(0);
}

void BingoTextField::addTextListener() { m_polled = true; }

void BingoTextField::updateText() {
    if (text() == m_textField->text()) return;
    rt::TextField::setText(m_textField->text());
    m_syncedText = m_textField->text();
    flattenTextField();
}

void BingoTextField::sync() {
    if (text() != m_syncedText) {
        // Written through the plain text field interface.
        m_textField->setText(text());
        m_syncedText = text();
        flattenTextField();
    } else if (m_polled) {
        updateText();
    }
    if (m_flattenedCopy && rt::DisplayObject::visible()) setVisible(true);
}

void BingoTextField::onTextFieldRemoved() {
    if (m_flattenedCopy && m_flattenedCopy->parent()) m_flattenedCopy->parent()->removeChild(*m_flattenedCopy);
}

void BingoTextField::reverse() {
    if (text() != m_syncedText) m_textField->setText(text());
    m_textField->setScaleX(m_auxScaleX);
    m_textField->setVisible(m_flattenedCopy ? m_flattenedCopy->visible() : rt::DisplayObject::visible());
    m_textField->setName(m_name);
    onTextFieldRemoved();
    m_flattenedCopy = nullptr;
    if (parent()) parent()->removeChild(*this);
}

} // namespace fw
