#include "service/GuestRegistration.h"

#include "platform/PageScripts.h"
#include "platform/UrlOpener.h"
#include "service/GuestWeb.h"

namespace svc {

namespace {

std::string urlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string registrationAddress(const std::string& siteUrl, const std::string& shortUniqueTag) {
    return siteUrl + "/?register=true&shortUniqueTrackingTag=" + urlEncode(shortUniqueTag);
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
