#pragma once
// Drives a stage the way a player would, for end-to-end tests: finds
// objects by name paths, clicks them through the stage's pointer input,
// types into the focused field, presses keys, reads texts and takes
// screenshots.
//
// A path is a chain of instance names separated by "/", e.g.
// "menu/playBtn/hit". Each name after the first is a direct child of the
// object before it; the first is looked for among the stage's children,
// then anywhere below them (breadth first), so paths need not spell out
// layers.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace rt {

class TestDriver {
public:
    explicit TestDriver(Stage& stage) : m_stage(stage), m_renderer(stage) {}

    // nullptr when nothing has that path.
    std::shared_ptr<DisplayObject> find(const std::string& path) const;
    // Throws std::runtime_error naming the path and the visible names.
    DisplayObject& get(const std::string& path) const;

    // Pointer over, down and up at the object's centre. False (with the
    // reason in lastError()) when the object is missing, not shown, or
    // something else takes the pointer there.
    bool click(const std::string& path);
    void clickAt(double x, double y);
    void moveTo(double x, double y);

    // Key down and key up on the focused object (or the stage).
    void pressKey(unsigned keyCode, unsigned charCode = 0, KeyModifiers mods = {});
    // Each character as a key press plus its text input, as the window sends them.
    void typeText(const std::string& utf8);

    // The text of a text field; throws std::runtime_error when the path is
    // missing or not a text field.
    std::string text(const std::string& path) const;

    // Paths of every shown object with a given (not generated) name, in
    // display-list order, for messages and debugging.
    std::vector<std::string> visibleNames() const;

    // The stage as the renderer draws it now (valid until the next one).
    const Surface& screenshot();
    bool screenshot(const std::string& pngPath);

    const std::string& lastError() const { return m_lastError; }

private:
    Stage& m_stage;
    Renderer m_renderer;
    std::string m_lastError;
};

} // namespace rt
