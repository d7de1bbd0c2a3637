#pragma once
// The player's prize-wheel spins: the save's "spins" object, member
// "spins", kept without bias. Every change goes through the guarded save; an
// increase is journalled under "spins" until a confirmed save carries it, and
// a failed save shows one "Saving Data Error" popup whose retry saves the
// count again. The count never goes below zero: a change that would take it
// there is refused. Nothing here dispatches the spin-count event; whoever
// adds spins outside the wheel does.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"

namespace bonus {

class Spins {
public:
    static constexpr const char* ATTRIBUTE = "spins";
    static constexpr const char* JOURNAL = "spins";

    explicit Spins(eco::EconomyKit& kit);

    // The stored count (0 when absent); also remembered as the last count.
    std::int32_t count();
    nlohmann::json& spinsObj();
    // False, changing nothing, when the count would fall below zero.
    bool add(std::int32_t value, eco::Done onComplete = {}, eco::Failed onError = {});
    // One spin spent; false when there is none.
    bool spend(eco::Done onComplete = {}, eco::Failed onError = {}) { return add(-1, std::move(onComplete), std::move(onError)); }
    // False, changing nothing, for a negative count.
    bool setCount(std::int32_t value, eco::Done onComplete = {}, eco::Failed onError = {});
    std::int32_t lastCount() const { return m_last; }

private:
    void saveFailed(const eco::Done& onComplete, const eco::Failed& onError);

    eco::EconomyKit& m_kit;
    std::int32_t m_last = 0;
};

} // namespace bonus
