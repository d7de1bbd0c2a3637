#pragma once
// Several saved counters are stored as their value plus one fixed bias and
// read back by subtracting it, so a missing counter (read with the bias as
// its default) is 0. One constant for every biased field of the player
// object, the guest merges and the repair of saved counters.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace svc {

inline constexpr std::int64_t kStoredCounterBias = 7919;

inline std::int64_t storedCounter(std::int64_t value) { return value + kStoredCounterBias; }
// The counter a stored value stands for; 0 for an absent or non-numeric one.
inline std::int64_t counterValue(const nlohmann::json& stored) {
    if (!stored.is_number()) return 0;
    return static_cast<std::int64_t>(stored.get<double>()) - kStoredCounterBias;
}

} // namespace svc
