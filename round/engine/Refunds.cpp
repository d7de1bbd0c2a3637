/*
 * Keeps owed tickets and used power-ups in local stores and pays them back at the next start. The
 * two refunders read and write their stores, tolerating values of the wrong type, while payAtStart
 * checks the amounts, empties both stores, credits what passed and builds the notice.
 */
#include "round/engine/Refunds.h"

#include <array>
#include <string_view>

#include "round/engine/RoomProtocol.h"

namespace bingo::round {

namespace {

constexpr std::array<std::string_view, 9> kPowerUpIds = {
    powerup::kSingleCover, powerup::kDoubleCover, powerup::kExtraColor,   powerup::kRandomizer, powerup::kInstantWin,
    powerup::kGiftBox,     powerup::kDoublePayout, powerup::kCoinsReward, powerup::kDoubleXp};
constexpr int kMostPowerUpsOfAKind = 10;

bool knownPowerUp(const std::string& id) {
    for (auto known : kPowerUpIds)
        if (known == id) return true;
    return false;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

int TicketRefunder::verifyRefund() const {
    auto v = m_store.get(KEY, 0);
    return v.is_number_integer() ? v.get<int>() : 0;
}

void TicketRefunder::setVerifyRefund(int tickets) {
    m_store.set(KEY, tickets);
    m_store.flush();
}

std::optional<std::map<std::string, int>> PowerUpRefunder::verifyRefund() const {
    if (!m_active) return std::nullopt;
    auto v = m_store.get(KEY);
    if (!v.is_object()) return std::nullopt;
    std::map<std::string, int> out;
    // A count that is not a whole number becomes -1, which payAtStart refuses as below 1, so the
    // damaged entry is noticed instead of dropped.
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = it.value().is_number_integer() ? it.value().get<int>() : -1;
    return out;
}

void PowerUpRefunder::add(const std::string& id) {
    if (!m_active) return;
    if (id.empty()) return clear();
    auto v = m_store.get(KEY);
    if (!v.is_object()) v = nlohmann::json::object();
    // A missing or non-integer count starts from 0, so the first use stores 1.
    const int now = v.contains(id) && v[id].is_number_integer() ? v[id].get<int>() : 0;
    v[id] = now + 1;
    m_store.set(KEY, v);
    m_store.flush();
}

void PowerUpRefunder::clear() {
    if (!m_active) return;
    m_store.remove(KEY);
    m_store.flush();
}

std::string payAtStart(TicketRefunder& tickets, PowerUpRefunder& powerUps, const RefundPayment& pay) {
    if (pay.disabled) return "";
    auto log = [&](const std::string& line) {
        if (pay.log) pay.log(line);
    };
    int owed = tickets.verifyRefund();
    if (owed < 0 || owed > pay.highestTicketPrice) {
        log("refund: stored tickets " + std::to_string(owed) + " out of range; cleared");
        owed = 0;
    }
    auto stored = powerUps.verifyRefund();
    if (stored) {
        // One bad entry discards all stored power-ups, but not the tickets. The id refers into the
        // map, so it is logged before the reset, and the loop must end right after it.
        for (const auto& [id, count] : *stored)
            if (!knownPowerUp(id) || count < 1 || count > kMostPowerUpsOfAKind) {
                log("refund: stored power-ups unreadable (" + id + "); cleared");
                stored.reset();
                break;
            }
    }
    // Both stores are emptied before anything is credited, so a run that ends in between does not
    // pay twice.
    tickets.setVerifyRefund(0);
    powerUps.clear();
    if (owed <= 0 && !stored) return "";

    if (owed > 0 && pay.addTickets) pay.addTickets(owed);
    int sum = 0;
    if (stored)
        for (const auto& [id, count] : *stored) {
            if (pay.addPowerUps) pay.addPowerUps(id, count);
            sum += count;
        }
    // The sum counts pieces, not kinds: two of one power-up already take the plural text.
    const char* id = sum == 1 ? "IDS_TAVI_TICKET_POWERUP_REFUND"
                     : sum > 1 ? "IDS_TAVI_TICKET_POWERUPS_REFUND"
                               : "IDS_TAVI_TICKET_REFUND";
    std::string text = pay.text ? pay.text(id) : id;
    replaceAll(text, "$X", std::to_string(owed));
    replaceAll(text, "$Y", std::to_string(sum));
    return text;
}

} // namespace bingo::round
