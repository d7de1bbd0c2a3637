/*
 * Builds the game service from its settings and joins its parts: the stores over one database, the
 * rooms catalogue, the room types and the channels of connected players. The rooms work through
 * one shared context set up in the constructor. Channels belong to their callers; the service
 * keeps weak pointers, enough to drop a user's connections or all of them at its end. The
 * remaining methods are small entry points for notices, gifts and the error log.
 */
#include "standins/gameservice/service/Service.h"


#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "standins/gameservice/service/GiftRecords.h"
#include "standins/gameservice/service/SavedItems.h"
#include "standins/gameservice/service/SessionRoom.h"
#include "standins/gameservice/service/VaultPrices.h"

namespace gs {

namespace {
// The VIP level table beside the game document; each row left out says why.
std::vector<VipRow> vipRowsOf(const ServiceSettings& settings) {
    std::vector<std::string> errors;
    std::vector<VipRow> rows = readVipRows(gameDataText(settings, "vipLevels.xml"), errors);
    for (const std::string& error : errors) rt::debugOut("game service: " + error);
    return rows;
}
} // namespace

// Members are initialised in the order the class declares them, not the order written here. That
// matters because many take m_db, m_settings or m_catalogue as an argument and need it built
// first.
Service::Service(rt::Loop& loop, ServiceSettings settings, const TokenVerifier* verifier)
    : m_loop(loop), m_settings(std::move(settings)), m_db(m_settings.databasePath),
      m_startWrites(m_db), m_objects(m_db), m_ledger(m_db), m_owners(m_db), m_grants(loadGrantRules(m_settings)), m_gifts(m_db), m_tournament(m_db), m_shares(m_db, m_objects, m_ledger), m_vault(m_db, m_objects), m_orders(m_db, m_objects, m_vault), m_vips(m_db, vipRowsOf(m_settings), readVipPacks(gameDocumentText(m_settings))),
      m_ads(m_db, m_settings.halvexSecret, m_settings.halvexPlaceGuid),
      m_slots(gameDataText(m_settings, "slotmachine/paytable.xml"), gameDataText(m_settings, "slotmachine/paylines.xml"),
              m_settings.bonusDrawSeed),
      m_errorLog(m_db), m_auth(m_db, m_settings, verifier),
      m_catalogue(RoomsCatalogue::fromFile(m_settings.roomsDocumentPath)),
      m_context{m_db, m_objects, m_vault, m_errorLog, m_settings, verifier, m_catalogue, [this] { return nowMs(); }, m_ledger, m_grants, &m_gifts, &m_tournament, &m_ads, &m_slots, &m_draws, &m_vips, &m_shares},
      m_bingo(m_loop, m_context, m_settings.bingo), m_budget(m_settings.requestsPerSecond, m_settings.requestBurst) {
    // Filters the list in place, so later readers of the settings see only usable records; each
    // one left out is logged.
    m_settings.giftNotifications = usableGiftRecords(m_settings.giftNotifications, [](const std::string& record) {
        rt::debugOut("game service: gift record left out, it needs a key and a minClientVersion: '" + record + "'");
    });
    addRoomTicketRules(m_grants, m_catalogue);
    // A completed web order pays the player's VIP bonus with its grant.
    m_orders.setOnGranted([this](const PurchaseOrder& order, std::int64_t now) {
        m_vips.payOrderBonus(order, m_ledger, m_vault, now);
    });
    seedVaultPrices(m_objects, m_settings);
    // The factory makes a new SessionRoom for each room, all sharing m_context. Types must be
    // registered before a room of them can be created.
    m_rooms.registerType(kSessionRoomType,
                         [this](RoomHost& host) { return std::make_unique<SessionRoom>(host, m_context); });
    m_bingo.registerTypes(m_rooms, m_catalogue);
    // Comes last so that the start-up writes above, such as the seeded prices, are made before the
    // commit.
    m_startWrites.commit();
}

// A channel can outlive the service because its caller holds it. Dropping it here happens while
// the service's members still exist.
Service::~Service() {
    for (auto& weak : m_channels)
        if (auto channel = weak.lock()) channel->drop();
}

bool Service::claimShare(const std::string& key, const std::string& claimerId, const std::string& claimerName) {
    return m_shares.claim(key, claimerId, claimerName);
}

// Built on the first call and kept, so later calls do not read the collections document again and
// a change to it does not show while this service runs.
const ItemBounds& Service::boundedItems() {
    if (!m_boundedItems) m_boundedItems = collectionItemBounds(gameDataText(m_settings, "collections.xml"), m_catalogue);
    return *m_boundedItems;
}

std::int64_t Service::nowMs() const {
    if (m_settings.nowMs) return m_settings.nowMs();
    // The client's calendar clock: in the game's process both read one time.
    return rt::EpochClock::nowMs();
}

std::shared_ptr<ServiceChannel> Service::openChannel(ChannelSink sink) {
    auto channel = std::make_shared<ServiceChannel>(*this, std::move(sink));
    // Each opening clears out the pointers of channels already gone, which keeps the list from
    // growing with every past connection.
    std::erase_if(m_channels, [](const std::weak_ptr<ServiceChannel>& w) { return w.expired(); });
    m_channels.push_back(channel);
    return channel;
}

// Accepts three notice types and returns 0 for another. An empty room id addresses all session
// rooms. The result counts messages sent, so two rooms with 3 and 4 members give 7.
int Service::operatorNotice(const std::string& sessionRoomId, const std::string& type) {
    if (type != "restart" && type != "serverSync" && type != "sessionRemove") return 0;
    std::vector<std::string> ids = sessionRoomId.empty() ? m_rooms.idsOfType(kSessionRoomType)
                                                         : std::vector<std::string>{sessionRoomId};
    int sent = 0;
    for (const std::string& id : ids) {
        Room* room = m_rooms.find(id);
        // A caller's id may name no live room or a room of another type; both are skipped and add
        // nothing to the count.
        if (!room || room->roomType() != kSessionRoomType) continue;
        // members() returns its list by value, so the loop does not depend on the room's own
        // container while messages go out.
        for (const RoomMember& member : room->members()) {
            room->send(member.id, Message(type));
            ++sent;
        }
    }
    return sent;
}

void Service::recordCustomGift(const std::string& userId, const std::string& code) {
    // OR IGNORE skips a row that conflicts with an existing one instead of raising an error.
    m_db.prepare("INSERT OR IGNORE INTO custom_gifts(user, code) VALUES(?, ?)").bind(1, userId).bind(2, code).run();
}

void Service::dropConnections(const std::string& userId) {
    // Walks a copy, so the loop stays valid should a drop lead to openChannel, which erases from
    // and appends to m_channels.
    auto channels = m_channels;
    for (auto& weak : channels)
        if (auto channel = weak.lock(); channel && channel->userId() == userId) channel->drop();
}

bool Service::mayLogAnonymous() {
    // Measured on the loop's clock, not on nowMs(), which the settings can replace.
    const double now = m_loop.nowMs();
    // The window starts with its first entry, not on the full minute. Once the share is used up, a
    // call 59999 ms after that entry is refused and one at 60000 ms opens a new window.
    if (m_anonymousLogEntries == 0 || now - m_anonymousLogWindowMs >= 60'000) {
        m_anonymousLogWindowMs = now;
        m_anonymousLogEntries = 0;
    }
    if (m_anonymousLogEntries >= kAnonymousLogEntriesPerMinute) return false;
    ++m_anonymousLogEntries;
    return true;
}

// A failed write ends in the debug output and is not passed on, so reporting an error does not
// make the caller fail as well.
void Service::logError(const std::string& user, const std::string& error, const std::string& details) {
    try {
        m_errorLog.write({user, error, details, "", {}}, nowMs());
    } catch (const std::exception& e) {
        rt::debugOut(std::string("game service: cannot write the error log: ") + e.what());
    }
}

} // namespace gs
