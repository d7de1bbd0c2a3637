#pragma once
// Which kind of player a launch runs, and how it connects to the game
// service, from the build, the guest name handed to the login and the page
// parameters. The first matching rule decides.
#include <map>
#include <string>

namespace svc {

using PageParameters = std::map<std::string, std::string>;

enum class Connection {
    DeviceGuest,   // simple connection as "mb" + device id, under the watchdog
    PageToken,     // token connection with the page's token
    WebGuest,      // simple connection as the web guest id, under the watchdog
    SiteAccount,   // simple connection as the site account with its login proof
    PlatformLogin, // the platform's social login (device login, or the web login popup)
};

// The kind of web page, from the guest parameter and the page's userId.
struct PageKind {
    bool guestParameterGiven = false;
    std::string guest;           // the guest parameter's text
    bool isGuestWeb = false;     // guest is exactly "true"
    bool isStandaloneWeb = false;
    bool hasToken = false;       // any non-empty token text
    bool siteAccountSteps = false; // standalone page without a usable token
};

PageKind readPageKind(const PageParameters& params);

struct ConnectionInputs {
    bool device = false;
    std::string guestName;
    PageKind page;
    std::string guestWebName;
    std::string qorWebName;
};

Connection chooseConnection(const ConnectionInputs& in);
const char* connectionName(Connection c);

// The page's value of a parameter, "" when absent.
std::string parameter(const PageParameters& params, const std::string& name);

} // namespace svc
