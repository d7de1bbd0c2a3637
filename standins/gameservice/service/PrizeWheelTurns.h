#pragma once
// The prize wheel's turns, drawn and paid by the service. A turn is owed
// only for a spin a recorded cause gave (the first spins, the day's spin,
// wheel wins, paid packs, verified ads): one the player's stored record
// holds ("data.spins.spins"), or one the ledger recorded that the client
// has not written into its record yet. In one transaction the spin is
// spent, the turn drawn with the service's random source, recorded with its
// slots and its prize, and exactly that prize paid: coins into the vault
// (reason "incentive_ad_reward"), tickets, the power-up and spins as what
// the client's next save may add to its record, and a collection item (the
// prize's key) recorded to the player with the turn as its cause.
// A turn is asked under the client's request id: asked again under an id
// already paid (its answer was lost), it is answered from the record, the
// same slots and prize, and nothing is spent or paid a second time.
#include <cstdint>
#include <random>
#include <string>

#include "bonus/draws/WheelDraw.h"
#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct WheelTurnResult {
    bool paid = false;
    // Paid before, under the same request id: told again, paid nothing now.
    bool replayed = false;
    // Why nothing was paid.
    std::string refusal;
    bonus::WheelDraw draw;
    bonus::WheelPrize prize;
};

// Never throws for the player's state: a turn not owed, or a wheel without
// prizes, is refused and changes nothing.
WheelTurnResult turnPrizeWheel(ServiceContext& context, std::mt19937_64& random, const std::string& userId,
                               const std::string& request);

// The turns the service would pay the player now: the spins its stored
// record holds and those recorded that the client has not written in yet
// (the daily free spin recorded first when it is due).
std::int64_t prizeWheelSpinsOwed(ServiceContext& context, const std::string& userId);

} // namespace gs
