// A player's messages to a bingo room while a round runs: a fresh in-memory
// service with rooms of each kind, a guest with power-ups who bought two
// cards, the countdown over, then the input as message lines
// (RoomMessageLines.h); its first byte picks the room.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "RoomMessageLines.h"
#include "runtime/core/Loop.h"
#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/service/Service.h"

namespace {

// The lambda runs on the first call alone, so the document is written once per process and later
// inputs reuse the same path.
const std::string& roomsDocument() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "bingo-fuzz-rooms.xml").string();
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed out. The five ids here are the ones kRooms picks from; change
        // them together.
        std::ofstream(p) << R"(<data><rooms chancesToEnterInGame="4"><room id="1" type="classic"/>)"
                            R"(<room id="13" type="pattern"/><room id="19" type="pandaJam"/>)"
                            R"(<room id="15" type="caterpillar"/></rooms>)"
                            R"(<specialRooms><room id="30" type="blackout"/></specialRooms></data>)";
        return p;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Loop loop(true);
    gs::ServiceSettings settings;
    // The service's clock stands still and the seed below is fixed, so that an input that fails
    // can be played again with the same result.
    settings.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    settings.contentBase = std::string("file://") + BINGO_DATA_DIR;
    settings.roomsDocumentPath = roomsDocument();
    settings.bingo.seed = 11;
    settings.bingo.botsPerInstance = 2;
    settings.bingo.developerMode = true;
    gs::Service service(loop, settings);
    gs::DbObject counts;
    for (const char* id : {"single_cover", "double_cover", "extra_color", "randomizer", "instant_win", "gift_box"})
        counts.set(id, gs::Value(3));
    gs::DbObject record;
    record.set("powerUps", gs::Value(counts));
    gs::DbObject props;
    props.set("data", gs::Value(record));
    // The record is stored under the id that the connect message uses, and before that message, so
    // the player has the power-ups from the start.
    service.objects().create("PlayerObjects", "mbfuzz", props);

    static const char* const kRooms[] = {"1", "13", "19", "15", "30"};
    // An input of no bytes plays room 1. Otherwise the remainder picks the entry: a first byte of
    // 7 gives 7 % 5 = 2, which is room 19.
    const std::string room = kRooms[size ? data[0] % 5 : 0];
    auto channel = service.openChannel({[](nlohmann::json) {}, nullptr});
    channel->handle({{"op", "connect"}, {"id", 1}, {"gameId", ""}, {"userId", "mbfuzz"}, {"auth", ""}});
    channel->handle({{"op", "room.createJoin"}, {"id", 2}, {"roomId", "$service-room$"},
                     {"roomType", "Bingo_R" + room + "_v4"}, {"visible", false}, {"roomData", nlohmann::json::object()},
                     {"joinData", {{"firstName", "Fuzz"}}}});
    // Each message is followed by one frame of the loop, so that work it leaves there can run
    // before the next message arrives.
    auto send = [&](const gs::Message& m) {
        channel->handle({{"op", "room.send"}, {"connection", 1}, {"type", m.type()}, {"fields", gs::fieldsToWire(m.fields())}});
        loop.advanceFrames(1);
    };
    send(gs::Message("buy").addInt(2));
    loop.advanceMs(31'000); // the round starts
    // The size check also protects the subtraction: with no bytes, size - 1 would wrap to a huge
    // length and the pointer would lie past the input.
    if (size) fuzzing::playLines({reinterpret_cast<const char*>(data) + 1, size - 1}, send,
                                 [&loop](double ms) { loop.advanceMs(ms); });
    return 0;
}
