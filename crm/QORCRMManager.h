#pragma once
// The campaign client: the game's one link to the campaign service. It
// fetches the player's campaigns, keeps them in queues by trigger, picks on
// request the campaign a trigger should show under each campaign's own
// display rules, and reports showings and completions to the service.
//
// One instance lives at a time (the shell makes it); a second construction
// while it lives fails. Its outcome events are raised on itself.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/http/HttpClient.h"

namespace crm {

// A campaign object of the check answer. It is shared: the popup kit writes
// a countdown's state back into its popup description, so a popup built
// again from the same campaign continues where it stopped.
using Campaign = std::shared_ptr<nlohmann::json>;

struct QORCRMEvent {
    static constexpr const char* INIT_SUCCESS = "QORCRM.init_success";
    static constexpr const char* INIT_FAILURE = "QORCRM.init_failure";
};

// The check answer read into trigger queues: every key but the two below
// whose value is an array of objects becomes a queue, in the array's order.
struct CampaignDocument {
    std::map<std::string, std::deque<Campaign>> events;
    std::map<std::string, double> seen;
    std::optional<nlohmann::json> carousel;
};
// The document of a check answer's body, or why it is not one.
struct ParsedCampaigns {
    std::optional<CampaignDocument> document;
    std::string error;
};
ParsedCampaigns parseCampaignDocument(std::string_view body);

struct CRMClientParts {
    rt::Loop& loop;
    rt::HttpClient& http;
    // Unix seconds now (the client rounds them up).
    std::function<double()> nowSeconds;
    // The tracking hook: an event and its keys.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class QORCRMManager : public rt::EventDispatcher {
public:
    static constexpr double kDefaultTimeLimitMs = 2500;
    // Bootstrap settings, copied in before the glue starts the client.
    static inline std::string _prodCrmUrl;
    static inline std::string _stagingCrmUrl;

    explicit QORCRMManager(CRMClientParts parts);
    ~QORCRMManager() override;
    QORCRMManager(const QORCRMManager&) = delete;
    QORCRMManager& operator=(const QORCRMManager&) = delete;

    static QORCRMManager& instance();
    static bool exists();

    // Stores its arguments and starts a fetch; a fetch still pending is
    // abandoned. A time limit above 0 (milliseconds) replaces the default.
    void init(std::string gameId, std::string userId, std::optional<std::string> platform = std::nullopt,
              std::optional<std::string> size = std::nullopt, std::optional<std::string> version = std::nullopt,
              bool staging = false, double timeLimitMs = 0);

    // The campaign the trigger should show now, or null. With
    // `countAsShown` the pick is reported as a showing at once; the glue
    // reports it instead when the campaign's popup actually opens.
    Campaign checkForEvent(const std::string& trigger, bool countAsShown = true);
    // Every campaign the trigger may show now with the carousel record, as
    // {"carousel", "events"}; none without a carousel record or when
    // nothing is eligible. Nothing is counted as shown.
    struct Eligible {
        nlohmann::json carousel;
        std::vector<Campaign> events;
    };
    std::optional<Eligible> checkForEvents(const std::string& trigger);
    void markEventShown(const Campaign& campaign);
    void markEventCompletion(const Campaign& campaign);

    bool initComplete() const { return m_initComplete; }
    // The check address of the current arguments (ts = now).
    std::string checkUrl() const;
    double seenCount(const std::string& campaignId) const;
    std::size_t queueSize(const std::string& trigger) const;

private:
    struct RunCounter {
        int count = 0;
        std::optional<std::int64_t> ts;
    };
    enum class Examined { Dropped, HeldBack, Picked };
    Examined examine(const std::string& trigger, std::deque<Campaign>& queue);
    std::int64_t now() const;
    std::string operationUrl(const std::string& operation) const;
    void post(const std::string& operation, const std::string& form);
    void fetchEnded(bool ok, const std::string& body);
    void track(const char* event, const Campaign& campaign) const;

    CRMClientParts m_parts;
    std::string m_gameId, m_userId;
    std::optional<std::string> m_platform, m_size, m_version;
    std::string m_baseUrl;
    double m_timeLimitMs = kDefaultTimeLimitMs;
    std::map<std::string, std::deque<Campaign>> m_events;
    std::map<std::string, double> m_eventsSeen;
    std::optional<nlohmann::json> m_carouselInfo;
    std::map<std::string, RunCounter> m_shownEvents;
    bool m_initComplete = false;
    rt::HttpRequestId m_pending = 0;
    rt::TimerId m_limit = 0;
    std::uint64_t m_fetch = 0;
    rt::Lifetime m_life;
};

} // namespace crm
