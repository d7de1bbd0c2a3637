/*
 * Plays the platform's login and dialog layer on top of the in-memory network. A login picks a
 * user by script or chooser, has the network issue a token and keeps it as the current one; later
 * dialogs pass that token on, and the network decides whether it still holds. Results go back
 * through the program loop when there is one.
 */
#include "standins/social/SimulatedSocialExtension.h"

#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"

namespace standin {

void SimulatedSocialExtension::deliver(std::function<void()> fn) {
    if (auto* loop = rt::Loop::current()) loop->post(std::move(fn));
    else fn();
}

// Scripted logins are used in order, one per login call, and take precedence over the chooser.
void SimulatedSocialExtension::scriptLogin(LoginOutcome outcome, std::string userId) {
    m_loginScripts.push_back({outcome, std::move(userId)});
}

// Tokens issued at login carry this app id, so init has to come before login.
void SimulatedSocialExtension::init(const std::string& appId, std::function<void()> initialised) {
    m_appId = appId;
    deliver(std::move(initialised));
}

bool SimulatedSocialExtension::isActive(const AccessToken& token) const {
    return m_network.verifyToken(token.token).has_value();
}

// Issues a second token for the same user and app without revoking the first. With no current
// token, or when its user has been removed, the reply is empty and m_current stays as it was.
void SimulatedSocialExtension::refresh(std::function<void(std::optional<AccessToken>)> done) {
    std::optional<AccessToken> fresh;
    if (m_current && m_network.user(m_current->userId))
        fresh = m_network.issueToken(m_current->userId, m_current->appId, kTokenValidityMs);
    if (fresh) m_current = fresh;
    deliver([fresh, done] { done(fresh); });
}

void SimulatedSocialExtension::login(const std::vector<std::string>& readPermissions,
                                     std::function<void(LoginOutcome, std::optional<AccessToken>)> done) {
    ++m_logins;
    m_lastPermissions = readPermissions;
    if (m_loginScripts.empty() && m_chooser) {
        // The chooser may answer later, and its callback uses this object, which must still exist
        // by then. No user id means the player cancelled.
        m_chooser([this, done](std::optional<std::string> userId) {
            finishLogin(userId ? Script{LoginOutcome::Success, *userId} : Script{LoginOutcome::Cancel, {}}, done);
        });
        return;
    }
    // With neither a script nor a chooser, the login ends as cancelled.
    Script s{LoginOutcome::Cancel, {}};
    if (!m_loginScripts.empty()) {
        s = m_loginScripts.front();
        m_loginScripts.pop_front();
    }
    finishLogin(std::move(s), done);
}

void SimulatedSocialExtension::finishLogin(Script s,
                                           const std::function<void(LoginOutcome, std::optional<AccessToken>)>& done) {
    std::optional<AccessToken> token;
    if (s.outcome == LoginOutcome::Success) {
        // A user the network does not know turns a scripted success into an error. A login that
        // fails leaves the earlier current token in place.
        if (m_network.user(s.userId)) {
            token = m_network.issueToken(s.userId, m_appId, kTokenValidityMs);
            m_current = token;
        } else {
            s.outcome = LoginOutcome::Error;
        }
    }
    deliver([s, token, done] { done(s.outcome, token); });
}

// Before any login there is no issued token to pass, so the network answers a dialog that would
// have succeeded with an error.
void SimulatedSocialExtension::gameRequestDialog(const RequestDialogParams& params,
                                                 std::function<void(DialogResult)> done) {
    m_lastRequest = params;
    m_network.requestDialog(m_current ? m_current->token : std::string{}, params, std::move(done));
}

void SimulatedSocialExtension::shareDialog(const std::string& link, const std::string& quote,
                                           std::function<void(DialogResult)> done) {
    m_network.shareDialog(m_current ? m_current->token : std::string{}, link, quote, std::move(done));
}

// Does not go through the network: the payment handler decides the result at once, and only the
// reply is deferred. Without a handler the result stays "cancelled".
void SimulatedSocialExtension::payDialog(const std::map<std::string, std::string>& order,
                                         std::function<void(PayDialogResult)> done) {
    PayDialogResult result{"cancelled", ""};
    if (m_payments) result = m_payments(order);
    else rt::debugOut("social extension: no payment provider on this machine; the payment fails");
    deliver([result, done] { done(result); });
}

} // namespace standin
