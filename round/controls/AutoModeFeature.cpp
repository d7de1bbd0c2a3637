/*
 * Keeps one lazily made object that joins the checkbox to the rest of auto mode. The constructor
 * subscribes toggled() to the checkbox, so each toggle it announces switches the dauber, the
 * marker and the idle mode together. enable() and disable() only show or hide the art and marker.
 */
#include "round/controls/AutoModeFeature.h"

#include <stdexcept>

namespace bingo::round {

namespace {
std::unique_ptr<AutoModeFeature>& instance() {
    static std::unique_ptr<AutoModeFeature> feature;
    return feature;
}
// True while i() constructs the object; the constructor is public for make_unique and throws when
// this is false.
bool g_making = false;
} // namespace

AutoModeFeature& AutoModeFeature::i() {
    auto& feature = instance();
    if (!feature) {
        g_making = true;
        feature = std::make_unique<AutoModeFeature>();
        g_making = false;
    }
    return *feature;
}

void AutoModeFeature::release() { instance().reset(); }

AutoModeFeature::AutoModeFeature() {
    if (!g_making) throw std::logic_error(ONLY_THROUGH_I);
    m_checkbox.addToggledListener(m_life, [this](const AutoModeCheckboxWithLabelEvent& e) { toggled(e); });
}

void AutoModeFeature::toggled(const AutoModeCheckboxWithLabelEvent& event) {
    // The power-upper stays off either way: auto mode daubs and claims, and
    // leaves the power-ups to the player.
    m_powerUpper.disable();
    if (event.isChecked) m_dauber.enable();
    else m_dauber.disable();
    if (m_starburst) m_starburst->setVisible(event.isChecked);
    if (idleMode) idleMode(event.isChecked ? KEEP_AWAKE : NORMAL);
}

void AutoModeFeature::setStarburst(std::shared_ptr<rt::DisplayObject> marker) {
    m_starburst = std::move(marker);
    // A marker set after the box was checked missed that event, so it takes the current state
    // here.
    if (m_starburst) m_starburst->setVisible(m_checkbox.isChecked());
}

// Tells whether the checkbox art is showing, not whether auto mode is on.
bool AutoModeFeature::isEnabled() const {
    const auto& art = m_checkbox.art();
    return art && art->visible();
}

void AutoModeFeature::enable() {
    if (const auto& art = m_checkbox.art()) art->setVisible(true);
    if (m_starburst) m_starburst->setVisible(true);
}

void AutoModeFeature::disable() {
    if (const auto& art = m_checkbox.art()) art->setVisible(false);
    if (m_starburst) m_starburst->setVisible(false);
}

} // namespace bingo::round
