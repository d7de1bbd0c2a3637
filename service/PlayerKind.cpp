/*
 * Sorts a launch into one way of connecting: readPageKind() turns the raw page parameters into
 * flags, and chooseConnection() reads them through ConnectionInputs together with the device flag
 * and the names. Nothing is kept between calls.
 */
#include "service/PlayerKind.h"

namespace svc {

std::string parameter(const PageParameters& params, const std::string& name) {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

PageKind readPageKind(const PageParameters& params) {
    PageKind k;
    auto guest = params.find("guest");
    k.guestParameterGiven = guest != params.end();
    k.guest = k.guestParameterGiven ? guest->second : "";
    const std::string userId = parameter(params, "userId");
    const std::string token = parameter(params, "fb_access_token");
    k.hasToken = !token.empty();
    k.isGuestWeb = k.guestParameterGiven && k.guest == "true";
    k.isStandaloneWeb = k.guestParameterGiven &&
                        (k.guest == "false" || k.guest.empty() || (k.guest == "true" && userId.empty()) || k.isGuestWeb);
    const bool standaloneBySiteRule =
        k.guestParameterGiven && (k.guest == "false" || k.guest.empty() || (k.guest == "true" && userId.empty()));
    // For the site account steps "undefined" is no token either.
    const bool usableToken = !token.empty() && token != "undefined";
    // The text "undefined" with guest "false" sets both hasToken and siteAccountSteps, because
    // hasToken accepts any non-empty text.
    k.siteAccountSteps = standaloneBySiteRule && !usableToken;
    return k;
}

Connection chooseConnection(const ConnectionInputs& in) {
    if (in.device) return in.guestName.empty() ? Connection::PlatformLogin : Connection::DeviceGuest;
    // Must stay ahead of the guest test: a token on a page with guest "true" wins as long as
    // neither web name is given. With either name set, the token is passed over and the rules
    // below decide.
    if (in.page.hasToken && in.guestWebName.empty() && in.qorWebName.empty()) return Connection::PageToken;
    if (in.page.isGuestWeb) return Connection::WebGuest;
    if (in.page.guestParameterGiven && in.page.guest == "false" && !in.qorWebName.empty())
        return Connection::SiteAccount;
    return Connection::PlatformLogin;
}

const char* connectionName(Connection c) {
    switch (c) {
    case Connection::DeviceGuest: return "device guest";
    case Connection::PageToken: return "page token";
    case Connection::WebGuest: return "web guest";
    case Connection::SiteAccount: return "site account";
    case Connection::PlatformLogin: return "platform login";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace svc
