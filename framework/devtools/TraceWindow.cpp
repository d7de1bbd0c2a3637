/*
 * Puts a titled window with a scrolling text area on a host and removes it on close or destroy(),
 * while this object keeps both parts alive so text can still be added.
 */
#include "framework/devtools/TraceWindow.h"

namespace fw {

TraceWindow::TraceWindow(rt::DisplayObjectContainer& host, const std::string& title) {
    m_window = rt::make<rt::DebugWindow>(title, kWidth, kHeight);
    m_window->setName("traceWindow");
    m_window->setPosition(50, 50);
    m_area = m_window->content().addChild(rt::make<rt::DebugTextArea>(kWidth, kHeight - 20));
    m_area->setName("traceText");
    // The window stores this callback, so capturing a shared pointer would make it own itself.
    std::weak_ptr<rt::DebugWindow> weakWindow = m_window;
    m_window->setOnClose([weakWindow] {
        if (auto w = weakWindow.lock(); w && w->parent()) w->parent()->removeChild(*w);
    });
    host.addChild(m_window);
}

TraceWindow::~TraceWindow() { m_window->setOnClose({}); }

void TraceWindow::appendText(const std::string& text) {
    m_area->appendText(text);
    m_area->scrollToEnd();
}

void TraceWindow::destroy() {
    if (m_window->parent()) m_window->parent()->removeChild(*m_window);
}

} // namespace fw
