#pragma once
// Keys that a stand-in peer shares with the embedded game service on this
// machine (the store's receipt key, the ad network's reward key).
#include <filesystem>
#include <string>

namespace bingo {

// `fromEnvironment` when it is not empty; otherwise a random key kept in
// `file` (made at the first start, readable by its owner only), so a
// restart keeps the key the peer's pending messages were signed with.
// Empty (logged without the key) when no random bytes are to be had.
std::string standInSharedKey(const std::filesystem::path& file, const std::string& fromEnvironment);

} // namespace bingo
