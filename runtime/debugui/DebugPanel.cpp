/*
 * Lays controls out with a column and row cursor and sizes its backgrounds from that cursor.
 * Headings and labelled controls are placed at the cursor, which then moves down a row and
 * triggers a redraw. Open state lives only in the body's visibility, so rows can be added while
 * the panel is closed.
 */
#include "runtime/debugui/DebugPanel.h"

#include <algorithm>
#include <cctype>

#include "runtime/debugui/DebugStyle.h"

namespace rt {

using namespace debugstyle;

namespace {
constexpr double kSquare = 9;
}

DebugPanel::DebugPanel(const std::string& title, char hotKey)
    : m_hotKey(hotKey), m_bar(make<Sprite>()), m_title(make<DebugLabel>(title)), m_toggle(make<Sprite>()),
      m_toggleMark(make<Shape>()), m_body(make<Sprite>()) {
    m_body->setY(kTitleHeight);
    addChild(m_body);
    addChild(m_bar);
    m_toggle->graphics().lineStyle(1, kEdgeColor);
    m_toggle->graphics().beginFill(kControlColor);
    m_toggle->graphics().drawRect(0, 0, kSquare, kSquare);
    m_toggle->graphics().endFill();
    m_toggle->setPosition(3, (kTitleHeight - kSquare) / 2);
    m_toggle->addChild(m_toggleMark);
    m_toggle->setMouseChildren(false);
    m_toggle->setButtonMode(true);
    m_bar->addChild(m_toggle);
    // The title starts at x 16: 3 of margin, the 9 wide square and a gap of 4.
    m_title->setPosition(3 + kSquare + 4, (kTitleHeight - m_title->height()) / 2);
    m_bar->addChild(m_title);
    m_toggle->addEventListener(MouseEvent::CLICK, [this](Event&) { toggle(); });
    redraw();
}

void DebugPanel::addColumn(const std::string& title) {
    // The first column starts implicitly; a break before anything was added
    // stays in it.
    if (m_row > 0) {
        ++m_column;
        m_row = 0;
    }
    if (!title.empty()) addHeading(title);
    // An untitled column adds no row, so the wider background has to be drawn from here.
    redraw();
}

void DebugPanel::addHeading(const std::string& title) {
    auto heading = make<DebugLabel>(title);
    heading->setColor(kAccentColor);
    heading->setPosition(columnX(), rowY());
    m_body->addChild(heading);
    nextRow();
}

// The control stays at the same offset when the label is empty, so controls in a column line up.
void DebugPanel::place(const std::string& label, const std::shared_ptr<DisplayObject>& control) {
    if (!label.empty()) {
        auto text = make<DebugLabel>(label);
        text->setPosition(columnX(), rowY());
        m_body->addChild(text);
    }
    control->setPosition(columnX() + kLabelWidth, rowY());
    m_body->addChild(control);
    nextRow();
}

void DebugPanel::nextRow() {
    ++m_row;
    // Keeps the maximum over all columns, so a column of 2 rows after one of 5 leaves the body 5
    // rows high.
    m_tallest = std::max(m_tallest, m_row);
    redraw();
}

void DebugPanel::setOpen(bool open) {
    m_body->setVisible(open);
    redraw();
}

void DebugPanel::toggle() {
    setOpen(!isOpen());
    // Only this path reports; setOpen called from outside stays silent.
    if (m_onToggle) m_onToggle(isOpen());
}

bool DebugPanel::pressHotKey(unsigned keyCode) {
    // Zero means no hot key, so a key code of 0 must not match it.
    if (m_hotKey == '\0') return false;
    // The cast to unsigned char matters because std::toupper is undefined for negative values
    // other than EOF. Hot key 'd' matches code 68.
    const unsigned code = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(m_hotKey)));
    if (keyCode != code) return false;
    toggle();
    return true;
}

void DebugPanel::redraw() {
    // The last column has no gap after it: one column gives 8 + 280 - 10 = 278, two give 558. A
    // long title can widen the panel beyond that.
    const double width = std::max(kPadding * 2 + (m_column + 1) * kColumnWidth - kColumnGap,
                                  m_title->x() + m_title->width() + kPadding);
    auto& bar = m_bar->graphics();
    bar.clear();
    bar.beginFill(kBarColor);
    bar.drawRect(0, 0, width, kTitleHeight);
    bar.endFill();

    auto& mark = m_toggleMark->graphics();
    mark.clear();
    if (isOpen()) {
        mark.beginFill(kAccentColor);
        mark.drawRect(2, 2, kSquare - 4, kSquare - 4);
        mark.endFill();
    }

    auto& body = m_body->graphics();
    body.clear();
    body.beginFill(kPanelColor);
    // Three rows at a pitch of 20 plus padding give a height of 68.
    body.drawRect(0, 0, width, kPadding * 2 + m_tallest * kRowPitch);
    body.endFill();
}

} // namespace rt
