#include "standins/gameservice/service/ContentHttpServer.h"

#include <memory>
#include <sstream>

#include "runtime/store/ConfinedPath.h"

namespace gs {

namespace {

constexpr std::size_t kMaxRequestBytes = 8192;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    HttpExchange(asio::ip::tcp::socket socket, const std::filesystem::path& root)
        : m_socket(std::move(socket)), m_root(root) {}

    void start() {
        auto self = shared_from_this();
        asio::async_read_until(m_socket, asio::dynamic_buffer(m_request, kMaxRequestBytes), "\r\n\r\n",
                               [self](const asio::error_code& error, std::size_t) {
                                   if (error) return self->respond(400, "Bad Request", "");
                                   self->serve();
                               });
    }

private:
    void serve() {
        std::istringstream line(m_request.substr(0, m_request.find("\r\n")));
        std::string method, target;
        line >> method >> target;
        if (method != "GET" || target.empty() || target[0] != '/') return respond(400, "Bad Request", "");
        // Escapes are decoded once, as the file:// transport does, and the
        // name is then read under the data folder's rule: no step of it is
        // followed through a symbolic link, so nothing outside the folder
        // is reached, not even by a link swapped in during the request.
        const std::string name = rt::confined::percentDecoded(target.substr(1, target.find('?') - 1));
        auto file = rt::confined::readFile(m_root, name, kMaxFileBytes);
        if (!file) return respond(404, "Not Found", "");
        respond(200, "OK", std::string(file.value->begin(), file.value->end()));
    }

    void respond(int code, const char* text, std::string body) {
        m_response = "HTTP/1.1 " + std::to_string(code) + " " + text + "\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        auto self = shared_from_this();
        asio::async_write(m_socket, asio::buffer(m_response), [self](const asio::error_code&, std::size_t) {
            asio::error_code ignored;
            self->m_socket.close(ignored);
        });
    }

    asio::ip::tcp::socket m_socket;
    std::filesystem::path m_root;
    std::string m_request;
    std::string m_response;
};

} // namespace

ContentHttpServer::ContentHttpServer(asio::io_context& io, std::filesystem::path root, std::uint16_t port)
    : m_root(std::move(root)), m_acceptor(io, {asio::ip::make_address("127.0.0.1"), port}) {
    acceptNext();
}

void ContentHttpServer::acceptNext() {
    m_acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (!error) {
            asio::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            std::make_shared<HttpExchange>(std::move(socket), m_root)->start();
        }
        if (m_acceptor.is_open()) acceptNext();
    });
}

} // namespace gs
