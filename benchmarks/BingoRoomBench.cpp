// How many bingo room instances, each with 20 bots and one player who buys
// four cards every round, one core keeps up with at a 3 s ball cadence: runs
// the instances on the virtual clock for some rounds and compares the
// simulated time with the processor time it took.
//
//   gs_bingo_room_bench [instances] [simulated minutes]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "runtime/core/Loop.h"
#include "standins/gameservice/service/Service.h"

namespace {

// The player's side of every instance: counts balls and buys again when a
// round is over. Purchases wait in a queue until the room's broadcast ends.
class Players : public gs::MemberChannel {
public:
    void roomMessage(std::int64_t connection, const gs::Message& message) override {
        if (message.type() == "bingoBall") ++balls;
        if (message.type() == "serverWaiting" || message.type() == "gameTimeRes") rebuy.push_back(connection);
    }
    void roomClosed(std::int64_t) override {}
    long balls = 0;
    std::deque<std::int64_t> rebuy;
};

} // namespace

int main(int argc, char** argv) {
    int instances = argc > 1 ? std::atoi(argv[1]) : 200;
    double minutes = argc > 2 ? std::atof(argv[2]) : 10;
    std::string rooms = std::filesystem::temp_directory_path().string() + "/bingo-bench-rooms-" +
                        std::to_string(getpid()) + ".xml";
    std::ofstream(rooms) << R"(<data><rooms><room id="1" type="classic"/></rooms></data>)";

    rt::Loop loop(true);
    loop.setFrameRate(10); // the rooms run on timers; frames only deliver them
    gs::ServiceSettings settings;
    settings.roomsDocumentPath = rooms;
    settings.bingo.botsPerInstance = 20;
    settings.bingo.ballIntervalMs = 3000;
    settings.bingo.seed = 11;
    gs::Service service(loop, settings);
    std::filesystem::remove(rooms);

    Players players;
    std::vector<std::pair<std::string, std::uint64_t>> members;
    for (int i = 0; i < instances; ++i) {
        std::string id = "Bingo_R1_bench" + std::to_string(i);
        service.rooms().create(id, "Bingo_R1_v4", true, {}, "mbbench");
        members.emplace_back(id, service.rooms().join(id, "mbbench" + std::to_string(i), {{"firstName", "Bench"}},
                                                      players, i));
        service.rooms().deliver(id, members.back().second, gs::Message("buy").addInt(4));
    }

    const double simulatedMs = minutes * 60'000;
    std::clock_t cpuStart = std::clock();
    for (double t = 0; t < simulatedMs; t += 500) {
        loop.advanceMs(500);
        while (!players.rebuy.empty()) {
            auto& [id, member] = members[static_cast<std::size_t>(players.rebuy.front())];
            players.rebuy.pop_front();
            service.rooms().deliver(id, member, gs::Message("buy").addInt(4));
        }
    }
    double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    double load = cpuMs / simulatedMs; // cores busy with `instances` instances
    std::printf("bingo rooms: %d instances x 20 bots, 3 s balls, %.0f simulated minutes\n", instances, minutes);
    std::printf("  balls called: %ld, processor time: %.0f ms (%.2f%% of one core)\n", players.balls, cpuMs,
                100 * load);
    std::printf("  instances one core sustains: %.0f\n", load > 0 ? instances / load : 0.0);
    return 0;
}
