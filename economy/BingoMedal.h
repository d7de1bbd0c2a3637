#pragma once
// Bingo medals: the save's "bingoMedals" object, field "bingoMedals", kept
// without bias. Earning journals the increase; spending journals nothing.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"

namespace eco {

class BingoMedal {
public:
    explicit BingoMedal(EconomyKit& kit);
    ~BingoMedal();
    BingoMedal(const BingoMedal&) = delete;
    BingoMedal& operator=(const BingoMedal&) = delete;
    static BingoMedal* i();

    // Reading also remembers the count.
    std::int64_t bingoMedals();
    void addBingoMedals(std::int64_t delta, Done onComplete = {}, Failed onError = {});
    void setBingoMedals(std::int64_t value, Done onComplete = {}, Failed onError = {});
    nlohmann::json& bingoMedalObj();

private:
    EconomyKit& m_kit;
    std::int64_t m_remembered = 0;
};

} // namespace eco
