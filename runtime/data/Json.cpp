#include "runtime/data/Json.h"

#include <optional>

#include "runtime/data/TextPosition.h"

namespace rt {
namespace {

// The offset of the first bracket that opens a level past maxDepth, if
// any. Brackets inside strings do not count; for text that is not JSON the
// answer does not matter, since the parser refuses it anyway.
std::optional<std::size_t> tooDeepAt(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string located(std::string_view text, std::string_view sourceName, JsonParseResult& result, std::size_t offset) {
    result.offset = offset;
    TextPosition pos = textPosition(text, offset);
    result.line = pos.line;
    result.column = pos.column;
    return std::string(sourceName) + ": line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column) +
           " (byte " + std::to_string(offset) + "): ";
}

} // namespace

JsonParseResult parseJson(std::string_view text, std::string_view sourceName, std::size_t maxDepth) {
    JsonParseResult result;
    if (auto at = tooDeepAt(text, maxDepth)) {
        result.value = nullptr;
        result.error = located(text, sourceName, result, *at) + "nested deeper than " + std::to_string(maxDepth) + " levels";
        return result;
    }
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::string reason = e.what();
        // Drop the library's own "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        result.value = nullptr;
        // The library counts the byte it stopped at from 1.
        result.error = located(text, sourceName, result, e.byte > 0 ? e.byte - 1 : 0) + reason;
    } catch (const nlohmann::json::exception& e) {
        result.value = nullptr;
        result.error = std::string(sourceName) + ": " + e.what();
    }
    return result;
}

} // namespace rt
