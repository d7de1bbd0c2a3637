#pragma once
// The hash a content descriptor gives for a file: 64 hexadecimal digits are
// a SHA-256, 32 an MD5 (kept for older descriptors; it names the file's
// bytes but is no protection against tampering). Anything else never
// matches.
#include <string>
#include <string_view>

#include "runtime/data/Bytes.h"

namespace content {

bool hashMatches(const rt::Bytes& bytes, std::string_view expected);
bool isHashForm(std::string_view hash);

} // namespace content
