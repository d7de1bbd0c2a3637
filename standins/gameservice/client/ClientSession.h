#pragma once
// One connection to the service seen from the client: numbered requests and
// their replies, fire-and-forget notices, and the room pushes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/GsError.h"
#include "standins/gameservice/client/Message.h"
#include "standins/gameservice/client/Transport.h"

namespace gs {

// What a joined room receives from the session.
class RoomEndpoint {
public:
    virtual ~RoomEndpoint() = default;
    virtual void deliver(const Message& message) = 0;
    virtual void dropped() = 0;
};

class ClientSession : public std::enable_shared_from_this<ClientSession> {
public:
    using Reply = std::function<void(const nlohmann::json& reply)>;

    ClientSession(std::unique_ptr<Transport> transport, rt::Loop& loop);
    ~ClientSession();

    void start();
    // The reply or the error arrives on the loop. A session that has closed
    // fails the request with NotConnected.
    void request(nlohmann::json req, Reply done, ErrorCallback failed);
    void notify(nlohmann::json msg);
    bool isOpen() const { return m_open; }
    void close();

    void attachRoom(std::int64_t connection, std::weak_ptr<RoomEndpoint> room);
    void detachRoom(std::int64_t connection);

    rt::Loop& loop() { return m_loop; }
    // Posts a failure to the loop, so it never runs inside the caller.
    void postError(ErrorCallback failed, Error error);

private:
    struct Pending {
        Reply done;
        ErrorCallback failed;
    };
    void onFrame(const nlohmann::json& frame);
    void onClosed(const std::string& reason);

    std::unique_ptr<Transport> m_transport;
    rt::Loop& m_loop;
    bool m_open = true;
    std::int64_t m_nextId = 1;
    std::map<std::int64_t, Pending> m_pending;
    std::map<std::int64_t, std::weak_ptr<RoomEndpoint>> m_rooms;
};

} // namespace gs
