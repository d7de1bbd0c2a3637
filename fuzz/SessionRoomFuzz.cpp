// A player's messages to its session room: coin changes, friend lists, room
// lists, gifts (custom codes, sends and claims), the incentive-ad handshake and slot machine spins, on a fresh in-memory service
// whose player has coins and a friend; the input is message lines
// (RoomMessageLines.h).
#include <cstddef>
#include <cstdint>

#include "RoomMessageLines.h"
#include "runtime/core/Loop.h"
#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/service/Service.h"

namespace {

class Friends : public gs::TokenVerifier {
public:
    std::optional<std::string> verify(const std::string& token) const override {
        return token == "token" ? std::optional<std::string>("100") : std::nullopt;
    }
    bool areFriends(const std::string& a, const std::string& b) const override { return a != b; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Loop loop(true);
    gs::ServiceSettings settings;
    settings.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    settings.halvexSecret = "fuzz-secret";
    settings.halvexPlaceGuid = "place";
    settings.giftNotifications = "key:push_1,minClientVersion:0";
    // The shipped game data: the slot machine draws spins from its pay table.
    settings.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
    settings.bonusDrawSeed = 1;
    Friends friends;
    gs::Service service(loop, settings, &friends);
    gs::DbObject bonus;
    bonus.set("weeklyTime", gs::Value(5));
    gs::DbObject record;
    record.set("bonus", gs::Value(bonus));
    record.set("xp", gs::Value(7919 + 40));
    gs::DbObject props;
    props.set("data", gs::Value(record));
    service.objects().create("PlayerObjects", "fb200", props);
    service.vault().credit("fb100", 5000, "seed", 0);
    service.recordCustomGift("fb100", "GIFT1");

    auto channel = service.openChannel({[](nlohmann::json) {}, nullptr});
    channel->handle({{"op", "authenticate"}, {"id", 1}, {"gameId", ""}, {"token", "token"}});
    channel->handle({{"op", "room.createJoin"}, {"id", 2}, {"roomId", "ss_100"}, {"roomType", "Session_V2"},
                     {"visible", false}, {"roomData", nlohmann::json::object()}, {"joinData", nlohmann::json::object()}});
    auto send = [&](const gs::Message& m) {
        channel->handle({{"op", "room.send"}, {"connection", 1}, {"type", m.type()}, {"fields", gs::fieldsToWire(m.fields())}});
        loop.advanceFrames(1);
    };
    fuzzing::playLines({reinterpret_cast<const char*>(data), size}, send, [&loop](double ms) { loop.advanceMs(ms); });
    return 0;
}
