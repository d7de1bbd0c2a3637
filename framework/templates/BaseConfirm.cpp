/*
 * Supplies the manager's yes/no popup and sends both buttons through answer(), which takes the
 * popup down before the chosen callback runs.
 */
#include "framework/templates/BaseConfirm.h"

#include "framework/display/GPUTools.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"

namespace fw {

void BaseConfirm::install() {
    UIManager::setConfirmationFactory([](const std::string& message, Callback yes, Callback no) {
        return std::static_pointer_cast<BaseUIScreen>(create<BaseConfirm>(message, std::move(yes), std::move(no)));
    });
}

void BaseConfirm::init() {
    BaseUIScreen::init();
    if (!m_content) return;
    if (auto field = m_content->getChildByNameAs<rt::TextField>("text")) GPUTools::setText(*field, m_message);
    m_yesBtn = addButton("yesBtn", [this](rt::Event&) { answer(true); });
    m_noBtn = addButton("noBtn", [this](rt::Event&) { answer(false); });
}

void BaseConfirm::answer(bool yes) {
    // Holds the popup alive until this method returns, even if removal drops the other references.
    auto self = std::static_pointer_cast<BaseUIScreen>(shared_from_this());
    // A copy, because destroy() empties both members and the callback is called after the removal.
    Callback callback = yes ? m_yesCallback : m_noCallback;
    removeFromParent();
    UIManager::i()->removePopupScreen(self);
    // Either callback may be left empty; the popup then just closes.
    if (callback) callback();
}

void BaseConfirm::destroy() {
    m_yesBtn.reset();
    m_noBtn.reset();
    m_yesCallback = m_noCallback = {};
    BaseUIScreen::destroy();
}

} // namespace fw
