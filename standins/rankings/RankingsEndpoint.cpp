#include "standins/rankings/RankingsEndpoint.h"

#include <asio.hpp>

#include "runtime/core/DebugOut.h"

namespace standin {

namespace {

constexpr const char* kSavePath = "/clientintegrations/vantor/bingo.setrankingscore";
constexpr const char* kLoadPath = "/clientintegrations/vantor/bingo.getrankings";
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else out += s[i];
    }
    return out;
}

} // namespace

// One connection: read the request head, answer, close.
struct RankingsEndpoint::Server {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};

    void accept(RankingsEndpoint& owner) {
        acceptor.async_accept([this, &owner](std::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            serve(owner, std::make_shared<asio::ip::tcp::socket>(std::move(socket)));
            accept(owner);
        });
    }

    static void serve(RankingsEndpoint& owner, std::shared_ptr<asio::ip::tcp::socket> socket) {
        auto buffer = std::make_shared<asio::streambuf>(kMaxRequestBytes);
        asio::async_read_until(*socket, *buffer, "\r\n\r\n",
                               [&owner, socket, buffer](std::error_code ec, std::size_t) {
            std::string status = "200 OK", body;
            if (ec) {
                status = "400 Bad Request";
                body = "error: bad request";
            } else {
                std::istream in(buffer.get());
                std::string method, target, version, line, authorization;
                in >> method >> target >> version;
                std::getline(in, line);
                while (std::getline(in, line) && line != "\r") {
                    const auto colon = line.find(':');
                    if (colon == std::string::npos) continue;
                    std::string name = line.substr(0, colon);
                    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (name == "authorization") {
                        authorization = line.substr(colon + 1);
                        while (!authorization.empty() && (authorization.front() == ' ')) authorization.erase(0, 1);
                        if (!authorization.empty() && authorization.back() == '\r') authorization.pop_back();
                    }
                }
                if (method != "GET") {
                    status = "405 Method Not Allowed";
                    body = "error: only GET";
                } else {
                    body = owner.answer(target, authorization);
                    if (body.rfind("error: no such path", 0) == 0) status = "404 Not Found";
                }
            }
            auto reply = std::make_shared<std::string>("HTTP/1.1 " + status +
                                                       "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                                                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            asio::async_write(*socket, asio::buffer(*reply), [socket, reply](std::error_code, std::size_t) {
                std::error_code ignored;
                socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            });
        });
    }
};

RankingsEndpoint::RankingsEndpoint(RankingsBook book) : m_book(std::move(book)) {}

RankingsEndpoint::~RankingsEndpoint() { stop(); }

std::uint16_t RankingsEndpoint::start() {
    if (m_server) return m_port;
    auto server = std::make_unique<Server>();
    std::error_code ec;
    const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    server->acceptor.open(at.protocol(), ec);
    if (!ec) server->acceptor.bind(at, ec);
    if (!ec) server->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        rt::debugOut("rankings: cannot listen on 127.0.0.1: " + ec.message());
        return 0;
    }
    m_port = server->acceptor.local_endpoint().port();
    server->accept(*this);
    m_server = std::move(server);
    m_thread = std::thread([s = m_server.get()] { s->io.run(); });
    return m_port;
}

void RankingsEndpoint::stop() {
    if (!m_server) return;
    m_server->io.stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_port = 0;
}

void RankingsEndpoint::addSession(const std::string& token, const std::string& playerId) {
    std::lock_guard lock(m_mutex);
    m_sessions[token] = playerId;
}

void RankingsEndpoint::removeSession(const std::string& token) {
    std::lock_guard lock(m_mutex);
    m_sessions.erase(token);
}

RankingsBook::Query RankingsEndpoint::parseQuery(const std::string& query) {
    RankingsBook::Query q;
    std::size_t start = 0;
    while (start <= query.size()) {
        auto amp = query.find('&', start);
        if (amp == std::string::npos) amp = query.size();
        const std::string pair = query.substr(start, amp - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            q[decode(pair.substr(0, eq))] = eq == std::string::npos ? std::string{} : decode(pair.substr(eq + 1));
        }
        start = amp + 1;
    }
    return q;
}

RankingsBook::YesterdayPlace RankingsEndpoint::claimYesterday(const std::string& player) {
    std::lock_guard lock(m_mutex);
    return m_book.claimYesterday(player);
}

void RankingsEndpoint::setStorage(std::filesystem::path file) {
    std::lock_guard lock(m_mutex);
    m_book.setStorage(std::move(file));
}

std::string RankingsEndpoint::answer(const std::string& target, const std::string& authorization) {
    const auto mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const auto query = parseQuery(mark == std::string::npos ? std::string{} : target.substr(mark + 1));
    std::lock_guard lock(m_mutex);
    if (path == kLoadPath) return m_book.getRankings(query);
    if (path == kSavePath) {
        std::optional<std::string> player;
        const std::string prefix = "Bearer ";
        if (authorization.rfind(prefix, 0) == 0) {
            auto it = m_sessions.find(authorization.substr(prefix.size()));
            if (it != m_sessions.end()) player = it->second;
        }
        return m_book.setRankingScore(query, player);
    }
    return "error: no such path";
}

} // namespace standin
