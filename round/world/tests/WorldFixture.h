/*
 * The fixture connects a client while it is constructed, running the loop until the answer comes,
 * and passes its multiplayer to the host that the room talks to. services() wires the world's
 * hooks to the fixture's own fields, makeWorld() builds a world from them and ties it to the room,
 * and connect() joins room 2 for tests that need the live service. Tickets exist twice, in the
 * host and in the service's stored record, and storeTickets() sets only the latter. Room and world
 * refer to each other, so the room must let go of a world before it is destroyed.
 */
#pragma once
// A play world on the embedded game service, headless on the virtual clock:
// the service with two bots in its deterministic mode, a room host, the room
// and the world, with a wallet, a pending-refund store and a summary that
// the tests look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "round/cards/PatternDescription.h"
#include "round/world/BingoWorld.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace bingo::round::test {

// A card's 25 numbers, column by column: column c holds c*15+1 to c*15+15,
// its rows starting `shift` numbers into the column.
inline std::string cardText(int shift = 0) {
    std::string out;
    // With shift 0 the first column is 1 to 5, with shift 1 it is 2 to 6. The remainder wraps
    // within the column: shift 13 gives 14, 15, 1, 2, 3, so five rows never repeat a number. The
    // text ends with a comma.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) out += std::to_string(c * 15 + 1 + (r + shift) % 15) + ",";
    return out;
}

// Answers the room from plain fields that a test can set, and keeps what the room reports, such as
// popups and power-up refunds, for the test to look at.
class WorldHost : public RoomHost {
public:
    gs::Multiplayer* multiplayer() override { return mp; }
    std::string userId() const override { return "mbworld"; }
    std::string firstName() const override { return "Ana"; }
    std::optional<RoomRecord> roomRecord(int id) const override {
        // Room 2 is the one room with a record; any other id is unknown to this host.
        if (id != 2) return std::nullopt;
        RoomRecord r;
        r.xpPerNumber = 5;
        r.cardPrices = {2, 4, 6, 8};
        r.matchesToTips = matchesToTips;
        r.coolDown = coolDown;
        r.minThunderTile = minThunderTile;
        r.minDoubleThunder = minDoubleThunder;
        r.lotteryPrice = 3;
        r.autoDaub = RoomRecord::AutoDaub{10, 5, false};
        return r;
    }
    void showLostConnection(const std::string& text) override { popups.push_back(text); }
    int ticketBalance() const override { return tickets; }
    // Without a filter set, chat passes unchanged.
    std::string filterChat(const std::string& text) override { return chatFilter ? chatFilter(text) : text; }
    void setActivePowerUp(const std::string& id) override { activePowerUp = id; }
    void addPowerUpRefund(const std::string& id) override { powerUpRefunds.push_back(id); }
    // Null until the fixture's client has connected.
    gs::Multiplayer* mp = nullptr;
    std::function<std::string(const std::string&)> chatFilter;
    // The room's power-up settings and special cells.
    int matchesToTips = 0, coolDown = 0, minThunderTile = 0, minDoubleThunder = 0;
    std::string activePowerUp;
    std::vector<std::string> powerUpRefunds;
    std::vector<std::string> popups;
    int tickets = 50;
};

// Room 2; `roomParts` are more children of its record.
inline std::string worldRoomsDocument(const std::string& roomParts = "") {
    // The process id in the name keeps test programs that run at the same time from overwriting
    // each other's document. Within one process each call writes the same file anew.
    const std::string path =
        std::string(BINGO_TEST_OUTPUT_DIR) + "/world-rooms-" + std::to_string(::getpid()) + ".xml";
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the path is handed to a service. `roomParts` goes in as raw XML.
    std::ofstream(path) << R"(<data><rooms chancesToEnterInGame="4"><room id="2" type="classic"><prices cards1="2" cards2="4" cards3="6" cards4="8"/>)" << roomParts
                        << "</room></rooms></data>";
    return path;
}

// A fixed clock and seed make each run alike, and the in-memory database leaves nothing behind for
// the next test.
inline gs::ServiceSettings worldServiceSettings(const std::string& roomParts = "") {
    gs::ServiceSettings s;
    s.gameId = "bingo-test";
    s.contentBase = "file:///data";
    s.databasePath = ":memory:";
    s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    s.roomsDocumentPath = worldRoomsDocument(roomParts);
    s.bingo.seed = 11;
    s.bingo.botsPerInstance = 2;
    return s;
}

class WorldFixture : public ::testing::Test {
protected:
    explicit WorldFixture(gs::ServiceSettings settings = worldServiceSettings()) : service(loop, std::move(settings)) {
        gs::ClientPtr got;
        connector.connect(life, "bingo-test", "public", "mbworld", "", [&](gs::ClientPtr c) { got = std::move(c); },
                          [](const gs::Error& e) { ADD_FAILURE() << e.message; });
        // The client arrives through a callback, so the loop has to run here. If it does not come
        // in time, the client and the host's multiplayer stay null and connect() returns false.
        loop.runUntil([&] { return got != nullptr; }, 200);
        client = got;
        if (client) host.mp = &client->multiplayer();
        storeTickets(host.tickets);
    }
    // The player's tickets in the service's stored record, where the room
    // charges its cards from: the world's wallet starts with the same.
    void storeTickets(int tickets) {
        // Creates the record only when it is missing; the update below then replaces its ticket
        // counter and keeps the other properties.
        if (!service.objects().load("PlayerObjects", "mbworld")) service.objects().create("PlayerObjects", "mbworld", {});
        service.objects().update(
            "PlayerObjects", "mbworld", std::nullopt,
            [&](gs::DbObject& props) {
                if (!props.getObject("data")) props.set("data", gs::Value(gs::DbObject{}));
                gs::DbObject counts;
                // The stored counter is the ticket count plus the ledger's bias, not the plain
                // number.
                counts.set("tickets", gs::Value(gs::Ledger::kCounterBias + tickets));
                props.getObject("data")->set("tickets", gs::Value(counts));
            },
            [](const gs::DbObject&, const gs::DbObject&) {});
    }
    // Runs before the members are destroyed, so the room is still there to be told that its world
    // is going.
    ~WorldFixture() override {
        if (world) room.setWorld(nullptr);
        world.reset();
    }

    // Every hook works on the fixture's fields, so they may be changed after the world is made. A
    // test alters the returned struct first if it needs another platform.
    WorldServices services() {
        WorldServices s;
        s.isPlayer = [](const std::string& id) { return id == "mbworld"; };
        s.wallet.balance = [this] { return host.tickets; };
        s.wallet.addTickets = [this](int delta) { host.tickets += delta; };
        // Holds one amount: a new purchase overwrites the former and does not add to it.
        s.wallet.recordRefund = [this](int price) { pendingRefund = price; };
        s.wallet.clearRefund = [this] { pendingRefund = 0; };
        s.wallet.noMoney = [this] { ++noMoney; };
        // Position 1 gives 100, 10 and 2; position 3 gives 33, 10 and 0. Positions start at 1, as
        // 0 would divide by zero.
        s.rewards.rewardFor = [](int position) { return RankReward{100 / position, 10, position == 1 ? 2 : 0}; };
        s.rewards.payoutFraction = [] { return 1.0; };
        s.patternDescription = [this] { return description(); };
        s.playSound = [this](const std::string& sound) { sounds.push_back(sound); };
        s.log = [this](const std::string& line) { logs.push_back(line); };
        s.achievements = &achievements;
        // Notes whether the card holder was still there at the opening, since the reset half a
        // second later clears the world. That timer refers to the world, which must still exist
        // when it runs.
        s.openSummary = [this](BingoWorld& w, const std::vector<std::string>&) {
            ++summaries;
            holderAtSummary = w.hasCardHolder();
            // The summary's chain of reward popups ends with the world's reset.
            loop.setTimeout(500, [&w] { w.reset(); });
        };
        return s;
    }
    // The fixture owns the world and the room only points to it. A world already there is
    // destroyed by the assignment, so a test that makes another calls room.setWorld(nullptr)
    // first.
    void makeWorld(WorldServices s) {
        world = std::make_unique<BingoWorld>(room, loop, std::move(s));
        room.setWorld(world.get());
    }
    void makeWorld() { makeWorld(services()); }
    // Falls back to room 2 while the room has no track id. A file that cannot be opened gives an
    // empty text, not a failure.
    std::string description() const {
        std::ifstream in(PatternDescription::filePath(
            BINGO_DATA_DIR, PatternDescription::assetName(room.roomIdTrack ? room.roomIdTrack : 2, false)));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool connect() {
        if (!client) return false;
        bool connected = false;
        room.connect(2, [&] { connected = true; }, [](const gs::Error& e) { ADD_FAILURE() << e.message; }, true);
        // Waits for the players as well as for the callback, so that a test starts with a
        // populated room and not merely a joined one.
        return loop.runUntil([&] { return connected && room.playersCount > 0; }, 200);
    }
    int count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    // Declared first because the service, the connector and the room take a reference to it, and
    // therefore destroyed last. The room likewise comes before the world that refers to it.
    rt::Loop loop{true};
    rt::Lifetime life;
    gs::Service service;
    gs::EmbeddedConnector connector{service, loop};
    gs::ClientPtr client;
    WorldHost host;
    Room room{loop, host};
    std::unique_ptr<BingoWorld> world;
    int pendingRefund = 0;
    int noMoney = 0;
    int summaries = 0;
    bool holderAtSummary = false;
    // The save's "achievements" object.
    std::map<std::string, long long> saved;
    // A counter that was never saved reads as 0. The clock is the same instant as the service's,
    // in seconds instead of milliseconds.
    AchievementCounters achievements{
        {[this](const std::string& name) { return saved.count(name) ? saved.at(name) : 0LL; },
         [this](const std::string& name, long long value) { saved[name] = value; }},
        {[] { return 1'700'000'000LL; }, [] { return 0; }}};
    std::vector<std::string> sounds, logs;
};

} // namespace bingo::round::test
