#pragma once
// The local game service: object database, vault, rooms, error log and
// authentication over one SQLite database, run on the program loop. The
// embedded mode calls it in process; the standalone executable serves it on
// loopback TCP.
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "standins/gameservice/service/Authenticator.h"
#include "standins/gameservice/service/IncentiveAds.h"
#include "standins/gameservice/service/PurchaseOrders.h"
#include "standins/gameservice/service/ServiceChannel.h"
#include "standins/gameservice/service/ServiceContext.h"
#include "standins/gameservice/service/RequestBudget.h"
#include "standins/gameservice/service/SavedItems.h"
#include "standins/gameservice/service/ShareRecords.h"
#include "standins/gameservice/service/SharedOwners.h"
#include "standins/gameservice/service/SlotMachineSpins.h"
#include "standins/gameservice/service/VipLevels.h"
#include "standins/gameservice/service/bingo/BingoRooms.h"

namespace gs {

// Faults that tests inject to exercise the client's error paths.
struct FaultInjection {
    double answerDelayMs = 0;                 // every reply waits this long
    double roomMessageDelayMs = 0;            // every room message to a client waits this long
    std::map<std::string, int> failNextCalls; // op name -> calls still to fail
    bool roomExistsOnNextCreate = false;      // the next room creation finds it existing
};

class Service {
public:
    Service(rt::Loop& loop, ServiceSettings settings, const TokenVerifier* verifier = nullptr);
    ~Service();

    std::shared_ptr<ServiceChannel> openChannel(ChannelSink sink);

    Rooms& rooms() { return m_rooms; }
    ObjectStore& objects() { return m_objects; }
    Vault& vault() { return m_vault; }
    // Real-money orders of the web hosts; the payment stand-ins settle them.
    PurchaseOrders& orders() { return m_orders; }
    VipLevels& vipLevels() { return m_vips; }
    // The operator's incentive ads; the ad network's rewards arrive here
    // (its "/incentivAd" endpoint).
    IncentiveAds& incentiveAds() { return m_ads; }
    SlotMachineSpins& slotMachine() { return m_slots; }
    // The random source of the prizes and packs the service draws.
    std::mt19937_64& draws() { return m_draws; }
    IncentiveAdNotice incentiveAdReward(const std::string& body) { return m_ads.receiveReward(body, nowMs()); }
    Ledger& ledger() { return m_ledger; }
    SharedOwners& owners() { return m_owners; }
    RequestBudget& requestBudget() { return m_budget; }
    const GrantRules& grants() const { return m_grants; }
    GiftSends& gifts() { return m_gifts; }
    TournamentRounds& tournamentRounds() { return m_tournament; }
    ShareRecords& shares() { return m_shares; }
    ErrorLogStore& errorLog() { return m_errorLog; }
    Authenticator& authenticator() { return m_auth; }
    FaultInjection& faults() { return m_faults; }
    const ServiceSettings& settings() const { return m_settings; }
    const RoomsCatalogue& catalogue() const { return m_catalogue; }
    // The collection items a player's save raises only as far as the
    // service gave them (see SavedItems): read from the game data and the
    // rooms once, when first asked, and kept for the service's life.
    const ItemBounds& boundedItems();
    rt::Loop& loop() { return m_loop; }
    std::int64_t nowMs() const;

    // Operator controls: sends "restart", "serverSync" or "sessionRemove" to
    // the holders of one session room ("ss_" + name), or of every session
    // room when the id is empty. Returns the number of recipients.
    int operatorNotice(const std::string& sessionRoomId, const std::string& type);
    // Records that a push notification carried the custom gift code to the
    // user; the session room confirms it once ("confirmCustomGift").
    void recordCustomGift(const std::string& userId, const std::string& code);
    // A friend's claim of a share, as the share's landing page makes it.
    bool claimShare(const std::string& key, const std::string& claimerId, const std::string& claimerName = "");
    // Ends every connection of a user, as a network failure would.
    void dropConnections(const std::string& userId);

    // Writes an error-log entry, never throwing (a full disk must not stop
    // the service).
    void logError(const std::string& user, const std::string& error, const std::string& details);
    // Connections not admitted yet share one small share of the error log a
    // minute, however many there are.
    bool mayLogAnonymous();
    static constexpr int kAnonymousLogEntriesPerMinute = 60;

private:
    rt::Loop& m_loop;
    ServiceSettings m_settings;
    Database m_db;
    // The tables and the seeded rows the service writes as it starts, in
    // one commit (a failed start writes none of them).
    Transaction m_startWrites;
    ObjectStore m_objects;
    Ledger m_ledger;
    SharedOwners m_owners;
    GrantRules m_grants;
    GiftSends m_gifts;
    TournamentRounds m_tournament;
    ShareRecords m_shares;
    Vault m_vault;
    PurchaseOrders m_orders;
    VipLevels m_vips;
    IncentiveAds m_ads;
    SlotMachineSpins m_slots;
    ErrorLogStore m_errorLog;
    Authenticator m_auth;
    RoomsCatalogue m_catalogue;
    std::optional<ItemBounds> m_boundedItems;
    // The prize wheel's draws: the bonus games' seed replays them (tests), as
    // it replays the slot machine's; else the rounds' seed; else entropy.
    std::mt19937_64 m_draws{m_settings.bonusDrawSeed ? m_settings.bonusDrawSeed ^ 0x5bd1e9955bd1e995ULL
                            : m_settings.bingo.seed  ? m_settings.bingo.seed ^ 0x9e3779b97f4a7c15ULL
                                                     : std::random_device()()};
    ServiceContext m_context;
    BingoRooms m_bingo; // before the rooms, whose bingo logic uses its settings
    Rooms m_rooms;
    FaultInjection m_faults;
    RequestBudget m_budget;
    double m_anonymousLogWindowMs = 0;
    int m_anonymousLogEntries = 0;
    std::vector<std::weak_ptr<ServiceChannel>> m_channels;
};

} // namespace gs
