#pragma once
// The row of three tabs the social popups share (the message centre, the
// send-gifts popup and the invite dialog). A press on another popup's tab
// lets the host close itself, then opens that popup; the host's own tab
// reacts to nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Button.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace fw {
class BaseUIScreen;
}

namespace social {

class SocialTabs {
public:
    static constexpr const char* MESSAGES = "tabMessagingCenter";
    static constexpr const char* GIFTS = "tabSendGifts";
    static constexpr const char* INVITE = "tabInviteFriends";

    // Opens the popup of a tab.
    using Open = std::function<void(const std::string& tabId)>;

    // The tabs are the children of the three names in `content` (the host's
    // art); `tabClicked` runs first with the pressed tab's id (the host closes there).
    SocialTabs(fw::BaseUIScreen& host, const std::shared_ptr<rt::DisplayObjectContainer>& content,
               std::function<void(const std::string& tabId)> tabClicked, std::string ownId, Open open);
    ~SocialTabs() { destroy(); }
    SocialTabs(const SocialTabs&) = delete;
    SocialTabs& operator=(const SocialTabs&) = delete;

    void press(const std::string& tabId);
    void destroy();
    const std::string& ownId() const { return m_own; }

private:
    std::function<void(const std::string&)> m_clicked;
    std::string m_own;
    Open m_open;
    std::vector<std::shared_ptr<fw::Button>> m_tabs;
    rt::Lifetime m_life;
};

} // namespace social
