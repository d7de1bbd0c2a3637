#pragma once
// Digests, message authentication and secure random bytes, all from
// libcrypto. Digests come back as lowercase hexadecimal text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/data/Bytes.h"

namespace rt {

using ByteView = std::span<const std::uint8_t>;

inline ByteView byteView(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Lowercase hexadecimal of any bytes.
std::string toHex(ByteView bytes);
// Bytes of a hexadecimal text (either case); nothing when the text is not
// an even number of hexadecimal digits.
std::optional<Bytes> fromHex(std::string_view hex);

std::string sha256Hex(ByteView bytes);
inline std::string sha256Hex(std::string_view text) { return sha256Hex(byteView(text)); }

// MD5 is no protection against tampering; it only names cache files after
// their URLs.
std::string md5Hex(ByteView bytes);
inline std::string md5Hex(std::string_view text) { return md5Hex(byteView(text)); }

Bytes hmacSha256(ByteView key, ByteView message);
inline std::string hmacSha256Hex(std::string_view key, std::string_view message) {
    return toHex(hmacSha256(byteView(key), byteView(message)));
}

// Whether two texts are equal, in a time that does not depend on where they
// differ (signatures and secrets are compared with it).
bool equalConstantTime(std::string_view a, std::string_view b);

// Bytes from the system's secure generator; nothing if it fails.
std::optional<Bytes> secureRandomBytes(std::size_t count);

} // namespace rt
