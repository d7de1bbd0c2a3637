/*
 * Builds 64-bit seeds from the system's entropy and maps uniform reals onto inclusive whole-number
 * ranges.
 */
#include "bonus/draws/RandomSource.h"

#include <cmath>

namespace bonus {

std::uint64_t RandomSource::entropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::int64_t RandomSource::between(std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    const auto span = static_cast<double>(max - min + 1);
    // For 1 to 3, a draw of 0.5 gives floor(1.5) = 1, so 2.
    const auto r = static_cast<std::int64_t>(std::floor(next() * span));
    return min + std::min<std::int64_t>(r, max - min);
}

} // namespace bonus
