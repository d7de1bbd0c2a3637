/*
 * Fetches a player's campaigns from the service and decides which one a trigger may show. init()
 * starts the fetch, and fetchEnded() stores the parsed queues and raises INIT_SUCCESS or
 * INIT_FAILURE; the checks throw until one fetch has succeeded. Each check runs campaigns from the
 * front of a trigger's queue through examine(), which drops, holds back or picks them by their
 * limits. Showing and completing a campaign update the local counts and queues at once and are
 * reported to the service without waiting for its answer.
 */
#include "crm/QORCRMManager.h"

#include <cmath>
#include <stdexcept>

#include "framework/dev/Dev.h"
#include "framework/util/StringUtil.h"

namespace crm {

namespace {

// Points at the one living manager without owning it; the constructor sets it and the destructor
// clears it.
QORCRMManager* s_instance = nullptr;

// An absent limit has to differ from a limit of 0, so the result is optional instead of having a
// default.
std::optional<double> number(const nlohmann::json& campaign, const char* key) {
    const auto it = campaign.find(key);
    if (it == campaign.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::string text(const nlohmann::json& campaign, const char* key) {
    const auto it = campaign.find(key);
    return it != campaign.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string enc(std::string_view value) { return fw::StringUtil::urlEncode(value); }

} // namespace

ParsedCampaigns parseCampaignDocument(std::string_view body) {
    // With exceptions turned off, broken input gives a discarded value, which is tested next,
    // instead of a throw.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return {std::nullopt, "the campaign answer is not JSON"};
    if (!parsed.is_object()) return {std::nullopt, "the campaign answer is not an object"};
    CampaignDocument doc;
    for (const auto& [key, value] : parsed.items()) {
        // One malformed entry costs that entry alone; the rest of the document is still used.
        if (!value.is_array()) {
            fw::Dev::log("CRM: the entry \"" + key + "\" is not an array and is left out");
            continue;
        }
        // The two reserved keys hold their data as an object in the first element of the array.
        // Any other key is a trigger name with its queue of campaigns.
        if (key == "__seen__") {
            if (!value.empty() && value[0].is_object())
                for (const auto& [id, count] : value[0].items())
                    if (count.is_number()) doc.seen[id] = count.get<double>();
        } else if (key == "__carousel__") {
            if (!value.empty() && value[0].is_object()) doc.carousel = value[0];
        } else {
            std::deque<Campaign>& queue = doc.events[key];
            for (const auto& campaign : value) {
                // The _id is required because the seen counts, the session counters and the
                // reports are all keyed by it.
                if (!campaign.is_object() || !campaign.contains("_id") || !campaign["_id"].is_string()) {
                    fw::Dev::log("CRM: a campaign of \"" + key + "\" without a text _id is left out");
                    continue;
                }
                // Each campaign gets one shared JSON object. Queues and callers hold the same
                // object, so what examine() writes into it is visible to both.
                queue.push_back(std::make_shared<nlohmann::json>(campaign));
            }
        }
    }
    return {std::move(doc), {}};
}

QORCRMManager::QORCRMManager(CRMClientParts parts) : m_parts(std::move(parts)) {
    // Thrown before s_instance is touched, so the manager that already exists stays registered.
    if (s_instance) throw std::logic_error("Cannot create a QORCRMManager");
    s_instance = this;
}

QORCRMManager::~QORCRMManager() {
    if (m_pending) m_parts.http.cancel(m_pending);
    if (m_limit) m_parts.loop.cancelTimer(m_limit);
    if (s_instance == this) s_instance = nullptr;
}

QORCRMManager& QORCRMManager::instance() {
    if (!s_instance) throw std::logic_error("no QORCRMManager is made");
    return *s_instance;
}

bool QORCRMManager::exists() { return s_instance != nullptr; }

std::int64_t QORCRMManager::now() const {
    return static_cast<std::int64_t>(std::ceil(m_parts.nowSeconds ? m_parts.nowSeconds() : 0));
}

std::string QORCRMManager::operationUrl(const std::string& operation) const {
    // Every segment is encoded: an id is never taken as a path of its own.
    return m_baseUrl + "/" + enc(m_gameId) + "/" + enc(m_userId) + "/" + operation;
}

std::string QORCRMManager::checkUrl() const {
    std::string url = operationUrl("check") + "?ts=" + std::to_string(now());
    if (m_version) url += "&v=" + enc(*m_version);
    if (m_size) url += "&size=" + enc(*m_size);
    return url;
}

void QORCRMManager::init(std::string gameId, std::string userId, std::optional<std::string> platform,
                         std::optional<std::string> size, std::optional<std::string> version, bool staging,
                         double timeLimitMs) {
    m_gameId = std::move(gameId);
    m_userId = std::move(userId);
    m_platform = std::move(platform);
    m_size = std::move(size);
    m_version = std::move(version);
    // Trailing slashes are cut because operationUrl() puts in its own.
    m_baseUrl = staging ? _stagingCrmUrl : _prodCrmUrl;
    while (!m_baseUrl.empty() && m_baseUrl.back() == '/') m_baseUrl.pop_back();
    // A limit of 0 or less keeps the value already set.
    if (timeLimitMs > 0) m_timeLimitMs = timeLimitMs;
    // A fetch still running is abandoned: its answer and limit are ignored.
    if (m_pending) m_parts.http.cancel(m_pending);
    if (m_limit) m_parts.loop.cancelTimer(m_limit);
    m_pending = 0;
    m_limit = 0;
    // Each fetch has its own number, and its callbacks compare it with m_fetch. If init() is
    // called again during fetch 1, m_fetch moves on and a late answer to fetch 1 is ignored.
    const std::uint64_t fetch = ++m_fetch;
    if (m_baseUrl.empty()) {
        fw::Dev::log("CRM: no campaign service address is configured");
        // The failure is deferred so that init() returns before the event is raised, as it does
        // with a real request.
        m_parts.loop.setTimeout(0, m_life.guard([this, fetch] {
            if (fetch == m_fetch) fetchEnded(false, {});
        }));
        return;
    }
    rt::HttpRequest request = rt::HttpRequest::get(checkUrl());
    request.timeoutMs = 0; // the client's own limit below ends it
    if (m_platform) request.headers.emplace_back("User-Agent", "bingo QORPLATFORM=" + *m_platform);
    m_pending = m_parts.http.request(std::move(request), m_life.guard([this, fetch](const rt::HttpResponse& r) {
        if (fetch != m_fetch) return;
        // The request is over, so its id is cleared before anything could try to cancel it.
        m_pending = 0;
        if (!r.error.empty() || r.status != 200) {
            fw::Dev::log("CRM: the check failed: " + (r.error.empty() ? "status " + std::to_string(r.status) : r.error));
            return fetchEnded(false, {});
        }
        fetchEnded(true, r.text());
    }));
    m_limit = m_parts.loop.setTimeout(m_timeLimitMs, m_life.guard([this, fetch] {
        if (fetch != m_fetch) return;
        // This timer has just fired; clearing its id keeps fetchEnded() from cancelling it.
        m_limit = 0;
        fw::Dev::log("CRM: the check took longer than " + std::to_string(static_cast<int>(m_timeLimitMs)) + " ms");
        if (m_pending) m_parts.http.cancel(m_pending);
        m_pending = 0;
        fetchEnded(false, {});
    }));
}

void QORCRMManager::fetchEnded(bool ok, const std::string& body) {
    // The answer and the time limit both lead here. Raising the number makes the one that comes
    // second return without effect.
    ++m_fetch; // nothing more of this fetch counts
    if (m_limit) m_parts.loop.cancelTimer(m_limit);
    m_limit = 0;
    if (ok) {
        ParsedCampaigns parsed = parseCampaignDocument(body);
        if (!parsed.document) {
            fw::Dev::log("CRM: " + parsed.error);
            ok = false;
        } else {
            // Stored only after a full parse, so a failed refetch leaves the earlier campaigns
            // usable. The session counters in m_shownEvents are not reset by a new fetch.
            m_events = std::move(parsed.document->events);
            m_eventsSeen = std::move(parsed.document->seen);
            m_carouselInfo = std::move(parsed.document->carousel);
            m_initComplete = true;
        }
    }
    dispatchEvent(ok ? QORCRMEvent::INIT_SUCCESS : QORCRMEvent::INIT_FAILURE);
}

QORCRMManager::Examined QORCRMManager::examine(const std::string& trigger, std::deque<Campaign>& queue) {
    // The campaign is taken off the queue first, and each path below decides whether it goes back
    // to the end. Dropped means it is gone from this queue until another fetch brings it.
    Campaign campaign = queue.front();
    queue.pop_front();
    nlohmann::json& c = *campaign;
    // Kept in the campaign so that track() can later name the trigger it was picked for.
    c["eventTypeId"] = trigger;
    const std::string id = text(c, "_id");
    if (auto max = number(c, "maxTimesShown")) {
        const auto seen = m_eventsSeen.find(id);
        // With a limit of 3, a campaign seen twice passes and one seen three times is dropped.
        if (seen != m_eventsSeen.end() && seen->second >= *max) return Examined::Dropped;
    }
    const std::int64_t t = now();
    // Both ends of the time window count as inside it. A campaign whose start still lies ahead is
    // dropped, not held back.
    if (auto start = number(c, "startTime"); start && static_cast<double>(t) < *start) return Examined::Dropped;
    if (auto end = number(c, "endTime"); end && static_cast<double>(t) > *end) return Examined::Dropped;
    const std::optional<double> perSession = number(c, "timesPerSession");
    const std::optional<double> cooldown = number(c, "cooldown");
    auto counter = m_shownEvents.find(id);
    if (counter == m_shownEvents.end()) {
        // First pick in this session. With no timesPerSession, or one from 0 to 1, the campaign is
        // shown this once and needs no counter.
        if (!perSession || (*perSession >= 0 && *perSession <= 1)) return Examined::Picked;
        queue.push_back(campaign);
        RunCounter fresh;
        fresh.count = 1;
        if (cooldown) fresh.ts = t;
        m_shownEvents[id] = fresh;
        return Examined::Picked;
    }
    RunCounter& run = counter->second;
    // With a last pick at 1000 and a cooldown of 60, the campaign is held back at 1059 and may be
    // picked again at 1060. It returns to the end of the queue and its count does not change.
    if (cooldown && run.ts && static_cast<double>(t) < static_cast<double>(*run.ts) + *cooldown) {
        queue.push_back(campaign);
        return Examined::HeldBack;
    }
    if (cooldown) run.ts = t;
    ++run.count;
    // A negative timesPerSession means no limit. With 3, the first pick sets the count to 1, the
    // second raises it to 2 and requeues since 3 > 2, and the third raises it to 3 and leaves the
    // campaign out.
    if (perSession && (*perSession < 0 || *perSession > run.count)) queue.push_back(campaign);
    return Examined::Picked;
}

Campaign QORCRMManager::checkForEvent(const std::string& trigger, bool countAsShown) {
    if (!m_initComplete) throw std::logic_error("QORCRMManager must be inited before checking for actions");
    auto it = m_events.find(trigger);
    if (it == m_events.end()) return nullptr;
    std::deque<Campaign>& queue = it->second;
    // The number of rounds is fixed at the start, so a campaign that was held back and requeued is
    // not examined twice in one call.
    for (std::size_t left = queue.size(); left > 0 && !queue.empty(); --left) {
        // This copy keeps the campaign alive, since examine() may remove it from the queue for
        // good.
        Campaign head = queue.front();
        if (examine(trigger, queue) == Examined::Picked) {
            // Counted as shown only on request; otherwise the seen count stays as it was until
            // markEventShown() is called.
            if (countAsShown) markEventShown(head);
            return head;
        }
    }
    return nullptr;
}

std::optional<QORCRMManager::Eligible> QORCRMManager::checkForEvents(const std::string& trigger) {
    if (!m_initComplete) throw std::logic_error("QORCRMManager must be inited before checking for actions");
    Eligible out;
    auto it = m_events.find(trigger);
    if (it != m_events.end()) {
        std::deque<Campaign>& queue = it->second;
        // The fixed number of rounds is essential here: an unlimited campaign without a cooldown
        // is requeued at each pick, and a loop until the queue is empty would not end.
        for (std::size_t left = queue.size(); left > 0 && !queue.empty(); --left) {
            Campaign head = queue.front();
            if (examine(trigger, queue) == Examined::Picked) out.events.push_back(head);
        }
    }
    // Without carousel settings or without a single pick there is nothing to show. The picks are
    // not marked as shown here.
    if (!m_carouselInfo || out.events.empty()) return std::nullopt;
    out.carousel = *m_carouselInfo;
    return out;
}

void QORCRMManager::track(const char* event, const Campaign& campaign) const {
    if (!m_parts.track) return;
    // The trigger is the one examine() wrote into the campaign; one that was never examined
    // reports an empty text unless its own data has that member.
    m_parts.track(event, {{"campaign_id", text(*campaign, "_id")},
                          {"promo_type", text(*campaign, "type")},
                          {"trigger_type", text(*campaign, "eventTypeId")}});
}

void QORCRMManager::post(const std::string& operation, const std::string& form) {
    if (m_baseUrl.empty()) return;
    rt::HttpRequest request =
        rt::HttpRequest::post(operationUrl(operation), rt::toBytes(form), "application/x-www-form-urlencoded");
    if (m_platform) request.headers.emplace_back("User-Agent", "bingo QORPLATFORM=" + *m_platform);
    // Sent once; the answer is not read and a failure is not retried.
    m_parts.http.request(std::move(request), [operation](const rt::HttpResponse& r) {
        if (!r.ok()) fw::Dev::log("CRM: the " + operation + " report was not taken");
    });
}

void QORCRMManager::markEventShown(const Campaign& campaign) {
    if (!campaign) return;
    track("APP_PROMO_SHOWED", campaign);
    const std::string id = text(*campaign, "_id");
    // Raised locally at once, so the next examine() sees it without a new fetch. Campaigns without
    // maxTimesShown are not counted, as examine() does not ask for their count. An absent entry
    // starts from 0.
    if (number(*campaign, "maxTimesShown")) m_eventsSeen[id] += 1;
    post("seen", "id=" + enc(id));
}

void QORCRMManager::markEventCompletion(const Campaign& campaign) {
    if (!m_initComplete) throw std::logic_error("QORCRMManager must be inited before marking action completion");
    if (!campaign) return;
    track("APP_PROMO_ACCEPTED", campaign);
    // Copied out before the queues change, because the erasing below compares against it.
    const std::string id = text(*campaign, "_id");
    std::optional<std::int64_t> action;
    if (auto a = campaign->find("actionId"); a != campaign->end() && a->is_number_integer())
        action = a->get<std::int64_t>();
    // Without a whole-number actionId nothing is posted, and the removal below goes by _id alone.
    if (action) post("mark", "actionId=" + std::to_string(*action));
    // Every trigger's queue is searched, since one action can be offered by several campaigns. If
    // two campaigns under different triggers both carry actionId 7, completing one removes both.
    for (auto& [trigger, queue] : m_events) {
        std::erase_if(queue, [&](const Campaign& other) {
            if (text(*other, "_id") == id) return true;
            if (!action) return false;
            const auto a = other->find("actionId");
            return a != other->end() && a->is_number_integer() && a->get<std::int64_t>() == *action;
        });
    }
    // The session counter goes too, so if a later fetch brings the campaign back, it counts from
    // the start.
    m_shownEvents.erase(id);
}

double QORCRMManager::seenCount(const std::string& campaignId) const {
    const auto it = m_eventsSeen.find(campaignId);
    return it == m_eventsSeen.end() ? 0 : it->second;
}

std::size_t QORCRMManager::queueSize(const std::string& trigger) const {
    const auto it = m_events.find(trigger);
    // Campaigns waiting out a cooldown are included, as they stay in the queue; an unknown trigger
    // gives 0.
    return it == m_events.end() ? 0 : it->second.size();
}

} // namespace crm
