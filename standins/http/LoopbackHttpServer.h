#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the stand-ins
// of remote web services, on its own thread like the services they stand
// for. Each connection carries one request (head and a body of at most
// 16 KiB each, Content-Length only), answered once and closed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace standin {

struct HttpRequest {
    std::string method;
    std::string target; // path and query, as sent
    std::map<std::string, std::string> headers; // names in lower case, values trimmed
    std::string body;
    std::string header(const std::string& lowerName) const;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

class LoopbackHttpServer {
public:
    // Runs on the server's thread. No reply holds the request unanswered
    // until the server stops (a service that hangs).
    using Handler = std::function<std::optional<HttpReply>(const HttpRequest& request)>;

    // `name` prefixes the log line of a failed start.
    LoopbackHttpServer(std::string name, Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Starts listening; the port, or 0 when it could not bind.
    std::uint16_t start();
    void stop();
    std::uint16_t port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    struct Server;
    std::string m_name;
    Handler m_handler;
    std::unique_ptr<Server> m_server;
    std::thread m_thread;
    std::uint16_t m_port = 0;
};

// "a%20b+c" -> "a b c" (form values and queries); a malformed escape is kept.
std::string formDecoded(const std::string& text);
// The value of one key of a form body or query ("a=1&b=2"), its first
// occurrence; empty when absent.
std::string formValue(const std::string& form, const std::string& key);
// Every key and value of a form body or query (the last of a repeated key);
// empty pairs are skipped.
std::map<std::string, std::string> formFields(const std::string& form);

} // namespace standin
