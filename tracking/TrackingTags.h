#pragma once
// Random tracking tags for request data and story links: groups of four
// lowercase hexadecimal digits, each from a number drawn uniformly in
// [65536, 131072) and written in hexadecimal without its leading "1".
#include <random>
#include <string>

namespace tracking {

std::string trackingTag(std::mt19937_64& random, int groups);
inline std::string uniqueTrackingTag(std::mt19937_64& random) { return trackingTag(random, 4); }     // 16 characters
inline std::string shortUniqueTrackingTag(std::mt19937_64& random) { return trackingTag(random, 2); } // 8 characters

} // namespace tracking
