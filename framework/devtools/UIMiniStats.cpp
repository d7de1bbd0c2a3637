/*
 * Ties a text field and a frame listener to the sprite's time on the stage. The constructor's two
 * listeners call onAdded, which builds both, and onRemoved, which drops both. In between, onFrame
 * passes the loop's uptime and the memory figure to m_line and copies its text into the field.
 */
#include "framework/devtools/UIMiniStats.h"

#include <fstream>
#include <unistd.h>

#include "runtime/display/Stage.h"

namespace fw {

// An empty probe is replaced by residentBytes, so m_memory can be called without a check.
UIMiniStats::UIMiniStats(MemoryProbe memory) : m_memory(memory ? std::move(memory) : MemoryProbe(&residentBytes)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    setAlpha(0.5);
    addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) {
        // Only the sprite's own arrival counts; an event that reached it from a child would add
        // another field and listener.
        if (e.target() == this) onAdded();
    });
    addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (e.target() == this) onRemoved();
    });
}

std::uint64_t UIMiniStats::residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    // The first figure is read just to get past it, and a failed read gives 0. Both figures count
    // pages: 1000 resident pages of 4096 bytes give 4,096,000.
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

void UIMiniStats::onAdded() {
    m_field = rt::make<rt::TextField>();
    rt::TextFormat format = m_field->defaultTextFormat();
    format.font = "verdana";
    format.size = 12;
    format.color = 0xFFFFFF;
    m_field->setDefaultTextFormat(format);
    m_field->setAutoSize(rt::TextFieldAutoSize::Left);
    m_field->setBackground(true);
    m_field->setBackgroundColor(0x000000);
    m_field->setSelectable(false);
    m_field->setMultiline(false);
    addChild(m_field);
    m_frameListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
}

void UIMiniStats::onRemoved() {
    removeEventListener(m_frameListener);
    m_frameListener = 0;
    graphics().clear();
    removeChildren();
    m_field.reset();
}

void UIMiniStats::onFrame() {
    rt::Stage* onStage = stage();
    if (!onStage || !m_field) return;
    m_line.frame(onStage->loop().uptimeMs(), m_memory());
    m_field->setText(m_line.text());
}

} // namespace fw
