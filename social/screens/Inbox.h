#pragma once
// The message centre: the popup listing the gifts and help requests friends
// sent. Gifts are collected one by one or all at once (the day's caps and
// the service's payment are the social layer's), gifts are returned, help
// requests answered, messages deleted. It closes by itself 1.2 s after the
// last row was collected or deleted.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "social/screens/AMessenger.h"

namespace social {

struct WaitingInbox;

class Inbox : public AMessenger {
public:
    static constexpr const char* LIBRARY = "messages";
    static constexpr double AUTO_CLOSE = 1.2;
    static constexpr const char* TAB_ID = "tabMessagingCenter";

    static constexpr double POLL_MS = 1000;

    // Opens the message centre (one at a time) under the loading overlay,
    // once the social network's friend list is complete and the stored
    // messages are read (asking again every second); none until then, or
    // when its art is missing.
    static std::shared_ptr<Inbox> open(InboxHooks hooks);
    // An inbox asked for is waiting for the friends or the messages.
    static bool waiting();
    // The open message centre, if any.
    static std::shared_ptr<Inbox> current();

    Inbox(fw::PropertySet props, InboxHooks hooks);
    const char* className() const override { return "Inbox"; }

    // A credited gift's clip ("tickets", "power_ups", coins).
    void showAnimation(const std::string& kind) override;
    void checkCloseWindow() override;
    void detectShowCollectAll() override;
    void updateFriendsMessages() { showMessages(); }
    void collectAll();
    void onClose();

    bool collectAllEnabled() const;
    bool collecting() const { return m_collecting; }
    bool closed() const { return m_closed; }

    void destroy() override;

protected:
    void init() override;
    std::unique_ptr<AMessageEntry> makeEntry(const WrpMessage& message) override;

private:
    static void waitThenBuild(std::shared_ptr<WaitingInbox> pending);
    static std::shared_ptr<Inbox> build(InboxHooks hooks);
    void collectNext(std::shared_ptr<std::vector<WrpMessage>> walk, std::size_t at);
    void finishCollectAll();
    void closePopup();
    // The popup goes without resuming the lobby (another tab opens next).
    void closeCurrentTab();

    std::shared_ptr<fw::Button> m_close, m_collectAll;
    std::unique_ptr<SocialTabs> m_tabs;
    std::map<std::string, std::shared_ptr<rt::MovieClip>> m_clips;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_returns;
    bool m_collecting = false;
    bool m_closed = false;
};

} // namespace social
