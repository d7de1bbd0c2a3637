#pragma once
// The standalone service program on loopback for the tests that play
// against it: the process with its own database and data folder, and the
// fixture that starts it once per test program and connects clients.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include <asio.hpp>

#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/client/TcpConnector.h"

extern char** environ;

namespace gs {


// Runs bingo-service with its own database and data folder; stops it when
// the test ends (closing its input ends it; SIGTERM in case it does not).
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
        std::string db = dir + "/service.sqlite";
        std::string data = dir + "/data";
        std::string settings = dir + "/settings.json";
        const char* argv[] = {GS_SERVICE_EXE, "--database", db.c_str(), "--data", data.c_str(), "--settings",
                              settings.c_str(), "--stop-on-stdin-eof", "--operator-stdin", nullptr};
        if (posix_spawn(&m_pid, GS_SERVICE_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        readBanner(out[0]);
        close(out[0]);
    }
    ~ServiceProcess() {
        if (m_input >= 0) close(m_input);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    std::uint16_t port() const { return m_port; }
    std::uint16_t httpPort() const { return m_httpPort; }
    // One line of the operator's standard input.
    void command(const std::string& line) {
        std::string text = line + "\n";
        if (m_input >= 0 && write(m_input, text.data(), text.size()) < 0) {
            // The service is gone: the test's wait for the notices fails.
        }
    }

private:
    void readBanner(int fd) {
        std::string line;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (line.size() < 200 && poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        std::istringstream words(line);
        std::string word, host;
        words >> word >> host >> m_port >> m_httpPort;
    }
    pid_t m_pid = 0;
    int m_input = -1;
    std::uint16_t m_port = 0;
    std::uint16_t m_httpPort = 0;
};

class Standalone : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: ctest runs each case in its own process, in parallel.
        dir = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-standalone-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/data/content");
        std::ofstream(dir + "/data/content/hello.txt") << "hello";
        std::ofstream(dir + "/outside.txt") << "secret";
        std::filesystem::create_symlink("../../outside.txt", dir + "/data/content/leak.txt");
        std::filesystem::create_directory_symlink("../..", dir + "/data/content/up");
        // Quick bingo rounds of room 1, without bots.
        std::filesystem::create_directories(dir + "/data/content/patterns");
        std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/patterns/patterns_1.html",
                                   dir + "/data/content/patterns/patterns_1.html");
        // The slot machine's documents beside the (absent) game document.
        std::filesystem::create_directories(dir + "/data/content/slotmachine");
        for (const char* name : {"paytable.xml", "paylines.xml"})
            std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/slotmachine/" + name,
                                       dir + "/data/content/slotmachine/" + name);
        // A game document holding only the daily spinner's wheel and the
        // daily and weekly bonuses.
        std::ofstream(dir + "/data/content/game.xml")
            << R"(<game><dailySpinner><prize amount="100"/><prize amount="250" firstTimeSpin="1"/>)"
            << R"(<prize amount="500"/></dailySpinner>)"
            << R"(<dailyBonus ticketsByPlay="2" ticketsByPlayMobile="3"><bonus teamMates="1" tickets="4"/></dailyBonus>)"
            << R"(<weeklyBonus coinsReward="300" powerupsReward="2" ticketsReward="7"/></game>)";
        std::ofstream(dir + "/data/content/rooms.xml") << R"(<data><rooms><room id="1" type="classic"/></rooms></data>)";
        std::ofstream(dir + "/settings.json") << R"({"roomsDocument": ")" << dir << R"(/data/content/rooms.xml",
            "halvexSecret": "standalone-ad-key",
            "bingo": {"countdownMs": 1500, "ballIntervalMs": 100, "finalPauseMs": 300, "botsPerInstance": 0}})";
        process = new ServiceProcess(dir);
    }
    static void TearDownTestSuite() {
        delete process;
        process = nullptr;
        std::filesystem::remove_all(dir);
    }

    Standalone() : connector("127.0.0.1", process->port(), loop) {}

    template <class Pred>
    bool pump(Pred done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            connector.waitForNetwork(10);
            loop.advanceFrames(1);
        }
        return done();
    }

    ClientPtr connect(const std::string& userId, const std::string& auth) {
        ClientPtr client;
        bool failed = false;
        connector.connect(life, "", "public", userId, auth, [&](ClientPtr c) { client = c; },
                          [&](const Error&) { failed = true; });
        pump([&] { return client || failed; });
        return client;
    }

    // Loads the player's own record, sets one member of its data and saves
    // it with the lock, as the client does; the error when refused.
    std::optional<Error> saveMyData(Client& client, const std::string& name, Value value) {
        ObjectPtr mine;
        client.objectDatabase().loadMyPlayerObject(life, [&](ObjectPtr o) { mine = o; }, nullptr);
        if (!pump([&] { return mine != nullptr; })) return Error{ErrorCode::GeneralError, "no record"};
        DbObject data;
        if (const DbObject* old = mine->props().getObject("data")) data = *old;
        data.set(name, std::move(value));
        mine->props().set("data", Value(data));
        std::optional<Error> error;
        bool saved = false;
        client.objectDatabase().saveChanges(life, mine, true, false, [&] { saved = true; },
                                            [&](const Error& e) { error = e; });
        pump([&] { return saved || error.has_value(); });
        return error;
    }

    static std::string httpGet(std::uint16_t port, const std::string& path) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        asio::write(socket, asio::buffer(request));
        std::string response;
        asio::error_code ec;
        asio::read(socket, asio::dynamic_buffer(response), ec);
        return response;
    }

    static std::string httpPost(std::uint16_t port, const std::string& path, const std::string& body) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
        asio::write(socket, asio::buffer(request));
        std::string response;
        asio::error_code ec;
        asio::read(socket, asio::dynamic_buffer(response), ec);
        return response;
    }

    static inline std::string dir;
    static inline ServiceProcess* process = nullptr;
    rt::Loop loop{true};
    rt::Lifetime life;
    TcpConnector connector;
};

} // namespace gs
