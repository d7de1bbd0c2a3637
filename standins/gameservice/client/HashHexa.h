#pragma once
// The coin-change encoding of the session room: the amount in lower-case
// hexadecimal (with "-" when negative), the rounded stamp in hexadecimal,
// then the number of characters of the amount part as one decimal digit.
#include <cstdint>
#include <optional>
#include <string>

namespace gs {

struct CoinChange {
    std::int32_t amount = 0;
    std::int64_t stampMs = 0;
};

// Lower-case hexadecimal without leading zeros ("0" for zero).
std::string hex(std::uint64_t v);
// nullopt unless 1..maxDigits lower-case hexadecimal digits.
std::optional<std::uint64_t> parseHex(const std::string& s, std::size_t maxDigits = 16);

std::string encodeHashHexa(std::int32_t amount, double stampMs);
// nullopt for any text that is not a well-formed encoding.
std::optional<CoinChange> decodeHashHexa(const std::string& text);

} // namespace gs
