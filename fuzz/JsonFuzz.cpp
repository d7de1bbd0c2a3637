// JSON from outside: parsing never throws or crashes, and what parses
// writes out as JSON that parses to the same text again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::JsonParseResult parsed = rt::parseJson(text, "fuzz.json");
    if (!parsed.ok()) {
        if (!parsed.value.is_null() || parsed.offset > size) __builtin_trap();
        return 0;
    }
    const std::string written = parsed.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    rt::JsonParseResult again = rt::parseJson(written, "written.json");
    if (!again.ok()) __builtin_trap();
    if (again.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) != written) __builtin_trap();
    return 0;
}
