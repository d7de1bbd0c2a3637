#pragma once
// The service's account of the counters it owns in a player's record: the
// power-up stock, the bingo count, the bingo medals and the experience. A client still writes them in its own
// "PlayerObjects" object, but a save that raises one is accepted only as far
// as a cause the service recorded pays for it (a confirmed claim, a purchase,
// a grant, a compensation); each accepted rise uses up what it took.
//
// Recording a cause is one call, for whatever part of the service learns of it:
//     ledger.record(userId, "slot machine", Ledger::powerUp("instant_win"), 1);  // that id only
//     ledger.recordOnce(userId, "level 5", Ledger::kTickets, 6);   // once per player
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "standins/gameservice/client/Value.h"
#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/GrantRules.h"

namespace gs {

class Ledger {
public:
    // The owned attributes of a record's "data": "powerUps" is an object of
    // counts by power-up id (a rise is the sum of the ids' rises), "bingos"
    // a counter stored with the client's bias, "bingoMedals" an object whose
    // "bingoMedals" is the count. Every cause pays power-ups id by id
    // (powerUp below): kPowerUps names the stock as a whole (its allowance
    // is every id's together) and pays no rise itself.
    static constexpr std::string_view kPowerUps = "powerUps";
    // The allowance of one power-up id ("powerUps/instant_win"): what the
    // service drew itself or the level table names pays a rise of that id
    // only, so a client cannot turn a won power-up into a dearer one.
    static std::string powerUp(std::string_view id);
    static constexpr std::string_view kBingos = "bingos";
    // The bingo medals, "data.bingoMedals.bingoMedals", a plain count, paid
    // by the surprise room's quest (see SurpriseQuestMedals).
    static constexpr std::string_view kMedals = "bingoMedals";
    // The experience, "data.xp", stored with the client's bias like the bingos.
    static constexpr std::string_view kXp = "xp";
    // The tickets, "data.tickets.tickets", stored with the same bias.
    static constexpr std::string_view kTickets = "tickets";
    // The prize wheel's spins, "data.spins.spins", a plain count.
    static constexpr std::string_view kSpins = "spins";
    static constexpr std::int64_t kCounterBias = 7919;
    // Not in the record: tickets the player spent that the client may give
    // back (a refunded purchase), at most the rules' refundMost at a time.
    static constexpr std::string_view kTicketRefunds = "ticketRefunds";
    // Not in the record: the coins the levels reached pay ("levelup") and
    // the coins the summary's gift boxes pay ("gift").
    static constexpr std::string_view kLevelCoins = "levelCoins";
    static constexpr std::string_view kGiftCoins = "giftCoins";
    // Not in the record: the coins the rounds the service ran earned, which
    // the client's "win_bingo" coin changes may credit.
    static constexpr std::string_view kRoundCoins = "roundCoins";
    // Not in the record: the coins the other paying causes may credit, each
    // the pool of its own records (see SessionRoom's coin causes): the
    // redeemed notification gifts', a guest's handed over, the
    // tutorial's and the store packs' (the starter pack's coin row). The
    // slot machine's, the prize wheel's and the daily spinner's coins are
    // the service's own: it pays the spins and turns it draws, and the
    // weekly bar's rewards when they are collected (see WeeklyRewards).
    static constexpr std::string_view kNotificationCoins = "notificationCoins";
    static constexpr std::string_view kGuestCoins = "guestCoins";
    static constexpr std::string_view kTutorialCoins = "tutorialCoins";
    static constexpr std::string_view kPackCoins = "packCoins";
    // Not in the record: the web's daily free spin of the prize wheel, owed
    // and not taken yet; never more than one (see recordDailySpin).
    static constexpr std::string_view kDailySpin = "dailySpin";
    // Not in the record: the slot machine's free spins its lines of three
    // wilds won, each taken by the next spin the service draws.
    static constexpr std::string_view kSlotFreeSpins = "slotFreeSpins";

    explicit Ledger(Database& db);
    // The database its records live in, for a cause that keeps records of its own.
    Database& database() { return m_db; }

    // Adds what a cause may pay into the attribute. A non-positive amount
    // records nothing; a positive one of kPowerUps (no id) is a programming
    // error: it throws std::logic_error.
    void record(const std::string& userId, const std::string& cause, std::string_view attribute, std::int64_t amount);
    // The same, the first time this cause is recorded for the player; false
    // when it was recorded before.
    bool recordOnce(const std::string& userId, const std::string& cause, std::string_view attribute,
                    std::int64_t amount);
    // Whether recordOnce recorded this cause for the player.
    bool recordedOnce(const std::string& userId, const std::string& cause, std::string_view attribute);
    // What rises of the attribute the recorded causes still pay for; for
    // kPowerUps, every id's allowance together.
    std::int64_t allowance(const std::string& userId, std::string_view attribute);
    // Uses up this much of the allowance stored under the attribute; false
    // (nothing used) when the recorded causes do not pay that much.
    bool spend(const std::string& userId, std::string_view attribute, std::int64_t amount);

    // Checks a player's write of its own record ("data" before and after) and
    // uses up the allowance of every owned attribute that rose. A rise beyond
    // the allowance throws ServiceError StaleVersion (the client loads the
    // record again) and uses up nothing. Runs inside the write's transaction.
    // Experience rises by its recorded causes only, the tutorial's included
    // (see TutorialExperience).
    // A rise of the spins beyond their recorded causes takes the daily free
    // spin, whose wait then starts again at nowMs.
    void accountForSave(const std::string& userId, const DbObject& before, const DbObject& after,
                        const GrantRules& rules, std::int64_t nowMs);

    // Records the power-up reward of every level a save's experience
    // ("data.xp") reaches for the first time: each level pays once per player,
    // whatever the experience does later. Call before accountForSave.
    void recordLevelRewards(const std::string& userId, const DbObject& before, const DbObject& after,
                            const GrantRules& rules);
    // Owes the web's daily free spin of the prize wheel when it falls due as
    // the web client counts it: 24 hours after the player's first run (the
    // first call for it), then 24 hours after the last one was taken, and
    // only one while it is not taken. A device's guest is owed none: its
    // build has no daily free spin. Call at every load and save of the own
    // record and before a turn.
    void recordDailySpin(const std::string& userId, std::int64_t nowMs);
    // Spends one recorded spin not yet written in: those of the other causes
    // first, then the daily free spin (recorded first when due). False,
    // spending nothing, when none is owed.
    bool spendSpin(const std::string& userId, std::int64_t nowMs);
    // The highest level the player may have reached: that of its stored
    // experience and what the ledger still lets it rise by.
    std::size_t reachableLevel(const std::string& userId, const DbObject* storedData, const GrantRules& rules);
    // The level of the stored experience alone: the lowest the player's
    // client can be at, as experience only rises.
    static std::size_t storedLevel(const DbObject* storedData, const GrantRules& rules);
    // Records the coins of every level the player may have reached: its
    // stored experience and what the ledger still lets it rise by. Each
    // level pays once per player.
    void recordLevelCoins(const std::string& userId, const DbObject* storedData, const GrantRules& rules);
    // Marks the levels a record already reached as paid: a record the ledger
    // has not seen before owes nothing for them.
    void markLevelsReached(const std::string& userId, const DbObject& record, const GrantRules& rules);

    // A guest's counts handed to the account its device merges it into: the
    // account may then rise by exactly what its merge of the guest's record
    // ("data") into its own (accountData, as stored) adds, by the client's
    // rules for a web guest or a device's. A player takes part in one
    // hand-over, on either side; false (nothing recorded) when either did
    // before. The guest's coins (its vault's balance) are what the account's
    // "Upsell" credit may then take.
    bool handOverGuest(const std::string& guestId, const std::string& accountId, const DbObject* guestData,
                       const DbObject* accountData, const GrantRules& rules, std::int64_t guestCoins = 0);
    // The guest's record's "data" as it was handed to this account; none
    // when the guest was handed to no account or to another one.
    std::optional<DbObject> handedOverData(const std::string& guestId, const std::string& accountId);
    // The record's "data" with every count the hand-over moves at zero
    // (the stock, bingos, medals, experience, tickets and spins).
    static void emptyHandedOverCounts(DbObject& data);

    // The rise of an owned attribute between two records' "data" (0 when it fell).
    static std::int64_t rise(std::string_view attribute, const DbObject* before, const DbObject* after);

private:
    // The allowance stored under exactly this attribute.
    std::int64_t held(const std::string& userId, std::string_view attribute);
    void add(const std::string& userId, std::string_view attribute, std::int64_t amount);
    // Takes the daily free spin owed: the wait for the next starts at nowMs.
    void takeDailySpin(const std::string& userId, std::int64_t nowMs);
    void setDailySpinDue(const std::string& userId, std::int64_t dueMs);
    Database& m_db;
};

} // namespace gs
