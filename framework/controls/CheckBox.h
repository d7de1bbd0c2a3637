#pragma once
// A two-state check box drawn as a timeline clip with the frames "check"
// and "uncheck"; each frame holds a button clip "checkBoxBtn" that the box
// wraps in a framework button. A user click toggles the box and dispatches
// "change" from the box; check() and uncheck() from code dispatch nothing.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "framework/display/Component.h"
#include "framework/ui/Button.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class CheckBoxGroup;

// What a check box is made with besides its content.
struct CheckBoxOptions {
    std::optional<std::string> text; // the label
    std::optional<bool> autoDestroy; // destroyed when its clip leaves the stage; true when absent
};

class CheckBox : public Component {
public:
    static constexpr const char* FRAME_CHECK = "check";
    static constexpr const char* FRAME_UNCHECK = "uncheck";
    static constexpr const char* BUTTON_NAME = "checkBoxBtn";

    void check();
    void uncheck();
    bool isChecked() const { return m_isChecked; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Set by the group the box is added to.
    std::shared_ptr<CheckBoxGroup> group() const { return m_group.lock(); }
    void setGroup(const std::shared_ptr<CheckBoxGroup>& group) { m_group = group; }
    // The owner's payload, e.g. the user id a row stands for.
    std::any data;

    const std::shared_ptr<Button>& checkButton() const { return m_checkBtn; }
    void destroy() override;

protected:
    explicit CheckBox(PropertySet props, CheckBoxOptions options = {})
        : Component(std::move(props)), m_text(std::move(options.text)), m_autoDestroy(options.autoDestroy.value_or(true)) {}
    void constructed() override;

private:
    void showState(const char* frame, bool checkedAfter);
    void onUserClick();
    rt::MovieClip* clip() const;

    std::weak_ptr<CheckBoxGroup> m_group;
    std::optional<std::string> m_text;
    bool m_autoDestroy = true;
    std::shared_ptr<Button> m_checkBtn;
    bool m_isChecked = true; // so that the first uncheck takes effect
    bool m_enabled = true;
    bool m_destroyed = false;
};

} // namespace fw
