// The TCP server's limits, on real loopback sockets but the virtual clock:
// each hostile connection is closed on its own while a good client goes on;
// and the client's connector facing a hostile service.
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <thread>

#include <asio.hpp>

#include "standins/gameservice/tests/TcpFixture.h"

namespace gs {
namespace {

using namespace tcptest;

TEST_F(TcpLimits, HostileFramesCloseOnlyTheirConnection) {
    ASSERT_TRUE(good);
    Bytes8 nested(100'000, 0x91); // an array holding an array holding ... 100 KB deep
    nested.push_back(0xc0);
    Bytes8 wide = {0xdd, 0xff, 0xff, 0xff, 0xff}; // an array claiming 4 billion entries
    Bytes8 longText = {0xdb, 0x7f, 0xff, 0xff, 0xff};
    Bytes8 tooLarge = withLength(Bytes8(service.settings().maxFrameBytes + 1, 0xc0));
    tooLarge.resize(4); // its length alone is refused
    struct Case {
        const char* name;
        Bytes8 bytes;
    };
    const Case cases[] = {
        {"100,000 nested arrays", withLength(nested)},
        {"a declared count past the limit", withLength(wide)},
        {"a declared text past the limit", withLength(longText)},
        {"a length above the frame limit", tooLarge},
        {"bytes that are not MessagePack", withLength({0xc1, 0xc1})},
        {"a frame that is not a map", withLength({0x92, 0x01, 0x02})},
    };
    for (const Case& c : cases) {
        RawSocket hostile(server.port());
        hostile.send(c.bytes);
        EXPECT_TRUE(pump([&] { return hostile.closedByService(); })) << c.name;
        EXPECT_TRUE(goodClientServed()) << c.name;
    }
}

TEST_F(TcpLimits, AConnectionMustBeAdmittedWithinTheFrameTime) {
    ASSERT_TRUE(good);
    RawSocket silent(server.port());
    RawSocket chatty(server.port());
    pump([] { return false; }, 3);
    // Complete frames that do not admit it do not extend its time.
    for (int i = 0; i < 9; ++i) {
        chatty.send(encodeFrame({{"op", "vault.refresh"}, {"id", i}}));
        loop.advanceMs(1000);
    }
    EXPECT_FALSE(silent.closedByService());
    EXPECT_FALSE(chatty.closedByService());
    loop.advanceMs(1100);
    EXPECT_TRUE(pump([&] { return silent.closedByService() && chatty.closedByService(); }));
    EXPECT_TRUE(goodClientServed());
}

TEST_F(TcpLimits, AnAdmittedConnectionMayIdleButNotStallInsideAFrame) {
    ASSERT_TRUE(good);
    RawSocket player(server.port());
    player.send(connectFrame("mbplayer"));
    pump([] { return false; }, 3);
    loop.advanceMs(60'000); // a player waiting in a room sends nothing for long
    EXPECT_FALSE(player.closedByService());
    EXPECT_TRUE(goodClientServed()) << "the good client idled as long";

    Bytes8 frame = encodeFrame({{"op", "vault.refresh"}, {"id", 2}});
    player.send(Bytes8(frame.begin(), frame.begin() + 3)); // and then nothing
    pump([] { return false; }, 3);
    loop.advanceMs(9'000);
    EXPECT_FALSE(player.closedByService());
    loop.advanceMs(1'100);
    EXPECT_TRUE(pump([&] { return player.closedByService(); }));
    EXPECT_TRUE(goodClientServed());
}

TEST_F(TcpLimits, AClientThatDoesNotReadItsRepliesIsClosed) {
    ASSERT_TRUE(good);
    RawSocket reader(server.port()); // never reads until the end
    reader.send(connectFrame("mbhoarder"));
    std::vector<BuyItemInfo> items;
    for (int i = 0; i < 1000; ++i) items.push_back({"sticker_" + std::to_string(i), {}});
    pump([] { return false; }, 3);
    service.vault().give("mbhoarder", items, 0);
    // Each answer lists the thousand items: far more than the socket buffers
    // and the queue limit together.
    Bytes8 refresh = encodeFrame({{"op", "vault.refresh"}, {"id", 3}});
    Bytes8 many;
    for (int i = 0; i < 400; ++i) many.insert(many.end(), refresh.begin(), refresh.end());
    reader.send(many);
    bool closed = pump([&] { return reader.closedByService(); }, 400);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(goodClientServed());
}

TEST_F(TcpLimits, AFloodOfPipelinedSavesDelaysOnlyItsSender) {
    ASSERT_TRUE(good);
    RawSocket flooder(server.port(), true);
    flooder.send(connectFrame("mbflood"));
    flooder.send(encodeFrame({{"op", "db.loadMy"}, {"id", 2}}));
    pump([] { return false; }, 3);
    Bytes8 save = encodeFrame({{"op", "db.save"}, {"table", "PlayerObjects"}, {"key", "mbflood"}, {"lock", false},
                               {"changes", {{{"path", {"n"}}, {"value", {"i", 1}}}}}});
    Bytes8 many;
    for (int i = 0; i < 20'000; ++i) many.insert(many.end(), save.begin(), save.end());
    std::thread writer([&] { flooder.send(many); }); // blocks while the service does not read
    pump([] { return false; }, 2);
    // The good client is answered in a few frames while the flood waits on
    // its sender's budget.
    EXPECT_TRUE(goodClientServed());
    loop.advanceMs(1'000);
    EXPECT_TRUE(goodClientServed());
    const auto stored = service.objects().load("PlayerObjects", "mbflood");
    ASSERT_TRUE(stored);
    // The burst and a second's worth at most.
    EXPECT_LT(stored->version, 20'000 / 10);
    service.dropConnections("mbflood"); // ends the writer's blocked send
    pump([] { return false; }, 3);
    writer.join();
}

TEST_F(TcpLimits, PipelinedRequestsPastTheBudgetWaitAndAreAllAnsweredInOrder) {
    ASSERT_TRUE(good);
    RawSocket saver(server.port(), true);
    saver.send(connectFrame("mbsaver"));
    saver.send(encodeFrame({{"op", "db.loadMy"}, {"id", 0}})); // makes the object the saves change
    constexpr int kSaves = 20'000;
    Bytes8 many;
    for (int id = 2; id < kSaves + 2; ++id) {
        Bytes8 save = encodeFrame({{"op", "db.save"}, {"id", id}, {"table", "PlayerObjects"}, {"key", "mbsaver"},
                                   {"lock", false}, {"changes", {{{"path", {"n"}}, {"value", {"i", id}}}}}});
        many.insert(many.end(), save.begin(), save.end());
    }
    std::thread writer([&] { saver.send(many); }); // blocks while the service does not read
    std::vector<std::int64_t> answered;
    bool inOrder = true;
    auto allAnswered = [&] {
        for (const nlohmann::json& frame : saver.framesArrived()) {
            if (frame.at("re") == 0 || frame.at("re") == 1) continue; // the admission and the load
            const bool next = !frame.contains("error") && frame.at("re") == static_cast<int>(answered.size()) + 2;
            if (inOrder && !next) ADD_FAILURE() << "answer " << answered.size() << ": " << frame.dump();
            inOrder = inOrder && next;
            answered.push_back(frame.at("re").get<std::int64_t>());
        }
        return answered.size() == kSaves;
    };
    // 20,000 requests at 200 a second after a burst of 400: some 100 s of
    // the loop's time. The writer is a real thread: on a loaded machine its
    // bytes arrive slower than the loop's seconds pass, so the loop goes on
    // (up to a minute of real time) while they still come.
    const auto realDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int second = 0; !allAnswered() && (second < 200 || std::chrono::steady_clock::now() < realDeadline); ++second)
        loop.advanceMs(1'000);
    EXPECT_EQ(answered.size(), static_cast<std::size_t>(kSaves));
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(goodClientServed());
    service.dropConnections("mbsaver"); // ends the writer's send should it still block
    pump([] { return false; }, 3);
    writer.join();
}

TEST_F(TcpLimits, ABurstOfNoticesIsAllDelivered) {
    ASSERT_TRUE(good);
    service.rooms().registerType("Relay", [](RoomHost& h) { return std::make_unique<RelayRoom>(h); });
    ClientPtr talker;
    connector.connect(life, "", "public", "mbtalker", "", [&](ClientPtr c) { talker = c; }, nullptr);
    ASSERT_TRUE(pump([&] { return talker != nullptr; }));
    RoomPtr heard, said;
    good->multiplayer().createJoinRoom(life, "chat-room", "Relay", false, {}, {}, [&](RoomPtr r) { heard = r; },
                                       nullptr);
    ASSERT_TRUE(pump([&] { return heard != nullptr; }));
    talker->multiplayer().createJoinRoom(life, "chat-room", "Relay", false, {}, {}, [&](RoomPtr r) { said = r; },
                                         nullptr);
    ASSERT_TRUE(pump([&] { return said != nullptr; }));
    std::vector<std::string> lines;
    heard->addMessageHandler(life, "chat", [&](const Message& m) { lines.push_back(*m.stringAt(0)); });
    std::vector<std::string> sent;
    for (int i = 0; i < 50; ++i) {
        sent.push_back("line " + std::to_string(i));
        said->send(Message("chat").addString(sent.back()));
    }
    EXPECT_TRUE(pump([&] { return lines.size() == sent.size(); }));
    EXPECT_EQ(lines, sent);
    bool answered = false;
    talker->vault().refresh(life, [&] { answered = true; }, nullptr);
    EXPECT_TRUE(pump([&] { return answered; })) << "the sender is still connected";
}

TEST_F(TcpLimits, ManyRepliesOfOneTurnArriveWholeAndInOrder) {
    ASSERT_TRUE(good);
    RawSocket player(server.port());
    // Small and large replies mixed, all asked for in one write: the service
    // carries them out in runs and writes each run's replies together.
    constexpr int kRequests = 300;
    constexpr int kStickers = 40;
    player.send(mixedReadsOf(player, "mbmany", kStickers, kRequests, 2));
    std::vector<nlohmann::json> replies;
    pump([&] {
        for (auto& frame : player.framesArrived())
            if (frame.value("re", 0) >= 2) replies.push_back(std::move(frame));
        return replies.size() >= kRequests || player.closedByService();
    }, 400);
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) {
        const nlohmann::json& reply = replies[static_cast<std::size_t>(i)];
        ASSERT_EQ(reply.value("re", 0), i + 2) << "reply " << i << " out of order";
        ASSERT_FALSE(reply.contains("error")) << reply.dump();
        if ((i + 2) % 2) {
            ASSERT_EQ(reply.at("items").size(), static_cast<std::size_t>(kStickers)) << "reply " << i << " cut";
        }
    }
    EXPECT_TRUE(goodClientServed());
}

TEST_F(TcpBacklog, RepliesPastTheSocketBuffersArriveWholeAndInOrderAsTheClientReads) {
    ASSERT_TRUE(good);
    RawSocket player(server.port());
    player.send(connectFrame("mbslow"));
    pump([] { return false; }, 3);
    std::vector<BuyItemInfo> items;
    for (int i = 0; i < 2000; ++i) items.push_back({"sticker_" + std::to_string(i), {}});
    service.vault().give("mbslow", items, 0);
    constexpr int kRequests = 160;
    Bytes8 many;
    for (int id = 2; id < kRequests + 2; ++id) {
        const Bytes8 request = encodeFrame({{"op", "vault.refresh"}, {"id", id}});
        many.insert(many.end(), request.begin(), request.end());
    }
    player.send(many);
    // Every request carried out while nothing is read.
    pump([] { return false; }, 120);
    std::vector<nlohmann::json> replies;
    std::size_t bytes = 0;
    pump([&] {
        for (auto& frame : player.framesArrived()) {
            if (frame.value("re", 0) < 2) continue;
            bytes += encodeFrame(frame).size();
            replies.push_back(std::move(frame));
        }
        // Not closedByService here: it drops what it reads, and the kernel
        // moves more of the backlog across while this runs.
        return replies.size() >= kRequests;
    }, 2000);
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(kRequests));
    ASSERT_GT(bytes, std::size_t{8} << 20) << "the replies must outgrow what the sockets buffer";
    for (int i = 0; i < kRequests; ++i) {
        const nlohmann::json& reply = replies[static_cast<std::size_t>(i)];
        ASSERT_EQ(reply.value("re", 0), i + 2) << "reply " << i << " out of order";
        ASSERT_EQ(reply.at("items").size(), items.size()) << "reply " << i << " cut";
    }
    EXPECT_FALSE(player.closedByService());
    EXPECT_TRUE(goodClientServed());
}

// A few connections from one address, and a few more in all.
class TcpCaps : public TcpLimits {
protected:
    static ServiceSettings capped() {
        ServiceSettings s = settings();
        s.maxConnectionsPerAddress = 4;
        s.maxConnections = 10;
        return s;
    }
    TcpCaps() : TcpLimits(capped()) {}

    // Whether a player from `from` is admitted and answered.
    bool admitted(RawSocket& socket, const std::string& userId) {
        socket.send(connectFrame(userId));
        std::vector<nlohmann::json> frames;
        pump([&] {
            for (auto& f : socket.framesArrived()) frames.push_back(std::move(f));
            return !frames.empty() || socket.closedByService();
        });
        return !frames.empty() && frames[0].value("re", 0) == 1 && !frames[0].contains("error");
    }
};

TEST_F(TcpCaps, AnAddressAtItsCapCannotLockOutAnother) {
    ASSERT_TRUE(good); // one connection from 127.0.0.1
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawSocket>(server.port()));
        ASSERT_TRUE(admitted(*idle.back(), "mbidle" + std::to_string(i)));
    }
    RawSocket oneTooMany(server.port());
    EXPECT_TRUE(pump([&] { return oneTooMany.closedByService(); })) << "past the cap of its address";
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        RawSocket other(server.port(), false, from);
        EXPECT_TRUE(admitted(other, std::string("mbfrom") + from)) << from;
    }
    EXPECT_TRUE(goodClientServed());
    // A connection that ends gives its place back.
    idle.pop_back();
    pump([&] { return server.openConnections() == 3; }); // the good client and two idle ones
    RawSocket again(server.port());
    EXPECT_TRUE(admitted(again, "mbagain"));
}

TEST_F(TcpCaps, PastTheTotalCapEveryNewConnectionIsClosed) {
    ASSERT_TRUE(good);
    std::vector<std::unique_ptr<RawSocket>> held;
    int n = 0;
    for (const char* from : {"127.0.0.1", "127.0.0.2", "127.0.0.3"})
        while (server.openConnections() < server.caps().total) {
            held.push_back(std::make_unique<RawSocket>(server.port(), false, from));
            if (!admitted(*held.back(), "mbheld" + std::to_string(n++))) break; // its address is full
        }
    ASSERT_EQ(server.openConnections(), server.caps().total);
    RawSocket late(server.port(), false, "127.0.0.4");
    EXPECT_TRUE(pump([&] { return late.closedByService(); }));
    EXPECT_TRUE(goodClientServed());
}

// Clients spread over several loopback addresses: the service counts a
// connector's connections against the address it was bound to.
TEST_F(TcpCaps, AConnectorBoundToAnotherLoopbackAddressIsCountedThere) {
    ASSERT_TRUE(good);
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawSocket>(server.port()));
        ASSERT_TRUE(admitted(*idle.back(), "mbidle" + std::to_string(i)));
    }
    // 127.0.0.1 is at its cap; the same connector, bound elsewhere, is not.
    connector.setLocalAddress("127.0.0.2");
    std::vector<ClientPtr> bound;
    int failed = 0;
    for (int i = 0; i < 5; ++i)
        connector.connect(life, "", "public", "mbbound" + std::to_string(i), "",
                          [&](ClientPtr c) { bound.push_back(c); }, [&](const Error&) { ++failed; });
    pump([&] { return static_cast<int>(bound.size()) + failed == 5; });
    EXPECT_EQ(bound.size(), 4u) << "the cap of 127.0.0.2, not of 127.0.0.1";
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(server.openConnections(), 8u);
    RawSocket other(server.port(), false, "127.0.0.3");
    EXPECT_TRUE(admitted(other, "mbother"));
    EXPECT_TRUE(goodClientServed());
}

TEST(TcpConnectorAddress, ConnectionsLeaveOnlyFromALoopbackAddress) {
    rt::Loop loop(true);
    TcpConnector connector("127.0.0.1", 9, loop);
    for (const char* local : {"192.0.2.1", "not an address"}) {
        connector.setLocalAddress(local);
        std::optional<Error> error;
        rt::Lifetime life;
        connector.connect(life, "", "public", "mbx", "", nullptr, [&](const Error& e) { error = e; });
        for (int i = 0; i < 10 && !error; ++i) loop.advanceFrames(1);
        ASSERT_TRUE(error) << local;
        EXPECT_EQ(error->code, ErrorCode::NotConnected) << local;
        EXPECT_NE(error->message.find("loopback"), std::string::npos) << error->message;
    }
}

TEST(ConnectionCaps, StayBelowTheDescriptorLimitWithRoomForTheRest) {
    ServiceSettings s;
    struct Case {
        std::uint64_t descriptors;
        std::size_t total, perAddress;
    };
    const Case cases[] = {
        {1'000'000, s.maxConnections, s.maxConnectionsPerAddress},
        {1024, 1024 - s.reservedDescriptors, s.maxConnectionsPerAddress},
        {256, 256 - s.reservedDescriptors, (256 - s.reservedDescriptors) / 2},
        {100, 50, 25},
    };
    for (const Case& c : cases) {
        const ConnectionCaps caps = connectionCaps(s, c.descriptors);
        EXPECT_EQ(caps.total, c.total) << c.descriptors;
        EXPECT_EQ(caps.perAddress, c.perAddress) << c.descriptors;
    }
}

TEST(TcpConnectorReplies, AHostileFrameFromTheServiceEndsTheConnectionWithAnError) {
    rt::Loop loop(true);
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    TcpConnector connector("127.0.0.1", acceptor.local_endpoint().port(), loop);
    std::optional<Error> error;
    rt::Lifetime life;
    connector.connect(life, "", "public", "mbx", "", nullptr, [&](const Error& e) { error = e; });
    loop.advanceFrames(2);
    asio::ip::tcp::socket peer = acceptor.accept(); // already queued by the kernel
    Bytes8 nested(100'000, 0x91);
    nested.push_back(0xc0);
    asio::write(peer, asio::buffer(withLength(nested)));
    for (int i = 0; i < 100 && !error; ++i) loop.advanceFrames(1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::NotConnected);
    EXPECT_NE(error->message.find("limits"), std::string::npos) << error->message;
}

TEST(TcpConnectorAddress, OnlyLoopbackServicesAreReached) {
    rt::Loop loop(true);
    TcpConnector connector("192.0.2.1", 9, loop); // without secure requests too
    std::optional<Error> error;
    rt::Lifetime life;
    connector.connect(life, "", "public", "mbx", "", nullptr, [&](const Error& e) { error = e; });
    for (int i = 0; i < 10 && !error; ++i) loop.advanceFrames(1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::NotConnected);
    EXPECT_NE(error->message.find("loopback"), std::string::npos);
}

} // namespace
} // namespace gs
