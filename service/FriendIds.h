#pragma once
// Social-network ids are decimal texts of up to 64 bits; the session room
// sends them in lower-case hexadecimal. The conversion goes through 64-bit
// integers, since a double drops digits of long ids.
#include <optional>
#include <string>

namespace svc {

// None for a text that is not a decimal number of 64 bits.
std::optional<std::string> decimalIdToHex(const std::string& decimal);

} // namespace svc
