#pragma once
// How many requests a sender may have carried out: a token bucket per
// player (shared by all its connections) or per connection before it is
// admitted. A request beyond the budget waits; it is never dropped.
#include <string>
#include <unordered_map>

namespace gs {

class RequestBudget {
public:
    struct Bucket {
        double tokens = -1; // full at its first use
        double atMs = 0;
    };

    RequestBudget(double perSecond, double burst) : m_perSecond(perSecond), m_burst(burst) {}

    // Takes one request at nowMs: 0 when it may run now, else the
    // milliseconds until it may (nothing is taken then).
    double take(Bucket& bucket, double nowMs) const;
    // The same for a player's shared bucket.
    double take(const std::string& userId, double nowMs);

private:
    double m_perSecond;
    double m_burst;
    std::unordered_map<std::string, Bucket> m_players;
};

} // namespace gs
