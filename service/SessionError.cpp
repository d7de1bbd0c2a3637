/*
 * show() creates the popup and hands it to the screen manager, init() wires its button, and
 * clicked() takes it down. An exception during creation is logged and ends in the same null result
 * as a missing manager, so callers check one value. The click removes the popup first and runs the
 * action last, so the action starts with this popup already off the manager.
 */
#include "service/SessionError.h"

#include "framework/dev/Logger.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"

namespace svc {

namespace {
std::shared_ptr<rt::DisplayObjectContainer> popupLayer() {
    fw::UIManager* manager = fw::UIManager::i();
    return manager ? manager->popupContainer : nullptr;
}
} // namespace

SessionError::SessionError(std::string roomId, Action action)
    : fw::BaseUIScreen(fw::fromLibrary("ui", "ongoingSession", popupLayer())), m_roomId(std::move(roomId)),
      m_action(std::move(action)) {}

std::shared_ptr<SessionError> SessionError::show(std::string roomId, Action action) {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return nullptr;
    std::shared_ptr<SessionError> popup;
    try {
        popup = fw::create<SessionError>(std::move(roomId), std::move(action));
    } catch (const std::exception& e) {
        fw::Logger::log("The session error popup cannot be shown: %s", {e.what()});
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void SessionError::init() {
    fw::BaseUIScreen::init();
    if (!m_content) return;
    m_retryBtn = addButton("retryBtn", [this](rt::Event&) { clicked(); });
    if (m_retryBtn && m_roomId.empty()) {
        // This text stays when the locale has no entry for the key.
        std::string label = "Retry";
        if (auto text = fw::Locale::i()->getString("IDS_TAVI_RETRY")) label = *text;
        m_retryBtn->setText(label);
    }
}

void SessionError::clicked() {
    if (m_done) return;
    m_done = true;
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    // destroy() empties m_action, so the action and the id move to locals before the removal,
    // while self keeps the object alive.
    Action action = std::move(m_action);
    std::string roomId = m_roomId;
    removeFromParent();
    fw::UIManager::i()->removePopupScreen(self);
    if (action) action(roomId);
}

void SessionError::destroy() {
    m_retryBtn.reset();
    m_action = nullptr;
    fw::BaseUIScreen::destroy();
}

} // namespace svc
