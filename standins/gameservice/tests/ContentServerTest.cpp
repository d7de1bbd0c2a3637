// The content HTTP server's limits on loopback sockets, driven by polling
// its context (no clock is waited on): files stream whole in chunks,
// connections past the cap wait in the listen queue until one ends, and
// slow senders of unfinished requests give way to a good client.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <asio.hpp>

#include "standins/gameservice/service/ContentHttpServer.h"

namespace gs {
namespace {

// Runs the server and its clients on one io_context in one thread, so the server accepts, reads
// and sends only while a test polls. The fixture writes a small and a 3 MiB file and starts a
// server on them; request connects, sends and leaves a read pending, and poll then turns the
// context until a condition holds or its rounds run out. Connecting and sending may block without
// a deadlock, because the system completes a loopback connection in the listen queue before the
// server accepts it. The slow-client test builds a context and server of its own for each case.
class ContentServer : public ::testing::Test {
protected:
    ContentServer() {
        // The process id keeps test processes running side by side from deleting each other's
        // files.
        root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / ("content-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "content");
        std::ofstream(root / "content" / "big.bin", std::ios::binary) << std::string(3 << 20, 'x');
        std::ofstream(root / "content" / "a.txt") << "hello";
        // Port 0 lets the system pick a free one, which clients read back from port(). The leading
        // 2 is the connection cap that the cap test fills.
        server = std::make_unique<ContentHttpServer>(io, root, 0, HttpLimits{2, 10'000, 4096});
    }
    ~ContentServer() override {
        // Ends the server before the folder it serves from is removed.
        server.reset();
        std::filesystem::remove_all(root);
    }

    // A pending read writes into response and done, so a Client must stay at one address and
    // outlive any polling that could complete that read. Hence request returns it by unique_ptr.
    struct Client {
        explicit Client(asio::io_context& io) : socket(io) {}
        asio::ip::tcp::socket socket;
        std::string response;
        bool done = false;
    };
    // Sends a request and reads the answer to its end while the server runs.
    std::unique_ptr<Client> request(const std::string& path) {
        auto c = std::make_unique<Client>(io);
        c->socket.connect({asio::ip::make_address("127.0.0.1"), server->port()});
        asio::write(c->socket, asio::buffer("GET " + path + " HTTP/1.1\r\n\r\n"));
        Client* raw = c.get();
        // Reads until the connection ends, so end of file is the normal outcome and the error is
        // ignored. done says only that the reading is over; tests must still check the response.
        asio::async_read(raw->socket, asio::dynamic_buffer(raw->response),
                         [raw](const asio::error_code&, std::size_t) { raw->done = true; });
        return c;
    }
    // The round limit turns a hang into a failed check instead of an endless loop. The condition
    // is tested once more after the last round.
    bool poll(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds && !done(); ++i) io.poll();
        return done();
    }

    // Declared before server so that it is destroyed after it.
    asio::io_context io;
    std::filesystem::path root;
    std::unique_ptr<ContentHttpServer> server;
};

TEST_F(ContentServer, AFileLargerThanAChunkArrivesWhole) {
    auto c = request("/content/big.bin");
    ASSERT_TRUE(poll([&] { return c->done; }, 100'000));
    const std::size_t body = c->response.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_NE(c->response.find("Content-Length: 3145728"), std::string::npos);
    // The 4 is the length of the blank line's \r\n\r\n; what remains after it must be 3 *
    // 1,048,576 = 3,145,728 bytes, the length in the header.
    EXPECT_EQ(c->response.size() - body - 4, std::size_t{3} << 20);
}

TEST_F(ContentServer, ConnectionsPastTheCapWaitUntilOneEnds) {
    // Two exchanges past their requests: each sends the big file to a
    // client that does not read it.
    asio::ip::tcp::socket idleA(io), idleB(io);
    for (asio::ip::tcp::socket* idle : {&idleA, &idleB}) {
        idle->open(asio::ip::tcp::v4());
        // Set between open and connect, since the receive window is settled while connecting. With
        // so little room the unread 3 MiB stalls the server's sending and keeps the exchange open.
        idle->set_option(asio::socket_base::receive_buffer_size(4096));
        idle->connect({asio::ip::make_address("127.0.0.1"), server->port()});
        asio::write(*idle, asio::buffer(std::string("GET /content/big.bin HTTP/1.1\r\n\r\n")));
    }
    poll([&] { return server->openExchanges() == 2; });
    ASSERT_EQ(server->openExchanges(), 2u);
    auto waiting = request("/content/a.txt");
    // The condition never holds, so this simply gives the server 200 rounds in which it could
    // wrongly serve the third client.
    poll([] { return false; }, 200);
    EXPECT_FALSE(waiting->done) << "served past the cap";
    // Closing makes the server's stalled sending fail, which ends that exchange and frees a place
    // for the waiting client.
    idleA.close();
    ASSERT_TRUE(poll([&] { return waiting->done; }, 100'000));
    EXPECT_NE(waiting->response.find("\r\n\r\nhello"), std::string::npos);
    EXPECT_LE(server->openExchanges(), 2u);
}

// A socket that sends half a request line and then nothing.
struct SlowSocket {
    SlowSocket(asio::io_context& io, std::uint16_t port) : socket(io) {
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        asio::error_code ignored;
        asio::write(socket, asio::buffer(std::string("GET /cont")), ignored);
        // Switched only after the request is written, so that the reads in dropped() return at
        // once when nothing has arrived.
        socket.non_blocking(true);
    }
    // True once the server has closed its end.
    bool dropped() {
        std::array<char, 256> sink{};
        asio::error_code ec;
        socket.read_some(asio::buffer(sink), ec);
        // An open but silent connection gives would_block or try_again; end of file or a reset
        // counts as dropped. If bytes were sent before the close, a call that reads them returns
        // false and a later one reports the drop.
        return ec && ec != asio::error::would_block && ec != asio::error::try_again;
    }
    asio::ip::tcp::socket socket;
};

TEST(ContentServerSlowClients, AGoodClientIsServedWhileAHundredSlowSocketsAreHeld) {
    const std::filesystem::path root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "content-server-slow" /
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(root / "content");
    std::ofstream(root / "content" / "a.txt") << "hello";
    const std::string body = "placeguid=x";
    struct Case {
        const char* what;
        const char* from;
        std::string request;
        const char* answer;
    };
    const Case cases[] = {
        {"a GET from the same address", "127.0.0.1", "GET /content/a.txt HTTP/1.1\r\n\r\n", "\r\n\r\nhello"},
        {"a GET from another address", "127.0.0.2", "GET /content/a.txt HTTP/1.1\r\n\r\n", "\r\n\r\nhello"},
        {"a POST of a reward", "127.0.0.1",
         "POST /incentivAd HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
         "\r\n\r\ngot placeguid=x"},
    };
    for (const Case& c : cases) {
        asio::io_context io;
        ContentHttpServer server(io, root, 0); // the standalone service's limits
        // Echoes the body, so the expected "got placeguid=x" shows that all 11 posted bytes
        // reached the handler.
        server.handlePost("/incentivAd", [](const std::string& posted) { return HttpAnswer{200, "got " + posted}; });
        std::vector<std::unique_ptr<SlowSocket>> slow;
        for (int i = 0; i < 100; ++i) slow.push_back(std::make_unique<SlowSocket>(io, server.port()));
        // Reopened as they drop, a few times over.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 200; ++i) io.poll();
            for (auto& s : slow)
                if (s->dropped()) s = std::make_unique<SlowSocket>(io, server.port());
        }
        asio::ip::tcp::socket good(io);
        good.open(asio::ip::tcp::v4());
        good.bind({asio::ip::make_address(c.from), 0});
        good.connect({asio::ip::make_address("127.0.0.1"), server.port()});
        asio::write(good, asio::buffer(c.request));
        std::string response;
        bool done = false;
        asio::async_read(good, asio::dynamic_buffer(response), [&done](const asio::error_code&, std::size_t) { done = true; });
        // The slow sockets stay held but are no longer reopened while the good client waits.
        for (int i = 0; i < 100'000 && !done; ++i) io.poll();
        EXPECT_TRUE(done) << c.what;
        EXPECT_TRUE(response.starts_with("HTTP/1.1 200 ")) << c.what << ": " << response;
        EXPECT_NE(response.find(c.answer), std::string::npos) << c.what << ": " << response;
        // The good client must have been served within the default cap, not by going over it.
        EXPECT_LE(server.openExchanges(), HttpLimits().maxConnections) << c.what;
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace gs
