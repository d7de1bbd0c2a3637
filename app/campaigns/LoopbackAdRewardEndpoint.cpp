/*
 * Posts an ad reward to the service on this machine with a small blocking HTTP exchange over a
 * plain socket. One call opens the socket, sends the whole request, reads until the service closes
 * the connection, and cuts status and body out of the answer.
 */
#include "app/campaigns/LoopbackAdRewardEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/campaigns/IncentiveAdPeer.h"

namespace bingo {

namespace {

// Owns one descriptor and closes it on each early return of post(); a copy would close it twice,
// so copying is off.
class Socket {
public:
    Socket() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Checked before each read, so an answer can pass it by up to 1023 bytes, one buffer less one.
constexpr std::size_t kMaxAnswerBytes = 4096;

} // namespace

standin::AdRewardReply LoopbackAdRewardEndpoint::post(const std::string& url, const std::string& formBody) {
    if (urlPath(url) != "/incentivAd") return {404, "no such endpoint"};
    Socket socket;
    if (socket.fd() < 0) return {502, "no socket"};
    // Milliseconds split into seconds and microseconds: 1500 gives 1 and 500000.
    timeval limit{m_timeoutMs / 1000, (m_timeoutMs % 1000) * 1000};
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(m_port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0)
        return {502, "the service's HTTP port is not reached"};
    const std::string request = "POST /incentivAd HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(formBody.size()) + "\r\nConnection: close\r\n\r\n" + formBody;
    for (std::size_t sent = 0; sent < request.size();) {
        // send() may take only part of the data, hence the loop; MSG_NOSIGNAL turns a closed
        // connection into an error instead of a process-ending SIGPIPE.
        const ssize_t n = ::send(socket.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return {502, "the reward was not sent"};
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[1024];
    for (ssize_t n; answer.size() < kMaxAnswerBytes && (n = ::recv(socket.fd(), buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) return {502, "no answer from the service"};
    // "HTTP/1.1 " is nine characters, so the three status digits stand at 9 to 11, which is why
    // the answer needs at least 12.
    const int status = std::atoi(answer.c_str() + 9);
    const std::size_t body = answer.find("\r\n\r\n");
    return {status, body == std::string::npos ? "" : answer.substr(body + 4)};
}

} // namespace bingo
