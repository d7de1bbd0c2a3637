#pragma once
// One client's connection to the service: its admission, its requests, and
// the rooms it has joined.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "standins/gameservice/service/Rooms.h"

namespace gs {

class Service;

// How the channel reaches its client. close() is called only when the
// service ends the connection.
struct ChannelSink {
    std::function<void(nlohmann::json frame)> send;
    std::function<void()> close;
};

class ServiceChannel : public MemberChannel, public std::enable_shared_from_this<ServiceChannel> {
public:
    ServiceChannel(Service& service, ChannelSink sink) : m_service(service), m_sink(std::move(sink)) {}
    ~ServiceChannel() override;

    void handle(const nlohmann::json& request);
    // The client went away: leaves its rooms.
    void closedByClient();
    // The service ends the connection.
    void drop();

    // Writes an entry of this connection to the error log, unless the
    // connection has written its share of this minute already.
    void logError(const std::string& error, const std::string& details);

    const std::string& userId() const { return m_userId; }
    bool open() const { return m_open; }

    void roomMessage(std::int64_t connection, const Message& message) override;
    void roomClosed(std::int64_t connection) override;
    bool mayWriteLog() override;

    // The table an account's connection creates an object in, keyed by its
    // own id, with the guest and the guest's issued secret as props, to take
    // that guest's counts.
    static constexpr std::string_view kGuestHandOver = "GuestHandOver";

private:
    nlohmann::json dispatch(const std::string& op, const nlohmann::json& req);
    nlohmann::json admit(const std::string& op, const nlohmann::json& req);
    nlohmann::json objectOp(const std::string& op, const nlohmann::json& req);
    // The table rules and the ledger's account of a client's write.
    void checkClientChange(const std::string& table, const std::string& key, const DbObject& before,
                           const DbObject& after);
    nlohmann::json handOverGuest(const std::string& accountId, const nlohmann::json& req);
    // The keys of the collections document beside the game data.
    std::set<std::string> collectionItemKeys() const;
    // Bounds the items of a write of the player's own record (see SavedItems).
    void boundOwnItems(const DbObject* storedData, DbObject& written);
    std::vector<std::string> accountForReceipt(const nlohmann::json& purchase);
    // Returns the power-up ids the service drew for the unit (a power-up
    // pack's), in the order drawn.
    std::vector<std::string> accountForUnit(const std::string& itemKey, std::int64_t nowMs, bool inRound);
    nlohmann::json vaultOp(const std::string& op, const nlohmann::json& req);
    // A purchase for coins of what the connection's build does not sell so
    // (the daily spinner's spins on a web page) is refused and logged.
    void checkCoinPurchase(const std::vector<BuyItemInfo>& items);
    // The join data of the session room this connection joined; null when it
    // joined none.
    const TextMap* sessionJoinData();
    nlohmann::json roomOp(const std::string& op, const nlohmann::json& req);
    std::int64_t joinRoom(const std::string& roomId, const nlohmann::json& req);
    void reply(nlohmann::json frame);
    void leaveAll();

    Service& m_service;
    ChannelSink m_sink;
    bool m_open = true;
    std::string m_userId;
    struct Joined {
        std::string roomId;
        std::uint64_t memberId;
    };
    std::map<std::int64_t, Joined> m_rooms;
    std::int64_t m_nextConnection = 1;
    double m_logWindowStartMs = 0;
    int m_logWindowEntries = 0;
    bool m_loggedUnadmittedRequest = false;
};

} // namespace gs
