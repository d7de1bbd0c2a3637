#pragma once
// Carrying a guest's stored record over into the current player's save:
// tutorial flags, power-ups, the day's tournament, the mega card, bingos,
// collections and achievements, where the record holds more; the bonus dates
// while the player has not claimed those bonuses; and, for a device guest,
// the tickets, the XP and the sound settings.
#include <nlohmann/json.hpp>

#include "service/MergeTarget.h"

namespace svc {

enum class MergeKind { Web, Device };

// Every attribute of the record the merge knows.
void mergeRecord(const nlohmann::json& record, MergeTarget& player, const MergeRules& rules, MergeKind kind);
// The bonus dates.
void copyBonusDates(const nlohmann::json& record, MergeTarget& player, const MergeRules& rules);
// The device merge's sound settings.
void copySound(const nlohmann::json& record, MergeTarget& player, const MergeRules& rules);

} // namespace svc
