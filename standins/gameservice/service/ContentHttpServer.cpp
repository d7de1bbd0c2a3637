#include "standins/gameservice/service/ContentHttpServer.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace gs {

namespace {

constexpr std::size_t kMaxRequestBytes = 8192;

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
        std::string path = target.substr(1, target.find('?') - 1);
        std::error_code ec;
        std::filesystem::path root = std::filesystem::weakly_canonical(m_root, ec);
        std::filesystem::path file = std::filesystem::weakly_canonical(root / path, ec);
        auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (ec || rootEnd != root.end() || !std::filesystem::is_regular_file(file, ec))
            return respond(404, "Not Found", "");
        std::ifstream in(file, std::ios::binary);
        std::stringstream body;
        body << in.rdbuf();
        respond(200, "OK", body.str());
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
        if (!error) std::make_shared<HttpExchange>(std::move(socket), m_root)->start();
        if (m_acceptor.is_open()) acceptNext();
    });
}

} // namespace gs
