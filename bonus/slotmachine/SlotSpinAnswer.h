#pragma once
// The service's answer to a slot machine spin ("slotMachineSpun"): the
// board it drew, what it charged and what it paid. It is read against the
// machine's own tables, so a board the reels cannot show, a line they do not
// have or a prize of another kind is refused with a reason, never shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/SlotMachineEngine.h"
#include "bonus/draws/SlotPayout.h"
#include "standins/gameservice/client/Message.h"

namespace bonus {

struct SlotSpinAnswer {
    // Empty for a spin drawn; otherwise why the service charged nothing.
    std::string refusal;
    SlotMachineEngine::Board board{};
    std::int64_t charged = 0;
    SlotWin win;
    SlotPrize prize;
    std::int64_t balance = 0;
};

// The answer of a "slotMachineSpun" message (its fields after the spin's id),
// or none with the reason in `why`.
std::optional<SlotSpinAnswer> readSlotSpinAnswer(const gs::Message& message, const SlotTables& tables,
                                                 const std::vector<PayLine>& lines, std::string* why);

} // namespace bonus
