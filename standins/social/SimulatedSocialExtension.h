#pragma once
// The device extension over the social-network stand-in. The login outcome
// is scripted (a test, or the developer settings, pick who logs in); with no
// script, the login's chooser asks the player who logs in, as the social
// network's own login page does; without either, the login is cancelled.
// The pay dialog hands its order to the payment provider of this machine,
// which settles it with the game service and gives the dialog's answer.
#include <deque>

#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SocialExtension.h"

namespace standin {

class SimulatedSocialExtension : public SocialExtension {
public:
    explicit SimulatedSocialExtension(MemorySocialNetwork& network) : m_network(network) {}

    // The next login ends this way; a success logs in userId.
    void scriptLogin(LoginOutcome outcome, std::string userId = {});
    // Asks the player: chosen(a user id), or chosen(none) when they cancel.
    using LoginChooser = std::function<void(std::function<void(std::optional<std::string> userId)> chosen)>;
    void setLoginChooser(LoginChooser chooser) { m_chooser = std::move(chooser); }
    void setCurrentToken(std::optional<AccessToken> token) { m_current = std::move(token); }
    const std::vector<std::string>& lastLoginPermissions() const { return m_lastPermissions; }
    int loginCount() const { return m_logins; }
    const RequestDialogParams& lastRequest() const { return m_lastRequest; }
    using PaymentProvider = std::function<PayDialogResult(const std::map<std::string, std::string>& order)>;
    void setPaymentProvider(PaymentProvider provider) { m_payments = std::move(provider); }

    void init(const std::string& appId, std::function<void()> initialised) override;
    std::optional<AccessToken> currentToken() const override { return m_current; }
    bool isActive(const AccessToken& token) const override;
    void refresh(std::function<void(std::optional<AccessToken>)> done) override;
    void login(const std::vector<std::string>& readPermissions,
               std::function<void(LoginOutcome, std::optional<AccessToken>)> done) override;
    void gameRequestDialog(const RequestDialogParams& params, std::function<void(DialogResult)> done) override;
    void shareDialog(const std::string& link, const std::string& quote,
                     std::function<void(DialogResult)> done) override;
    // Without a payment provider (a service this machine does not run) the
    // payment fails, with one debug line.
    void payDialog(const std::map<std::string, std::string>& order, std::function<void(PayDialogResult)> done) override;

private:
    static constexpr std::int64_t kTokenValidityMs = 60LL * 24 * 3600 * 1000;
    struct Script { LoginOutcome outcome; std::string userId; };
    void deliver(std::function<void()> fn);
    void finishLogin(Script s, const std::function<void(LoginOutcome, std::optional<AccessToken>)>& done);

    MemorySocialNetwork& m_network;
    std::string m_appId;
    std::optional<AccessToken> m_current;
    std::deque<Script> m_loginScripts;
    std::vector<std::string> m_lastPermissions;
    RequestDialogParams m_lastRequest;
    int m_logins = 0;
    LoginChooser m_chooser;
    PaymentProvider m_payments;
};

} // namespace standin
