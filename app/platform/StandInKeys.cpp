/*
 * Settles on a key in a fixed order: the caller's value, then the file's first line, then a fresh
 * random key written to the file for later calls to read.
 */
#include "app/platform/StandInKeys.h"

#include <fstream>

#include "runtime/core/DebugOut.h"
#include "runtime/data/Crypto.h"

namespace bingo {

std::string standInSharedKey(const std::filesystem::path& file, const std::string& fromEnvironment) {
    if (!fromEnvironment.empty()) return fromEnvironment;
    {
        // The inner scope closes the file before it is opened again for writing below.
        std::ifstream in(file);
        std::string key;
        // A shorter first line counts as no key, and the file is then overwritten.
        if (in && std::getline(in, key) && key.size() >= 32) return key;
    }
    const auto bytes = rt::secureRandomBytes(32);
    if (!bytes) {
        rt::debugOut("no random bytes for the key of " + file.string() + "; its peer's messages cannot be verified");
        return {};
    }
    std::string key = rt::toHex(*bytes);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << key << "\n";
    // The key is still returned when it could not be written, but a later call may then draw a
    // different one.
    if (!out) rt::debugOut("cannot keep a stand-in key in " + file.string());
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    return key;
}

} // namespace bingo
