#pragma once
// The TCP server on real loopback sockets but the virtual clock: a service
// with its server, a good client connected through the game's connector,
// a raw socket that reads only when asked, and a room that relays messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include <asio.hpp>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/client/TcpConnector.h"
#include "standins/gameservice/service/RoomLogic.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/TcpServer.h"

namespace gs::tcptest {

using Bytes8 = std::vector<std::uint8_t>;

// A connection of raw bytes, from `from` (any loopback address); reads
// never block.
class RawSocket {
public:
    explicit RawSocket(std::uint16_t port, bool blocking = false, const char* from = "127.0.0.1")
        : m_socket(m_io) {
        m_socket.open(asio::ip::tcp::v4());
        m_socket.bind({asio::ip::make_address(from), 0});
        m_socket.connect({asio::ip::make_address("127.0.0.1"), port});
        m_socket.non_blocking(!blocking);
    }
    void send(const Bytes8& bytes) {
        asio::error_code ignored; // the service may close the connection first
        asio::write(m_socket, asio::buffer(bytes), ignored);
    }

    // True once the service has closed its end.
    bool closedByService() {
        std::array<char, 4096> sink{};
        for (;;) {
            asio::error_code ec;
            m_socket.read_some(asio::buffer(sink), ec);
            if (ec == asio::error::would_block || ec == asio::error::try_again) return false;
            if (ec) return true;
        }
    }

    // The frames that have come so far, without waiting for more.
    std::vector<nlohmann::json> framesArrived() {
        std::vector<nlohmann::json> frames;
        std::array<std::uint8_t, 65536> chunk{};
        for (;;) {
            asio::error_code ec;
            const std::size_t ready = m_socket.available(ec);
            if (ec || ready == 0) break;
            const std::size_t n = m_socket.read_some(asio::buffer(chunk.data(), std::min(ready, chunk.size())), ec);
            if (ec) break;
            m_decoder.feed(chunk.data(), n);
        }
        while (auto frame = m_decoder.next()) frames.push_back(std::move(*frame));
        return frames;
    }

private:
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    FrameDecoder m_decoder{1 << 20};
};

// Hands each message to every member but its sender.
class RelayRoom : public RoomLogic {
public:
    explicit RelayRoom(RoomHost& host) : m_host(host) {}
    void onMessage(const RoomMember& member, const Message& message) override {
        for (const RoomMember& m : m_host.members())
            if (m.id != member.id) m_host.send(m.id, message);
    }

private:
    RoomHost& m_host;
};

inline Bytes8 withLength(const Bytes8& body) {
    const auto n = static_cast<std::uint32_t>(body.size());
    Bytes8 out;
    out.reserve(4 + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes8 connectFrame(const std::string& userId) {
    return encodeFrame({{"op", "connect"}, {"id", 1}, {"gameId", ""}, {"userId", userId}, {"auth", ""}});
}

class TcpLimits : public ::testing::Test {
protected:
    static ServiceSettings settings() {
        ServiceSettings s;
        s.maxQueuedReplyBytes = 1 << 20;
        return s;
    }
    explicit TcpLimits(const ServiceSettings& s = settings())
        : service(loop, s), server(service, io, 0), connector("127.0.0.1", server.port(), loop) {
        poller = loop.addPhaseHandler(rt::Phase::Input, [this] {
            io.restart();
            io.poll();
        });
        bool failed = false;
        connector.connect(life, "", "public", "mbgood", "", [this](ClientPtr c) { good = c; },
                          [&failed](const Error&) { failed = true; });
        pump([&] { return good || failed; });
    }
    ~TcpLimits() override { loop.removePhaseHandler(poller); }

    bool pump(const std::function<bool()>& done, int frames = 100) {
        for (int i = 0; i < frames && !done(); ++i) loop.advanceFrames(1);
        return done();
    }
    // A player admitted on a socket of its own with `stickers` items in its
    // vault (so a "db.loadMy" reply is large), and `count` requests in one
    // write, ids from 2: every `loadEvery`-th a "db.loadMy", the rest
    // "vault.refresh".
    Bytes8 mixedReadsOf(RawSocket& player, const std::string& userId, int stickers, int count, int loadEvery) {
        player.send(connectFrame(userId));
        pump([] { return false; }, 3);
        std::vector<BuyItemInfo> items;
        for (int i = 0; i < stickers; ++i) items.push_back({"sticker_" + std::to_string(i), {}});
        service.vault().give(userId, items, 0);
        Bytes8 many;
        for (int id = 2; id < count + 2; ++id) {
            const Bytes8 request = id % loadEvery ? encodeFrame({{"op", "vault.refresh"}, {"id", id}})
                                                  : encodeFrame({{"op", "db.loadMy"}, {"id", id}});
            many.insert(many.end(), request.begin(), request.end());
        }
        return many;
    }
    // The good client is still served: a round trip to the vault.
    bool goodClientServed() {
        if (!good) return false;
        bool refreshed = false;
        good->vault().refresh(life, [&] { refreshed = true; }, nullptr);
        return pump([&] { return refreshed; });
    }

    rt::Loop loop{true};
    rt::Lifetime life; // owns the fixture's requests
    asio::io_context io;
    Service service;
    TcpServer server;
    TcpConnector connector;
    rt::HandlerId poller = 0;
    ClientPtr good;
};

// Room for more frames than the loopback buffers hold (a send buffer grows
// to 4 MiB at most) for a client that reads nothing for a while.
class TcpBacklog : public TcpLimits {
protected:
    static ServiceSettings roomy() {
        ServiceSettings s = settings();
        s.maxQueuedReplyBytes = 64 << 20;
        return s;
    }
    TcpBacklog() : TcpLimits(roomy()) {}
};

} // namespace gs::tcptest
