#pragma once
// Sending a gift or a help request: an app-owned object is created for it,
// then the app request goes out through the social network's request dialog
// with the data string that tells the receiving client what it is. Only the
// recipients the dialog names are recorded: in today's lists, and at the
// service, which pays a recipient's claim only for a gift it knows was sent.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"

namespace social {

class Action;
class Gifts;

struct GiftSenderContext {
    Gifts* gifts = nullptr;
    Action* action = nullptr;
    // The request operation of the identity component: title, message,
    // recipients joined by ",", data, answer, error, object id, help flag.
    std::function<void(const std::string& title, const std::string& message, const std::string& to,
                       const std::string& data, std::function<void(const nlohmann::json&)> answer,
                       std::function<void()> error, const std::string& objectId, bool help)>
        sendRequests;
    std::function<std::string(const std::string& id)> text;
    std::function<std::string()> trackingTag;
    std::function<std::string()> gameLink; // empty: none
    std::function<std::string()> userId;
    std::string clientVersion;
    // A collection item that is not a free gift costs the sender one copy per recipient.
    std::function<bool(const std::string& item)> costsACopy;
    std::function<void(const std::string& item)> removeCopy;
    // Tells the service which request went to whom (request id up to "_", kind, recipients).
    std::function<void(const std::string& requestId, const std::string& kind, const std::vector<std::string>& to)>
        recordSend;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<void(const std::string& text)> showError; // web builds; none on devices
};

class GiftSender {
public:
    explicit GiftSender(GiftSenderContext context) : m_ctx(std::move(context)) {}

    void sendGiftTo(const std::string& kind, const std::vector<std::string>& recipients,
                    std::function<void()> callback = {});
    void sendRequestTo(const std::string& kind, const std::vector<std::string>& recipients,
                       std::function<void()> callback = {});

private:
    void send(bool help, const std::string& kind, const std::vector<std::string>& recipients,
              std::function<void()> callback);

    GiftSenderContext m_ctx;
    rt::Lifetime m_life;
};

} // namespace social
