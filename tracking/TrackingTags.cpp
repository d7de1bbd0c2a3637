/*
 * Joins randomly drawn groups into one tag; zero or fewer groups give an empty string.
 */
#include "tracking/TrackingTags.h"

#include <cstdio>

namespace tracking {

std::string trackingTag(std::mt19937_64& random, int groups) {
    // The range keeps five digits, so leading zeros survive: 65546 prints as "1000a" and yields
    // "000a".
    std::uniform_int_distribution<unsigned> draw(65536, 2 * 65536 - 1);
    std::string tag;
    for (int i = 0; i < groups; ++i) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%05x", draw(random));
        tag += buffer + 1; // the leading "1" dropped
    }
    return tag;
}

} // namespace tracking
