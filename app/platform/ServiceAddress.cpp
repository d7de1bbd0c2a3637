/*
 * Splits the text at its colons and yields an address only for a non-empty host with one or two
 * valid ports, never a partly filled one.
 */
#include "app/platform/ServiceAddress.h"

#include <exception>
#include <vector>

namespace bingo {

namespace {

std::optional<std::uint16_t> portNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const int port = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so "80x" gives 80 with used at 2 of 3
        // and is refused. The range check comes before the narrowing, which would turn 65536 into
        // 0.
        if (used != text.size() || port <= 0 || port > 65535) return std::nullopt;
        return static_cast<std::uint16_t>(port);
    } catch (const std::exception&) {
        // stoi throws on empty text, as in "host:", and on numbers too large for an int.
        return std::nullopt;
    }
}

} // namespace

std::optional<ServiceAddress> serviceAddress(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 2 || parts.size() > 3 || parts[0].empty()) return std::nullopt;
    ServiceAddress address{parts[0]};
    auto port = portNumber(parts[1]);
    if (!port) return std::nullopt;
    address.port = *port;
    if (parts.size() == 3) {
        auto http = portNumber(parts[2]);
        if (!http) return std::nullopt;
        address.httpPort = *http;
    }
    return address;
}

} // namespace bingo
