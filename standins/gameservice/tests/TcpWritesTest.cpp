// What the TCP server writes, on real loopback sockets but the virtual
// clock: a backlog of room pushes for a client that does not read reaches
// it whole and in order once it does, and frames stamped with their write
// time stay whole.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "standins/gameservice/client/Message.h"
#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/tests/TcpFixture.h"

namespace gs {
namespace {

using namespace tcptest;

std::uint64_t monotonicMicroseconds() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The room pushes of many players' messages fill the socket towards a
// member that reads nothing: the service's writes stop part way (the
// kernel answers "try again") and go on as the member reads, and not one
// message is lost, cut or moved.
TEST_F(TcpBacklog, RoomPushesPastTheSocketBuffersArriveWholeAndInOrderAsTheMemberReads) {
    ASSERT_TRUE(good);
    service.rooms().registerType("Relay", [](RoomHost& h) { return std::make_unique<RelayRoom>(h); });
    RawSocket slow(server.port());
    slow.send(connectFrame("mbslowmember"));
    slow.send(encodeFrame({{"op", "room.createJoin"}, {"id", 2}, {"roomId", "backlog-room"}, {"roomType", "Relay"},
                           {"visible", false}, {"roomData", nlohmann::json::object()},
                           {"joinData", nlohmann::json::object()}}));
    std::vector<nlohmann::json> frames;
    ASSERT_TRUE(pump([&] {
        for (auto& f : slow.framesArrived()) frames.push_back(std::move(f));
        return frames.size() >= 2;
    }));
    ASSERT_FALSE(frames[1].contains("error")) << frames[1].dump();
    RoomPtr said;
    good->multiplayer().createJoinRoom(life, "backlog-room", "Relay", false, {}, {}, [&](RoomPtr r) { said = r; },
                                       nullptr);
    ASSERT_TRUE(pump([&] { return said != nullptr; }));
    constexpr int kMessages = 300;
    std::vector<std::string> sent;
    for (int i = 0; i < kMessages; ++i) {
        sent.push_back(std::to_string(i) + ":" + std::string(40'000, static_cast<char>('a' + i % 26)));
        said->send(Message("chat").addString(sent.back()));
    }
    // Every message relayed while nothing is read.
    pump([] { return false; }, 200);
    std::vector<std::string> heard;
    std::size_t bytes = 0;
    pump([&] {
        for (auto& frame : slow.framesArrived()) {
            if (frame.value("push", "") != "room.message") continue;
            bytes += encodeFrame(frame).size();
            heard.push_back(Message(frame.value("type", ""), fieldsFromWire(frame.at("fields"))).stringAt(0).value_or(""));
        }
        return heard.size() >= sent.size();
    }, 3000);
    ASSERT_GT(bytes, std::size_t{8} << 20) << "the pushes must outgrow what the sockets buffer";
    EXPECT_EQ(heard, sent);
    EXPECT_FALSE(slow.closedByService());
    EXPECT_TRUE(goodClientServed());
}

// With the send times on, each frame carries the time its write began, on
// the machine's monotonic clock, and many frames of different sizes written
// together each keep their own fields; with them off no frame has one.
class TcpSendTimes : public TcpLimits, public ::testing::WithParamInterface<bool> {
protected:
    static ServiceSettings stamped(bool on) {
        ServiceSettings s = settings();
        s.stampSendTimes = on;
        return s;
    }
    TcpSendTimes() : TcpLimits(stamped(GetParam())) {}
};

TEST_P(TcpSendTimes, EveryFrameOfAWriteCarriesItsTimeAndStaysWhole) {
    ASSERT_TRUE(good);
    RawSocket player(server.port());
    const std::uint64_t before = monotonicMicroseconds();
    constexpr int kRequests = 120;
    constexpr int kStickers = 20;
    player.send(mixedReadsOf(player, "mbstamped", kStickers, kRequests, 3));
    std::vector<nlohmann::json> replies;
    pump([&] {
        for (auto& frame : player.framesArrived())
            if (frame.contains("re")) replies.push_back(std::move(frame));
        return replies.size() >= kRequests + 1 || player.closedByService();
    }, 400);
    const std::uint64_t after = monotonicMicroseconds();
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(kRequests + 1));
    std::uint64_t last = before;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const nlohmann::json& reply = replies[i];
        ASSERT_EQ(reply.value("re", 0), static_cast<int>(i) + 1) << "reply " << i << " out of order";
        ASSERT_FALSE(reply.contains("error")) << reply.dump();
        if (i > 0 && (i + 1) % 3) {
            ASSERT_EQ(reply.at("items").size(), static_cast<std::size_t>(kStickers)) << "reply " << i << " cut";
        }
        ASSERT_EQ(reply.contains("sentAtUs"), GetParam()) << reply.dump();
        if (!GetParam()) continue;
        const std::uint64_t at = reply.at("sentAtUs").get<std::uint64_t>();
        EXPECT_GE(at, last) << "reply " << i << " written before the one ahead of it";
        EXPECT_LE(at, after) << "reply " << i;
        last = at;
    }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, TcpSendTimes, ::testing::Bool());

} // namespace
} // namespace gs
