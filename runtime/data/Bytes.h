#pragma once
// Raw bytes as the runtime passes them around (file contents, HTTP bodies,
// digests), with the two conversions to and from text everyone needs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Bytes = std::vector<std::uint8_t>;

inline Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string toText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace rt
