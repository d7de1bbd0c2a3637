#pragma once
// Where the wheel and the slot machine draw their chances from: uniform
// reals in [0, 1). The running game seeds it from the system's entropy;
// tests seed it with a fixed value and replay the same draws.
#include <cstdint>
#include <random>

namespace bonus {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : m_engine(seed) {}
    // Seeded from std::random_device.
    static std::uint64_t entropySeed();

    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // A whole number from min to max, both included (min when max < min).
    std::int64_t between(std::int64_t min, std::int64_t max);

private:
    std::mt19937_64 m_engine;
};

} // namespace bonus
