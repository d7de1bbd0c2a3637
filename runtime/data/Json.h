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

// sourceName (a file name or URL) prefixes the error message.
JsonParseResult parseJson(std::string_view text, std::string_view sourceName = "json");

} // namespace rt
