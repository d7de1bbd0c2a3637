#pragma once
// One level of the level table.
#include <cstdint>
#include <string>

namespace eco {

struct XPLevel {
    int id = 0;
    std::uint32_t xp = 0;  // the least experience of this level
    int maxTickets = 0;    // the bonus-ticket cap at this level
    std::string reward1;
    int rewardVar1 = 0;
    std::string reward2;
    int rewardVar2 = 0;
};

} // namespace eco
