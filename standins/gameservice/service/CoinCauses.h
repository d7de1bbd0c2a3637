#pragma once
// The causes a client's stamped coin change ("changeCoins") may name, and
// which way each moves the balance. The client names the cause of every
// change; the service applies only a change whose cause it knows, in the
// direction that cause moves coins: a credit for a purchase, a debit for a
// prize, or any change for a cause it has never heard of is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gs {

enum class CoinWay {
    In,   // the cause pays the player
    Out,  // the cause charges the player
    Both, // a correction, either way
    Never, // the service pays it itself, or no flow of the game pays it
};

// The way of a known cause; none for a cause the service does not know.
// A paying cause's amount is further matched to the service's records
// (SessionRoom).
// The debug console's causes ("cheat", "test") pay only with `cheats` on
// (a developer's service); they may always charge.
std::optional<CoinWay> coinCauseWay(std::string_view reason, bool cheats);

// Why a change of this amount for this cause is refused; none when the
// service applies it.
std::optional<std::string> refuseCoinCause(std::string_view reason, std::int64_t amount, bool cheats);

} // namespace gs
