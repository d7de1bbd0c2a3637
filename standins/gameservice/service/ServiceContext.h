#pragma once
// The parts of the service that room logic works with.
#include <cstdint>
#include <functional>
#include <random>

#include "standins/gameservice/service/ErrorLogStore.h"
#include "standins/gameservice/service/GiftSends.h"
#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/IncentiveAds.h"
#include "standins/gameservice/service/Ledger.h"
#include "standins/gameservice/service/ObjectStore.h"
#include "standins/gameservice/service/RoomsCatalogue.h"
#include "standins/gameservice/service/ServiceSettings.h"
#include "standins/gameservice/service/TokenVerifier.h"
#include "standins/gameservice/service/TournamentRounds.h"
#include "standins/gameservice/service/Vault.h"

namespace gs {

class SlotMachineSpins;
class VipLevels;
class ShareRecords;

struct ServiceContext {
    Database& db;
    ObjectStore& objects;
    Vault& vault;
    ErrorLogStore& errorLog;
    const ServiceSettings& settings;
    const TokenVerifier* verifier;
    const RoomsCatalogue& catalogue;
    std::function<std::int64_t()> nowMs;
    Ledger& ledger;
    const GrantRules& grants;
    // The gifts players send each other; null where a test world keeps none.
    GiftSends* gifts = nullptr;
    // The tournament room's rounds per player and day; null where a test
    // world keeps none.
    TournamentRounds* tournament = nullptr;
    // The incentive ads' placements and verified rewards; null where a test
    // world keeps none (then no ad is offered).
    IncentiveAds* incentiveAds = nullptr;
    // The slot machine's spins; null where a test world keeps none (then
    // every spin is refused).
    SlotMachineSpins* slotMachine = nullptr;
    // The random source of the prizes the service draws (the prize wheel's
    // turns); null where a test world keeps none (then no turn is drawn).
    std::mt19937_64* draws = nullptr;
    // The players' VIP levels; null where a test world keeps none (then no
    // play day is counted).
    VipLevels* vipLevels = nullptr;
    // The "Sharing" records' payouts; null where a test world keeps none
    // (then a share pays nothing).
    ShareRecords* shares = nullptr;
};

} // namespace gs
