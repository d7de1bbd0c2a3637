// What the client makes of the service's replies and pushes: a client
// handle over a transport that answers the connection, starts one request
// of each kind (ids 2 upwards, in the order below), then delivers the
// input's frames as the service's.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/client/RemoteClient.h"

namespace {

// The handlers the client gives its transport, kept outside the transport: the connector owns the
// object its factory returns, so the fuzz function reaches the client through this shared struct.
struct Wire {
    gs::Transport::FrameHandler onFrame;
    gs::Transport::ClosedHandler onClosed;
};

// Only records the handlers at start, so the fuzz function decides when a frame arrives. Closing
// empties them, and an empty onFrame is how that function learns that the client has hung up.
class ScriptedTransport : public gs::Transport {
public:
    explicit ScriptedTransport(std::shared_ptr<Wire> wire) : m_wire(std::move(wire)) {}
    void start(FrameHandler onFrame, ClosedHandler onClosed) override {
        m_wire->onFrame = std::move(onFrame);
        m_wire->onClosed = std::move(onClosed);
    }
    // Requests are dropped: replies come from the input, whatever the client asked.
    void send(nlohmann::json) override {}
    void close() override {
        m_wire->onFrame = nullptr;
        m_wire->onClosed = nullptr;
    }

private:
    std::shared_ptr<Wire> m_wire;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Loop loop(true);
    auto wire = std::make_shared<Wire>();
    gs::RemoteConnector connector([wire] { return std::make_unique<ScriptedTransport>(wire); }, loop);
    gs::ClientPtr client;
    rt::Lifetime life;
    connector.connect(life, "bingo", "public", "mbfuzz", "", [&client](gs::ClientPtr c) { client = std::move(c); },
                      nullptr);
    if (!wire->onFrame) return 0;
    // The reply to request 1, the connect. If no client has come out of it two loop frames later,
    // the run ends.
    wire->onFrame({{"re", 1}, {"userId", "mbfuzz"}, {"contentBase", "file:///data"}});
    loop.advanceFrames(2);
    if (!client) return 0;

    std::vector<gs::ObjectPtr> kept;
    std::vector<gs::RoomPtr> rooms;
    // Null results are dropped here, so the saves at the end work on real objects only.
    auto keep = [&kept](gs::ObjectPtr o) {
        if (o) kept.push_back(std::move(o));
    };
    auto keepRoom = [&rooms](gs::RoomPtr r) {
        if (r) rooms.push_back(std::move(r));
    };
    gs::ObjectDatabase& db = client->objectDatabase();
    // The order of these calls fixes the request ids, so an input frame with "re" 3 answers the
    // load of "k". A request put in between shifts the ids after it and changes what stored inputs
    // reach; a new one belongs at the end.
    db.loadMyPlayerObject(life, keep, nullptr);                                           // 2
    db.load(life, "Sharing", "k", keep, nullptr);                                         // 3
    db.loadKeys(life, "Sharing", {"a", "b"}, [&](std::vector<gs::ObjectPtr> all) {        // 4
        for (auto& o : all) keep(o);
    }, nullptr);
    db.loadOrCreate(life, "Sharing", "c", keep, nullptr);                                 // 5
    client->vault().refresh(life, nullptr, nullptr);                                      // 6
    client->vault().credit(life, 5, "fuzz", {}, nullptr, nullptr);                        // 7
    client->vault().getBuyCoinsInfo(life, "p", {}, [](gs::TextMap) {}, nullptr);          // 8
    client->multiplayer().createJoinRoom(life, "r", "Session_V2", false, {}, {}, keepRoom, nullptr); // 9
    client->multiplayer().joinRoom(life, "s", {}, keepRoom, nullptr);                     // 10
    client->multiplayer().listRooms(life, "Session_V2", {}, 10, 0, [](std::vector<gs::RoomInfo>) {}, nullptr); // 11
    client->vault().getOrderInfo(life, "o", [](gs::TextMap) {}, nullptr);                 // 12
    client->vault().verifyPurchase(life, nlohmann::json::object(), nullptr, nullptr);     // 13
    loop.advanceFrames(1);

    gs::FrameDecoder decoder;
    decoder.feed(data, size);
    while (auto frame = decoder.next()) {
        // A frame can make the client close its transport, which empties the handler; calling an
        // empty std::function would throw.
        if (!wire->onFrame) break;
        wire->onFrame(std::move(*frame));
        loop.advanceFrames(1);
    }
    // Saves of what came back read the objects' kept state once more.
    for (auto& o : kept) db.saveChanges(life, o, true, false, nullptr, nullptr);
    for (auto& r : rooms) r->send(gs::Message("ping").addInt(1));
    loop.advanceFrames(2);
    return 0;
}
