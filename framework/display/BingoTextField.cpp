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
    // The stand-in lays its text out as F does, so whoever measures it (the
    // locale fits a field's height to its text) measures F's lines, not
    // those of a default font, and a size written back to F fits F's text.
    b.setDefaultTextFormat(field->defaultTextFormat());
    b.setMultiline(field->multiline());
    b.setWordWrap(field->wordWrap());
    b.rt::TextField::setText(field->text());
    b.m_syncedText = field->text();
    field->setVisible(false);
    b.m_initialized = true;
    b.m_auxScaleX = field->scaleX();
    // The stand-in takes the field's box, so whoever reads the parent's
    // bounds (a layout, a pointer aimed at a centre) sees the art's, not a
    // text field's default size.
    b.setX(field->x());
    b.setY(field->y());
    b.rt::TextField::setWidth(field->boxWidth());
    b.rt::TextField::setHeight(field->boxHeight());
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

void BingoTextField::setWidth(double w) {
    rt::TextField::setWidth(w);
    if (m_textField) m_textField->setWidth(w);
}

void BingoTextField::setHeight(double h) {
    rt::TextField::setHeight(h);
    if (m_textField) m_textField->setHeight(h);
}

void BingoTextField::propertyWritten(rt::DisplayProperty which) {
    if (m_carrying || !m_textField) return; // F is not known yet while swapping in
    m_carrying = true;
    rt::TextField& f = *m_textField;
    switch (which) {
    case rt::DisplayProperty::Visible:
        if (m_flattenedCopy) {
            const bool v = rt::DisplayObject::visible();
            rt::DisplayObject::setVisible(false);
            m_flattenedCopy->setVisible(v);
        }
        break;
    case rt::DisplayProperty::Alpha: f.setAlpha(alpha()); break;
    case rt::DisplayProperty::X: f.setX(x()); break;
    case rt::DisplayProperty::Y: f.setY(y()); break;
    case rt::DisplayProperty::Rotation: f.setRotation(rotation()); break;
    case rt::DisplayProperty::ScaleY: f.setScaleY(scaleY()); break;
    case rt::DisplayProperty::ScaleX: m_auxScaleX = scaleX(); break;
    case rt::DisplayProperty::ColorTransform:
    case rt::DisplayProperty::Filters: break;
    }
    m_carrying = false;
}

void BingoTextField::flattenTextField() {
    m_textField->setScaleX(m_auxScaleX);
    if (stage() && m_initialized && parent() && GPUTools::shouldFlatten(m_textField.get())) {
        // A hidden field stays hidden under its new picture: what the player
        // sees is the copy's visibility, or the field's own before the first.
        const bool shown = m_flattenedCopy ? m_flattenedCopy->visible() : rt::DisplayObject::visible();
        onTextFieldRemoved();
        m_flattenedCopy = GPUTools::flattenDisplayObject(*m_textField);
        parent()->addChildAt(m_flattenedCopy, parent()->getChildIndex(*this));
        ++m_renderCount;
        setVisible(shown); // hides the bitmap field and carries the visibility to the new picture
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
