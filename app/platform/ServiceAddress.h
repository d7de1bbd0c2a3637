#pragma once
// The address of a standalone game service as the command line gives it.
#include <cstdint>
#include <optional>
#include <string>

namespace bingo {

struct ServiceAddress {
    std::string host;
    std::uint16_t port = 0;
    std::uint16_t httpPort = 0; // 0: the content comes from the local data folder
};

// "HOST:PORT" or "HOST:PORT:HTTP_PORT", as the standalone service prints them.
std::optional<ServiceAddress> serviceAddress(const std::string& text);

} // namespace bingo
