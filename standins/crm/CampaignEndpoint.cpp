#include "standins/crm/CampaignEndpoint.h"

#include <sstream>
#include <vector>

#include <asio.hpp>

#include "runtime/core/DebugOut.h"
#include "runtime/store/ConfinedPath.h"

namespace standin {

namespace {

constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024;
constexpr std::uintmax_t kMaxPictureBytes = 8u << 20;

std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 1;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        out.push_back(rt::confined::percentDecoded(path.substr(start, slash - start)));
        start = slash + 1;
    }
    return out;
}

std::string contentTypeOf(const std::string& name) {
    auto ends = [&name](const std::string& suffix) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    if (ends(".svg")) return "image/svg+xml";
    return "application/octet-stream";
}

} // namespace

std::string formDecoded(const std::string& text) {
    std::string spaced = text;
    for (auto& c : spaced)
        if (c == '+') c = ' ';
    return rt::confined::percentDecoded(spaced);
}

std::string formValue(const std::string& form, const std::string& key) {
    std::size_t start = 0;
    while (start <= form.size()) {
        auto amp = form.find('&', start);
        if (amp == std::string::npos) amp = form.size();
        const std::string pair = form.substr(start, amp - start);
        const auto eq = pair.find('=');
        if (formDecoded(pair.substr(0, eq)) == key) return eq == std::string::npos ? "" : formDecoded(pair.substr(eq + 1));
        start = amp + 1;
    }
    return {};
}

struct CampaignEndpoint::Server {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    // Requests held unanswered while the service is stalled.
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> held;

    void accept(CampaignEndpoint& owner) {
        acceptor.async_accept([this, &owner](std::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            serve(owner, std::make_shared<asio::ip::tcp::socket>(std::move(socket)));
            accept(owner);
        });
    }

    void serve(CampaignEndpoint& owner, std::shared_ptr<asio::ip::tcp::socket> socket) {
        auto buffer = std::make_shared<std::string>();
        asio::async_read_until(*socket, asio::dynamic_buffer(*buffer, kMaxHeadBytes + kMaxBodyBytes), "\r\n\r\n",
                               [this, &owner, socket, buffer](std::error_code ec, std::size_t headBytes) {
            if (ec || headBytes > kMaxHeadBytes) return reply(socket, {400, "text/plain", "bad request"});
            const std::string head = buffer->substr(0, headBytes);
            std::size_t length = 0;
            std::string lower = head;
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto at = lower.find("\r\ncontent-length:");
            if (at != std::string::npos) {
                try {
                    length = static_cast<std::size_t>(std::stoul(lower.substr(at + 17)));
                } catch (const std::exception&) {
                    return reply(socket, {400, "text/plain", "bad length"});
                }
            }
            if (length > kMaxBodyBytes) return reply(socket, {413, "text/plain", "body too large"});
            auto body = std::make_shared<std::string>(buffer->substr(headBytes));
            auto finish = [this, &owner, socket, head, body, length] {
                std::istringstream line(head);
                std::string method, target;
                line >> method >> target;
                if (owner.stalled()) {
                    held.push_back(socket);
                    return;
                }
                reply(socket, owner.answer(method, target, body->substr(0, length)));
            };
            if (body->size() >= length) return finish();
            const std::size_t have = body->size();
            body->resize(length);
            asio::async_read(*socket, asio::buffer(body->data() + have, length - have),
                             [socket, finish](std::error_code readError, std::size_t) {
                                 if (readError) return reply(socket, {400, "text/plain", "short body"});
                                 finish();
                             });
        });
    }

    static void reply(const std::shared_ptr<asio::ip::tcp::socket>& socket, const Reply& r) {
        const char* reason = r.status == 200 ? "OK" : r.status == 404 ? "Not Found" : "Error";
        auto text = std::make_shared<std::string>("HTTP/1.1 " + std::to_string(r.status) + " " + reason +
                                                  "\r\nContent-Type: " + r.contentType +
                                                  "\r\nContent-Length: " + std::to_string(r.body.size()) +
                                                  "\r\nConnection: close\r\n\r\n" + r.body);
        asio::async_write(*socket, asio::buffer(*text), [socket, text](std::error_code, std::size_t) {
            std::error_code ignored;
            socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        });
    }
};

CampaignEndpoint::CampaignEndpoint(CampaignBook book, std::filesystem::path images)
    : m_book(std::move(book)), m_images(std::move(images)) {}

CampaignEndpoint::~CampaignEndpoint() { stop(); }

std::uint16_t CampaignEndpoint::start() {
    if (m_server) return m_port;
    auto server = std::make_unique<Server>();
    std::error_code ec;
    const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    server->acceptor.open(at.protocol(), ec);
    if (!ec) server->acceptor.bind(at, ec);
    if (!ec) server->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        rt::debugOut("campaign service: cannot listen on 127.0.0.1: " + ec.message());
        return 0;
    }
    m_port = server->acceptor.local_endpoint().port();
    server->accept(*this);
    m_server = std::move(server);
    m_thread = std::thread([s = m_server.get()] { s->io.run(); });
    return m_port;
}

void CampaignEndpoint::stop() {
    if (!m_server) return;
    m_server->io.stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_port = 0;
}

void CampaignEndpoint::setStalled(bool stalled) {
    std::lock_guard lock(m_mutex);
    m_stalled = stalled;
}

bool CampaignEndpoint::stalled() {
    std::lock_guard lock(m_mutex);
    return m_stalled;
}

int CampaignEndpoint::seenCount(const std::string& player, const std::string& campaignId) {
    std::lock_guard lock(m_mutex);
    return m_book.seenCount(player, campaignId);
}

int CampaignEndpoint::checks(const std::string& player) {
    std::lock_guard lock(m_mutex);
    return m_book.checks(player);
}

CampaignEndpoint::Reply CampaignEndpoint::answer(const std::string& method, const std::string& target,
                                                 const std::string& body) {
    const auto mark = target.find('?');
    const std::vector<std::string> path = segments(target.substr(0, mark));
    if (method == "GET" && path.size() == 2 && path[0] == "images") {
        auto picture = rt::confined::readFile(m_images, path[1], kMaxPictureBytes);
        if (!picture) return {404, "text/plain", "no such picture"};
        return {200, contentTypeOf(path[1]), std::string(picture.value->begin(), picture.value->end())};
    }
    if (path.size() != 3 || path[0].empty() || path[1].empty()) return {404, "text/plain", "no such path"};
    const std::string& player = path[1];
    const std::string& operation = path[2];
    std::lock_guard lock(m_mutex);
    if (method == "GET" && operation == "check") {
        m_book.countCheck(player);
        return {200, "application/json", m_book.check(player, baseUrl()).dump()};
    }
    if (method == "POST" && operation == "seen") {
        const std::string id = formValue(body, "id");
        if (id.empty()) return {400, "text/plain", "no id"};
        m_book.seen(player, id);
        return {200, "text/plain", "ok"};
    }
    if (method == "POST" && operation == "mark") {
        try {
            std::size_t used = 0;
            const std::string text = formValue(body, "actionId");
            const long long action = std::stoll(text, &used);
            if (used != text.size()) throw std::invalid_argument("trailing text");
            m_book.mark(player, action);
        } catch (const std::exception&) {
            return {400, "text/plain", "no actionId"};
        }
        return {200, "text/plain", "ok"};
    }
    return {404, "text/plain", "no such path"};
}

} // namespace standin
