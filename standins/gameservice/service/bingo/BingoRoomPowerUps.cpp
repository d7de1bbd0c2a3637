// Power-up grants and activations of a bingo room.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/PowerUps.h"

namespace gs {

// --- Power-ups -----------------------------------------------------------

void BingoRoom::loadStock(Player& player) {
    if (player.stockLoaded || player.bot) return;
    player.stock.clear();
    player.stockLoaded = true;
    try {
        auto stored = m_context.objects.load("PlayerObjects", player.userId);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const DbObject* counts = data ? data->getObject("powerUps") : nullptr;
        if (!counts) return;
        for (const auto& [id, value] : counts->props()) {
            auto n = value.asNumber();
            if (isPowerUpId(id) && n && *n > 0) player.stock[id] = static_cast<int>(std::min(*n, 1e6));
        }
    } catch (const std::exception& e) {
        logError(player.userId, "BingoStockUnreadable", e.what());
    }
}

int BingoRoom::stockTotal(Player& player) {
    loadStock(player);
    int total = 0;
    for (const auto& [id, count] : player.stock) total += count;
    return total;
}

std::set<std::string> BingoRoom::unavailablePowerUps() const {
    std::set<std::string> out;
    auto add = [&](const std::string& key) {
        auto it = m_settings.powerUpsNotAvailable.find(key);
        if (it != m_settings.powerUpsNotAvailable.end()) out.insert(it->second.begin(), it->second.end());
    };
    add(m_config.roomId);
    if (m_config.blackout) add("blackout");
    return out;
}

void BingoRoom::requestPowerUp(Player& player, int turn) {
    loadStock(player);
    if (m_scripted) {
        // The tutorial's own power-up, whatever the player holds.
        player.granted = m_phase == Phase::Playing && !player.cards.empty() ? "single_cover" : "";
        m_host.send(player.memberId, Message("requestPowerUp").addString(player.granted).addInt(turn));
        return;
    }
    player.granted = m_phase == Phase::Playing && !player.cards.empty()
                         ? grantPowerUp(player.stock, m_settings.powerUpChances, unavailablePowerUps(), m_rng)
                         : "";
    m_host.send(player.memberId, Message("requestPowerUp").addString(player.granted).addInt(turn));
}

void BingoRoom::activatePowerUp(Player& player, const std::string& id, int column, int turn, bool cheat) {
    const char* type = cheat ? "activePowerUpCheat" : "activePowerUp";
    std::string why;
    if (m_phase != Phase::Playing || player.cards.empty()) why = "no cards in a running round";
    else if (!isPowerUpId(id)) why = "unknown power-up '" + id + "'";
    else if (cheat && !m_settings.developerMode) why = "developer mode is off";
    else if (!cheat && player.granted != id) why = "'" + id + "' was not granted or is used";
    if (!why.empty()) {
        reject(player, Message(type), why);
        m_host.send(player.memberId, Message(type).addString(id).addString("").addBool(false).addInt(turn));
        return;
    }
    if (m_scripted && !cheat) {
        // Granted by the round, not taken from the player's stock.
        player.granted.clear();
        m_host.send(player.memberId, Message(type).addString(id).addString(scriptedCover(player)).addBool(true).addInt(turn));
        return;
    }
    if (!cheat) {
        player.granted.clear();
        // The client takes the power-up from the stored stock; until it is
        // reloaded the service's copy counts it as spent.
        if (auto it = player.stock.find(id); it != player.stock.end() && --it->second <= 0) player.stock.erase(it);
        spendStoredPowerUp(player, id);
        ++player.usedThisRound[id];
    }
    std::string results = applyPowerUp(id, column, player.cards, m_rng);
    if (!cheat) earnPowerUp(player, id, results);
    m_host.send(player.memberId, Message(type).addString(id).addString(results).addBool(true).addInt(turn));
    if (!cheat && id == "gift_box" && !player.bot) payGiftBoxes(player, results);
}

// A gift box marks one cell on each card that has not won; each cell, once
// daubed, is one gift box of the round's summary (eight at most), which
// opens into the room's gift of tickets or coins, a smiley or a power-up.
// The power-ups are the room's to draw, as many as the summary may give in
// the room: each is told to the player ("giftBoxPowerUp") and paid for its
// own id, so the client shows the kind it was told and a save that writes
// another one in is refused.
void BingoRoom::payGiftBoxes(Player& player, const std::string& results) {
    constexpr int kMostGiftBoxes = 8;
    for (const std::string& entry : rt::splitText(results, ",")) {
        if (entry == "0" || entry.empty() || player.giftBoxes >= kMostGiftBoxes) continue;
        ++player.giftBoxes;
        m_context.ledger.record(player.userId, "gift box", Ledger::kTickets, m_config.rewards.giftTickets);
        m_context.ledger.record(player.userId, "gift box", Ledger::kGiftCoins, m_config.rewards.giftCoins);
        if (player.giftPowerUps >= m_config.rewards.giftPowerUps) continue;
        ++player.giftPowerUps;
        const std::vector<std::string>& kinds = giftPowerUpIds();
        const std::string& drawn = kinds[static_cast<std::size_t>(drawBetween(m_rng, 0, static_cast<int>(kinds.size()) - 1))];
        m_context.ledger.record(player.userId, "gift box power-up", Ledger::powerUp(drawn), 1);
        m_host.send(player.memberId, Message("giftBoxPowerUp").addString(drawn));
    }
}

// The stock is the service's: a used power-up leaves the stored record
// whether or not the client saves its own count (its next save finds a newer
// version, loads it again and keeps its own change).
void BingoRoom::spendStoredPowerUp(const Player& player, const std::string& id) {
    try {
        auto stored = m_context.objects.load("PlayerObjects", player.userId);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const DbObject* counts = data ? data->getObject("powerUps") : nullptr;
        const Value* count = counts ? counts->find(id) : nullptr;
        if (!count || count->asNumber().value_or(0) <= 0) return;
        m_context.objects.update(
            "PlayerObjects", player.userId, std::nullopt,
            [&id](DbObject& props) {
                DbObject* record = props.getObject("data");
                DbObject* stock = record ? record->getObject("powerUps") : nullptr;
                Value* left = stock ? stock->find(id) : nullptr;
                auto n = left ? left->asNumber() : std::nullopt;
                if (!n || *n <= 0) return;
                if (left->is(Value::Kind::Number)) *left = Value(*n - 1);
                else *left = Value(static_cast<std::int64_t>(*n) - 1);
            },
            [](const DbObject&, const DbObject&) {});
    } catch (const std::exception& e) {
        logError(player.userId, "BingoStockUnwritable", e.what());
    }
}

// A player who leaves a running round after using power-ups is owed them:
// the client pays them back at its next start, each of the id it used.
void BingoRoom::compensateUnfinishedRound(const Player& player) {
    if (m_phase != Phase::Playing || player.bot) return;
    for (const auto& [id, count] : player.usedThisRound)
        m_context.ledger.record(player.userId, "compensation", Ledger::powerUp(id), count);
}

} // namespace gs
