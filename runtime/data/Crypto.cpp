/*
 * Wraps libcrypto's one-shot calls and turns their failures into return values: an empty digest or
 * MAC, or no value for random bytes. The hex helpers in between give digests their text form.
 */
#include "runtime/data/Crypto.h"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace rt {

namespace {

std::string digestHex(const EVP_MD* md, ByteView bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr) != 1) return {};
    return toHex(ByteView(out, size));
}

// Gives -1 for a character that is no hex digit, which fromHex tests before combining.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string toHex(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0xAF gives 10 and 15, so "af".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

std::optional<Bytes> fromHex(std::string_view hex) {
    // Refusing odd lengths here keeps hex[i + 1] inside the text.
    if (hex.size() % 2 != 0) return std::nullopt;
    Bytes out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexValue(hex[i]);
        int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "4f" gives 4 and 15, so 4 * 16 + 15 = 79.
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return out;
}

std::string sha256Hex(ByteView bytes) { return digestHex(EVP_sha256(), bytes); }

std::string md5Hex(ByteView bytes) { return digestHex(EVP_md5(), bytes); }

Bytes hmacSha256(ByteView key, ByteView message) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // An empty key is legal for HMAC; give HMAC a valid pointer for it.
    static const unsigned char none = 0;
    const unsigned char* k = key.empty() ? &none : key.data();
    if (HMAC(EVP_sha256(), k, static_cast<int>(key.size()), message.data(), message.size(), out, &size) == nullptr)
        return {};
    return Bytes(out, out + size);
}

// Different lengths return at once, so the length itself is not hidden; the constant time holds
// for texts of equal length.
bool equalConstantTime(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<Bytes> secureRandomBytes(std::size_t count) {
    Bytes out(count);
    // Zero bytes is a success with an empty result, not a failure.
    if (count == 0) return out;
    if (RAND_bytes(out.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return out;
}

} // namespace rt
