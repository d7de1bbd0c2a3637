// The game service under real clients over loopback: the service program
// runs on its own, with its bingo rooms on their real 3 s cadence and no
// bots; this program connects several players per room, each buying four
// cards every round and daubing every called number on its cards. Prints,
// at one, four and sixteen times the rooms, the reply latency of the daubs
// (sent to answered, p50 and p99), the service's processor time per ball
// called, and the rooms one service core would hold at that cost. Runs a
// bounded time on 127.0.0.1 and stops by itself.
//
//   gs_bingo_room_bench [rooms] [players per room] [seconds per step]
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/data/TextSplit.h"
#include "standins/gameservice/client/TcpConnector.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBallMs = 3000;

// The service program with its own folder; closing its input stops it.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::string& dir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string db = dir + "/service.sqlite", data = dir + "/data", settings = dir + "/settings.json";
        const char* argv[] = {GS_SERVICE_EXE, "--database", db.c_str(), "--data", data.c_str(), "--settings",
                              settings.c_str(), "--stop-on-stdin-eof", nullptr};
        if (posix_spawn(&m_pid, GS_SERVICE_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (line.size() < 200 && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        std::istringstream words(line);
        std::string word, host;
        words >> word >> host >> m_port;
    }
    ~ServiceProcess() {
        if (m_input >= 0) close(m_input);
        if (m_pid > 0) {
            int status = 0;
            for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) usleep(20'000);
            if (waitpid(m_pid, &status, WNOHANG) == 0) {
                kill(m_pid, SIGTERM);
                waitpid(m_pid, &status, 0);
            }
        }
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    std::uint16_t port() const { return m_port; }
    // User plus system time of the service so far, in ms.
    double cpuMs() const {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip; // state .. cmajflt
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t m_pid = 0;
    int m_input = -1;
    std::uint16_t m_port = 0;
};

struct Player {
    gs::ClientPtr client;
    gs::RoomPtr room;
    std::multimap<int, int> cardsOf; // number -> the index of each card holding it, this round
    std::deque<Clock::time_point> sent; // daubs waiting for their answer, in order
    long balls = 0;
};

struct Step {
    std::vector<double> latencyMs;
    long balls = 0; // called, over all rooms
    double cpuMs = 0;
    double seconds = 0;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

Step runStep(const std::string& dir, int rooms, int playersPerRoom, double seconds) {
    Step out;
    ServiceProcess service(dir);
    if (service.port() == 0) {
        std::fprintf(stderr, "the service did not start\n");
        return out;
    }
    rt::Loop loop(true);
    rt::Lifetime life;
    gs::TcpConnector connector("127.0.0.1", service.port(), loop);
    auto pump = [&](const std::function<bool()>& done, int rounds) {
        for (int i = 0; i < rounds && !done(); ++i) {
            connector.waitForNetwork(1);
            loop.advanceFrames(1);
        }
        return done();
    };
    std::vector<std::unique_ptr<Player>> players;
    for (int r = 0; r < rooms; ++r)
        for (int p = 0; p < playersPerRoom; ++p) {
            auto player = std::make_unique<Player>();
            Player* raw = player.get();
            const std::string id = "mbbench" + std::to_string(r) + "_" + std::to_string(p);
            connector.connect(life, "", "public", id, "", [raw](gs::ClientPtr c) { raw->client = c; }, nullptr);
            if (!pump([raw] { return raw->client != nullptr; }, 2000)) continue;
            raw->client->multiplayer().createJoinRoom(life, "bench" + std::to_string(r), "Bingo_R1_v4", false, {},
                                                      {{"firstName", "Bench"}},
                                                      [raw](gs::RoomPtr room) { raw->room = room; }, nullptr);
            if (!pump([raw] { return raw->room != nullptr; }, 2000)) continue;
            const bool counts = p == 0; // one player per room counts its balls
            gs::RoomConnection& room = *raw->room;
            auto buy = [raw] {
                raw->cardsOf.clear();
                raw->room->send(gs::Message("buy").addInt(4));
            };
            room.addMessageHandler(life, "serverWaiting", [buy](const gs::Message&) { buy(); });
            room.addMessageHandler(life, "gameTimeRes", [buy](const gs::Message&) { buy(); });
            room.addMessageHandler(life, "gameStart", [raw](const gs::Message&) {
                for (std::uint32_t c = 0; c < 4; ++c) raw->room->send(gs::Message("cardNumbers").addUInt(c));
            });
            room.addMessageHandler(life, "serverCardNumbers", [raw](const gs::Message& m) {
                for (const std::string& n : rt::splitText(m.stringAt(1).value_or(""), ","))
                    if (!n.empty()) raw->cardsOf.emplace(std::atoi(n.c_str()), m.intAt(0).value_or(0));
            });
            room.addMessageHandler(life, "bingoBall", [raw, counts](const gs::Message& m) {
                if (counts) ++raw->balls;
                // One daub per card holding the number, sent back to back.
                const auto [first, last] = raw->cardsOf.equal_range(m.intAt(0).value_or(0));
                for (auto card = first; card != last; ++card) {
                    raw->sent.push_back(Clock::now());
                    raw->room->send(gs::Message("cardNumberSelect")
                                        .addUInt(static_cast<std::uint32_t>(card->second))
                                        .addUInt(static_cast<std::uint32_t>(card->first))
                                        .addString("normal")
                                        .addInt(1));
                }
            });
            room.addMessageHandler(life, "selectedCard", [raw, &out](const gs::Message&) {
                if (raw->sent.empty()) return;
                out.latencyMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - raw->sent.front()).count());
                raw->sent.pop_front();
            });
            buy();
            players.push_back(std::move(player));
        }
    const double cpuStart = service.cpuMs();
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        connector.waitForNetwork(1);
        loop.advanceFrames(1);
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.cpuMs = service.cpuMs() - cpuStart;
    for (const auto& p : players) out.balls += p->balls;
    players.clear();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const int rooms = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const int playersPerRoom = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    const double seconds = argc > 3 ? std::max(3.0, std::atof(argv[3])) : 24;

    const std::string dir =
        (std::filesystem::temp_directory_path() / ("bingo-room-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir + "/data/content/patterns");
    std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/patterns/patterns_1.html",
                               dir + "/data/content/patterns/patterns_1.html");
    std::ofstream(dir + "/data/content/rooms.xml") << R"(<data><rooms><room id="1" type="classic"/></rooms></data>)";
    std::ofstream(dir + "/settings.json") << R"({"roomsDocument": ")" << dir << R"(/data/content/rooms.xml",
        "bingo": {"countdownMs": 3000, "ballIntervalMs": )" << kBallMs << R"(, "finalPauseMs": 1000,
        "botsPerInstance": 0}})";

    std::printf("bingo rooms over loopback: %d players per room, 4 cards each, %.0f s balls, %.0f s per step\n",
                playersPerRoom, kBallMs / 1000, seconds);
    std::printf("%6s %8s %8s %10s %10s %14s %12s\n", "rooms", "players", "daubs", "p50 ms", "p99 ms",
                "CPU ms/ball", "rooms/core");
    for (int scale : {1, 4, 16}) {
        const Step s = runStep(dir, rooms * scale, playersPerRoom, seconds);
        const double load = s.seconds > 0 ? s.cpuMs / (s.seconds * 1000) : 0; // cores busy
        std::printf("%6d %8d %8zu %10.2f %10.2f %14.3f %12.0f\n", rooms * scale, rooms * scale * playersPerRoom,
                    s.latencyMs.size(), percentile(s.latencyMs, 0.5), percentile(s.latencyMs, 0.99),
                    s.balls > 0 ? s.cpuMs / static_cast<double>(s.balls) : 0.0,
                    load > 0 ? rooms * scale / load : 0.0);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
