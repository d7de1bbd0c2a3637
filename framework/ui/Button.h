#pragma once
// The framework's push button over a timeline clip: the clip's frame labels
// "normal", "over", "down" and "disabled" are its states. It listens to the
// clip's pointer events, shows the state's frame, plays the configured
// sounds, keeps its label and value texts in the clip's "text" and "value"
// fields, and dispatches "click", "mouseOver", "mouseOut" and "mouseDown"
// from itself, so screens listen to the button, never to the clip. It can
// also act as a two-state toggle (check-box mode).
//
// On the device code path there is no pointer-over: release and roll-out
// both count as pointer-out.
#include <optional>
#include <string>

#include "framework/display/Component.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"

namespace fw {

// What a button is made with besides its content. A key that is present
// takes effect whatever its value.
struct ButtonOptions {
    std::optional<std::string> text;
    std::optional<std::string> value;
    std::optional<bool> isNew;
    // Present but empty: no sound, whatever the default.
    std::optional<std::optional<std::string>> overSfxId;
    std::optional<std::optional<std::string>> clickSfxId;
    std::optional<bool> checkBoxMode;
    std::optional<bool> autoDestroy;
};

class Button : public Component {
public:
    static constexpr const char* STATE_NORMAL = "normal";
    static constexpr const char* STATE_DOWN = "down";
    static constexpr const char* STATE_OVER = "over";
    static constexpr const char* STATE_DISABLED = "disabled";
    static constexpr const char* kNotAClipError = "The button component must be a timeline clip";

    static std::optional<std::string> defaultOverSfxId;
    static std::optional<std::string> defaultClickSfxId;
    static bool defaultCheckBoxMode;

    // The clip (null once destroyed).
    rt::MovieClip* clip() const;

    bool enabled() const;
    virtual void setEnabled(bool value);
    virtual void setText(std::optional<std::string> text);
    virtual void setValue(std::optional<std::string> value);
    const std::optional<std::string>& text() const { return m_text; }
    const std::optional<std::string>& value() const { return m_value; }
    // Straight into the clip's field of that name; not stored.
    void setFieldText(const std::string& text, const std::string& fieldName);
    virtual void setCheckBoxState(bool pressed);
    bool checkBoxPressed() const { return m_checkBoxPressed; }
    bool isNew() const { return m_isNew; }
    const std::optional<std::string>& overSfxId() const { return m_overSfxId; }
    const std::optional<std::string>& clickSfxId() const { return m_clickSfxId; }
    bool checkBoxMode() const { return m_checkBoxMode; }

    void destroy() override;

    // Frozen: pointer events change no frame and play no sound.
    bool m_freezed = false;

protected:
    explicit Button(PropertySet props, ButtonOptions options = {});

    void init() override;
    void constructed() override;
    virtual void fixText(rt::MovieClip& clip);
    virtual void onMouseClick(rt::Event& event);
    virtual void onMouseOver(rt::Event& event);
    virtual void onMouseOut(rt::Event& event);
    virtual void onMouseDown(rt::Event& event);
    // Moves the clip to a state's frame.
    virtual void showFrame(rt::MovieClip& clip, const std::string& label);

    bool onDevice() const { return m_onDevice; }
    void dispatchPointer(const char* type);

private:
    void guarded(void (Button::*handler)(rt::Event&), rt::Event& event);
    void showLabel(const std::optional<std::string>& label);
    void playSound(const std::optional<std::string>& id);
    std::optional<std::string> restLabel(const std::optional<std::string>& notPressed) const;

    ButtonOptions m_options;
    std::optional<std::string> m_overSfxId;
    std::optional<std::string> m_clickSfxId;
    std::optional<std::string> m_text;
    std::optional<std::string> m_value;
    bool m_autoDestroy = true;
    bool m_isNew = false;
    std::optional<std::string> m_labelNormal;
    std::optional<std::string> m_labelDown;
    std::optional<std::string> m_labelDisabled;
    std::optional<std::string> m_labelOver;
    bool m_checkBoxMode = false;
    bool m_checkBoxPressed = false;
    bool m_enabled = true;
    bool m_onDevice = false;
    bool m_hasHitChild = false;
};

} // namespace fw
