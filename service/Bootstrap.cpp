/*
 * Fetches the bootstrap document over HTTP, hands the resulting time to the waiting callers and
 * applies the document in two stages. getTimeStamp queues a caller and starts a fetch, which ends
 * in arrived or failed; arrived keeps the parsed document and runs stage 1, and setBootstrap later
 * runs stage 2 on it. Reading errors go to the reportError hook and do not leave these methods as
 * exceptions. readForStartupOnly fills some of the same switches from a document passed in,
 * without touching the kept one.
 */
#include "service/Bootstrap.h"

#include <cmath>

#include "framework/config/Config.h"
#include "framework/time/TimeStamp.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/http/HttpClient.h"

namespace svc {

void Bootstrap::getTimeStamp(TimeCallback callBack) {
    // Queued before the fetching check, so a caller that comes during a fetch is answered by it.
    // An empty callback is not queued but can still start a fetch.
    if (callBack) m_waiting.push_back(std::move(callBack));
    if (m_fetching) return;
    m_fetching = true;
    const std::string address = m_hooks.address();
    m_http.request(rt::HttpRequest::get(address), m_life.guard([this, address](const rt::HttpResponse& r) {
        if (!r.ok()) return failed(r.error.empty() ? "status " + std::to_string(r.status) : r.error);
        arrived(r.text(), address);
    }));
}

void Bootstrap::failed(const std::string& why) {
    rt::debugOut("bootstrap: the document could not be fetched: " + why);
    m_fetching = false;
    // The callers are dropped without being called; a later getTimeStamp starts a new fetch.
    m_waiting.clear();
    if (m_hooks.fetchFailed) m_hooks.fetchFailed();
}

void Bootstrap::arrived(const std::string& text, const std::string& address) {
    m_fetching = false;
    const BootstrapReadContext context = m_hooks.readContext ? m_hooks.readContext() : BootstrapReadContext{};
    std::optional<double> time;
    auto parsed = rt::XmlDocument::parse(text, address);
    if (!parsed.ok()) {
        // A document kept from an earlier fetch stays.
        if (m_hooks.reportError) m_hooks.reportError(parsed.error);
    } else {
        m_kept = parsed.document;
        const std::string page = m_hooks.pageServerTime ? m_hooks.pageServerTime() : "";
        const std::int64_t pageTime = bootstrap::wholeNumberOf(page);
        // Zero stands for a missing, unreadable or out-of-range page time, and the device clock
        // takes over. The time is set before stage 1, so an error there does not lose it.
        time = pageTime != 0 ? static_cast<double>(pageTime) : rt::EpochClock::nowSeconds();
        BootstrapReadContext c = context;
        c.serverTime = *time;
        try {
            readStage1(m_kept->root(), m_switches, c);
        } catch (const std::exception& e) {
            if (m_hooks.reportError) m_hooks.reportError(e.what());
        }
    }
    if (m_hooks.loaded) m_hooks.loaded();
    // The callers get the time unrounded, while the stored one is rounded up: 1000.2 reaches them
    // as 1000.2 and is kept as 1001.
    const double t = time.value_or(std::ceil(rt::EpochClock::nowSeconds()));
    m_lastTimeStamp = std::ceil(t);
    fw::TimeStamp::setCurrentTime(m_lastTimeStamp);
    std::vector<TimeCallback> waiting;
    // The queue is emptied before the calls, so a callback may ask for the time again without
    // changing the list being walked.
    waiting.swap(m_waiting);
    for (auto& cb : waiting) cb(t);
}

bool Bootstrap::setBootstrap() {
    if (!m_kept) return false;
    try {
        // The conditional blocks are resolved on a copy: when this stage
        // stops on an error, the kept document still holds every block, so
        // a later connection resolves them with its own player's number.
        auto resolved = rt::XmlDocument::parseOrThrow(m_kept->toString(false), "bootstrap");
        fw::Config::instance().process(resolved, "bootstrap");
        readStage2(resolved->root(), m_switches, m_hooks.readContext ? m_hooks.readContext() : BootstrapReadContext{});
    } catch (const std::exception& e) {
        // The rows before the error are applied; the document stays so a
        // later connection applies it again from the first row.
        if (m_hooks.reportError) m_hooks.reportError(e.what());
        return false;
    }
    // Only a full success drops the document, so a further call returns false until a new one
    // arrives.
    m_kept.reset();
    return true;
}

void Bootstrap::readForStartupOnly(const rt::XmlNode& root) {
    m_switches.minSpaceAvailable = bootstrap::list(root, "minSpaceAvailable");
    m_switches.filesVersion = root.child("current_version") ? bootstrap::text(root, "current_version") : "0";
    readLastVersions(root, m_switches);
    try {
        m_switches.updatePopupBlock = bootstrap::block(root, "updatePopupData");
        m_switches.updatePopup = {bootstrap::text(m_switches.updatePopupBlock, "title"),
                                  bootstrap::text(m_switches.updatePopupBlock, "text"),
                                  bootstrap::text(m_switches.updatePopupBlock, "marketUrl")};
        m_switches.prodCrmUrl = bootstrap::text(root, "prodCrmUrl");
        m_switches.stagingCrmUrl = bootstrap::text(root, "stagingCrmUrl");
        const rt::XmlNode urls = bootstrap::block(root, "filesManagerUrls");
        // The first document to get here decides the paths, and an empty address leaves the
        // present value. Stage 1 and stage 2 share this flag, so they do not replace the paths
        // afterwards.
        if (!m_switches.cdnPathsSet) {
            m_switches.cdnPathsSet = true;
            if (auto v = bootstrap::text(urls, "sslUrl"); !v.empty()) m_switches.cdnPaths.sslUrl = v;
            if (auto v = bootstrap::text(urls, "url"); !v.empty()) m_switches.cdnPaths.url = v;
        }
    } catch (const std::exception& e) {
        if (m_hooks.reportError) m_hooks.reportError(e.what());
    }
    // Runs after an error too, and takes the device clock, as no page time is asked for here.
    fw::TimeStamp::setCurrentTime(std::ceil(rt::EpochClock::nowSeconds()));
}

} // namespace svc
