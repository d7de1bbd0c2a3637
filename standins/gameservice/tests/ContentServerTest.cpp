// The content HTTP server's limits on loopback sockets, driven by polling
// its context (no clock is waited on): files stream whole in chunks, and
// connections past the cap wait in the listen queue until one ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <asio.hpp>

#include "standins/gameservice/service/ContentHttpServer.h"

namespace gs {
namespace {

class ContentServer : public ::testing::Test {
protected:
    ContentServer() {
        root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / ("content-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "content");
        std::ofstream(root / "content" / "big.bin", std::ios::binary) << std::string(3 << 20, 'x');
        std::ofstream(root / "content" / "a.txt") << "hello";
        server = std::make_unique<ContentHttpServer>(io, root, 0, HttpLimits{2, 10'000, 4096});
    }
    ~ContentServer() override {
        server.reset();
        std::filesystem::remove_all(root);
    }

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
        asio::async_read(raw->socket, asio::dynamic_buffer(raw->response),
                         [raw](const asio::error_code&, std::size_t) { raw->done = true; });
        return c;
    }
    bool poll(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds && !done(); ++i) io.poll();
        return done();
    }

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
    EXPECT_EQ(c->response.size() - body - 4, std::size_t{3} << 20);
}

TEST_F(ContentServer, ConnectionsPastTheCapWaitUntilOneEnds) {
    asio::ip::tcp::socket idleA(io), idleB(io);
    idleA.connect({asio::ip::make_address("127.0.0.1"), server->port()});
    idleB.connect({asio::ip::make_address("127.0.0.1"), server->port()});
    poll([&] { return server->openExchanges() == 2; });
    ASSERT_EQ(server->openExchanges(), 2u);
    auto waiting = request("/content/a.txt");
    poll([] { return false; }, 200);
    EXPECT_FALSE(waiting->done) << "served past the cap";
    idleA.close();
    ASSERT_TRUE(poll([&] { return waiting->done; }, 100'000));
    EXPECT_NE(waiting->response.find("\r\n\r\nhello"), std::string::npos);
    EXPECT_LE(server->openExchanges(), 2u);
}

} // namespace
} // namespace gs
