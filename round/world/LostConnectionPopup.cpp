/*
 * Draws a lost-connection state that lives elsewhere and passes the player's clicks back to it.
 * show() builds the screen from library art and adds it to the popup layer. refresh() copies the
 * state's text and button flags onto the clip, and a click runs one of the state's methods before
 * refreshing again. The state is held as a plain pointer that this class does not own, so it must
 * outlive the popup or be cut off first with detach().
 */
#include "round/world/LostConnectionPopup.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

std::shared_ptr<LostConnectionPopup> LostConnectionPopup::show(LostConnection& state) {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return nullptr;
    std::shared_ptr<LostConnectionPopup> popup;
    try {
        popup = fw::create<LostConnectionPopup>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer), state);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("LostConnection: no popup art: ") + e.what());
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void LostConnectionPopup::init() {
    fw::BingoUIScreen::init();
    m_wait = addButton("waitBtn", [this](rt::Event&) { pressed(&LostConnection::onWait); });
    m_close = addButton("closeBtn", [this](rt::Event&) { pressed(&LostConnection::onClose); });
    m_closeRefund = addButton("closeRefundBtn", [this](rt::Event&) { pressed(&LostConnection::onCloseRefund); });
    refresh();
}

void LostConnectionPopup::pressed(void (LostConnection::*action)()) {
    if (m_closed || !m_state) return;
    // Keep this screen alive through the click: the state's close may take
    // the popup off the layer.
    auto self = shared_from_this();
    (m_state->*action)();
    // The action may have closed or destroyed this popup, in which case its clip is left alone.
    if (!m_closed && !destroyed()) refresh();
}

void LostConnectionPopup::refresh() {
    auto art = content();
    if (!art || !m_state) return;
    // Without a text the clip's own one stays.
    if (!m_state->text().empty())
        if (auto field = art->getChildByNameAs<rt::TextField>("text")) field->setText(m_state->text());
    const bool enabled = m_state->buttonsEnabled();
    auto put = [enabled](const std::shared_ptr<fw::Button>& button, bool shown) {
        if (!button) return;
        button->setEnabled(enabled);
        if (auto clip = button->clip()) clip->setVisible(shown);
    };
    put(m_wait, m_state->waitShown());
    put(m_close, m_state->closeShown());
    put(m_closeRefund, m_state->closeRefundShown());
    // An empty label changes nothing, so one set by an earlier refresh stays on the button.
    if (!m_state->closeLabel().empty() && m_close && m_close->clip())
        if (auto label = m_close->clip()->getChildByNameAs<rt::TextField>("text")) label->setText(m_state->closeLabel());
}

void LostConnectionPopup::close() {
    if (m_closed) return;
    // Set before the removal, so a close() reached again from within it returns at once.
    m_closed = true;
    if (auto* manager = fw::UIManager::i())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void LostConnectionPopup::destroy() {
    m_closed = true;
    // From here on pressed() and refresh() return early.
    m_state = nullptr;
    m_wait.reset();
    m_close.reset();
    m_closeRefund.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace bingo::round
