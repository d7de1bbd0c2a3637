#pragma once
// The power-up packs the service draws itself: a pack bought with coins
// pays the ids the service drew from the game data's chances, each for its
// own id, and the client is told them (it adds those and no others).
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/Ledger.h"

namespace gs {

// Draws `amount` power-ups (in the manner of a round when `inRound`: a kind
// usable once per game at most once), records each drawn id under `cause`
// for that id alone and returns the ids in the order drawn. Nothing is
// drawn or recorded for a non-positive amount or when the game data names
// no kind.
std::vector<std::string> payPowerUpPack(Ledger& ledger, const GrantRules& rules, std::mt19937_64& random,
                                        const std::string& userId, const std::string& cause, std::int64_t amount,
                                        bool inRound);

// `amount` power-ups each drawn as likely among `ids` (a share's payout:
// any of the nine kinds), each recorded under `cause` for its own id.
std::vector<std::string> payPowerUpsAmong(Ledger& ledger, const std::vector<std::string>& ids,
                                          std::mt19937_64& random, const std::string& userId,
                                          const std::string& cause, std::int64_t amount);

// The pack of a cause that pays once (a welcome pack, a week's reward, a
// store transaction, a share's payout): `draw` draws and records it (one
// of the payers above) the first time the cause is paid; its ids are kept
// with the cause (table power_up_draws) and told again, drawing and
// recording nothing, each time the cause is asked again. Runs in the
// caller's transaction.
std::vector<std::string> payPowerUpPackOnce(Database& db, const std::string& userId, const std::string& cause,
                                            const std::function<std::vector<std::string>()>& draw);
// The ids payPowerUpPackOnce drew for the cause; none when it drew none yet.
std::optional<std::vector<std::string>> keptPowerUpPack(Database& db, const std::string& userId,
                                                        const std::string& cause);
// The pack's ids as the answers tell them: joined by commas.
std::string joinPowerUpIds(const std::vector<std::string>& ids);

} // namespace gs
