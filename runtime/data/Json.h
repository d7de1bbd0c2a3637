#pragma once
// JSON parsing that reports bad input instead of throwing.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

struct JsonParseResult {
    nlohmann::json value;  // null when parsing failed
    std::string error;     // "<source>: line L, column C (byte B): <reason>"; empty on success
    std::size_t offset = 0; // byte offset of the error
    int line = 0;
    int column = 0;
    bool ok() const { return error.empty(); }
};

// How deep arrays and objects may nest. Writing, comparing and copying a
// value recurse once per level, so a deeper document from outside would be
// a crash waiting for its first use; no data of ours comes close.
inline constexpr std::size_t kMaxJsonDepth = 256;

// sourceName (a file name or URL) prefixes the error message. A document
// nesting deeper than maxDepth is an error like a syntax error, found
// before any value is built.
JsonParseResult parseJson(std::string_view text, std::string_view sourceName = "json",
                          std::size_t maxDepth = kMaxJsonDepth);

} // namespace rt
