#include "social/screens/SocialTabs.h"

#include "framework/screens/BaseUIScreen.h"
#include "runtime/display/MovieClip.h"

namespace social {

SocialTabs::SocialTabs(fw::BaseUIScreen& host, const std::shared_ptr<rt::DisplayObjectContainer>& content,
                       std::function<void(const std::string&)> tabClicked, std::string ownId, Open open)
    : m_clicked(std::move(tabClicked)), m_own(std::move(ownId)), m_open(std::move(open)) {
    if (!content) return;
    for (const char* id : {MESSAGES, GIFTS, INVITE}) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content->getChildByName(id));
        if (!clip) continue;
        if (id == m_own) {
            // The host's own tab shows as the chosen one and takes no press.
            clip->gotoAndStop("down");
            clip->setMouseEnabled(false);
            clip->setMouseChildren(false);
            continue;
        }
        const std::string tab = id;
        m_tabs.push_back(host.addButtonInstance(clip, m_life.guard([this, tab](rt::Event&) { press(tab); })));
    }
}

void SocialTabs::press(const std::string& tabId) {
    if (tabId == m_own) return;
    // The host closes in its callback and this bar goes with it: the opener is held here.
    const auto clicked = m_clicked;
    const Open open = m_open;
    if (clicked) clicked(tabId);
    if (open) open(tabId);
}

void SocialTabs::destroy() {
    m_life.reset();
    m_tabs.clear();
    m_clicked = nullptr;
    m_open = nullptr;
}

} // namespace social
