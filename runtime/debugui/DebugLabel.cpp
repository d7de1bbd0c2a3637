/*
 * Wraps one self-sizing field and turns off pointer input for the whole sprite.
 */
#include "runtime/debugui/DebugLabel.h"

#include "runtime/debugui/DebugStyle.h"

namespace rt {

DebugLabel::DebugLabel(const std::string& text) : m_field(debugstyle::makeLabelField(text)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(m_field);
}

} // namespace rt
