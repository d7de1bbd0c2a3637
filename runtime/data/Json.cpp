#include "runtime/data/Json.h"

#include "runtime/data/TextPosition.h"

namespace rt {

JsonParseResult parseJson(std::string_view text, std::string_view sourceName) {
    JsonParseResult result;
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts the byte it stopped at from 1.
        result.offset = e.byte > 0 ? e.byte - 1 : 0;
        TextPosition pos = textPosition(text, result.offset);
        result.line = pos.line;
        result.column = pos.column;
        std::string reason = e.what();
        // Drop the library's own "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        result.value = nullptr;
        result.error = std::string(sourceName) + ": line " + std::to_string(pos.line) + ", column " +
                       std::to_string(pos.column) + " (byte " + std::to_string(result.offset) + "): " + reason;
    } catch (const nlohmann::json::exception& e) {
        result.value = nullptr;
        result.error = std::string(sourceName) + ": " + e.what();
    }
    return result;
}

} // namespace rt
