/*
 * Packs a coin amount and a time stamp into one text and takes it apart again. The encoder writes
 * the amount, the stamp and a closing digit; the decoder starts from that digit, since nothing
 * else marks where the amount ends. For -255 at 1000.4 the parts are -ff, 3e8 and 3, joined as
 * -ff3e83.
 */
#include "standins/gameservice/client/HashHexa.h"

#include <cmath>
#include <cstdio>

namespace gs {

std::string hex(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
    return buf;
}

std::optional<std::uint64_t> parseHex(const std::string& s, std::size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        v = v * 16 + static_cast<std::uint64_t>(d);
    }
    return v;
}

std::string encodeHashHexa(std::int32_t amount, double stampMs) {
    // Widened first because negating the lowest 32-bit value would overflow in 32 bits. Its text,
    // -80000000, is nine characters, so one digit can hold the length.
    std::int64_t wide = amount;
    std::string a = wide < 0 ? "-" + hex(static_cast<std::uint64_t>(-wide)) : hex(static_cast<std::uint64_t>(wide));
    double rounded = std::floor(stampMs + 0.5);
    std::string t = hex(rounded > 0 ? static_cast<std::uint64_t>(rounded) : 0);
    return a + t + std::to_string(a.size());
}

std::optional<CoinChange> decodeHashHexa(const std::string& text) {
    if (text.size() < 3) return std::nullopt;
    char last = text.back();
    if (last < '1' || last > '9') return std::nullopt;
    std::size_t amountLen = static_cast<std::size_t>(last - '0');
    if (amountLen + 2 > text.size()) return std::nullopt;
    std::string a = text.substr(0, amountLen);
    std::string t = text.substr(amountLen, text.size() - amountLen - 1);
    bool negative = !a.empty() && a[0] == '-';
    auto magnitude = parseHex(negative ? a.substr(1) : a, 8);
    auto stamp = parseHex(t, 15);
    if (!magnitude || !stamp) return std::nullopt;
    std::int64_t amount = negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
    // Eight hexadecimal digits reach 4294967295, so the signed value still has to be checked
    // against the 32-bit range.
    if (amount < INT32_MIN || amount > INT32_MAX) return std::nullopt;
    return CoinChange{static_cast<std::int32_t>(amount), static_cast<std::int64_t>(*stamp)};
}

} // namespace gs
