#pragma once
// An input text control made from an editor-drawn text field: the field
// (the container's first child) moves into the control, which shows a
// placeholder while the field is empty and unfocused, asks for the soft
// keyboard on touch devices (when the container has a "hit" child) and
// reports changes.
//
// Any change to the stored text, the flags or the size redraws the control
// on the next frame, writing the stored text into the field; typing does
// not change the stored text.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace fw {

class TextSpecial : public rt::Sprite {
public:
    // Made and added to the container as its last child.
    static std::shared_ptr<TextSpecial> make(const std::shared_ptr<rt::DisplayObjectContainer>& container, double x = 0,
                                             double y = 0, const std::string& text = "", double width = 200,
                                             double height = 23);
    const char* className() const override { return "TextSpecial"; }

    // Asked to show the soft keyboard for a field (set by the platform layer).
    static std::function<void(rt::TextField&)>& softKeyboardRequest();

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    const std::shared_ptr<rt::TextField>& textField() const { return m_field; }
    bool editable() const { return m_editable; }
    void setEditable(bool v);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v);
    bool html() const { return m_html; }
    void setHtml(bool v);
    void setSize(double width, double height);
    void setEnabled(bool enabled);
    bool active() const { return m_active; }
    bool hasHitArea() const { return m_hasHitArea; }
    bool needsSoftKeyboard() const { return m_needsSoftKeyboard; }

    void forceChangeEvent();
    void setOriginalText();
    void invalidate() { m_redrawPending = true; }
    void draw();

    // Use make().
    TextSpecial(std::shared_ptr<rt::DisplayObjectContainer> container, const std::string& text);

private:
    void init();
    void onFocusIn();
    void onFocusOut(rt::Event& e);
    void onContainerClick();

    std::weak_ptr<rt::DisplayObjectContainer> m_container;
    std::shared_ptr<rt::TextField> m_field;
    std::string m_text;
    std::string m_placeholder;
    bool m_editable = true;
    bool m_selectable = true;
    bool m_html = false;
    bool m_active = false;
    bool m_hasHitArea = false;
    bool m_needsSoftKeyboard = false;
    bool m_redrawPending = false;
    double m_width = 0;
    double m_height = 0;
    // The container outlives a control taken out of it; its click listener
    // must not reach a control that is gone.
    rt::Lifetime m_lifetime;
};

} // namespace fw
