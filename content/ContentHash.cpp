/*
 * Checks a file's bytes against an expected digest, whose length alone picks SHA-256 or MD5 once
 * its form is accepted.
 */
#include "content/ContentHash.h"

#include <algorithm>
#include <cctype>

#include "runtime/data/Crypto.h"

namespace content {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
} // namespace

bool isHashForm(std::string_view hash) {
    if (hash.size() != 32 && hash.size() != 64) return false;
    return std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool hashMatches(const rt::Bytes& bytes, std::string_view expected) {
    if (!isHashForm(expected)) return false;
    rt::ByteView view(bytes.data(), bytes.size());
    std::string actual = expected.size() == 64 ? rt::sha256Hex(view) : rt::md5Hex(view);
    // Only the expected text is lowered, so upper-case descriptors match; the computed digests
    // must already be lower-case hex.
    return actual == lower(expected);
}

} // namespace content
