#pragma once
// Collecting a stored gift, without the screen that offers it: the day's cap
// of its kind is checked, the service is asked to pay it, what it pays is
// credited and the message is marked read with the day's count in one save.
// A gift over the cap stays listed, unread, for a later day. A gift the
// service paid before ("again": the save that marked it read was lost) is
// credited from the player's own stock again, but coins, which the service
// already holds, are not changed twice.
#include <functional>
#include <string>

#include "social/WrpMessage.h"

namespace social {

class Gifts;
class Messages;

enum class CollectOutcome { Collected, MaximumReached, Unknown, Failed };

struct GiftCollectContext {
    Gifts* gifts = nullptr;
    Messages* messages = nullptr;
    std::function<double()> lastTimeStamp;
    // The status a claim gets at once when no session room can take it.
    static constexpr const char* OFFLINE = "offline";
    // The service's answer to a claim: status ("paid", "again", "capped",
    // "unknown", or OFFLINE), kind and amount. Coins come paid into the
    // vault by the service.
    std::function<void(const std::string& uid,
                       std::function<void(const std::string& status, const std::string& kind, int amount)> answer)>
        claim;
    // Credits a gift of the kind: tickets, power-ups, a collection item, or
    // coins (the coin mirror follows the service's payment only when `coinsToo`).
    std::function<void(const std::string& kind, int amount, bool coinsToo)> credit;
};

class GiftCollect {
public:
    explicit GiftCollect(GiftCollectContext context) : m_ctx(std::move(context)) {}
    // done gets the outcome once the service answered.
    void collect(const WrpMessage& message, std::function<void(CollectOutcome)> done);
    // Whether the day's cap of the kind is reached.
    bool maximumReached(const std::string& kind);

private:
    GiftCollectContext m_ctx;
};

} // namespace social
