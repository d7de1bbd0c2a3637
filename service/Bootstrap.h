#pragma once
// Fetching the bootstrap document and the server time it brings. One fetch
// at a time: callers that ask while a fetch is under way wait for its answer,
// and all of them get the same time. The document is kept from its arrival
// until stage 2 has run through, so a later connection can apply it again
// when stage 2 stopped on an error.
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlDocument.h"
#include "service/BootstrapReader.h"
#include "service/BootstrapSwitches.h"

namespace rt {
class HttpClient;
}

namespace svc {

class Bootstrap {
public:
    using TimeCallback = std::function<void(double unixSeconds)>;

    struct Hooks {
        // The address to fetch (a fresh one per fetch, so caches are bypassed).
        std::function<std::string()> address;
        // The page's "http_server_unixtime", or "" when there is none.
        std::function<std::string()> pageServerTime;
        // Every failure of reading the document, with its message.
        std::function<void(const std::string& message)> reportError;
        // The document arrived and was read (the tracking load event).
        std::function<void()> loaded;
        // The fetch failed; the waiting callers are forgotten.
        std::function<void()> fetchFailed;
        std::function<BootstrapReadContext()> readContext;
    };

    Bootstrap(rt::HttpClient& http, Hooks hooks) : m_http(http), m_hooks(std::move(hooks)) {}
    Bootstrap(const Bootstrap&) = delete;
    Bootstrap& operator=(const Bootstrap&) = delete;
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    BootstrapSwitches& switches() { return m_switches; }
    const BootstrapSwitches& switches() const { return m_switches; }

    // Asks for the start time; fetches the document unless a fetch is under way.
    void getTimeStamp(TimeCallback callBack);
    // Stage 2: resolves the kept document's conditional blocks with the
    // current context and reads every switch. Without a kept document it
    // does nothing. True when every switch was read.
    bool setBootstrap();

    bool fetching() const { return m_fetching; }
    bool hasKeptDocument() const { return m_kept != nullptr; }
    double lastTimeStamp() const { return m_lastTimeStamp; }

    // The start-up's own reading of a document it fetched itself (a device
    // with neither a social login nor a guest name yet).
    void readForStartupOnly(const rt::XmlNode& root);

private:
    void arrived(const std::string& text, const std::string& address);
    void failed(const std::string& why);

    rt::HttpClient& m_http;
    Hooks m_hooks;
    BootstrapSwitches m_switches;
    std::vector<TimeCallback> m_waiting;
    bool m_fetching = false;
    rt::XmlDocumentPtr m_kept;
    double m_lastTimeStamp = 0;
    rt::Lifetime m_life;
};

} // namespace svc
