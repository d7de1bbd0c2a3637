#pragma once
// What would have to be given back if the application ended before a paid
// round was played out: the tickets paid for the coming round and, on
// phones with the newer mechanism, the power-ups used in the round. Each
// lives in its own local store, flushed at every write. `payAtStart` gives
// back what a previous run left, once the save has loaded.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/store/LocalStore.h"

namespace bingo::round {

class TicketRefunder {
public:
    static constexpr const char* STORE = "ticketRefundObject";
    static constexpr const char* KEY = "verifyTicketRefund";

    explicit TicketRefunder(rt::LocalStore& store) : m_store(store) {}
    // The stored tickets; 0 when absent or not a whole number.
    int verifyRefund() const;
    void setVerifyRefund(int tickets);

private:
    rt::LocalStore& m_store;
};

class PowerUpRefunder {
public:
    static constexpr const char* STORE = "powerUpRefundObject";
    static constexpr const char* KEY = "verifyPowerUpRefund";

    // `active`: a phone build without the old refund mechanism; elsewhere the
    // store reads as none and writes do nothing.
    PowerUpRefunder(rt::LocalStore& store, bool active) : m_store(store), m_active(active) {}
    // Power-up id to count, none when nothing is stored.
    std::optional<std::map<std::string, int>> verifyRefund() const;
    // One more of the id; the empty id clears the store.
    void add(const std::string& id);
    void clear();

private:
    rt::LocalStore& m_store;
    bool m_active;
};

struct RefundPayment {
    std::function<void(int tickets)> addTickets;
    std::function<void(const std::string& id, int count)> addPowerUps;
    std::function<std::string(const std::string& localeId)> text;
    std::function<void(const std::string& line)> log;
    int highestTicketPrice = 0; // the catalogue's highest four-card price
    bool disabled = false;      // the bootstrap switch "disableRefund"
};

// Pays and clears both stores; gives the notice text, empty when nothing
// was paid. Stores whose content is not a valid refund are cleared with a
// log line and credit nothing.
std::string payAtStart(TicketRefunder& tickets, PowerUpRefunder& powerUps, const RefundPayment& pay);

} // namespace bingo::round
