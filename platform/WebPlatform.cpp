/*
 * Answers the platform calls of a web page client by passing them on: the login to a popup
 * service, the browser question to a script run in the page. The service and the page may both be
 * absent, and then the login reports failure and the browser is "n/a". Nothing is put off in
 * initialize(), which runs its callback before it returns.
 */
#include "platform/WebPlatform.h"

#include <cmath>
#include <stdexcept>

#include "runtime/core/DebugOut.h"
#include "standins/webpage/PageBridge.h"

namespace bingo {

// The table is tried from the top and the first match wins. Edge's user agent also names Chrome,
// so the edge row has to come before the chrome row.
const char* const WebPlatform::BROWSER_DETECT =
    "function(){var u=navigator.userAgent,v=navigator.vendor||'',p=navigator.platform||'';"
    "var t=[['edge',/Edge\\/([\\d.]+)/],['chrome',/Chrome\\/([\\d.]+)/],['firefox',/Firefox\\/([\\d.]+)/],"
    "['ie',/MSIE ([\\d.]+)/],['ie',/Trident\\/.*rv:([\\d.]+)/],['opera',/OPR\\/([\\d.]+)/],"
    "['safari',/Version\\/([\\d.]+).*Safari/]];var b='unknown',n=0;"
    "for(var i=0;i<t.length;i++){var m=u.match(t[i][1]);if(m){b=t[i][0];n=parseFloat(m[1]);break;}}"
    "var o=/Win/.test(p)?'windows':/Mac/.test(p)?'mac':/iPhone|iPad|iPod/.test(p)?'ios':"
    "/Linux/.test(p)?(/Android/.test(u)?'android':'linux'):'unknown';"
    "return {browser:b,version:n,os:o,vendor:v};}";

void WebPlatform::initialize(ScreenObject* root, std::function<void()> callback) {
    m_root = root;
    if (callback) callback();
}

void WebPlatform::facebookConnect(const std::string&, const std::string& gameId,
                                  const std::vector<std::string>& perms, ConnectSuccess success,
                                  ConnectFailure failure) {
    if (!m_services.webLoginPopup) {
        rt::debugOut("platform: no game service login popup is wired");
        if (failure) failure(std::string("no game service"), "");
        return;
    }
    m_services.webLoginPopup(gameId, "_blank", perms, "", std::move(success), [failure](std::string error) {
        if (failure) failure(std::move(error), "");
    });
}

std::string WebPlatform::browser() {
    if (m_browser) return *m_browser;
    // Stored before the page is asked, so this is also the lasting answer after a missing page or
    // a failed detection: the question is put at most once.
    m_browser = "n/a";
    auto* page = m_services.page;
    if (!page || !page->available()) return *m_browser;
    try {
        const Record info = page->call(BROWSER_DETECT);
        std::string name = info.at("browser").get<std::string>();
        if (name == "ie") {
            const double version = info.at("version").is_number() ? info.at("version").get<double>()
                                                                  : std::stod(info.at("version").get<std::string>());
            // The page's answer is outside input: a version that is no
            // plain number counts as an error of the detection.
            if (!std::isfinite(version) || version < 0 || version >= 1e9)
                throw std::invalid_argument("browser version is out of range");
            // Internet Explorer carries its major version in the name: 11.0 becomes "ie11". The
            // range check above keeps the cast to long long defined.
            name += std::to_string(static_cast<long long>(std::trunc(version)));
        }
        m_browser = name;
    } catch (const std::exception& e) {
        rt::debugOut(std::string("platform: browser detection failed: ") + e.what());
    }
    return *m_browser;
}

} // namespace bingo
