#pragma once
// The two ways a web guest turns into a registered player: the site's
// registration (or, on the Portava portal, the portal's own sign-in) and the
// hosting page's social-network login. Both leave the game's page.
#include <functional>
#include <string>

namespace svc {

struct RegistrationPage {
    bool portava = false;
    std::string siteUrl;
    // The page's "shortUniqueTrackingTag".
    std::string shortUniqueTag;
    // Opens an address in this browser window.
    std::function<void(const std::string& url)> navigate;
    // Runs a script function of the hosting page.
    std::function<void(const std::string& function)> pageCall;
};

// The site's registration address, its tag URL-encoded.
std::string registrationAddress(const std::string& siteUrl, const std::string& shortUniqueTag);
void registerWeb(const RegistrationPage& page);
void registerFacebook(const RegistrationPage& page);
// The wiring of a real page: the page scripts and the address opener.
RegistrationPage hostingPage(bool portava, std::string siteUrl, std::string shortUniqueTag);

// A new web guest id.
struct GUID {
    static std::string create();
};

} // namespace svc
