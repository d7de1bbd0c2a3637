#pragma once
// A window: a title bar that drags it, optional close and minimise buttons,
// and a content area below the bar. Close runs onClose, or, without one,
// takes the window off its parent. Minimise hides the content (and the
// background under it) until pressed again.
#include <functional>
#include <memory>
#include <string>

#include "runtime/debugui/DebugButton.h"
#include "runtime/debugui/DebugLabel.h"
#include "runtime/debugui/PointerDrag.h"
#include "runtime/display/Sprite.h"

namespace rt {

struct DebugWindowOptions {
    bool closable = true;
    bool minimisable = false;
};

class DebugWindow : public Sprite {
public:
    DebugWindow(const std::string& title, double width, double height, DebugWindowOptions options = {});
    const char* className() const override { return "DebugWindow"; }

    static constexpr double barHeight() { return 16; }
    // Put controls here; (0, 0) is just under the title bar.
    Sprite& content() { return *m_content; }
    double contentWidth() const { return m_width; }
    double contentHeight() const { return m_height - barHeight(); }

    const std::string& title() const { return m_title->text(); }
    void setTitle(const std::string& title) { m_title->setText(title); }
    void setOnClose(std::function<void()> fn) { m_onClose = std::move(fn); }
    bool minimised() const { return m_minimised; }
    void setMinimised(bool v);

    const std::shared_ptr<Sprite>& titleBar() const { return m_bar; }
    // nullptr when the window was made without them.
    const std::shared_ptr<DebugButton>& closeButton() const { return m_close; }
    const std::shared_ptr<DebugButton>& minimiseButton() const { return m_minimise; }

private:
    void close();
    void redraw();

    double m_width;
    double m_height;
    bool m_minimised = false;
    std::shared_ptr<Sprite> m_bar;
    std::shared_ptr<DebugLabel> m_title;
    std::shared_ptr<Sprite> m_content;
    std::shared_ptr<DebugButton> m_close;
    std::shared_ptr<DebugButton> m_minimise;
    PointerDrag m_drag;
    std::function<void()> m_onClose;
};

} // namespace rt
