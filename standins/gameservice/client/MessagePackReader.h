#pragma once
// Reads one MessagePack value from outside input (a frame, a stored row)
// into JSON under limits checked while parsing, before anything large is
// built: nesting depth, entries per array or map, and the size of each
// text or byte string. The parser keeps its own stack, so a hostile input
// can neither overflow the call stack nor make one huge allocation from a
// declared count.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gs {

struct MessagePackLimits {
    std::size_t maxDepth = 100;          // arrays and maps inside each other
    std::size_t maxEntries = 65536;      // elements of one array, pairs of one map
    std::size_t maxStringBytes = 1 << 20; // one text or byte string
};

// The value, or nullopt with *error set when the bytes are not exactly one
// well-formed value within the limits. Map keys must be texts; extension
// types are refused (the protocol has none).
std::optional<nlohmann::json> readMessagePack(const std::uint8_t* data, std::size_t size,
                                              const MessagePackLimits& limits, std::string* error);

} // namespace gs
