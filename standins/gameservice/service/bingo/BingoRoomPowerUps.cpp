// Power-up grants and activations of a bingo room.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>

#include "standins/gameservice/service/GiftBoxes.h"
#include "standins/gameservice/service/SmileyCauses.h"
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
    if (!cheat) earnPowerUp(player, id);
    m_host.send(player.memberId, Message(type).addString(id).addString(results).addBool(true).addInt(turn));
}

// A gift box marks one cell on each card that has not won; a marked cell is
// a box of the round's summary once a daub or a cover finds it (eight at
// most), as the client's cell pays its box only then: a marked cell never
// daubed pays nothing. The room draws what the found box opens into, with
// the popup's own table and rules (one shared draw): tickets or coins of the
// room's last prize row, a smiley or a power-up, at most the room's
// giftPowerUp of those. The box is told to the player ("giftBoxPowerUp": the
// power-up's id or "", the kind, the amount) and recorded for exactly what it
// holds, so the client's summary opens into what the room drew and a claim
// beyond it is refused. A smiley box gives one of the smileys the player's
// stored record holds, drawn here as well and told after the amount, then
// the round the box is kept under, unopened: the summary opens the round's
// boxes by it, and a player who left before its summary opened them asks for
// them later ("openGiftBoxes").
void BingoRoom::payFoundGiftBox(const Player& player, bonus::GiftDraw& boxes, std::vector<std::string>& pool,
                                const std::string& roundId) {
    if (player.bot || boxes.prizes.size() >= static_cast<std::size_t>(kMostGiftBoxes)) return;
    const auto pick = [this](std::size_t n) {
        return static_cast<std::size_t>(drawBetween(m_rng, 0, static_cast<int>(n) - 1));
    };
    bonus::GiftRules rules;
    rules.giftPowerUp = static_cast<int>(m_config.rewards.giftPowerUps);
    rules.roomType = m_config.kind;
    if (!m_config.rewards.rankRows.empty()) {
        rules.lastRowTickets = static_cast<int>(m_config.rewards.rankRows.back().tickets);
        rules.lastRowCoins = static_cast<int>(m_config.rewards.rankRows.back().coins);
    }
    if (boxes.prizes.empty()) {
        pool = m_context.grants.giftBoxPool;
        bonus::shuffleGiftPool(pool, pick);
    }
    const std::vector<std::string> smileys = ownedSmileys(player);
    rules.ownsSmiley = !smileys.empty();
    const std::vector<std::string>& kinds = giftPowerUpIds();
    const bonus::GiftPrize& box = bonus::drawGift(
        boxes, pool, rules, pick, [&] { return bonus::giftSmiley(smileys, pick); },
        [&] { return kinds[pick(kinds.size())]; });
    const int index = static_cast<int>(boxes.prizes.size()) - 1;
    // The box and what it allows stand or fall together.
    Transaction records(m_context.db);
    const std::string round = m_host.roomId() + "/" + roundId;
    recordGiftBox(m_context.db, player.userId, {round, index, box}, m_context.nowMs());
    if (box.kind == "tickets") {
        m_context.ledger.record(player.userId, "gift box", Ledger::kTickets, box.amount);
    } else if (box.kind == "coins") {
        m_context.ledger.record(player.userId, "gift box", Ledger::kGiftCoins, box.amount);
    } else if (box.kind == "powerup") {
        m_context.ledger.record(player.userId, "gift box power-up", Ledger::powerUp(box.key), 1);
    } else if (box.kind == "smiley") {
        recordSmiley(m_context.ledger, player.userId, "gift box", box.key);
    }
    records.commit();
    m_host.send(player.memberId, Message("giftBoxPowerUp")
                                     .addString(box.kind == "powerup" ? box.key : std::string())
                                     .addString(box.kind)
                                     .addInt(box.amount)
                                     .addString(box.kind == "smiley" ? box.key : std::string())
                                     .addString(round));
}

// The smileys the player's stored record holds (its "smilies" counts above 0).
std::vector<std::string> BingoRoom::ownedSmileys(const Player& player) {
    std::vector<std::string> owned;
    try {
        auto stored = m_context.objects.load("PlayerObjects", player.userId);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const DbObject* smilies = data ? data->getObject("smilies") : nullptr;
        if (!smilies) return owned;
        for (const auto& [key, value] : smilies->props())
            if (!key.empty() && value.asNumber().value_or(0) > 0) owned.push_back(key);
    } catch (const std::exception& e) {
        logError(player.userId, "BingoSmiliesUnreadable", e.what());
    }
    return owned;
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
    // A player whose bingo of the round was confirmed played with them and
    // was paid: as its cards, they stay spent. Given back, every power-up of
    // a won round would be free to a client that leaves before its end.
    if (m_phase != Phase::Playing || player.bot || player.confirmedClaims > 0) return;
    for (const auto& [id, count] : player.usedThisRound)
        m_context.ledger.record(player.userId, "compensation", Ledger::powerUp(id), count);
}

} // namespace gs
