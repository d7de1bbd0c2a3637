#pragma once
// The on-screen developer log: a text area ("DEBUG_LOG_TEXTAREA") and its
// toggle ("DEBUG_LOG_TOGGLE") on the stage of the main game object. Dev
// decides what the text holds; the panel only shows it.
#include <string>

namespace fw {

class DevLogPanel {
public:
    static constexpr const char* kTextAreaName = "DEBUG_LOG_TEXTAREA";
    static constexpr const char* kToggleName = "DEBUG_LOG_TOGGLE";

    virtual ~DevLogPanel() = default;
    // Whether the stage holds the toggle; build() adds text area and toggle.
    virtual bool hasToggle() const = 0;
    virtual void build() = 0;
    virtual bool hasTextArea() const = 0;
    virtual std::string text() const = 0;
    // Replaces the text and scrolls to its last line.
    virtual void setText(const std::string& text) = 0;
};

} // namespace fw
