/*
 * Hands each key-down first to the rich-text editor, except Enter, and then to the registered
 * listeners, so a listener sees the input after the editor has handled the key.
 */
#include "round/chat/ChatContainerController.h"

namespace bingo::round {

ChatContainerController::ChatContainerController(std::shared_ptr<rt::RichTextInput> container, double width,
                                                 double height)
    : m_container(std::move(container)), m_width(width), m_height(height) {}

bool ChatContainerController::keyDown(unsigned keyCode, unsigned charCode, rt::KeyModifiers mods) {
    bool taken = false;
    if (keyCode != 13 && m_container) taken = m_container->handleKeyDown(keyCode, charCode, mods);
    dispatch(keyCode);
    return taken;
}

std::uint64_t ChatContainerController::addListener(Listener listener) {
    const auto id = m_next++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void ChatContainerController::removeListener(std::uint64_t id) { m_listeners.erase(id); }

void ChatContainerController::dispatch(unsigned keyCode) {
    // A listener may remove itself or others while the key is handed round.
    auto listeners = m_listeners;
    // Ids grow from 1 and the map keeps them in order, so listeners run in order of registration;
    // one added during the round waits for the next key.
    for (auto& [id, fn] : listeners)
        if (m_listeners.count(id) && fn) fn(keyCode);
}

} // namespace bingo::round
