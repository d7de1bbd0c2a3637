/*
 * A small HTTP server for tests, bound to the loopback address and run by one thread. serve()
 * accepts a connection, handle() reads one request and answers it by path, and the connection is
 * closed, so clients are served strictly one after another. The stall path is the exception: its
 * socket is kept open and silent until the destructor. ClosedPort uses the same binding helper but
 * does not listen, which gives tests an address that refuses connections.
 */
#include "runtime/http/tests/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace httptest {

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system picks.
int bindLoopback(std::uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free one; getsockname then reads back which it chose. This lets
    // several servers run side by side.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

int listenOnLoopback(std::uint16_t& port) {
    int fd = bindLoopback(port);
    if (::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("listen");
    }
    return fd;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of a header in a raw request head, or "".
std::string headerOf(const std::string& head, const std::string& name) {
    // The search runs on a lowered copy, while the value is cut from the original to keep its
    // case. Lowering does not change lengths, so positions fit both. The leading CR LF in the key
    // ties the match to the start of a line, so "Token" does not match inside "X-Token".
    const std::string lowHead = lower(head);
    const std::string key = "\r\n" + lower(name) + ":";
    auto at = lowHead.find(key);
    if (at == std::string::npos) return {};
    auto start = at + key.size();
    auto end = head.find("\r\n", start);
    std::string v = head.substr(start, end - start);
    // If nothing but spaces follows, find_first_not_of returns npos and the erase empties the
    // string.
    v.erase(0, v.find_first_not_of(' '));
    return v;
}

void sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error return instead of a SIGPIPE that would end the test
        // process.
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string response(int status, const std::string& reason, const std::string& body,
                     const std::string& extraHeaders = "") {
    // The length tells the client where the body ends, and "Connection: close" tells it not to
    // reuse the socket. Each extra header must bring its own CR LF, since the blank line follows
    // directly.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

} // namespace

LoopbackServer::LoopbackServer() {
    // Listening starts before the thread does, so the port is known and connections can queue as
    // soon as the constructor returns.
    m_listen = listenOnLoopback(m_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    m_stop = true;
    // The thread must have ended before the sockets are closed, as it uses both the listening
    // socket and m_stalled without a lock.
    m_thread.join();
    for (int fd : m_stalled) ::close(fd);
    ::close(m_listen);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackServer::serve() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // Waits at most 20 ms at a time so that m_stop is noticed soon even when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        timeval tv{2, 0}; // a client that stops sending cannot hold the server
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        handle(fd);
    }
}

void LoopbackServer::handle(int fd) {
    std::string data;
    char buf[4096];
    std::size_t headEnd = std::string::npos;
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the head has been seen.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    // Keeps the CR LF of the last header line, which headerOf() relies on to find the end of its
    // value.
    const std::string head = data.substr(0, headEnd + 2);
    // Without the header, atoll gets an empty string and yields 0, so no body is awaited.
    const std::size_t length = static_cast<std::size_t>(std::atoll(headerOf(head, "Content-Length").c_str()));
    // Part of the body may have come in with the head; only the remainder is read below.
    std::string body = data.substr(headEnd + 4);
    while (body.size() < length) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        body.append(buf, static_cast<std::size_t>(n));
    }
    const std::string requestLine = head.substr(0, head.find("\r\n"));
    const std::string method = requestLine.substr(0, requestLine.find(' '));
    // For "GET /hello HTTP/1.1" the path starts at 4 and the next space is at 10, which leaves the
    // six characters "/hello".
    const auto pathStart = requestLine.find(' ') + 1;
    const std::string path = requestLine.substr(pathStart, requestLine.find(' ', pathStart) - pathStart);
    ++m_served;

    if (path == "/stall") {
        // Keeping the socket open makes the client see an established connection without an
        // answer, not a closed one.
        m_stalled.push_back(fd);
        return;
    }
    if (method == "GET" && path == "/hello") {
        sendAll(fd, response(200, "OK", "hello", "X-Test: yes\r\n"));
    } else if (method == "POST" && path == "/echo") {
        sendAll(fd, response(200, "OK", body,
                             "Content-Type: " + headerOf(head, "Content-Type") + "\r\nX-Echo-Token: " +
                                 headerOf(head, "X-Token") + "\r\n"));
    } else if (path == "/to-file") {
        // Points the client at a local file through a redirect, which its redirect protocols do
        // not include.
        sendAll(fd, response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
    } else {
        sendAll(fd, response(404, "Not Found", "not here"));
    }
    ::close(fd);
}

// Bound without listen(), so the system refuses connections while the port stays taken.
ClosedPort::ClosedPort() : m_fd(bindLoopback(m_port)) {}

ClosedPort::~ClosedPort() { ::close(m_fd); }

} // namespace httptest
