#pragma once
// The players' VIP levels, kept by the service from what it recorded itself:
// the purchases it settled or verified, the player's stored experience and
// the days on which the player played a round it ran. The client's own
// "vips" attribute is only what it was told: the level that pays is this one.
//
// The level table ("vipLevels.xml" beside the game document) is a list of
// rows, each with an id "vipN" (the level N), the XP level it needs, the
// purchases it needs in the current week (Monday 00:00 UTC to the next
// Monday) and the play days it needs in the month window (this week's
// Monday to 30 days later). An evaluation walks the rows in table order,
// skips those not above the player's level, and at the first other row
// raises the level to it when the player meets all three, else stops.
//
// The level pays a bonus on a pack bought through a web order, as the
// shops count it: the pack's amount times the level's entry of its "vips"
// list (percentages joined by ","), over 100, added to the amount and cut to
// a whole number. Ticket packs bought through the pay dialog or the page
// pay it, spin and coin packs only through the page (the coin packs read
// the percentage as a whole number); the device store and the portal's
// payment page pay the bare amount.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standins/gameservice/service/Database.h"

namespace gs {

class Ledger;
class Vault;
struct PurchaseOrder;

struct VipRow {
    std::int64_t id = 0;      // the level the row gives ("vip2": 2)
    std::int64_t level = 0;   // the XP level it needs
    std::int64_t spend = 0;   // purchases in the current week
    std::int64_t days = 0;    // play days in the month window
};

// The rows of the level table's document; a row that is not readable
// (an id without "vip" and a level above 0, a value that is not a whole
// number of at least 0) is left out and described in errors.
std::vector<VipRow> readVipRows(const std::string& xml, std::vector<std::string>& errors);

// A pack of the game document that a VIP level adds to: its kind ("ticket",
// "spin" or "token"), amount and "vips" list, by its id.
struct VipPack {
    std::string kind;
    std::int64_t amount = 0;
    std::string vips;
};
std::map<std::string, VipPack> readVipPacks(const std::string& gameXml);

// The amount with the bonus of the level (the bare amount at level 0, or for
// a level the list has no readable entry for).
std::int64_t vipTotal(std::int64_t amount, const std::string& vips, std::int64_t level, bool wholePercent);

class VipLevels {
public:
    static constexpr std::int64_t kDayMs = 86'400'000;
    static constexpr std::int64_t kMonthWindowDays = 30;

    VipLevels(Database& db, std::vector<VipRow> rows, std::map<std::string, VipPack> packs);

    // Monday 00:00 UTC of the week of nowMs.
    static std::int64_t weekStartMs(std::int64_t nowMs);
    // A round the service ran, played with cards: its UTC day counts once.
    void recordPlayDay(const std::string& user, std::int64_t nowMs);
    // A device store's purchase, verified: counted once by its transaction.
    void recordPurchase(const std::string& user, const std::string& transactionId, std::int64_t nowMs);
    std::int64_t purchasesThisWeek(const std::string& user, std::int64_t nowMs);
    std::int64_t playDaysThisMonth(const std::string& user, std::int64_t nowMs);

    // The stored level (0: none).
    std::int64_t level(const std::string& user);
    // The evaluation walk at the player's XP level; the level after it.
    std::int64_t evaluate(const std::string& user, std::size_t xpLevel, std::int64_t nowMs);

    // What a completed web order adds at the player's level: tickets and
    // spins its client's save may then add (recorded in the ledger), coins
    // credited to the vault.
    void payOrderBonus(const PurchaseOrder& order, Ledger& ledger, Vault& vault, std::int64_t nowMs);

    const std::vector<VipRow>& rows() const { return m_rows; }

private:
    Database& m_db;
    std::vector<VipRow> m_rows;
    std::map<std::string, VipPack> m_packs;
};

struct ServiceContext;
// The player's evaluation, asked by its client ("evaluateVip"): at the XP
// level of its stored experience; the level after it (0 where the service
// keeps no levels).
std::int64_t evaluateVipLevel(ServiceContext& context, const std::string& userId);

} // namespace gs
