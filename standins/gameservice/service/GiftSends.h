#pragma once
// The gifts players send each other through the social network, as the
// service knows them: the sender's session names each request it sent (its
// id up to the first "_", the gift kind and the recipients), and a
// recipient's claim pays one gift of that kind at most once, within the
// day's cap of its kind. A repeated claim of a paid gift answers "again" and
// pays nothing new, so a client that lost its save can credit what it was
// paid without being paid twice.
#include <cstdint>
#include <string>
#include <vector>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/GrantRules.h"

namespace gs {

class GiftSends {
public:
    explicit GiftSends(Database& db);

    // Records a send; false (nothing recorded) for an unknown kind, no
    // recipient, a recipient who is the sender, or a request id already
    // recorded for that recipient.
    bool recordSend(const std::string& sender, const std::string& requestId, const std::string& kind,
                    const std::vector<std::string>& recipients, std::int64_t nowMs, const GrantRules& rules);

    struct Claim {
        std::string status; // "paid", "again", "capped" or "unknown"
        std::string kind;
        std::int64_t amount = 0;
    };
    Claim claim(const std::string& recipient, const std::string& requestId, std::int64_t nowMs,
                const GrantRules& rules);
    // The power-up ids the service drew for a claimed "power_ups" gift, kept
    // with it so that a claim asked again is told the same ones.
    void keepPowerUps(const std::string& recipient, const std::string& requestId, const std::vector<std::string>& ids);
    std::vector<std::string> powerUpsOf(const std::string& recipient, const std::string& requestId);
    // Gifts of a kind the recipient has been paid in the UTC day of nowMs.
    std::int64_t paidToday(const std::string& recipient, const std::string& kind, std::int64_t nowMs);

private:
    Database& m_db;
};

} // namespace gs
