// The service's answer to a turn of the prize wheel, as the client reads it
// (its slot list, "3,17,…") against a wheel of 22 prizes: a list is taken
// only as ten positions inside the wheel, and it writes back as it came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bonus/draws/WheelDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bonus::WheelRewards rewards = [] {
        bonus::WheelRewards r;
        r.bounds.push_back(0);
        for (int i = 0; i < 22; ++i) {
            r.prizes.push_back({10, "coins", 10 * (i + 1), "item" + std::to_string(i), ""});
            r.bounds.push_back(r.bounds.back() + 10);
        }
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto told = bonus::WheelDraw::parse(text, rewards);
    if (!told) return 0;
    if (told->slots.size() != bonus::WheelRewards::SLOTS) std::abort();
    for (std::size_t position : told->slots)
        if (position >= rewards.prizes.size()) std::abort();
    if (told->prizes(rewards).size() != bonus::WheelRewards::SLOTS) std::abort();
    // Leading zeros are the only other spelling of a list it takes.
    const auto again = bonus::WheelDraw::parse(told->text(), rewards);
    if (!again || again->slots != told->slots) std::abort();
    return 0;
}
