/*
 * Every connection runs through a chain of asio callbacks: read up to the blank line, parse the
 * head, read what is left of the body, call the handler, write the reply and shut the socket down.
 * start() queues the first accept and then gives the io_context to one thread, so the callbacks
 * and the handler run one after another there and share the list of held sockets without a lock.
 * stop() ends that loop and joins the thread before it destroys the sockets. The form helpers work
 * on plain strings and share no state with the server.
 */
#include "standins/http/LoopbackHttpServer.h"

#include <sstream>
#include <vector>

#include <asio.hpp>

#include "runtime/core/DebugOut.h"
#include "runtime/store/ConfinedPath.h"

namespace standin {

namespace {

constexpr std::size_t kMaxHeadBytes = 16 * 1024;
// Checked against the declared length before the body is resized. Together with the head limit it
// also caps the read buffer, at 32 KiB.
constexpr std::size_t kMaxBodyBytes = 16 * 1024;

const char* reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    default: return "Error";
    }
}

std::string lowered(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The set includes '\r' because getline cuts at '\n' only. Without it a length field would read as
// "12\r", and the check for trailing text in serve() would refuse it.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The request line and the header fields of a request head.
HttpRequest parseHead(const std::string& head) {
    HttpRequest request;
    std::istringstream in(head);
    std::string version, line;
    in >> request.method >> request.target >> version;
    // The extractions above stop at the end of the request line; this consumes the rest of it, so
    // that the loop starts at the first header field.
    std::getline(in, line);
    while (std::getline(in, line) && line != "\r" && !line.empty()) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Only the first colon splits, so "Host: a:80" keeps "a:80" as its value. A repeated name
        // overwrites the earlier value.
        request.headers[lowered(trimmed(line.substr(0, colon)))] = trimmed(line.substr(colon + 1));
    }
    return request;
}

} // namespace

// An absent field and an empty one both give "". The lookup is exact, so the name must be passed
// in lower case.
std::string HttpRequest::header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string{} : it->second;
}

std::string formDecoded(const std::string& text) {
    std::string spaced = text;
    // Plus signs go before the escapes are decoded, so an escaped plus survives: "a+b%2Bc" becomes
    // "a b+c".
    for (auto& c : spaced)
        if (c == '+') c = ' ';
    return rt::confined::percentDecoded(spaced);
}

std::map<std::string, std::string> formFields(const std::string& form) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // The last pair sets start to size + 1, which ends the loop. An empty form makes one pass with
    // an empty pair.
    while (start <= form.size()) {
        auto amp = form.find('&', start);
        if (amp == std::string::npos) amp = form.size();
        const std::string pair = form.substr(start, amp - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            // The pair is split before it is decoded, so an escaped '=' or '&' stays part of its
            // key or value. Without '=' the whole pair is the key, with an empty value.
            fields[formDecoded(pair.substr(0, eq))] = eq == std::string::npos ? "" : formDecoded(pair.substr(eq + 1));
        }
        start = amp + 1;
    }
    return fields;
}

std::string formValue(const std::string& form, const std::string& key) {
    std::size_t start = 0;
    while (start <= form.size()) {
        auto amp = form.find('&', start);
        if (amp == std::string::npos) amp = form.size();
        const std::string pair = form.substr(start, amp - start);
        const auto eq = pair.find('=');
        // The decoded key is compared, so "a%20b=1" is found under "a b".
        if (formDecoded(pair.substr(0, eq)) == key) return eq == std::string::npos ? "" : formDecoded(pair.substr(eq + 1));
        start = amp + 1;
    }
    return {};
}

// The io_context is declared first and so destroyed last, after the acceptor and the held sockets
// that are bound to it.
struct LoopbackHttpServer::Server {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    // Requests the handler held unanswered; they close when the server stops.
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> held;

    // Queues itself again after each connection. serve() only starts a read and returns, so a slow
    // client does not keep others from being accepted. The handler is captured by reference and
    // must outlive the loop.
    void accept(const Handler& handler) {
        acceptor.async_accept([this, &handler](std::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            serve(handler, std::make_shared<asio::ip::tcp::socket>(std::move(socket)));
            accept(handler);
        });
    }

    // The callbacks capture the shared socket, buffer and request, which keeps them alive between
    // the asynchronous steps.
    void serve(const Handler& handler, std::shared_ptr<asio::ip::tcp::socket> socket) {
        auto buffer = std::make_shared<std::string>();
        asio::async_read_until(*socket, asio::dynamic_buffer(*buffer, kMaxHeadBytes + kMaxBodyBytes), "\r\n\r\n",
                               [this, &handler, socket, buffer](std::error_code ec, std::size_t headBytes) {
            // A head without a blank line within the buffer's limit arrives here as an error; one
            // that ends too late is caught by its size.
            if (ec || headBytes > kMaxHeadBytes) return reply(socket, {400, "text/plain", "bad request"});
            auto request = std::make_shared<HttpRequest>(parseHead(buffer->substr(0, headBytes)));
            std::size_t length = 0;
            if (const std::string text = request->header("content-length"); !text.empty()) {
                try {
                    std::size_t used = 0;
                    length = static_cast<std::size_t>(std::stoul(text, &used));
                    // stoul stops at the first character that is no digit: "12x" gives 12 with
                    // used 2 against a size of 3, and is refused.
                    if (used != text.size()) throw std::invalid_argument("trailing text");
                } catch (const std::exception&) {
                    return reply(socket, {400, "text/plain", "bad length"});
                }
            }
            if (length > kMaxBodyBytes) return reply(socket, {413, "text/plain", "body too large"});
            // The read may have gone past the blank line, so the buffer can already hold part of
            // the body or all of it.
            request->body = buffer->substr(headBytes);
            auto finish = [this, &handler, socket, request, length] {
                // Cuts off bytes beyond the declared length; without a Content-Length the body
                // becomes empty.
                request->body.resize(length);
                auto answer = handler(*request);
                if (!answer) {
                    // This copy keeps the connection open; without it the socket would close when
                    // the last callback lets go of it.
                    held.push_back(socket);
                    return;
                }
                reply(socket, *answer);
            };
            if (request->body.size() >= length) return finish();
            const std::size_t have = request->body.size();
            // With a length of 100 and 30 bytes already here, the body grows to 100 and the read
            // fills the 70 from offset 30.
            request->body.resize(length);
            asio::async_read(*socket, asio::buffer(request->body.data() + have, length - have),
                             [socket, finish](std::error_code readError, std::size_t) {
                                 if (readError) return reply(socket, {400, "text/plain", "short body"});
                                 finish();
                             });
        });
    }

    static void reply(const std::shared_ptr<asio::ip::tcp::socket>& socket, const HttpReply& r) {
        auto text = std::make_shared<std::string>("HTTP/1.1 " + std::to_string(r.status) + " " + reasonOf(r.status) +
                                                  "\r\nContent-Type: " + r.contentType +
                                                  "\r\nContent-Length: " + std::to_string(r.body.size()) +
                                                  "\r\nConnection: close\r\n\r\n" + r.body);
        // The callback owns the text, because asio does not copy the buffer and the write outlasts
        // this function.
        asio::async_write(*socket, asio::buffer(*text), [socket, text](std::error_code, std::size_t) {
            std::error_code ignored;
            socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        });
    }
};

LoopbackHttpServer::LoopbackHttpServer(std::string name, Handler handler)
    : m_name(std::move(name)), m_handler(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

std::uint16_t LoopbackHttpServer::start() {
    if (m_server) return m_port;
    auto server = std::make_unique<Server>();
    std::error_code ec;
    // Port 0 lets the system choose a free port, which local_endpoint() reports once the acceptor
    // is bound.
    const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    server->acceptor.open(at.protocol(), ec);
    if (!ec) server->acceptor.bind(at, ec);
    if (!ec) server->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        rt::debugOut(m_name + ": cannot listen on 127.0.0.1: " + ec.message());
        return 0;
    }
    m_port = server->acceptor.local_endpoint().port();
    // Must come before run(), which returns at once when the io_context has no work.
    server->accept(m_handler);
    m_server = std::move(server);
    m_thread = std::thread([s = m_server.get()] { s->io.run(); });
    return m_port;
}

void LoopbackHttpServer::stop() {
    if (!m_server) return;
    m_server->io.stop();
    // Waits for a callback still running, so stop() must not be called from the handler: the
    // thread would join itself.
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_port = 0;
}

} // namespace standin
