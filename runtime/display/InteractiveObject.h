#pragma once
// A display object that can take pointer input and keyboard focus.
#include "runtime/display/DisplayObject.h"

namespace rt {

class InteractiveObject : public DisplayObject {
public:
    const char* className() const override { return "InteractiveObject"; }

    // When false the object is never the target of pointer events (its
    // children still can be).
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    // Whether clicking it takes the keyboard focus (input text fields do).
    virtual bool takesFocusOnClick() const { return false; }

    // Keyboard entry while focused; true when the key was used.
    virtual bool handleKeyDown(unsigned keyCode, unsigned charCode, KeyModifiers mods);
    virtual void handleTextInput(const std::string& utf8);

private:
    bool m_mouseEnabled = true;
};

} // namespace rt
