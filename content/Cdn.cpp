/*
 * Turns a content path into a full address, through the game service's store or by joining a
 * portal base, the app version and a version query. Both classes build the string afresh on each
 * call, so a changed base or files version shows in the next URL.
 */
#include "content/Cdn.h"

#include <cmath>
#include <cstdio>

namespace content {

PlayerIOCdn::PlayerIOCdn(std::shared_ptr<gs::GameFS> gameFS, std::string appPath, bool pageHttps)
    : m_gameFS(std::move(gameFS)), m_appPath(std::move(appPath)), m_pageHttps(pageHttps) {}

std::string PlayerIOCdn::getURL(const std::string& path, bool matchProtocol) const {
    std::string url = m_gameFS ? m_gameFS->getUrl(m_appPath + path) : std::string();
    if (matchProtocol && !url.empty()) {
        auto colon = url.find(':');
        if (colon != std::string::npos) url = (m_pageHttps ? "https" : "http") + url.substr(colon);
    }
    return url;
}

VantorCdn::VantorCdn(std::string secureBase, std::string plainBase, std::string appVersion,
                     std::function<std::string()> filesVersion, std::function<double()> nowMs)
    : m_secure(std::move(secureBase)), m_plain(std::move(plainBase)), m_appVersion(std::move(appVersion)),
      m_filesVersion(std::move(filesVersion)), m_nowMs(std::move(nowMs)) {}

void VantorCdn::setBases(std::string secureBase, std::string plainBase) {
    m_secure = std::move(secureBase);
    m_plain = std::move(plainBase);
}

std::string VantorCdn::getURL(const std::string& path, bool matchProtocol) const {
    std::string version = m_filesVersion ? m_filesVersion() : std::string("0");
    // Without a version source the clock is used as well, so m_nowMs must be callable here.
    if (version == "0") {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", std::floor(m_nowMs()));
        version = buf;
    }
    return (ssl && matchProtocol ? m_secure : m_plain) + m_appVersion + "/" + path + "?v=" + version;
}

} // namespace content
