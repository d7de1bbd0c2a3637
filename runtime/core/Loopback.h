#pragma once
// Whether a host name or address stays on this machine: "localhost",
// 127.0.0.0/8, ::1 (also in brackets, or as an IPv4-mapped 127 address).
// Channels without TLS carry secrets only to such hosts.
#include <string_view>

namespace rt {

bool isLoopbackHost(std::string_view host);

} // namespace rt
