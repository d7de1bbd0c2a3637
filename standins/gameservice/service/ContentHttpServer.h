#pragma once
// Serves the game's data folder over loopback HTTP (GET only), so that the
// standalone service's content addresses are real URLs. A request's path is
// percent-decoded and read under the runtime's confinement rule
// (rt::confined), like content read through the file:// transport.
#include <cstdint>
#include <filesystem>

#include <asio.hpp>

namespace gs {

class ContentHttpServer {
public:
    ContentHttpServer(asio::io_context& io, std::filesystem::path root, std::uint16_t port);
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }

private:
    void acceptNext();
    std::filesystem::path m_root;
    asio::ip::tcp::acceptor m_acceptor;
};

} // namespace gs
