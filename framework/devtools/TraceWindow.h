#pragma once
// A read-only text window for developer tools' results: at (50, 50),
// 600 x 400, with a title and a close button that destroys it.
#include <memory>
#include <string>

#include "runtime/debugui/DebugTextArea.h"
#include "runtime/debugui/DebugWindow.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace fw {

class TraceWindow {
public:
    static constexpr double kWidth = 600;
    static constexpr double kHeight = 400;

    explicit TraceWindow(rt::DisplayObjectContainer& host, const std::string& title = "");
    ~TraceWindow();
    TraceWindow(const TraceWindow&) = delete;
    TraceWindow& operator=(const TraceWindow&) = delete;

    void appendText(const std::string& text);
    void appendNewLineText(const std::string& text) { appendText("\n" + text); }
    const std::string& text() const { return m_area->text(); }
    void setText(const std::string& text) { m_area->setText(text); }
    // Takes the window off the stage; further text goes nowhere visible.
    void destroy();

    const std::shared_ptr<rt::DebugWindow>& window() const { return m_window; }

private:
    std::shared_ptr<rt::DebugWindow> m_window;
    std::shared_ptr<rt::DebugTextArea> m_area;
};

} // namespace fw
