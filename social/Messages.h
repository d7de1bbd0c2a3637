#pragma once
// The inbox: gifts and help requests that friends sent arrive as app
// requests and are kept as messages in the save's "messages" object, so they
// survive until the player collects, answers or deletes them. Besides the
// stored list the running client keeps the inbox list (what the message
// centre shows, at most the bootstrap's inbox size) and the new-message list
// of the latest intake.
//
// A request is deleted on the social network only once the save that holds
// its message has been written, and its id stays in the save's "consumed"
// list until the network confirms the delete: a request that comes back
// (a lost delete, a restart in between) is recognised and never becomes a
// second message.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "social/SocialClock.h"
#include "social/WrpMessage.h"

namespace svc {
class AppRequests;
class Save;
} // namespace svc

namespace social {

using AppRequests = svc::AppRequests;

// The game data's `gifts` element: one gift's amount per kind and the most
// of each the player may receive per day.
struct GiftAmounts {
    double tickets = 0, powerUps = 0, coins = 0, sendCoins = 0;
    double maxTickets = 0, maxPowerUps = 0, maxCoins = 0, maxSendCoins = 0;
};

// Gifts per day per kind: the day's maximum over one gift's amount, rounded;
// 0 when a gift's amount is 0.
struct ReceiveCaps {
    int maxTicketsReceived = 0, maxPowerUpsReceived = 0, maxCoinsReceived = 0, maxSendCoinsReceived = 0;
    // The cap of a kind; none for a kind without one (collection items).
    std::optional<int> of(const std::string& kind) const;
};
ReceiveCaps receiveCaps(const GiftAmounts& gifts);

// The inbox size of the bootstrap's "messagingCenter" list ("name=number,...");
// 0 when it is missing or not a number.
int inboxSize(const std::vector<std::string>& messagingCenter);

struct MessagesContext {
    svc::Save* save = nullptr;
    SocialClock clock;
    // The pending requests; null for a player not connected through the social network.
    std::function<AppRequests*()> requests;
    std::function<GiftAmounts()> gifts;
    std::function<int()> inboxSize;
    // Whether a user id is in the team.
    std::function<bool(const std::string& uid)> inTeam;
    // The top bar's message count and the team board's message display.
    std::function<void()> changed;
    std::string clientVersion;
};

class Messages {
public:
    explicit Messages(MessagesContext context);

    // The intake: pending help and gift requests become stored messages.
    void init();
    void add(const WrpMessage& message);
    // Appends to the running inbox list only (made when the intake has not
    // run yet), not to the save: a developer's test messages, gone with the
    // run. Then the top bar's message count.
    void addToInbox(const std::vector<WrpMessage>& messages);
    void remove(const std::string& uid);
    void update(const WrpMessage& message);
    void removeOldReadMessages();
    void removeNoFriendMessages();
    void removeReadMessages();
    std::size_t count();
    void clearNewMessages() { m_newMessages = std::vector<WrpMessage>{}; }
    bool showDeleteConfirm();
    void setShowDeleteConfirm(bool on);
    bool compareVersion(const std::optional<std::string>& version) const;

    std::vector<WrpMessage> messages();
    const std::optional<std::vector<WrpMessage>>& newMessages() const { return m_newMessages; }
    const std::optional<std::vector<WrpMessage>>& messagesInbox() const { return m_inbox; }
    const ReceiveCaps& caps() const { return m_caps; }
    // The request ids whose messages are kept and whose delete is not yet confirmed.
    std::vector<std::string> consumed();

private:
    nlohmann::json& record();
    nlohmann::json& stored();
    nlohmann::json& consumedList();
    bool isStored(const std::string& uid);
    bool isConsumed(const std::string& id);
    void deleteWhenSaved(std::vector<std::string> ids);
    void confirmDeleted(const std::string& id);
    void changed();

    MessagesContext m_ctx;
    svc::Save& m_save;
    std::optional<std::vector<WrpMessage>> m_newMessages;
    std::optional<std::vector<WrpMessage>> m_inbox;
    ReceiveCaps m_caps;
    rt::Lifetime m_life;
};

} // namespace social
