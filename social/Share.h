#pragma once
// Shares of a win with friends, one record each in the service's "Sharing"
// table: the player makes the record and remembers its key in the save's
// "sharing" object; at start the player's recent power-up shares pay out the
// friends' claims, up to the configured total per share, and records that
// expired or were withdrawn are deleted. A payout is credited only once the
// record that counts it has been saved: the service pays the power-ups of a
// saved rise and no more, so a failed save pays nothing and a second start
// never pays twice. A payout the record counts whose power-ups never
// reached the stock (its answer lost, the game closed first) is asked again
// at the next start, before the share counts any more claims.
#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "social/SocialClock.h"
#include "standins/gameservice/client/GameClient.h"

namespace rt {
class XmlNode;
}
namespace svc {
class Save;
}

namespace social {

// The sharing configuration ("content/sharing.xml").
struct SharingData {
    double deleteDays = 0;
    std::int64_t totalReceive = 0;
    double nextHours = 0;
    std::string coinsAmount;
    std::string ticketsAmount;
};
SharingData readSharingData(const rt::XmlNode& root);

struct ShareContext {
    svc::Save* save = nullptr;
    SocialClock clock;
    std::function<gs::Client*()> client;
    std::function<std::string()> userId;
    std::function<std::string()> playerName;
    // Adds the `count` power-ups the saved share `key` now owes (its
    // receiveCount `received`) to the player's stock: the service draws them.
    std::function<void(const std::string& key, std::int64_t received, int count)> grantPowerUps;
    // Whether the stock holds the power-ups of the share `key`'s payout that
    // its record counted as `received` (its pack was added).
    std::function<bool(const std::string& key, std::int64_t received)> powerUpsAdded;
    // Reads the configuration (the loaded sharing document, processed).
    std::function<SharingData()> data;
};

class Share {
public:
    static constexpr const char* COINS = "coins";
    static constexpr const char* TICKETS = "tickets";
    static constexpr const char* POWER_UP = "power_up";
    static constexpr const char* COINS_LINK = "3E0";
    static constexpr const char* TICKETS_LINK = "7D0";
    static constexpr const char* POWER_UP_LINK = "BB8";

    explicit Share(ShareContext context) : m_ctx(std::move(context)) {}

    // The first call loads the configuration and runs the clean-up.
    void init();
    void deleteOldSharing();
    void saveCurrentShare(double time, const std::string& type = POWER_UP);

    double lastShare(const std::string& type);
    void setLastShare(const std::string& type, double time);
    bool unlockPowerUp();
    int hoursLeft();
    void addAllShareReceive(const std::string& key);
    bool hasShareReceive(const std::string& key);
    const SharingData& data() const { return m_data; }
    bool initialised() const { return m_initialised; }

    // The share time of a key: the number after its first "_"; none when it has none.
    static std::optional<double> shareTime(const std::string& key);

private:
    nlohmann::json& record();
    nlohmann::json& list(const char* name);
    void removeSent(const std::string& key);
    void handle(const gs::ObjectPtr& object);
    void report(const std::string& details);

    ShareContext m_ctx;
    SharingData m_data;
    bool m_initialised = false;
    rt::Lifetime m_life;
};

} // namespace social
