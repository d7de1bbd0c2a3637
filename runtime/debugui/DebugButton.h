#pragma once
// A push button: a flat box with a centred caption; a click runs onClick.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class DebugButton : public Sprite {
public:
    explicit DebugButton(const std::string& caption, double width = 60, double height = 16);
    const char* className() const override { return "DebugButton"; }

    void setOnClick(std::function<void()> fn) { m_onClick = std::move(fn); }
    const std::string& caption() const { return m_caption->text(); }

private:
    std::shared_ptr<TextField> m_caption;
    std::function<void()> m_onClick;
};

} // namespace rt
