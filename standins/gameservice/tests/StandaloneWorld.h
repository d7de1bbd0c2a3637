/*
 * Builds a data folder, starts the service on it and gives each test a client side to talk to it.
 * The folder and settings are written before the process starts, and both last for the whole
 * suite, while the loop, lifetime and connector are made anew for each test. Client calls only
 * queue work: their callbacks run while pump turns the loop, so a test starts a request and then
 * pumps until its result is in. The HTTP helpers bypass all that with blocking sockets, which
 * works because the service is another process.
 */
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
#include "standins/gameservice/tests/ServiceProcess.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace gs {


// What one test registers stays in the service for later tests of the same process, which is why
// the tests use different user ids.
class Standalone : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: ctest runs each case in its own process, in parallel.
        dir = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-standalone-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/data/content");
        std::ofstream(dir + "/data/content/hello.txt") << "hello";
        std::ofstream(dir + "/outside.txt") << "secret";
        // Link targets are resolved from the link's own folder: from data/content,
        // ../../outside.txt is the file written just above, and up leads to the top folder itself.
        // Both give the content tests a way out to try.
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
        // The ad key here must equal the one the reward test signs with, and the short bingo times
        // keep a round within pump's limit of turns.
        std::ofstream(dir + "/settings.json") << R"({"roomsDocument": ")" << dir << R"(/data/content/rooms.xml",
            "halvexSecret": "standalone-ad-key", "spinIntervalMs": 0,
            "bingo": {"countdownMs": 1500, "ballIntervalMs": 100, "finalPauseMs": 300, "botsPerInstance": 0}})";
        // Comes last, once the streams above have been closed by the end of their statements and
        // the files are complete.
        process = new ServiceProcess(dir, true);
    }
    static void TearDownTestSuite() {
        // The process object goes before its folder does. remove_all deletes symbolic links
        // without following them, so the links back up the tree do no harm.
        delete process;
        process = nullptr;
        std::filesystem::remove_all(dir);
    }

    // Runs for each test after SetUpTestSuite, so process is already set.
    Standalone() : connector("127.0.0.1", process->port(), loop) {}

    // Turns the loop until done() holds, for at most 500 turns. A condition that already holds
    // costs no turn, and the last check also counts one met on the final turn.
    template <class Pred>
    bool pump(Pred done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            connector.waitForNetwork(10);
            loop.advanceFrames(1);
        }
        return done();
    }

    // Returns null both when the service refuses and when pump runs out of turns. An empty auth is
    // what the tests pass for a new user id.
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
        // Starting from a copy of the old data keeps its other members; a record without data
        // starts from an empty object.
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

    // Sends the path exactly as given, so "/../outside.txt" reaches the service unnormalised. The
    // read goes on until the service closes the connection, and ec takes the resulting eof, which
    // would otherwise be thrown.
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
    // Declared before the connector because members are built in this order and the connector is
    // given the loop; destruction runs the other way, so the loop outlives it.
    rt::Loop loop{true};
    rt::Lifetime life;
    TcpConnector connector;
};

} // namespace gs
