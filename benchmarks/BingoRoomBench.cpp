// The game service under real clients over loopback: the service program
// runs on its own, with its bingo rooms on their real 3 s cadence and no
// bots of its own; this program is the bots, several players per room, each
// buying four cards every round and daubing every called number on its
// cards. Prints, for each number of clients, the reply latency of the daubs
// (sent to answered: p50, p99, p99.9 and the worst), the ball cadence as one
// player of each room sees it (the median interval, and the worst lateness
// of a ball against its round's schedule), the service's processor time per
// ball called and the share of a core it took. The latency and lateness
// include this program's own time to read its clients' sockets. Runs a
// bounded time on loopback and stops by itself; its clients leave from
// 127.0.0.1, 127.0.0.2, ... (all of 127/8 is loopback), so no address holds
// more than the service lets one address hold.
//
//   gs_bingo_room_bench [players per room] [seconds per step] [clients ...]
//   (defaults: 10 players per room, 20 s, 1000 and 10000 clients)
//   BINGO_BENCH_SERVICE=<program> measures that service program instead of
//   this build's (a reference build's, under the same clients).
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

// The service program with its own folder and database; closing its input
// stops it.
class ServiceProcess {
public:
    ServiceProcess(const std::string& dir, const std::string& db) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string data = dir + "/data", settings = dir + "/settings.json";
        // Another build's service may be measured with this program's
        // clients, so two services meet the same load.
        const char* program = std::getenv("BINGO_BENCH_SERVICE");
        if (!program || !*program) program = GS_SERVICE_EXE;
        const char* argv[] = {program, "--database", db.c_str(), "--data", data.c_str(), "--settings",
                              settings.c_str(), "--stop-on-stdin-eof", nullptr};
        if (posix_spawn(&m_pid, program, &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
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

struct Step {
    int clients = 0; // connected and in their room
    int refused = 0;   // failed to connect or to join
    int unsettled = 0; // neither in their room nor refused by the end of the joining
    std::vector<double> latencyMs;
    std::vector<double> ballIntervalMs; // between one ball and the next of a round
    double worstLatenessMs = 0;
    long balls = 0; // called, over all rooms
    double cpuMs = 0;
    double seconds = 0;
};

struct Player {
    gs::ClientPtr client;
    gs::RoomPtr room;
    bool failed = false;
    std::multimap<int, int> cardsOf; // number -> the index of each card holding it, this round
    std::deque<Clock::time_point> sent; // daubs waiting for their answer, in order
    long balls = 0;
    std::vector<Clock::time_point> ballsThisRound; // kept by the one player of a room that counts

    // The round's balls against its schedule: ball k is due k intervals
    // after the round's first, and the earliest-running ball sets where the
    // schedule lies, so a late first ball does not hide the others.
    void endRound(Step& out) {
        const auto& t = ballsThisRound;
        double base = 1e300;
        for (std::size_t k = 0; k < t.size(); ++k)
            base = std::min(base, std::chrono::duration<double, std::milli>(t[k] - t[0]).count() -
                                      static_cast<double>(k) * kBallMs);
        for (std::size_t k = 0; k < t.size(); ++k) {
            const double late = std::chrono::duration<double, std::milli>(t[k] - t[0]).count() -
                                static_cast<double>(k) * kBallMs - base;
            out.worstLatenessMs = std::max(out.worstLatenessMs, late);
            if (k > 0) out.ballIntervalMs.push_back(std::chrono::duration<double, std::milli>(t[k] - t[k - 1]).count());
        }
        ballsThisRound.clear();
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The n-th address after 127.0.0.1.
std::string loopbackAddress(int n) {
    const auto a = 0x7f000001u + static_cast<std::uint32_t>(n);
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." + std::to_string((a >> 8) & 255) +
           "." + std::to_string(a & 255);
}

Step runStep(const std::string& dir, int step, int rooms, int playersPerRoom, int clientsPerAddress, double seconds) {
    Step out;
    // A database of its own: the players of an earlier step are guests there
    // already, with their own keys, and would be refused.
    ServiceProcess service(dir, dir + "/service-" + std::to_string(step) + ".sqlite");
    if (service.port() == 0) {
        std::fprintf(stderr, "the service did not start\n");
        return out;
    }
    rt::Loop loop(true);
    rt::Lifetime life;
    gs::TcpConnector connector("127.0.0.1", service.port(), loop);
    // Bounded in time, not in rounds: on a busy machine a round that finds
    // something to read is short, and a batch may need many seconds.
    auto pump = [&](const std::function<bool()>& done, double limitSeconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(limitSeconds);
        while (Clock::now() < until && !done()) {
            connector.waitForNetwork(1);
            loop.advanceFrames(1);
        }
        return done();
    };
    // Connected and joined a batch at a time: all at once would overflow
    // the listening socket's queue, one at a time would take minutes.
    constexpr int kBatch = 250;
    std::vector<std::unique_ptr<Player>> players;
    for (int first = 0; first < rooms * playersPerRoom; first += kBatch) {
        const int last = std::min(rooms * playersPerRoom, first + kBatch);
        std::vector<Player*> batch;
        for (int i = first; i < last; ++i) {
            players.push_back(std::make_unique<Player>());
            Player* raw = players.back().get();
            batch.push_back(raw);
            const std::string id = "mbbench" + std::to_string(i / playersPerRoom) + "_" + std::to_string(i % playersPerRoom);
            connector.setLocalAddress(loopbackAddress(i / clientsPerAddress));
            connector.connect(life, "", "public", id, "", [raw](gs::ClientPtr c) { raw->client = c; },
                              [raw](const gs::Error&) { raw->failed = true; });
        }
        auto settled = [&batch](bool joined) {
            return std::all_of(batch.begin(), batch.end(), [joined](const Player* p) {
                return p->failed || (joined ? p->room != nullptr : p->client != nullptr);
            });
        };
        pump([&] { return settled(false); }, 30);
        for (int i = first; i < last; ++i) {
            Player* raw = batch[static_cast<std::size_t>(i - first)];
            if (!raw->client) continue;
            raw->client->multiplayer().createJoinRoom(
                life, "bench" + std::to_string(i / playersPerRoom), "Bingo_R1_v4", false, {},
                {{"firstName", "Bench"}}, [raw](gs::RoomPtr room) { raw->room = room; },
                [raw](const gs::Error&) { raw->failed = true; });
        }
        pump([&] { return settled(true); }, 30);
        for (int i = first; i < last; ++i) {
            Player* raw = batch[static_cast<std::size_t>(i - first)];
            if (!raw->room) {
                ++(raw->failed ? out.refused : out.unsettled);
                continue;
            }
            ++out.clients;
            const bool counts = i % playersPerRoom == 0; // one player per room counts its balls
            gs::RoomConnection& room = *raw->room;
            auto buy = [raw] {
                raw->cardsOf.clear();
                raw->room->send(gs::Message("buy").addInt(4));
            };
            room.addMessageHandler(life, "serverWaiting", [buy](const gs::Message&) { buy(); });
            room.addMessageHandler(life, "gameTimeRes", [buy](const gs::Message&) { buy(); });
            room.addMessageHandler(life, "gameStart", [raw, counts, &out](const gs::Message&) {
                if (counts) raw->endRound(out);
                for (std::uint32_t c = 0; c < 4; ++c) raw->room->send(gs::Message("cardNumbers").addUInt(c));
            });
            room.addMessageHandler(life, "serverCardNumbers", [raw](const gs::Message& m) {
                for (const std::string& n : rt::splitText(m.stringAt(1).value_or(""), ","))
                    if (!n.empty()) raw->cardsOf.emplace(std::atoi(n.c_str()), m.intAt(0).value_or(0));
            });
            room.addMessageHandler(life, "bingoBall", [raw, counts](const gs::Message& m) {
                const Clock::time_point now = Clock::now();
                if (counts) {
                    ++raw->balls;
                    raw->ballsThisRound.push_back(now);
                }
                // One daub per card holding the number, sent back to back.
                const auto [from, to] = raw->cardsOf.equal_range(m.intAt(0).value_or(0));
                for (auto card = from; card != to; ++card) {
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
        }
    }
    // Only what the step itself measures counts: not the joining.
    out.latencyMs.clear();
    out.ballIntervalMs.clear();
    out.worstLatenessMs = 0;
    for (const auto& p : players) {
        p->balls = 0;
        p->ballsThisRound.clear();
    }
    const double cpuStart = service.cpuMs();
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        connector.waitForNetwork(1);
        loop.advanceFrames(1);
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.cpuMs = service.cpuMs() - cpuStart;
    for (const auto& p : players) {
        out.balls += p->balls;
        p->endRound(out);
    }
    players.clear();
    return out;
}

// Each client holds a descriptor here and one in the service, a process of
// its own under the same limit, which keeps a few for its own files: the
// limit is for one process's descriptors. Raises it where it may; returns
// the clients it allows.
constexpr int kServiceReserve = 64;
constexpr int kSpare = 64; // either program's own files, pipes and sockets
constexpr int kClientsPerAddress = 1000;
int makeRoomForClients(int clients) {
    const auto needed = static_cast<rlim_t>(clients + kServiceReserve + kSpare);
    rlimit now{};
    if (getrlimit(RLIMIT_NOFILE, &now) != 0) return clients;
    if (now.rlim_cur < needed) {
        const rlimit want{needed, std::max(needed, now.rlim_max)};
        if (setrlimit(RLIMIT_NOFILE, &want) != 0) {
            now.rlim_cur = now.rlim_max;
            setrlimit(RLIMIT_NOFILE, &now);
        }
        getrlimit(RLIMIT_NOFILE, &now);
    }
    if (now.rlim_cur >= needed) return clients;
    const int allowed = static_cast<int>(now.rlim_cur) - kServiceReserve - kSpare;
    std::fprintf(stderr, "a descriptor limit of %llu holds %d clients, not %d\n",
                 static_cast<unsigned long long>(now.rlim_cur), allowed, clients);
    return allowed;
}

} // namespace

int main(int argc, char** argv) {
    const int playersPerRoom = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const double seconds = argc > 2 ? std::max(3.0, std::atof(argv[2])) : 20;
    std::vector<int> steps;
    for (int i = 3; i < argc; ++i) steps.push_back(std::max(playersPerRoom, std::atoi(argv[i])));
    if (steps.empty()) steps = {1000, 10000};
    const int allowed = makeRoomForClients(*std::max_element(steps.begin(), steps.end()));
    for (int& clients : steps) clients = std::min(clients, allowed / playersPerRoom * playersPerRoom);
    const int most = *std::max_element(steps.begin(), steps.end());
    // The service holds at most half its connections from one address.
    const int perAddress = std::max(1, std::min(kClientsPerAddress, most / 2));

    const std::string dir =
        (std::filesystem::temp_directory_path() / ("bingo-room-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir + "/data/content/patterns");
    std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/patterns/patterns_1.html",
                               dir + "/data/content/patterns/patterns_1.html");
    std::ofstream(dir + "/data/content/rooms.xml") << R"(<data><rooms><room id="1" type="classic"/></rooms></data>)";
    std::ofstream(dir + "/settings.json") << R"({"roomsDocument": ")" << dir << R"(/data/content/rooms.xml",
        "maxConnections": )" << most + kServiceReserve << R"(, "maxConnectionsPerAddress": )" << perAddress + 16
                                          << R"(, "reservedDescriptors": )" << kServiceReserve << R"(,
        "bingo": {"countdownMs": 3000, "ballIntervalMs": )" << kBallMs << R"(, "finalPauseMs": 1000,
        "botsPerInstance": 0}})";

    std::printf("bingo rooms over loopback: %d players per room, 4 cards each, %.0f s balls, %.0f s per step\n",
                playersPerRoom, kBallMs / 1000, seconds);
    std::printf("%8s %6s %8s %8s %8s %8s %8s %12s %12s %12s %8s\n", "clients", "rooms", "daubs", "p50 ms",
                "p99 ms", "p99.9 ms", "max ms", "ball med ms", "ball late ms", "CPU ms/ball", "core %");
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const int rooms = std::max(1, steps[step] / playersPerRoom);
        const Step s = runStep(dir, static_cast<int>(step), rooms, playersPerRoom, perAddress, seconds);
        const double load = s.seconds > 0 ? s.cpuMs / (s.seconds * 1000) : 0; // cores busy
        std::printf("%8d %6d %8zu %8.2f %8.2f %8.2f %8.2f %12.1f %12.1f %12.3f %8.1f\n", s.clients, rooms,
                    s.latencyMs.size(), percentile(s.latencyMs, 0.5), percentile(s.latencyMs, 0.99),
                    percentile(s.latencyMs, 0.999), percentile(s.latencyMs, 1.0),
                    percentile(s.ballIntervalMs, 0.5), s.worstLatenessMs,
                    s.balls > 0 ? s.cpuMs / static_cast<double>(s.balls) : 0.0, load * 100);
        if (s.refused + s.unsettled > 0)
            std::printf("         %d clients refused, %d not in their room in time\n", s.refused, s.unsettled);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
