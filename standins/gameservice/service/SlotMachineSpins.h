#pragma once
// The slot machine played on the service: a player asks for a spin with its
// bet, and in one transaction the service charges the bet (nothing for the
// player's first spin, the machine's free introduction, or for a free spin a
// line of three wilds won), draws the reels with its own random source from
// the game data's pay table and lines, records the spin, and pays exactly
// what the drawn board pays: coins into the vault, tickets or a power-up
// into the ledger (the client's save of them is then accepted).
//
// The bet must be the first line's price of a level band the player may
// have reached (the service's count of its experience); the prizes are
// those of the highest such band.
//
// A client that asks for its first-use spin once the introduction was drawn
// (its answer was lost on the way) is shown that introduction again: the
// recorded board and prize, charging, paying and recording nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/RandomSource.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "bonus/draws/SlotPayout.h"
#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct SlotSpin {
    // Empty when the spin was drawn; otherwise why nothing was charged.
    std::string refusal;
    std::int64_t charged = 0;
    bonus::SlotMachineEngine::Board board{};
    bonus::SlotWin win;
    bonus::SlotPrize prize;
    // The vault's balance after the spin (or unchanged after a refusal).
    std::int64_t balance = 0;
};

// The answer's name of what a spin paid: "coins", "tickets", "powerUp",
// "freeSpin" or "none".
const char* slotPrizeName(const SlotSpin& spin);

class SlotMachineSpins {
public:
    // The pay table's and pay lines' texts; `seed` 0 draws from the system's
    // entropy, another replays the same draws (tests). What the documents
    // refuse or leave out is logged; without a usable table no spin is drawn.
    SlotMachineSpins(const std::string& payTableXml, const std::string& payLinesXml, std::uint64_t seed);

    // Reads other documents in place of the ones it has (an operator's new
    // game data); false when they give no usable table.
    bool load(const std::string& payTableXml, const std::string& payLinesXml);
    bool ready() const { return m_engine.ready() && !m_engine.paylines().empty(); }
    const bonus::SlotMachineEngine& engine() const { return m_engine; }

    // One spin of the player's with this bet, in the context's database.
    // `firstUse`: the client shows the spin as the machine's introduction.
    SlotSpin spin(ServiceContext& context, const std::string& userId, std::int64_t bet, bool firstUse = false);
    // The free spins the player's lines of three wilds won and no spin took yet.
    std::int64_t freeSpinsOwed(ServiceContext& context, const std::string& userId) const;

private:
    // The level the prizes and the win chance are read at for this bet, none
    // when no band between the player's stored level and the highest it may
    // have reached bets it.
    std::optional<std::int32_t> levelForBet(std::int64_t bet, std::size_t lowest, std::size_t reachable) const;
    // The introduction as it was drawn, answered again.
    SlotSpin replayIntroduction(ServiceContext& context, const std::string& userId) const;

    bonus::RandomSource m_random;
    bonus::SlotMachineEngine m_engine;
};

} // namespace gs
