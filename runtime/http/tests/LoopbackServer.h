#pragma once
// A tiny HTTP server for the client tests, on 127.0.0.1 and an ephemeral
// port, answering on one thread until destroyed:
//   GET  /hello    200 "hello", header "X-Test: yes"
//   POST /echo     200 with the request body, its Content-Type, and the
//                  request's X-Token header sent back as X-Echo-Token
//   GET  /to-file  302 to a file:// URL
//   GET  /stall    reads the request and never answers
//   anything else  404 "not here"
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace httptest {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const;
    int requestsServed() const { return m_served.load(); }

private:
    void serve();
    void handle(int fd);

    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_served{0};
    std::vector<int> m_stalled;
    std::thread m_thread;
};

// A loopback port that refuses connections for as long as this lives: the
// port is bound but never listened on, so no other socket can take it and a
// connect is turned away.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace httptest
