/*
 * Sends a web guest to registration or login, either by opening an address or by calling a script
 * function of the hosting page. The two actions work through the functions in RegistrationPage,
 * which hostingPage() fills with the real ones; an empty one makes the action do nothing.
 */
#include "service/GuestRegistration.h"

#include "framework/util/StringUtil.h"
#include "platform/PageScripts.h"
#include "platform/UrlOpener.h"
#include "service/GuestWeb.h"

namespace svc {

std::string registrationAddress(const std::string& siteUrl, const std::string& shortUniqueTag) {
    // The tag "a&b" goes out as "a%26b" and so remains one query value. The slash is added here,
    // so siteUrl should not end in one.
    return siteUrl + "/?register=true&shortUniqueTrackingTag=" + fw::StringUtil::urlEncode(shortUniqueTag);
}

void registerWeb(const RegistrationPage& page) {
    if (page.portava) {
        if (page.pageCall) page.pageCall("forceAuthentication");
    } else if (page.navigate) {
        page.navigate(registrationAddress(page.siteUrl, page.shortUniqueTag));
    }
}

void registerFacebook(const RegistrationPage& page) {
    if (page.pageCall) page.pageCall("FBLogin");
}

RegistrationPage hostingPage(bool portava, std::string siteUrl, std::string shortUniqueTag) {
    RegistrationPage page;
    page.portava = portava;
    page.siteUrl = std::move(siteUrl);
    page.shortUniqueTag = std::move(shortUniqueTag);
    page.navigate = [](const std::string& url) { bingo::UrlOpener::open(url); };
    page.pageCall = [](const std::string& function) { bingo::PageScripts::call(function); };
    return page;
}

std::string GUID::create() { return createGuestWebId(); }

} // namespace svc
