/*
 * Parses an unsigned 64-bit decimal and prints it as hexadecimal: "255" gives "ff". Empty text,
 * signs, trailing characters and overflow give none.
 */
#include "service/FriendIds.h"

#include <charconv>
#include <cstdint>

namespace svc {

std::optional<std::string> decimalIdToHex(const std::string& decimal) {
    std::uint64_t value = 0;
    const char* end = decimal.data() + decimal.size();
    auto [ptr, ec] = std::from_chars(decimal.data(), end, value, 10);
    if (decimal.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // Sixteen digits cover any 64-bit value.
    char out[17];
    auto [hexEnd, hexEc] = std::to_chars(out, out + sizeof out, value, 16);
    if (hexEc != std::errc()) return std::nullopt;
    return std::string(out, hexEnd);
}

} // namespace svc
