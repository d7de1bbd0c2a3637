#pragma once
// The program's one random source. Seedable so tests are deterministic.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    static Random& instance();
    void seed(std::uint64_t s) { m_engine.seed(s); }
    // Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // Uniform whole number in [lo, hi].
    std::int64_t range(std::int64_t lo, std::int64_t hi) {
        if (hi < lo) return lo;
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(m_engine);
    }
    std::mt19937_64& engine() { return m_engine; }

private:
    Random() : m_engine(std::random_device{}()) {}
    std::mt19937_64 m_engine;
};

inline Random& Random::instance() {
    static Random r;
    return r;
}

} // namespace rt
