#pragma once
// The content networks a server URL can come from: the game service's
// content store, or the maker's portal CDN with a version query.
#include <functional>
#include <memory>
#include <string>

#include "standins/gameservice/client/GameClient.h"

namespace content {

class Cdn {
public:
    virtual ~Cdn() = default;
    // matchProtocol: the URL takes the page's protocol (or the secure base).
    virtual std::string getURL(const std::string& path, bool matchProtocol) const = 0;
    bool ssl = false;
};

// "<content store URL of the content root>" + path.
class PlayerIOCdn final : public Cdn {
public:
    PlayerIOCdn(std::shared_ptr<gs::GameFS> gameFS, std::string appPath, bool pageHttps);
    std::string getURL(const std::string& path, bool matchProtocol) const override;

private:
    std::shared_ptr<gs::GameFS> m_gameFS;
    std::string m_appPath;
    bool m_pageHttps;
};

// base + app version + "/" + path + "?v=" + files version (the time in
// milliseconds when the version is "0", so that every request is new).
class VantorCdn final : public Cdn {
public:
    VantorCdn(std::string secureBase, std::string plainBase, std::string appVersion,
              std::function<std::string()> filesVersion, std::function<double()> nowMs);
    std::string getURL(const std::string& path, bool matchProtocol) const override;
    void setBases(std::string secureBase, std::string plainBase);

private:
    std::string m_secure;
    std::string m_plain;
    std::string m_appVersion;
    std::function<std::string()> m_filesVersion;
    std::function<double()> m_nowMs;
};

} // namespace content
