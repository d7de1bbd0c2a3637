// The game service under real clients over loopback: the service program
// runs on its own, with its bingo rooms on their real 3 s cadence and no
// bots of its own; this program's worker processes are the bots, several
// players per room, each buying four cards every round and daubing every
// called number on its cards. Each worker has its own loop, its share of
// the rooms and its own source addresses (127.0.0.1, 127.0.0.2, ..., all of
// 127/8 being loopback, so no address holds more than the service lets one
// hold); the parent starts the service, lets every worker join, starts the
// measured time in all of them at once and gathers their samples.
//
// The service stamps each frame with the time its write began (the
// machine's monotonic clock, which every process here shares), so the
// figures are the service's own: a daub's reply time is from the client's
// send to the service's write of the answer, and a ball's lateness is that
// of its write against its round's schedule. What the clients took to read
// those frames is printed beside them (the reply time and lateness as read,
// and the lag between a frame's write and its reading): where the two
// differ, the clients were the slower side.
//
// Prints for each number of clients: the daub replies (p50, p99, p99.9,
// the worst), the ball cadence (the median interval, a ball's worst
// lateness, and the share of balls more than 5 ms late), the service's processor time per ball called, the share of a
// core it took and the share of the time it was ready to run but waited for
// a processor (the scheduler's count: on a loaded machine that wait, not the
// service's work, is most of a reply's time). Runs a bounded time and stops
// by itself.
//
//   gs_bingo_room_bench [players per room] [seconds per step] [clients ...]
//   (defaults: 10 players per room, 20 s, 1000 and 10000 clients)
//   BINGO_BENCH_SERVICE=<program> measures that service program instead of
//   this build's (a reference build's, under the same clients).
//   BINGO_BENCH_WORKERS=<n> sets the client processes (default: one per
//   1,000 clients, at most 16).
//   BINGO_BENCH_ROOMS_AT_ONCE=1 opens each batch's rooms at once, so their
//   rounds run in step (by default each worker opens its rooms one by one,
//   spread over a ball interval, as rooms opened as players come would be).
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
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    // The time the service was ready to run but waited for a processor, in
    // ms so far (the scheduler's own count): on a loaded machine this, not
    // the service's work, is what delays its answers.
    double waitedMs() const {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/schedstat");
        double ran = 0, waited = 0;
        stat >> ran >> waited;
        return waited / 1e6;
    }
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

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The machine's monotonic clock in ms, as the service's stamps count it.
double monotonicMs(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// What one worker measured, and what the parent adds up.
struct Samples {
    std::int64_t clients = 0;   // connected and in their room
    std::int64_t refused = 0;   // failed to connect or to join
    std::int64_t unsettled = 0; // neither in their room nor refused by the end of the joining
    std::int64_t balls = 0;     // called, over all rooms
    double seconds = 0;
    double worstLatenessMs = 0;     // of a ball's write, against its round's schedule
    double worstReadLatenessMs = 0; // the same as the clients read the balls
    std::vector<double> replyMs;    // a daub's send to the service's write of its answer
    std::vector<double> readReplyMs; // the same, to the client's reading of it
    std::vector<double> ballIntervalMs; // between one ball's write and the next of a round
    std::vector<double> readLagMs;  // every stamped frame: its write to its reading
    std::vector<double> latenessMs; // each ball's write against its round's schedule

    void clear() { *this = Samples{clients, refused, unsettled}; }
    void add(const Samples& o) {
        clients += o.clients, refused += o.refused, unsettled += o.unsettled, balls += o.balls;
        seconds = std::max(seconds, o.seconds);
        worstLatenessMs = std::max(worstLatenessMs, o.worstLatenessMs);
        worstReadLatenessMs = std::max(worstReadLatenessMs, o.worstReadLatenessMs);
        for (auto [to, from] : {std::pair{&replyMs, &o.replyMs}, {&readReplyMs, &o.readReplyMs},
                                {&ballIntervalMs, &o.ballIntervalMs}, {&readLagMs, &o.readLagMs},
                                {&latenessMs, &o.latenessMs}})
            to->insert(to->end(), from->begin(), from->end());
    }
};

// Samples cross a pipe as their fields' bytes; both ends are this program.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
bool readAll(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
bool writeSamples(int fd, const Samples& s) {
    const std::int64_t counts[] = {s.clients, s.refused, s.unsettled, s.balls};
    const double figures[] = {s.seconds, s.worstLatenessMs, s.worstReadLatenessMs};
    bool ok = writeAll(fd, counts, sizeof counts) && writeAll(fd, figures, sizeof figures);
    for (const auto* v : {&s.replyMs, &s.readReplyMs, &s.ballIntervalMs, &s.readLagMs, &s.latenessMs}) {
        const std::uint64_t n = v->size();
        ok = ok && writeAll(fd, &n, sizeof n) && writeAll(fd, v->data(), n * sizeof(double));
    }
    return ok;
}
bool readSamples(int fd, Samples& s) {
    std::int64_t counts[4];
    double figures[3];
    if (!readAll(fd, counts, sizeof counts) || !readAll(fd, figures, sizeof figures)) return false;
    s.clients = counts[0], s.refused = counts[1], s.unsettled = counts[2], s.balls = counts[3];
    s.seconds = figures[0], s.worstLatenessMs = figures[1], s.worstReadLatenessMs = figures[2];
    for (auto* v : {&s.replyMs, &s.readReplyMs, &s.ballIntervalMs, &s.readLagMs, &s.latenessMs}) {
        std::uint64_t n = 0;
        if (!readAll(fd, &n, sizeof n) || n > (std::uint64_t{1} << 28)) return false;
        v->resize(static_cast<std::size_t>(n));
        if (!readAll(fd, v->data(), v->size() * sizeof(double))) return false;
    }
    return true;
}

// A round's balls against its schedule: ball k is due k intervals after the
// round's first, and the earliest-running ball sets where the schedule
// lies, so a late first ball does not hide the others. Returns the worst
// lateness; adds the intervals when asked.
double worstLateness(const std::vector<double>& t, std::vector<double>* intervals, std::vector<double>* each) {
    double base = 1e300, worst = 0;
    for (std::size_t k = 0; k < t.size(); ++k) base = std::min(base, t[k] - t[0] - static_cast<double>(k) * kBallMs);
    for (std::size_t k = 0; k < t.size(); ++k) {
        const double late = t[k] - t[0] - static_cast<double>(k) * kBallMs - base;
        worst = std::max(worst, late);
        if (each) each->push_back(late);
        if (intervals && k > 0) intervals->push_back(t[k] - t[k - 1]);
    }
    return worst;
}

struct Player {
    gs::ClientPtr client;
    gs::RoomPtr room;
    bool failed = false;
    std::multimap<int, int> cardsOf; // number -> the index of each card holding it, this round
    // Daubs waiting for their answer, by card and number (monotonic ms): a
    // daub the round's end overtakes is never answered, and must not be
    // taken for the next one's.
    std::map<std::pair<int, int>, double> sent;
    double lastSentMs = 0;           // the service's stamp of the frame being handled
    std::vector<double> ballsSent, ballsRead; // kept by the one player of a room that counts

    void endRound(Samples& out) {
        out.worstLatenessMs =
            std::max(out.worstLatenessMs, worstLateness(ballsSent, &out.ballIntervalMs, &out.latenessMs));
        out.worstReadLatenessMs = std::max(out.worstReadLatenessMs, worstLateness(ballsRead, nullptr, nullptr));
        ballsSent.clear();
        ballsRead.clear();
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

struct Share {
    std::uint16_t port = 0;
    int firstRoom = 0, rooms = 0, playersPerRoom = 0, clientsPerAddress = 0;
    double seconds = 0;
    double roomSpacingMs = 0; // between one room's opening and the next's
};

// One worker's players, from joining to the end of the measured time: tells
// the parent (on `report`) how many joined, plays until the parent's go (a
// byte on `go`), measures `seconds` and sends its samples.
void runWorker(const Share& share, int go, int report) {
    Samples out;
    rt::Loop loop(true);
    rt::Lifetime life;
    gs::TcpConnector connector("127.0.0.1", share.port, loop);
    bool measuring = false;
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
    constexpr int kBatch = 200;
    const int first = share.firstRoom * share.playersPerRoom, end = first + share.rooms * share.playersPerRoom;
    std::vector<std::unique_ptr<Player>> players;
    Clock::time_point lastOpened = Clock::now();
    for (int from = first; from < end; from += kBatch) {
        const int to = std::min(end, from + kBatch);
        std::vector<Player*> batch;
        for (int i = from; i < to; ++i) {
            players.push_back(std::make_unique<Player>());
            Player* raw = players.back().get();
            batch.push_back(raw);
            const std::string id = "mbbench" + std::to_string(i / share.playersPerRoom) + "_" +
                                   std::to_string(i % share.playersPerRoom);
            connector.setLocalAddress(loopbackAddress(i / share.clientsPerAddress));
            connector.setFrameObserver([raw, &out, &measuring](const nlohmann::json& frame) {
                const auto stamp = frame.find("sentAtUs");
                if (stamp == frame.end() || !stamp->is_number_unsigned()) return;
                raw->lastSentMs = static_cast<double>(stamp->get<std::uint64_t>()) / 1000.0;
                if (measuring) out.readLagMs.push_back(monotonicMs(Clock::now()) - raw->lastSentMs);
            });
            connector.connect(life, "", "public", id, "", [raw](gs::ClientPtr c) { raw->client = c; },
                              [raw](const gs::Error&) { raw->failed = true; });
        }
        auto settled = [&batch](bool joined) {
            return std::all_of(batch.begin(), batch.end(), [joined](const Player* p) {
                return p->failed || (joined ? p->room != nullptr : p->client != nullptr);
            });
        };
        pump([&] { return settled(false); }, 60);
        for (int i = from; i < to; ++i) {
            Player* raw = batch[static_cast<std::size_t>(i - from)];
            if (!raw->client) continue;
            if (i % share.playersPerRoom == 0 && share.roomSpacingMs > 0) {
                // A room's round runs from its opening: rooms opened one by
                // one, as players come, spread their balls over the interval.
                const auto due = lastOpened + std::chrono::duration<double, std::milli>(share.roomSpacingMs);
                pump([due] { return Clock::now() >= due; }, share.roomSpacingMs / 1000 + 1);
                lastOpened = Clock::now();
            }
            raw->client->multiplayer().createJoinRoom(
                life, "bench" + std::to_string(i / share.playersPerRoom), "Bingo_R1_v4", false, {},
                {{"firstName", "Bench"}}, [raw](gs::RoomPtr room) { raw->room = room; },
                [raw](const gs::Error&) { raw->failed = true; });
        }
        pump([&] { return settled(true); }, 60);
        for (int i = from; i < to; ++i) {
            Player* raw = batch[static_cast<std::size_t>(i - from)];
            if (!raw->room) {
                ++(raw->failed ? out.refused : out.unsettled);
                continue;
            }
            ++out.clients;
            const bool counts = i % share.playersPerRoom == 0; // one player per room counts its balls
            gs::RoomConnection& room = *raw->room;
            auto buy = [raw] {
                raw->cardsOf.clear();
                raw->room->send(gs::Message("buy").addInt(4));
            };
            room.addMessageHandler(life, "serverWaiting", [buy](const gs::Message&) { buy(); });
            room.addMessageHandler(life, "gameTimeRes", [buy](const gs::Message&) { buy(); });
            room.addMessageHandler(life, "gameStart", [raw, counts, &out](const gs::Message&) {
                if (counts) raw->endRound(out);
                raw->sent.clear();
                for (std::uint32_t c = 0; c < 4; ++c) raw->room->send(gs::Message("cardNumbers").addUInt(c));
            });
            room.addMessageHandler(life, "serverCardNumbers", [raw](const gs::Message& m) {
                for (const std::string& n : rt::splitText(m.stringAt(1).value_or(""), ","))
                    if (!n.empty()) raw->cardsOf.emplace(std::atoi(n.c_str()), m.intAt(0).value_or(0));
            });
            room.addMessageHandler(life, "bingoBall", [raw, counts, &out](const gs::Message& m) {
                if (counts) {
                    ++out.balls;
                    raw->ballsSent.push_back(raw->lastSentMs);
                    raw->ballsRead.push_back(monotonicMs(Clock::now()));
                }
                // One daub per card holding the number, sent back to back.
                const auto [low, high] = raw->cardsOf.equal_range(m.intAt(0).value_or(0));
                for (auto card = low; card != high; ++card) {
                    raw->sent[{card->second, card->first}] = monotonicMs(Clock::now());
                    raw->room->send(gs::Message("cardNumberSelect")
                                        .addUInt(static_cast<std::uint32_t>(card->second))
                                        .addUInt(static_cast<std::uint32_t>(card->first))
                                        .addString("normal")
                                        .addInt(1));
                }
            });
            room.addMessageHandler(life, "selectedCard", [raw, &out](const gs::Message& m) {
                const auto daub = raw->sent.find({m.intAt(0).value_or(-1), m.intAt(1).value_or(-1)});
                if (daub == raw->sent.end()) return;
                out.replyMs.push_back(raw->lastSentMs - daub->second);
                out.readReplyMs.push_back(monotonicMs(Clock::now()) - daub->second);
                raw->sent.erase(daub);
            });
            buy();
        }
    }
    const std::int64_t joined[] = {out.clients, out.refused, out.unsettled};
    writeAll(report, joined, sizeof joined);
    // Playing on until every worker has joined.
    pollfd wait{go, POLLIN, 0};
    pump([&] { return poll(&wait, 1, 0) > 0; }, 3600);
    // Only what the measured time holds counts: not the joining.
    out.clear();
    for (const auto& p : players) p->ballsSent.clear(), p->ballsRead.clear();
    measuring = true;
    const auto start = Clock::now();
    pump([] { return false; }, share.seconds);
    out.seconds = msSince(start) / 1000;
    for (const auto& p : players) p->endRound(out);
    writeSamples(report, out);
}

struct Worker {
    pid_t pid = 0;
    int go = -1, report = -1;
};

Samples runStep(const std::string& dir, int step, int rooms, int playersPerRoom, int clientsPerAddress,
                double seconds, int workerCount, bool roomsAtOnce, double& cpuMs, double& waitedMs) {
    Samples total;
    // A database of its own: the players of an earlier step are guests there
    // already, with their own keys, and would be refused.
    ServiceProcess service(dir, dir + "/service-" + std::to_string(step) + ".sqlite");
    if (service.port() == 0) {
        std::fprintf(stderr, "the service did not start\n");
        return total;
    }
    std::fflush(stdout);
    std::vector<Worker> workers;
    for (int w = 0, room = 0; w < workerCount; ++w) {
        // Whole rooms to each, so a room's players share one loop.
        const int share = rooms / workerCount + (w < rooms % workerCount ? 1 : 0);
        int go[2], report[2];
        if (share == 0 || pipe(go) != 0 || pipe(report) != 0) continue;
        const pid_t pid = fork();
        if (pid == 0) {
            close(go[1]);
            close(report[0]);
            for (const Worker& other : workers) close(other.go), close(other.report);
            runWorker({service.port(), room, share, playersPerRoom, clientsPerAddress, seconds,
                       roomsAtOnce ? 0.0 : kBallMs / share},
                      go[0], report[1]);
            _exit(0);
        }
        close(go[0]);
        close(report[1]);
        if (pid < 0) {
            close(go[1]);
            close(report[0]);
            continue;
        }
        workers.push_back({pid, go[1], report[0]});
        room += share;
    }
    for (const Worker& w : workers) {
        std::int64_t joined[3] = {};
        readAll(w.report, joined, sizeof joined);
        total.clients += joined[0], total.refused += joined[1], total.unsettled += joined[2];
    }
    const double cpuStart = service.cpuMs(), waitStart = service.waitedMs();
    for (const Worker& w : workers) writeAll(w.go, "g", 1);
    usleep(static_cast<useconds_t>(seconds * 1e6));
    cpuMs = service.cpuMs() - cpuStart;
    waitedMs = service.waitedMs() - waitStart;
    Samples measured;
    for (const Worker& w : workers) {
        Samples s;
        if (readSamples(w.report, s)) measured.add(s);
        close(w.go);
        close(w.report);
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    measured.clients = total.clients, measured.refused = total.refused, measured.unsettled = total.unsettled;
    return measured;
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
        "stampSendTimes": true, "maxConnections": )" << most + kServiceReserve << R"(, "maxConnectionsPerAddress": )" << perAddress + 16
                                          << R"(, "reservedDescriptors": )" << kServiceReserve << R"(,
        "bingo": {"countdownMs": 3000, "ballIntervalMs": )" << kBallMs << R"(, "finalPauseMs": 1000,
        "botsPerInstance": 0}})";

    const char* workersWanted = std::getenv("BINGO_BENCH_WORKERS");
    const char* atOnce = std::getenv("BINGO_BENCH_ROOMS_AT_ONCE");
    const bool roomsAtOnce = atOnce && *atOnce && std::string(atOnce) != "0";
    std::printf("bingo rooms over loopback: %d players per room, 4 cards each, %.0f s balls, %.0f s per step, %s\n"
                "replies and lateness from the service's stamps; \"read\": the same as the clients read them; "
                "lag: a frame's write to its reading; wait%%: the service ready to run but waiting for a processor\n",
                playersPerRoom, kBallMs / 1000, seconds,
                roomsAtOnce ? "rooms opened in batches at once" : "rooms opened one by one over a ball interval");
    std::printf("%7s %5s %4s %7s %7s %7s %8s %7s %8s %9s %8s %6s %9s %8s %8s %8s %6s %6s\n", "clients", "rooms", "proc",
                "daubs", "p50 ms", "p99 ms", "p99.9 ms", "max ms", "read p99", "ball med", "late ms", ">5ms %", "read late",
                "lag p99", "lag max", "CPU/ball", "core%", "wait%");
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const int rooms = std::max(1, steps[step] / playersPerRoom);
        const int workers = std::clamp(workersWanted && *workersWanted ? std::atoi(workersWanted)
                                                                       : (steps[step] + 999) / 1000,
                                       1, std::min(16, rooms));
        double cpuMs = 0, waitedMs = 0;
        const Samples s =
            runStep(dir, static_cast<int>(step), rooms, playersPerRoom, perAddress, seconds, workers, roomsAtOnce,
                    cpuMs, waitedMs);
        const double load = s.seconds > 0 ? cpuMs / (s.seconds * 1000) : 0; // cores busy
        const auto late = std::count_if(s.latenessMs.begin(), s.latenessMs.end(), [](double ms) { return ms > 5; });
        std::printf("%7lld %5d %4d %7zu %7.2f %7.2f %8.2f %7.2f %8.2f %9.1f %8.1f %6.2f %9.1f %8.2f %8.1f %8.3f %6.1f %6.1f\n",
                    static_cast<long long>(s.clients), rooms, workers, s.replyMs.size(), percentile(s.replyMs, 0.5),
                    percentile(s.replyMs, 0.99), percentile(s.replyMs, 0.999), percentile(s.replyMs, 1.0),
                    percentile(s.readReplyMs, 0.99), percentile(s.ballIntervalMs, 0.5), s.worstLatenessMs,
                    s.latenessMs.empty() ? 0.0 : 100.0 * static_cast<double>(late) / static_cast<double>(s.latenessMs.size()),
                    s.worstReadLatenessMs, percentile(s.readLagMs, 0.99), percentile(s.readLagMs, 1.0),
                    s.balls > 0 ? cpuMs / static_cast<double>(s.balls) : 0.0, load * 100,
                    s.seconds > 0 ? waitedMs / (s.seconds * 10) : 0.0);
        if (s.refused + s.unsettled > 0)
            std::printf("        %lld clients refused, %lld not in their room in time\n",
                        static_cast<long long>(s.refused), static_cast<long long>(s.unsettled));
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
