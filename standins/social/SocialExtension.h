#pragma once
// The device's social-network extension: initialisation, the current access
// token, token refresh, login, the two dialogs of the device build's social
// screens and the pay dialog of the items the device store does not sell.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standins/social/SocialGraph.h"

namespace standin {

enum class LoginOutcome { Success, Cancel, Error };

// What the pay dialog reports when it closes: the payment's status
// ("completed", "initiated"; anything else: given up or failed) and its id.
struct PayDialogResult {
    std::string status;
    std::string paymentId;
};

class SocialExtension {
public:
    virtual ~SocialExtension() = default;
    // Calls initialised once the extension is ready for appId.
    virtual void init(const std::string& appId, std::function<void()> initialised) = 0;
    virtual std::optional<AccessToken> currentToken() const = 0;
    virtual bool isActive(const AccessToken& token) const = 0;
    // done(new token) or done(nullopt) on an error.
    virtual void refresh(std::function<void(std::optional<AccessToken>)> done) = 0;
    virtual void login(const std::vector<std::string>& readPermissions,
                       std::function<void(LoginOutcome, std::optional<AccessToken>)> done) = 0;
    virtual void gameRequestDialog(const RequestDialogParams& params, std::function<void(DialogResult)> done) = 0;
    virtual void shareDialog(const std::string& link, const std::string& quote,
                             std::function<void(DialogResult)> done) = 0;
    // The social network's pay dialog over a payment order of the game
    // service (its fields as the service made them, unchanged).
    virtual void payDialog(const std::map<std::string, std::string>& order,
                           std::function<void(PayDialogResult)> done) = 0;
};

} // namespace standin
