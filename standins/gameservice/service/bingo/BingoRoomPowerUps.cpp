// Power-up grants and activations of a bingo room.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>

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
    if (!cheat) {
        player.granted.clear();
        // The client takes the power-up from the stored stock; until it is
        // reloaded the service's copy counts it as spent.
        if (auto it = player.stock.find(id); it != player.stock.end() && --it->second <= 0) player.stock.erase(it);
    }
    std::string results = applyPowerUp(id, column, player.cards, m_rng);
    m_host.send(player.memberId, Message(type).addString(id).addString(results).addBool(true).addInt(turn));
}

} // namespace gs
