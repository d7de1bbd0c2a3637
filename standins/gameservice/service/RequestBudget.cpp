/*
 * Refills each token bucket by the time passed since its last use, and spends one token for each
 * request let through.
 */
#include "standins/gameservice/service/RequestBudget.h"

#include <algorithm>
#include <iterator>

namespace gs {

namespace {
// Past this many players, buckets that have refilled are forgotten.
constexpr std::size_t kPlayersKept = 10'000;
} // namespace

double RequestBudget::take(Bucket& bucket, double nowMs) const {
    if (bucket.tokens < 0) bucket = {m_burst, nowMs};
    // At 5 a second, 40 ms add 0.2 tokens; from an empty bucket the wait is then 0.8 * 1000 / 5 =
    // 160 ms.
    bucket.tokens = std::min(m_burst, bucket.tokens + (nowMs - bucket.atMs) * m_perSecond / 1000.0);
    bucket.atMs = nowMs;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return 0;
    }
    return std::max(1.0, (1 - bucket.tokens) * 1000.0 / m_perSecond);
}

double RequestBudget::take(const std::string& userId, double nowMs) {
    if (m_players.size() > kPlayersKept) {
        for (auto it = m_players.begin(); it != m_players.end();) {
            const Bucket& b = it->second;
            // A forgotten full bucket loses nothing, since a new one starts full.
            bool full = b.tokens + (nowMs - b.atMs) * m_perSecond / 1000.0 >= m_burst;
            it = full ? m_players.erase(it) : std::next(it);
        }
    }
    return take(m_players[userId], nowMs);
}

} // namespace gs
