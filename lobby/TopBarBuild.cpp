// What the bar enables by build, and its message badge.
//
// The mail, daily-bonus, daily-spin and surprise-room buttons and the medal
// "+" lead to features the standalone web page does not offer, so there they
// stay off. Elsewhere they wait for the post-loader, which brings their art.
#include "lobby/TopBar.h"

#include "runtime/display/TextField.h"

namespace lobby {

void TopBar::setPostLoaderButtonsEnabled(bool enabled) {
    for (const auto& b : m_buildButtons) b->setEnabled(enabled);
}

void TopBar::enableByBuild() {
    if (m_services.standaloneWeb && m_services.standaloneWeb()) {
        setPostLoaderButtonsEnabled(false);
        return;
    }
    updateMessages();
    if (!m_services.postLoaderDone || m_services.postLoaderDone()) return;
    setPostLoaderButtonsEnabled(false);
    // Asked again at each rebuild: a new lobby clears the post-loader's queue.
    if (m_services.whenPostLoaded)
        m_services.whenPostLoaded(m_lifetime.guard([this] { setPostLoaderButtonsEnabled(true); }));
}

void TopBar::updateMessages() {
    if (!m_art || !part("buttonBar")) return;
    int count = 0;
    if (m_services.inboxCount)
        if (const std::optional<int> listed = m_services.inboxCount())
            count = m_services.socialConnected && m_services.socialConnected() ? *listed : 0;
    auto holder = std::dynamic_pointer_cast<rt::MovieClip>(part("buttonBar.holderMessage"));
    auto text = part("buttonBar.textmessage");
    if (holder) holder->gotoAndStop(count > 0 ? "red" : "green");
    if (holder) holder->setVisible(count > 0);
    if (text) text->setVisible(count > 0);
    setText("buttonBar.textmessage", std::to_string(count));
}

} // namespace lobby
